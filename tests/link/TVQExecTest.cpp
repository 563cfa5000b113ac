/*
 * Feeds Intel HEX text to TVQExec from memory and checks the flat image it builds, or that it
 * refuses the text. Record and Data compose lines with matching checksums, Read hands the joined
 * text and a load address to the constructor, and the tests then look at IsValid and Image.
 * Accepted files must give an image whose first byte belongs to the load address, with 0xFF in the
 * holes. Refused files must leave the image empty. Lines that have to be malformed, or written
 * exactly as a tool writes them, are spelled out by hand instead of going through Record.
 */
#include "TVQExec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace vq {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The stream is local and gone when this returns, so the tests rely on the constructor having read
// all it needs.
TVQExec Read(const std::string& text, std::uint32_t loadAddress) {
    std::istringstream source(text);
    return TVQExec(source, loadAddress);
}

// One record line with its two's-complement checksum.
std::string Record(std::uint8_t type, std::uint16_t address, const Bytes& data) {
    // Two hex digits and the terminating null; each use overwrites the last.
    char field[3];
    std::string line = ":";
    unsigned sum = 0;
    auto put = [&](std::uint8_t byte) {
        std::snprintf(field, sizeof field, "%02X", byte);
        line += field;
        sum += byte;
    };
    // The count field is one byte, so data must hold at most 255 bytes for the record to describe
    // itself truthfully.
    put(static_cast<std::uint8_t>(data.size()));
    put(static_cast<std::uint8_t>(address >> 8));
    put(static_cast<std::uint8_t>(address & 0xFF));
    put(type);
    for (std::uint8_t byte : data) {
        put(byte);
    }
    // The checksum brings the sum of all record bytes to a multiple of 256: type 05 with data 00
    // 00 80 00 sums to 04 + 05 + 80 = 0x89 and gets 0x77. The outer modulo matters when the sum is
    // already such a multiple, since 256 would need three digits.
    std::snprintf(field, sizeof field, "%02X", (256 - sum % 256) % 256);
    return line + field + "\n";
}

std::string Data(std::uint16_t address, const Bytes& data) { return Record(0x00, address, data); }
const std::string kEnd = ":00000001FF\n";

// Expected content of addresses that no record covers.
Bytes Fill(std::size_t count) { return Bytes(count, 0xFF); }
Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(TVQExec, CorruptFileTextIsTheZ003String) {
    EXPECT_EQ(TVQExec::kCorruptFileStringId, 61500);
    EXPECT_STREQ(TVQExec::kCorruptFileText, "Error Z003: The file may be corrupted");
}

// The image holds the expected bytes from loadAddress on, leading fill included.
struct GoodCase {
    const char* name;
    std::string text;
    std::uint32_t loadAddress;
    Bytes image;
};

TEST(TVQExec, BuildsTheImageFromTheLoadAddress) {
    // The fill counts follow from the addresses: a first record at 0x8010 with load address 0x8000
    // leaves 16 bytes before it, and a record at 6 after two bytes at 0 leaves 4. A record without
    // data still moves the end: at address 3 after one byte, it pads offsets 1 and 2.
    const GoodCase cases[] = {
        {"first record above the load address", Data(0x8010, {1, 2, 3}) + kEnd, 0x8000,
         Join(Fill(16), {1, 2, 3})},
        {"gap of 4 between records", Data(0x0000, {1, 2}) + Data(0x0006, {3}) + kEnd, 0x0000,
         Join(Join({1, 2}, Fill(4)), {3})},
        {"adjacent records", Data(0x0000, {1, 2}) + Data(0x0002, {3, 4}) + kEnd, 0x0000, {1, 2, 3, 4}},
        // Lines as objcopy writes them, with the start-address record before the end.
        {"objcopy lines",
         ":058020007505C92BD518\n:040000030000800079\n:00000001FF\n",
         0x8020,
         {0x75, 0x05, 0xC9, 0x2B, 0xD5}},
        {"lower case digits and CR LF line ends",
         ":058020007505c92bd518\r\n:00000001ff\r\n",
         0x8020,
         {0x75, 0x05, 0xC9, 0x2B, 0xD5}},
        {"end record alone", kEnd, 0x8000, {}},
        {"end record without a line end", Data(0x8000, {9}) + ":00000001FF", 0x8000, {9}},
        {"reading stops at the end record",
         Data(0x0000, {1}) + kEnd + Data(0x0001, {2}) + "garbage\n",
         0x0000,
         {1}},
        {"start linear address record ends the image",
         Data(0x0000, {1}) + Record(0x05, 0, {0, 0, 0x80, 0}),
         0x0000,
         {1}},
        {"end record with data adds nothing", Data(0x0000, {1}) + Record(0x01, 0, {7, 7}), 0x0000, {1}},
        // srec_cat writes a zero upper address first; it moves nothing.
        {"zero extended linear address", ":020000040000FA\n" + Data(0x8000, {5}) + kEnd, 0x8000, {5}},
        {"zero extended segment address", Record(0x02, 0, {0, 0}) + Data(0x8000, {5}) + kEnd, 0x8000, {5}},
        {"zero-length data record pads",
         Data(0x0000, {1}) + Data(0x0003, {}) + Data(0x0003, {2}) + kEnd,
         0x0000,
         {1, 0xFF, 0xFF, 2}},
    };
    for (const GoodCase& c : cases) {
        // Names the row in a failure message, as the expectations below are shared by the whole
        // table.
        SCOPED_TRACE(c.name);
        const TVQExec exec = Read(c.text, c.loadAddress);
        EXPECT_TRUE(exec.IsValid());
        EXPECT_EQ(exec.Image(), c.image);
    }
}

// Has no image field because every refusal must end in the same empty image.
struct BadCase {
    const char* name;
    std::string text;
    std::uint32_t loadAddress;
};

// Each file starts well, so a refusal must also drop the bytes already read.
TEST(TVQExec, RefusesMalformedFilesAndEmptiesTheImage) {
    // Occupies 0x8000 to 0x8003, so the next free address is 0x8004. Handwritten data lines use
    // that address to keep the order of records from being the reason for refusal, while the
    // overlap case starts inside the block at 0x8002.
    const std::string good = Data(0x8000, {1, 2, 3, 4});
    const BadCase cases[] = {
        {"empty file", "", 0x8000},
        {"no end record", good, 0x8000},
        {"empty line before the end record", good + "\n" + kEnd, 0x8000},
        {"line without a colon", good + "00000001FF\n" + kEnd, 0x8000},
        {"wrong checksum", good + ":0380040001020300\n" + kEnd, 0x8000},
        {"line shorter than a record", good + ":000000\n" + kEnd, 0x8000},
        {"end record without checksum", good + ":00000001\n", 0x8000},
        {"count beyond the line", good + ":048004000102F1\n" + kEnd, 0x8000},
        // '0G' would read as 0x10 by letter arithmetic, and the checksum would match it.
        {"non-hex digit in data", good + ":018004000G6B\n" + kEnd, 0x8000},
        {"non-hex digit in count", good + ":0X800400FF\n" + kEnd, 0x8000},
        {"non-hex checksum", good + ":00000001F \n", 0x8000},
        {"descending record", good + Data(0x7FF0, {5}) + kEnd, 0x8000},
        {"overlapping record", good + Data(0x8002, {5, 6, 7}) + kEnd, 0x8000},
        {"same address twice", good + Data(0x8000, {1, 2, 3, 4}) + kEnd, 0x8000},
        {"record below the load address", Data(0x7FFF, {1}) + kEnd, 0x8000},
        {"load address above every 16-bit address", Data(0xFFFF, {1}) + kEnd, 0x10000},
        {"undefined record type", good + Record(0x06, 0, {}) + kEnd, 0x8000},
        {"record type FF", good + Record(0xFF, 0, {}) + kEnd, 0x8000},
        {"non-zero extended linear address", good + ":020000040001F9\n" + kEnd, 0x8000},
        {"non-zero extended segment address", good + Record(0x02, 0, {0x10, 0}) + kEnd, 0x8000},
        {"extended address of wrong length", good + Record(0x04, 0, {0}) + kEnd, 0x8000},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TVQExec exec = Read(c.text, c.loadAddress);
        EXPECT_FALSE(exec.IsValid());
        EXPECT_TRUE(exec.Image().empty());
    }
}

// The image grows record by record up to the top of the 16-bit address space.
TEST(TVQExec, FillsUpToTheTopOfTheAddressSpace) {
    // One byte at 0 and two at 0xFFFE leave 65533 bytes of fill. The resulting size, 0x10000, no
    // longer fits in 16 bits although every address does.
    const TVQExec exec = Read(Data(0x0000, {0x11}) + Data(0xFFFE, {0x22, 0x33}) + kEnd, 0x0000);
    ASSERT_TRUE(exec.IsValid());
    // Must stop the test on a mismatch, because the fixed offsets below would otherwise index past
    // a shorter image.
    ASSERT_EQ(exec.Image().size(), 0x10000u);
    EXPECT_EQ(exec.Image().front(), 0x11);
    EXPECT_EQ(exec.Image()[0xFFFD], 0xFF);
    EXPECT_EQ(exec.Image()[0xFFFE], 0x22);
    EXPECT_EQ(exec.Image().back(), 0x33);
}

TEST(TVQExec, ReadHexByteRefusesShortTextAndNonDigits) {
    std::uint8_t value = 0;
    // The second argument is the position of the first digit, so the leading x is skipped; lower
    // case counts as a digit.
    EXPECT_TRUE(TVQExec::ReadHexByte("x9f", 1, value));
    EXPECT_EQ(value, 0x9F);
    EXPECT_FALSE(TVQExec::ReadHexByte("9", 0, value));
    EXPECT_FALSE(TVQExec::ReadHexByte("9F", 1, value));
    // Position 3 lies beyond the end of a two-character text, where an unsigned "length minus
    // position" would wrap to a huge value.
    EXPECT_FALSE(TVQExec::ReadHexByte("9F", 3, value));
    EXPECT_FALSE(TVQExec::ReadHexByte("G0", 0, value));
    EXPECT_FALSE(TVQExec::ReadHexByte("0g", 0, value));
    // A general number parser would accept the sign, but both characters must be hex digits.
    EXPECT_FALSE(TVQExec::ReadHexByte("-1", 0, value));
}

}  // namespace
}  // namespace vq
