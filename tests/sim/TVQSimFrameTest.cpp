/*
 * Checks frame building and byte-by-byte parsing against each other and against fixed wire bytes.
 * Commands come from the test's own builder, so a layout error in the code under test cannot
 * cancel itself out. They go through a reader that answers pending, frame or bad checksum for each
 * byte pushed, and most reader cases go through Feed, which stops at the first answer that is not
 * pending.
 */
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "TVQSimFrame.h"
#include "TVQSimFrameReader.h"

namespace vq {
namespace {

using test::Bytes;

TEST(TVQSimFrameTest, ChecksumHasTheXmodemCheckValue) {
    const Bytes digits = test::Text("123456789");
    EXPECT_EQ(TVQSimFrame::Crc16(digits.data(), digits.size()), 0x31C3);
    EXPECT_EQ(TVQSimFrame::Crc16(nullptr, 0), 0x0000);
}

TEST(TVQSimFrameTest, ReaderAcceptsTheProgramsFramesByteForByte) {
    struct Case {
        Bytes wire;
        std::uint8_t opcode;
    } cases[] = {
        {{0xAA, 0x06, 0x10, 0x01, 0x0B, 0xA0, 0xE6}, 11},  // clear memory
        {{0xAA, 0x06, 0x10, 0x01, 0x12, 0xB8, 0x65}, 18},  // status request
    };
    for (const auto& c : cases) {
        TVQSimFrameReader reader;
        // The last byte is held back: the result must come with it and not earlier.
        for (std::size_t i = 0; i + 1 < c.wire.size(); ++i) {
            EXPECT_EQ(reader.Push(c.wire[i]), TVQSimFrameReader::Result::kPending);
        }
        ASSERT_EQ(reader.Push(c.wire.back()), TVQSimFrameReader::Result::kFrame);
        EXPECT_EQ(reader.Frame(), c.wire);
        EXPECT_EQ(TVQSimFrame::Opcode(reader.Frame()), c.opcode);
    }
}

TEST(TVQSimFrameTest, ReplyIsFramedWithItsChecksumLowByteFirst) {
    const Bytes ack = TVQSimFrame::Ack(181, 7);
    ASSERT_EQ(ack.size(), 9u);
    EXPECT_EQ(ack[0], 0xAA);
    EXPECT_EQ(ack[1], 8);
    EXPECT_EQ(ack[4], 0);
    EXPECT_EQ(ack[5], 181);
    EXPECT_EQ(ack[6], 7);
    const std::uint16_t crc = TVQSimFrame::Crc16(ack.data() + 1, 6);
    EXPECT_EQ(ack[7], crc & 0xFF);
    EXPECT_EQ(ack[8], crc >> 8);
    // The length byte counts itself and all that follows, payload plus 6, so 250 payload bytes
    // would need 256, which one byte cannot hold.
    EXPECT_THROW(TVQSimFrame::Reply(1, Bytes(250, 0)), std::length_error);
}

// Bytes after the first result stay unread. If the input ends while the reader is still pending,
// the return value is empty and nothing is added to results.
Bytes Feed(TVQSimFrameReader& reader, const Bytes& bytes, std::vector<TVQSimFrameReader::Result>& results) {
    for (std::uint8_t b : bytes) {
        const auto r = reader.Push(b);
        if (r != TVQSimFrameReader::Result::kPending) {
            results.push_back(r);
            return reader.Frame();
        }
    }
    return {};
}

TEST(TVQSimFrameTest, ReaderSkipsWhatIsNotACommandAndFindsTheNextOne) {
    const Bytes status = test::Command(18);
    Bytes corrupt = status;
    // With no payload, index 5 is the low checksum byte, so start, length and opcode stay intact.
    corrupt[5] ^= 0x01;
    const Bytes echoOfReply = TVQSimFrame::Ack(18, 0);
    struct Case {
        const char* what;
        Bytes before;
    } cases[] = {
        {"stray bytes", {0x00, 0x55, 0xFF, 0x10}},
        {"a start byte with a length that cannot be a frame", {0xAA, 0x03}},
        {"a start byte followed by length 0", {0xAA, 0x00}},
        {"an echo of the device's own reply", echoOfReply},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TVQSimFrameReader reader;
        std::vector<TVQSimFrameReader::Result> results;
        Bytes stream = c.before;
        stream.insert(stream.end(), status.begin(), status.end());
        // A result reported for the leading bytes would end Feed early and fail this comparison.
        EXPECT_EQ(Feed(reader, stream, results), status);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], TVQSimFrameReader::Result::kFrame);
    }
    TVQSimFrameReader reader;
    std::vector<TVQSimFrameReader::Result> results;
    Feed(reader, corrupt, results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], TVQSimFrameReader::Result::kBadChecksum);
}

TEST(TVQSimFrameTest, StartByteInsideAFrameIsData) {
    // Block data may hold 0xAA; the reader must take it as data, not as a new frame.
    const Bytes frame = test::Command(183, {1, 0, 3, 0xAA, 0xAA, 0xAA});
    TVQSimFrameReader reader;
    std::vector<TVQSimFrameReader::Result> results;
    EXPECT_EQ(Feed(reader, frame, results), frame);
    EXPECT_EQ(results.at(0), TVQSimFrameReader::Result::kFrame);
}

}  // namespace
}  // namespace vq
