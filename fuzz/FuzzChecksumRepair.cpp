/*
 * Recomputes checksums in place, without changing the length of the input. For text, EachLine cuts
 * out the lines and a line fix sums the hex fields of each; for binary streams, Frames walks from
 * frame to frame. A record or frame that does not parse is left as it was, so malformed input
 * still reaches the parser.
 */
#include "FuzzChecksumRepair.h"

#include "link/Crc16.h"
#include "link/TVQXComm.h"

namespace vq::fuzz {

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// Returns false at the end of the text or on a non-hex character, and then leaves value unchanged.
bool FuzzChecksumRepair::HexByteAt(const std::string& text, std::size_t pos, unsigned& value) {
    if (pos + 1 >= text.size()) return false;
    const int high = DigitValue(text[pos]);
    const int low = DigitValue(text[pos + 1]);
    if (high < 0 || low < 0) return false;
    value = static_cast<unsigned>(high * 16 + low);
    return true;
}

void FuzzChecksumRepair::PutHexByte(std::string& text, std::size_t pos, unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    text[pos] = digits[(value >> 4) & 0x0F];
    text[pos + 1] = digits[value & 0x0F];
}

// The fix gets the range of a line without its line ending and must keep the text's length, since
// end was found before the call. A last line without a newline is handled too.
template <typename LineFix>
void FuzzChecksumRepair::EachLine(std::string& text, LineFix fix) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        // The readers drop carriage returns at the end of a line.
        std::size_t last = end;
        while (last > begin && text[last - 1] == '\r') --last;
        fix(text, begin, last);
        begin = end + 1;
    }
}

// Eleven characters are the colon, count, address, type and checksum; each data byte adds two. The
// checksum makes all bytes add up to 0 modulo 256: for :0100000041 the sum is 0x42, so BE is
// written.
void FuzzChecksumRepair::IntelHexLine(std::string& text, std::size_t begin, std::size_t end) {
    const std::size_t size = end - begin;
    unsigned count = 0;
    if (size < 11 || text[begin] != ':' || !HexByteAt(text, begin + 1, count)) return;
    if (size < 11 + 2 * count) return;
    unsigned sum = 0;
    for (std::size_t pos = begin + 1; pos < begin + 9 + 2 * count; pos += 2) {
        unsigned byte = 0;
        if (!HexByteAt(text, pos, byte)) return;
        sum += byte;
    }
    // The outer modulo turns 256 into 0 when the sum is already a multiple of 256.
    PutHexByte(text, end - 2, (256 - sum % 256) % 256);
}

// The count covers address, data and checksum, and the checksum is the complement of the sum's low
// byte. For S104000041 the sum is 0x04 + 0x41 = 0x45, so BA is written. A count of 0 is refused
// because it leaves no room for a checksum.
void FuzzChecksumRepair::SRecordLine(std::string& text, std::size_t begin, std::size_t end) {
    const std::size_t size = end - begin;
    if (size < 4 || text[begin] != 'S' || text[begin + 1] < '1' || text[begin + 1] > '3') return;
    unsigned count = 0;
    if (!HexByteAt(text, begin + 2, count) || size < 4 + 2 * std::size_t{count} || count == 0) return;
    unsigned sum = count;
    // Address and data: count - 1 bytes from character 4 on.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        unsigned byte = 0;
        if (!HexByteAt(text, begin + 4 + 2 * i, byte)) return;
        sum += byte;
    }
    PutHexByte(text, end - 2, ~sum & 0xFF);
}

void FuzzChecksumRepair::IntelHex(std::string& text) { EachLine(text, IntelHexLine); }

void FuzzChecksumRepair::SRecord(std::string& text) { EachLine(text, SRecordLine); }

void FuzzChecksumRepair::Frames(std::vector<std::uint8_t>& bytes) {
    std::size_t i = 0;
    while (i + 1 < bytes.size()) {
        const std::size_t length = bytes[i + 1];
        const bool start = bytes[i] == TVQXComm::kStartByte;
        // The whole frame is length + 1 bytes, hence the strict upper bound.
        const bool fits = length >= TVQXCmd::kMinLength && length < TVQXComm::kMaxReplyLength;
        if (!start || !fits || i + length >= bytes.size()) {
            // Moves on by one byte only, so a start byte inside a rejected stretch is still found.
            ++i;
            continue;
        }
        const std::uint16_t crc = Crc16(bytes.data() + i + 1, length - 2);
        bytes[i + length - 1] = static_cast<std::uint8_t>(crc);
        bytes[i + length] = static_cast<std::uint8_t>(crc >> 8);
        i += length + 1;
    }
}

}  // namespace vq::fuzz
