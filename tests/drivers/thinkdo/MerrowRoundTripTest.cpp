// Over the whole address space: every encoded address ValidatePlc produces rebuilds to a
// text that ValidatePlc takes back to the same bytes, and every rebuilt text names exactly
// the address it came from.
#include <set>
#include <string>

#include "MerrowFixture.h"

namespace vq::test {
namespace {

using ::testing::IsEmpty;

using MerrowRoundTrip = MerrowFixture;

const char* const kLetters[] = {"I", "F", "O", "C", "N", "FP", "S"};
const int kCodes[] = {1, 2, 4, 5, 7, 19, 22};

// Validates the canonical text of an accepted address and expects the same result.
void ExpectRoundTrip(const DriverModule& module, const AddressResult& first, const std::string& from) {
    const auto canonical = module.Rebuild(first.bytes, /*quiet=*/true);
    ASSERT_TRUE(canonical) << from;
    const AddressResult again = module.Validate(*canonical, VQ_UNSIGNED_INT_16, /*quiet=*/true);
    ASSERT_TRUE(again.valid) << from << " -> " << *canonical;
    EXPECT_EQ(again.bytes, first.bytes) << from << " -> " << *canonical;
    EXPECT_EQ(again.access, first.access) << from;
    EXPECT_EQ(again.discrete, first.discrete) << from;
    EXPECT_EQ(module.Rebuild(again.bytes, /*quiet=*/true), canonical) << from;
}

TEST_F(MerrowRoundTrip, EveryTableWithEveryIndexInBothForms) {
    std::set<EncodedAddress> reached;
    for (std::size_t table = 0; table < std::size(kLetters); ++table) {
        for (std::uint32_t index = 0; index <= 65535; ++index) {
            const std::string text = std::string("0-") + kLetters[table] + std::to_string(index);
            const AddressResult tnd = module_.Validate(text, VQ_UNSIGNED_INT_16, /*quiet=*/true);
            const std::string entry =
                "Tag," + std::to_string(kCodes[table]) + "," + std::to_string(index) + ",";
            const AddressResult map = module_.Validate(entry, VQ_UNSIGNED_INT_16, /*quiet=*/true);
            // A tag map entry is the same element at station 0.
            ASSERT_EQ(map.valid, tnd.valid) << text;
            if (!tnd.valid) continue;
            reached.insert(tnd.bytes);
            EXPECT_EQ(map.bytes, tnd.bytes) << entry;
            ExpectRoundTrip(module_, tnd, text);
            if (HasFailure()) return;
        }
    }
    // Every named element is reached, and nothing else: O and F 8192 coils, I 6144 inputs,
    // C 2048, FP 1024, N 1024 and S 192 holding-register elements.
    EXPECT_EQ(reached.size(), 8192u + 6144u + 2048u + 1024u + 1024u + 192u);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(MerrowRoundTrip, EveryAreaWithEveryOffset) {
    std::size_t named = 0;
    for (int area = 0; area <= 255; ++area) {
        for (std::uint32_t offset = 0; offset <= 65535; offset += (area <= 4 ? 1 : 257)) {
            const EncodedAddress bytes{1, static_cast<std::uint8_t>(area),
                                       static_cast<std::uint8_t>(offset >> 8),
                                       static_cast<std::uint8_t>(offset & 0xFF), 0};
            const auto text = module_.Rebuild(bytes, /*quiet=*/true);
            if (!text) continue;
            ASSERT_LE(area, 3);
            const AddressResult result = module_.Validate(*text, VQ_UNSIGNED_INT_16, /*quiet=*/true);
            ASSERT_TRUE(result.valid) << *text;
            ASSERT_EQ(result.bytes, bytes) << *text;
            ++named;
        }
    }
    // The element starts of the canonical names, as the table walk above reaches them.
    EXPECT_EQ(named, 8192u + 6144u + 2048u + 1024u + 1024u + 192u);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(MerrowRoundTrip, EveryStationWithOneAddress) {
    for (int station = 0; station <= 1000; ++station) {
        const std::string text = std::to_string(station) + "-N5";
        const AddressResult result = module_.Validate(text, VQ_UNSIGNED_INT_16, /*quiet=*/true);
        ASSERT_EQ(result.valid, station <= 247) << text;
        if (!result.valid) continue;
        EXPECT_EQ(result.bytes, (EncodedAddress{static_cast<std::uint8_t>(station), 3, 0x10, 0x0B, 0}));
        ExpectRoundTrip(module_, result, text);
    }
    for (int station = 0; station <= 255; ++station) {
        const EncodedAddress bytes{static_cast<std::uint8_t>(station), 3, 0x10, 0x0B, 0};
        const auto text = module_.Rebuild(bytes, /*quiet=*/true);
        if (station == 255) {
            EXPECT_EQ(text, "N5");
        } else if (station > 247) {
            EXPECT_FALSE(text) << station;
        } else {
            EXPECT_EQ(text, std::to_string(station) + "-N5");
        }
    }
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

}  // namespace
}  // namespace vq::test
