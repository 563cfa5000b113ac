#include "TVQExec.h"

#include <string>

namespace vq {

namespace {

// Record types of the Intel HEX format.
constexpr std::uint8_t kDataRecord = 0x00;
constexpr std::uint8_t kEndOfFileRecord = 0x01;
constexpr std::uint8_t kExtendedSegmentAddressRecord = 0x02;
constexpr std::uint8_t kStartSegmentAddressRecord = 0x03;
constexpr std::uint8_t kExtendedLinearAddressRecord = 0x04;
constexpr std::uint8_t kStartLinearAddressRecord = 0x05;

// ':', count, address, type and checksum: the characters of a record without data.
constexpr std::size_t kMinLineLength = 11;
constexpr std::size_t kDataStart = 9;

bool HexDigitValue(char c, std::uint8_t& value) {
    if (c >= '0' && c <= '9') {
        value = static_cast<std::uint8_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
        value = static_cast<std::uint8_t>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
        value = static_cast<std::uint8_t>(c - 'a' + 10);
    } else {
        return false;
    }
    return true;
}

}  // namespace

TVQExec::TVQExec(std::istream& source, std::uint32_t loadAddress) : expectedAddress_(loadAddress) {
    std::string line;
    for (;;) {
        // A file that ends before its end record is incomplete.
        if (!std::getline(source, line)) {
            Fail();
            return;
        }
        const LineResult result = ReadLine(StripLineEnd(line));
        if (result == LineResult::kFail) {
            Fail();
            return;
        }
        if (result == LineResult::kEnd) {
            return;
        }
    }
}

bool TVQExec::ReadHexByte(std::string_view text, std::size_t pos, std::uint8_t& value) {
    if (pos > text.size() || text.size() - pos < 2) {
        return false;
    }
    std::uint8_t high = 0;
    std::uint8_t low = 0;
    if (!HexDigitValue(text[pos], high) || !HexDigitValue(text[pos + 1], low)) {
        return false;
    }
    value = static_cast<std::uint8_t>(high << 4 | low);
    return true;
}

std::string_view TVQExec::StripLineEnd(std::string_view line) {
    while (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

TVQExec::LineResult TVQExec::ReadLine(std::string_view line) {
    if (line.size() < kMinLineLength || line[0] != ':') {
        return LineResult::kFail;
    }
    std::uint8_t count = 0;
    std::uint8_t addressHigh = 0;
    std::uint8_t addressLow = 0;
    std::uint8_t type = 0;
    std::uint8_t checksum = 0;
    if (!ReadHexByte(line, 1, count) || !ReadHexByte(line, 3, addressHigh) ||
        !ReadHexByte(line, 5, addressLow) || !ReadHexByte(line, 7, type) ||
        !ReadHexByte(line, line.size() - 2, checksum)) {
        return LineResult::kFail;
    }
    // The data must end before the checksum, which is the last two characters.
    if (line.size() < kMinLineLength + 2 * std::size_t{count}) {
        return LineResult::kFail;
    }
    std::vector<std::uint8_t> data(count);
    unsigned sum = count + addressHigh + addressLow + type;
    for (std::size_t i = 0; i < count; ++i) {
        if (!ReadHexByte(line, kDataStart + 2 * i, data[i])) {
            return LineResult::kFail;
        }
        sum += data[i];
    }
    if ((256 - sum % 256) % 256 != checksum) {
        return LineResult::kFail;
    }
    lastType_ = type;
    switch (lastType_) {
        case kDataRecord:
            return ReadDataRecord(static_cast<std::uint16_t>(addressHigh << 8 | addressLow), data);
        case kEndOfFileRecord:
        case kStartSegmentAddressRecord:
        case kStartLinearAddressRecord:
            // The first non-data record ends the image; its own bytes are no memory content.
            return LineResult::kEnd;
        case kExtendedSegmentAddressRecord:
        case kExtendedLinearAddressRecord:
            return ReadExtendedAddress(data);
        default:
            return LineResult::kFail;
    }
}

TVQExec::LineResult TVQExec::ReadDataRecord(std::uint16_t address, const std::vector<std::uint8_t>& data) {
    // A record below the next free address would overwrite bytes already placed.
    if (address < expectedAddress_) {
        return LineResult::kFail;
    }
    image_.insert(image_.end(), address - expectedAddress_, kFill);
    image_.insert(image_.end(), data.begin(), data.end());
    expectedAddress_ = std::uint64_t{address} + data.size();
    return LineResult::kNext;
}

TVQExec::LineResult TVQExec::ReadExtendedAddress(const std::vector<std::uint8_t>& data) const {
    // Only 16-bit addresses are supported: a zero upper address (which some tools always
    // write) changes nothing, any other one would need addresses the image cannot hold.
    // Stopping here instead would hand on a truncated image as a valid one.
    if (data.size() == 2 && data[0] == 0 && data[1] == 0) {
        return LineResult::kNext;
    }
    return LineResult::kFail;
}

void TVQExec::Fail() {
    valid_ = false;
    image_.clear();
    image_.shrink_to_fit();
}

}  // namespace vq
