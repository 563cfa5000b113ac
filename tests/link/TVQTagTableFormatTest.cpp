// The tag table in both address forms, and its way through the block commands and back.
#include "TVQTagTableFormat.h"

#include <gtest/gtest.h>

#include <vector>

#include "LinkTestFrames.h"
#include "TVQBlockSequence.h"
#include "TVQTagResp.h"
#include "TVQWriteTagCmd.h"

namespace vq {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The address text is the same for each tag built here, so what sets tags apart is value type,
// access and encoded bytes.
TVQTag Tag(std::int32_t valueType, std::int32_t access, const Bytes& encoded) {
    TVQTag tag;
    tag.SetAddress("X");
    tag.SetValueType(valueType);
    tag.AddressInfo().SetAccess(access);
    tag.AddressInfo().SetEncoded(encoded.data(), encoded.size());
    return tag;
}

const TVQTagList kTags = {Tag(0, 0, {1, 2, 3, 4}), Tag(3, 1, {5, 6, 7, 8}), Tag(1, 2, {9, 10, 11, 12})};

TEST(TVQTagTableFormat, TheAddressFormCarriesTheEncodedBytes) {
    const auto table = TVQTagTableFormat::Build(kTags, 4, false);
    ASSERT_TRUE(table);
    // Three header bytes, the count high byte first and the address length, then three entries of
    // 3 + 4 bytes: 3 + 3 * 7 = 24. An entry is access, type code, value size and address; value
    // type 3 becomes code 6 with size 4.
    EXPECT_EQ(table->size(), 24u);
    EXPECT_EQ(TVQTagTableFormat::SizeFor(3, 4), 24u);
    EXPECT_EQ(*table, (Bytes{0, 3, 4, 0, 8, 2, 1, 2, 3, 4, 1, 6, 4, 5, 6, 7, 8, 2, 5, 2, 9, 10, 11, 12}));
}

TEST(TVQTagTableFormat, ThePositionFormCarriesTheMultiplexerPositionLowByteFirst) {
    // The filler differs from the three searched tags. kTags[0] is found at 1 and kTags[1] at 258
    // = 0x0102, written 2, 1; its copy at 259 shows that the first match wins. The header's length
    // byte is now 2, the size of a position.
    TVQTagList mux(300, Tag(2, 0, {0, 0, 0, 0}));
    mux[0] = kTags[2];
    mux[1] = kTags[0];
    mux[258] = kTags[1];
    mux[259] = kTags[1];
    const auto table = TVQTagTableFormat::Build(kTags, 4, true, mux);
    ASSERT_TRUE(table);
    EXPECT_EQ(*table, (Bytes{0, 3, 2, 0, 8, 2, 1, 0, 1, 6, 4, 2, 1, 2, 5, 2, 0, 0}));
}

TEST(TVQTagTableFormat, ATableThatWouldMisleadThePanelIsNotBuilt) {
    EXPECT_FALSE(TVQTagTableFormat::Build(kTags, 4, true, {kTags[0], kTags[1]}));  // third tag missing
    EXPECT_FALSE(TVQTagTableFormat::Build(kTags, 5, false));                       // four bytes, five wanted
    // 256 does not fit the single length byte in the header, nor do the tags hold that many bytes.
    EXPECT_FALSE(TVQTagTableFormat::Build(kTags, 256, false));
}

TEST(TVQTagTableFormat, AnUnknownValueTypeHasTypeCodeFFAndSizeZero) {
    const auto table = TVQTagTableFormat::Build({Tag(7, 0, {1})}, 1, false);
    ASSERT_TRUE(table);
    EXPECT_EQ(*table, (Bytes{0, 1, 1, 0, 0xFF, 0, 1}));
}

TEST(TVQTagTableFormat, ATableGoesOutInBlocksAndReadsBackWhole) {
    TVQTagList tags;
    for (std::uint8_t i = 0; i < 20; ++i) {
        tags.push_back(Tag(i % 4, i % 3, {i, static_cast<std::uint8_t>(i + 1), 0, i, 0xFF}));
    }
    const auto table = TVQTagTableFormat::Build(tags, 5, false);
    ASSERT_TRUE(table);
    // 3 + 20 * (3 + 5) = 163. The plan is an empty start block, three blocks of fifty and a last
    // block with the remaining 13 bytes.
    ASSERT_EQ(table->size(), 163u);

    Bytes collected;
    bool last = false;
    for (const TVQBlockSequence::Block& b : TVQBlockSequence::Plan(table->size())) {
        TVQWriteTagCmd command(b.phase, *table, b.number, b.from, b.to);
        const TVQTagResp reply(test::EchoAsReply(command.BuildFrame(), 182));
        collected.insert(collected.end(), reply.Data().begin(), reply.Data().end());
        last = reply.IsLast();
    }
    EXPECT_TRUE(last);
    ASSERT_EQ(collected, *table);

    const auto parsed = TVQTagTableFormat::Parse(collected, false);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->count, 20u);
    EXPECT_EQ(parsed->addressLength, 5u);
    ASSERT_EQ(parsed->entries.size(), tags.size());
    for (std::size_t i = 0; i < tags.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& e = parsed->entries[i];
        EXPECT_EQ(e.access, tags[i].AddressInfo().Access());
        EXPECT_EQ(e.valueType, tags[i].ValueType());
        EXPECT_EQ(e.encoded, Bytes(tags[i].AddressInfo().Encoded(), tags[i].AddressInfo().Encoded() + 5));
        EXPECT_EQ(e.position, -1);
    }
}

TEST(TVQTagTableFormat, ParsingReadsPositionsAndRefusesACutEntry) {
    const auto positions = TVQTagTableFormat::Parse(Bytes{0, 2, 2, 0, 8, 2, 1, 0, 1, 6, 4, 2, 1}, true);
    ASSERT_TRUE(positions);
    ASSERT_EQ(positions->entries.size(), 2u);
    EXPECT_EQ(positions->entries[0].position, 1);
    // The low byte comes first: 2 + 1 * 256 = 258.
    EXPECT_EQ(positions->entries[1].position, 258);
    EXPECT_EQ(positions->entries[1].valueType, 3);

    // Two bytes are shorter than the header; in the next line the entry promises four address
    // bytes but three follow. An unknown type code such as 0x07 is no reason to refuse: the entry
    // is kept with value type -1.
    EXPECT_FALSE(TVQTagTableFormat::Parse(Bytes{0, 1}, false));
    EXPECT_FALSE(TVQTagTableFormat::Parse(Bytes{0, 1, 4, 0, 8, 2, 1, 2, 3}, false));
    const auto unknown = TVQTagTableFormat::Parse(Bytes{0, 1, 1, 0, 0x07, 0, 9}, false);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->entries[0].valueType, -1);
}

}  // namespace
}  // namespace vq
