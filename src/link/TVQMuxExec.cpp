/*
 * Converts S-record text into a memory image in one pass, all inside the constructor. ReadLine
 * picks the address width of a data record, ReadDataRecord decodes and checks its fields, and
 * PlaceData appends its bytes to image_. The records are tied together by expectedAddress_, the
 * next free address, so they must come in ascending order. The first failing line ends the
 * reading, and Fail then drops everything built so far.
 */
#include "TVQMuxExec.h"

#include <string>

namespace vq {

namespace {

// The multiplexer firmware must begin exactly at its load address.
constexpr std::uint64_t kFirmwareStart = 0x10000;

// 'S', type and count.
constexpr std::size_t kAddressStart = 4;

}  // namespace

TVQMuxExec::TVQMuxExec(std::istream& source, std::uint32_t loadAddress) : expectedAddress_(loadAddress) {
    std::string line;
    while (std::getline(source, line)) {
        if (ReadLine(TVQExec::StripLineEnd(line)) == LineResult::kFail) {
            Fail();
            return;
        }
    }
    // A read error is not the end of the file.
    if (source.bad()) {
        Fail();
    }
}

TVQMuxExec::LineResult TVQMuxExec::ReadLine(std::string_view line) {
    // Lines that do not start with an S are skipped, blank ones too, but a lowercase s fails the
    // file.
    if (line.empty() || (line[0] != 'S' && line[0] != 's')) {
        return LineResult::kNext;
    }
    if (line[0] != 'S' || line.size() < 2) {
        return LineResult::kFail;
    }
    switch (line[1]) {
        case '0':
        case '5':
        case '7':
        case '8':
        case '9':
            // Header, count and start-address records say nothing about the image.
            return LineResult::kNext;
        case '1':
            return ReadDataRecord(line, 2);
        case '2':
            return ReadDataRecord(line, 3);
        case '3':
            return ReadDataRecord(line, 4);
        default:
            return LineResult::kFail;
    }
}

TVQMuxExec::LineResult TVQMuxExec::ReadDataRecord(std::string_view line, std::size_t addressBytes) {
    std::uint8_t count = 0;
    // The count covers address, data and checksum, so it must be at least addressBytes + 1. An S1
    // record with count 5 holds 2 address bytes, 2 data bytes and 1 checksum byte.
    if (!TVQExec::ReadHexByte(line, 2, count) || count < addressBytes + 1) {
        return LineResult::kFail;
    }
    // The checksum is the last two characters; the fields the count announces come before.
    if (line.size() < kAddressStart + 2 * std::size_t{count}) {
        return LineResult::kFail;
    }
    std::uint8_t checksum = 0;
    if (!TVQExec::ReadHexByte(line, line.size() - 2, checksum)) {
        return LineResult::kFail;
    }
    unsigned sum = count;
    std::uint64_t address = 0;
    for (std::size_t i = 0; i < addressBytes; ++i) {
        std::uint8_t byte = 0;
        if (!TVQExec::ReadHexByte(line, kAddressStart + 2 * i, byte)) {
            return LineResult::kFail;
        }
        address = address << 8 | byte;
        sum += byte;
    }
    std::vector<std::uint8_t> data(count - addressBytes - 1);
    const std::size_t dataStart = kAddressStart + 2 * addressBytes;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (!TVQExec::ReadHexByte(line, dataStart + 2 * i, data[i])) {
            return LineResult::kFail;
        }
        sum += data[i];
    }
    // This can only reject a record until the first data byte is placed, because expectedAddress_
    // then moves past the start. An image with another load address may begin with a gap.
    if (expectedAddress_ == kFirmwareStart && address != kFirmwareStart) {
        return LineResult::kFail;
    }
    // The checksum is the complement of the sum's low byte: count 5, address 0 and data 1 and 2
    // add up to 8, which gives 0xF7.
    if (static_cast<std::uint8_t>(~sum) != checksum) {
        return LineResult::kFail;
    }
    return PlaceData(address, data);
}

TVQMuxExec::LineResult TVQMuxExec::PlaceData(std::uint64_t address, const std::vector<std::uint8_t>& data) {
    // A record below the next free address would overwrite bytes already placed.
    if (address < expectedAddress_) {
        return LineResult::kFail;
    }
    const std::uint64_t gap = address - expectedAddress_;
    if (gap > kMaxImageLength || image_.size() + gap + data.size() > kMaxImageLength) {
        return LineResult::kFail;
    }
    // With 0x210000 expected, two bytes for 0x210004 add four fill bytes and then the data, and
    // 0x210006 is expected next.
    image_.insert(image_.end(), gap, TVQExec::kFill);
    image_.insert(image_.end(), data.begin(), data.end());
    expectedAddress_ = address + data.size();
    return LineResult::kNext;
}

void TVQMuxExec::Fail() {
    valid_ = false;
    image_.clear();
    image_.shrink_to_fit();
}

}  // namespace vq
