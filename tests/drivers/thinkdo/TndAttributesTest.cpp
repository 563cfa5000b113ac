// The attribute record against its bytes.
#include <gtest/gtest.h>

#include <vector>

#include "TTndAttributes.h"

namespace vq {
namespace {

TEST(TndAttributes, DefaultBytes) {
    EXPECT_EQ(TTndAttributes{}.ToBytes(), (std::vector<std::uint8_t>{1, 3, 2, 0, 0, 0, 0, 3, 3, 30, 0, 0}));
}

// Counting from 0, codes that are not listed become 0 in bytes 7, 8 and 11, although bytes 7 and 8
// default to 3. The first record folds 4 and 7; the second folds the 9.
TEST(TndAttributes, StoredBytesAreTakenAndUnlistedCodesFold) {
    const std::vector<std::uint8_t> stored{247, 5, 1, 1, 1, 1, 1, 4, 2, 255, 200, 7};
    const TTndAttributes attributes = TTndAttributes::FromBytes(stored);
    EXPECT_EQ(attributes.ToBytes(), (std::vector<std::uint8_t>{247, 5, 1, 1, 1, 1, 1, 0, 2, 255, 200, 0}));

    const std::vector<std::uint8_t> rtuOne{1, 3, 2, 0, 0, 0, 0, 1, 9, 30, 0, 1};
    EXPECT_EQ(TTndAttributes::FromBytes(rtuOne).ToBytes(),
              (std::vector<std::uint8_t>{1, 3, 2, 0, 0, 0, 0, 1, 0, 30, 0, 1}));
}

// A short record replaces just the leading defaults, and a stored 0 counts as a value: byte 1 ends
// as 0, not 3.
TEST(TndAttributes, MissingBytesKeepTheDefaults) {
    const TTndAttributes attributes = TTndAttributes::FromBytes({9, 0, 1, 1});
    EXPECT_EQ(attributes.ToBytes(), (std::vector<std::uint8_t>{9, 0, 1, 1, 0, 0, 0, 3, 3, 30, 0, 0}));
}

}  // namespace
}  // namespace vq
