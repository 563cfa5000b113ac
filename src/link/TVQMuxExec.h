// Motorola S-record reader for the multiplexer firmware and the multiplexer-side PLC driver
// image: turns the file into one contiguous byte string starting at a load address, holes
// filled with 0xFF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string_view>
#include <vector>

#include "TVQExec.h"

namespace vq {

class TVQMuxExec {
public:
    // What every caller shows for an invalid image (string 61500).
    static constexpr int kCorruptFileStringId = TVQExec::kCorruptFileStringId;
    static constexpr const char* kCorruptFileText = TVQExec::kCorruptFileText;

    // Load addresses of the images read from S-record files.
    static constexpr std::uint32_t kMuxFirmwareAddress = 0x10000;
    static constexpr std::uint32_t kMuxDriverAddress = 0x210000;

    // Largest image accepted: a 24-bit address space. Far-away records would otherwise ask
    // for gigabytes of fill.
    static constexpr std::size_t kMaxImageLength = 0x1000000;

    // Reads and converts the whole source; the caller opened it and reports open failures.
    TVQMuxExec(std::istream& source, std::uint32_t loadAddress);

    // False when a line failed; the image is then empty.
    bool IsValid() const { return valid_; }
    const std::vector<std::uint8_t>& Image() const { return image_; }

private:
    enum class LineResult { kNext, kFail };

    LineResult ReadLine(std::string_view line);
    LineResult ReadDataRecord(std::string_view line, std::size_t addressBytes);
    LineResult PlaceData(std::uint64_t address, const std::vector<std::uint8_t>& data);
    void Fail();

    std::vector<std::uint8_t> image_;
    std::uint64_t expectedAddress_;
    bool valid_ = true;
};

}  // namespace vq
