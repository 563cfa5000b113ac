/*
 * Feeds S-record text, the Motorola hex format, to the TVQMuxExec constructor and checks two
 * results: IsValid and the flat Image, whose first byte belongs to the load address. Read wraps a
 * string in a stream; S1, S2 and S3 build well-formed records through Record, while malformed or
 * tool-written lines are spelled out as literals. Holes between records come back as 0xFF. A
 * refused file must show both signs, an invalid object and an empty image, whether the text is
 * malformed or the stream itself fails.
 */
#include "TVQMuxExec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

namespace vq {
namespace {

using Bytes = std::vector<std::uint8_t>;

TVQMuxExec Read(const std::string& text, std::uint32_t loadAddress) {
    std::istringstream source(text);
    return TVQMuxExec(source, loadAddress);
}

// One record line (type '1', '2' or '3') with its ones'-complement checksum.
std::string Record(char type, std::uint32_t address, const Bytes& data) {
    // The record type fixes the address width: two bytes for S1, three for S2, four for S3. Higher
    // address bits that do not fit are dropped silently, so an S1 address must stay at or below
    // 0xFFFF.
    const std::size_t addressBytes = type == '1' ? 2 : type == '2' ? 3 : 4;
    char field[3];
    std::string line = std::string("S") + type;
    unsigned sum = 0;
    auto put = [&](std::uint8_t byte) {
        std::snprintf(field, sizeof field, "%02X", byte);
        line += field;
        sum += byte;
    };
    // The count covers address, data and the checksum byte itself. For S2(0x10000, {1, 2}) it is 3
    // + 2 + 1 = 6; the running sum becomes 6 + 1 + 0 + 0 + 1 + 2 = 0x0A, its complement gives F5,
    // and the line is S2060100000102F5.
    put(static_cast<std::uint8_t>(addressBytes + data.size() + 1));
    for (std::size_t i = addressBytes; i-- > 0;) {
        put(static_cast<std::uint8_t>(address >> (8 * i)));
    }
    for (std::uint8_t byte : data) {
        put(byte);
    }
    std::snprintf(field, sizeof field, "%02X", static_cast<std::uint8_t>(~sum));
    return line + field + "\n";
}

std::string S1(std::uint32_t address, const Bytes& data) { return Record('1', address, data); }
std::string S2(std::uint32_t address, const Bytes& data) { return Record('2', address, data); }
std::string S3(std::uint32_t address, const Bytes& data) { return Record('3', address, data); }

const std::uint32_t kFirmware = TVQMuxExec::kMuxFirmwareAddress;
const std::uint32_t kDriver = TVQMuxExec::kMuxDriverAddress;

TEST(TVQMuxExec, CorruptFileTextIsTheZ003String) {
    EXPECT_EQ(TVQMuxExec::kCorruptFileStringId, 61500);
    EXPECT_STREQ(TVQMuxExec::kCorruptFileText, "Error Z003: The file may be corrupted");
}

TEST(TVQMuxExec, FirmwareMustStartExactlyAtItsLoadAddress) {
    const TVQMuxExec atStart = Read(S2(0x10000, {1, 2}) + S2(0x10004, {3}), kFirmware);
    EXPECT_TRUE(atStart.IsValid());
    EXPECT_EQ(atStart.Image(), (Bytes{1, 2, 0xFF, 0xFF, 3}));

    const TVQMuxExec late = Read(S2(0x10004, {1, 2}), kFirmware);
    EXPECT_FALSE(late.IsValid());
    EXPECT_TRUE(late.Image().empty());

    // The driver image may begin above its load address.
    const TVQMuxExec driver = Read(S2(0x210004, {1}), kDriver);
    EXPECT_TRUE(driver.IsValid());
    EXPECT_EQ(driver.Image(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1}));
}

struct GoodCase {
    const char* name;
    std::string text;
    std::uint32_t loadAddress;
    Bytes image;
};

// In the mixed case the records cover 0x8000, 0x8001 and 0x8003, so the missing 0x8002 yields one
// 0xFF. The case without data records is valid with an empty image, so an empty image alone does
// not signal a refusal.
TEST(TVQMuxExec, BuildsTheImageFromTheLoadAddress) {
    const GoodCase cases[] = {
        // Lines as objcopy writes them for the multiplexer driver address.
        {"objcopy lines",
         "S0060000622E73F6\nS2092100207505C92BD572\nS804210000DA\n",
         0x210020,
         {0x75, 0x05, 0xC9, 0x2B, 0xD5}},
        {"header, count and termination records add nothing",
         "S00600004844521B\n" + S3(kDriver, {7}) + "S5030001FB\nS70500000000FA\nS804000000FB\nS9030000FC\n",
         kDriver,
         {7}},
        {"S1, S2 and S3 in one file",
         S1(0x8000, {1}) + S2(0x8001, {2}) + S3(0x8003, {3}),
         0x8000,
         {1, 2, 0xFF, 3}},
        {"lines not starting with S are skipped",
         "; comment\n\n" + S2(kDriver, {1}) + "xyz\n" + S2(kDriver + 1, {2}),
         kDriver,
         {1, 2}},
        {"lower case digits and CR LF line ends",
         "S2092100207505c92bd572\r\nS9030000FC\r\n",
         0x210020,
         {0x75, 0x05, 0xC9, 0x2B, 0xD5}},
        {"records after the termination record still count",
         S2(kDriver, {1}) + "S9030000FC\n" + S2(kDriver + 1, {2}),
         kDriver,
         {1, 2}},
        {"record without data bytes",
         S2(kDriver, {1}) + S2(kDriver + 1, {}) + S2(kDriver + 1, {2}),
         kDriver,
         {1, 2}},
        {"no data records", "S00600004844521B\nS9030000FC\n", kDriver, {}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TVQMuxExec exec = Read(c.text, c.loadAddress);
        EXPECT_TRUE(exec.IsValid());
        EXPECT_EQ(exec.Image(), c.image);
    }
}

struct BadCase {
    const char* name;
    std::string text;
    std::uint32_t loadAddress;
};

// Each file starts well, so a refusal must also drop the bytes already read.
TEST(TVQMuxExec, RefusesMalformedFilesAndEmptiesTheImage) {
    const std::string good = S2(kDriver, {1, 2, 3, 4});
    // good covers offsets 0 to 3 from kDriver, so a record at kDriver - 1 runs backwards and one
    // at kDriver + 2 overlaps. A count of 3 leaves two bytes beside the checksum, too few for the
    // three address bytes of S2. The last case puts its byte at offset kMaxImageLength, which
    // would need an image one byte longer than allowed.
    const BadCase cases[] = {
        {"lower-case s record", good + "s2092100207505C92BD572\n", kDriver},
        {"S alone", good + "S\n", kDriver},
        {"S4 record", good + "S4030000FC\n", kDriver},
        {"S6 record", good + "S6040000010A\n", kDriver},
        {"unknown record letter", good + "SX030000FC\n", kDriver},
        {"no count", good + "S2\n", kDriver},
        {"count without address room", good + "S203210000D9\n", kDriver},
        {"count of zero", good + "S300FF\n", kDriver},
        {"line shorter than its count", good + "S2092100207505C9\n", kDriver},
        {"wrong checksum", good + "S2092100207505C92BD573\n", kDriver},
        // '0G' would read as 0x10 by letter arithmetic, and the checksum would match it.
        {"non-hex digit in data", good + "S20521000A0GBF\n", kDriver},
        {"non-hex digit in address", good + "S2052100X0010000\n", kDriver},
        {"non-hex checksum", good + "S20521000A01C \n", kDriver},
        {"descending record", good + S2(kDriver - 1, {5}), kDriver},
        {"overlapping record", good + S2(kDriver + 2, {5}), kDriver},
        {"record below the load address", S2(kDriver - 16, {5}), kDriver},
        {"firmware record above its start", S2(0x10001, {5}), kFirmware},
        {"S1 record cannot reach the firmware start", S1(0x0000, {5}), kFirmware},
        // A far address must not ask for gigabytes of fill.
        {"record far above the image", good + S3(0xFFFFFF00, {5}), kDriver},
        {"image longer than the address space", S3(kDriver + TVQMuxExec::kMaxImageLength, {5}), kDriver},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TVQMuxExec exec = Read(c.text, c.loadAddress);
        EXPECT_FALSE(exec.IsValid());
        EXPECT_TRUE(exec.Image().empty());
    }
}

TEST(TVQMuxExec, AcceptsAnImageFillingTheWholeAddressSpace) {
    // One byte at the last permitted offset makes the image exactly kMaxImageLength long, the
    // accepted side of the limit refused above.
    const TVQMuxExec exec = Read(S3(kDriver + TVQMuxExec::kMaxImageLength - 1, {5}), kDriver);
    ASSERT_TRUE(exec.IsValid());
    ASSERT_EQ(exec.Image().size(), TVQMuxExec::kMaxImageLength);
    EXPECT_EQ(exec.Image().back(), 5);
}

// Hands out its text, then fails like a disk read error.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    // Called when the get area is used up. Standard istream reads catch the exception and set
    // badbit, whereas returning end-of-file would look like a normal end.
    int_type underflow() override { throw std::runtime_error("read error"); }

private:
    std::string text_;
};

TEST(TVQMuxExec, ReadErrorIsNotTheEndOfTheFile) {
    // The two records are complete and adjoin, so the text handed out would make a valid
    // three-byte image; the stream failure is the reason for the refusal.
    FailingBuffer buffer(S2(kDriver, {1, 2}) + S2(kDriver + 2, {3}));
    std::istream source(&buffer);
    const TVQMuxExec exec(source, kDriver);
    EXPECT_FALSE(exec.IsValid());
    EXPECT_TRUE(exec.Image().empty());
}

}  // namespace
}  // namespace vq
