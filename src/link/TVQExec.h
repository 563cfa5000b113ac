// Intel HEX reader for the panel firmware and the panel-side PLC driver image: turns the
// file into one contiguous byte string starting at a load address, holes filled with 0xFF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string_view>
#include <vector>

namespace vq {

class TVQExec {
public:
    // What every caller shows for an invalid image (string 61500).
    static constexpr int kCorruptFileStringId = 61500;
    static constexpr const char* kCorruptFileText = "Error Z003: The file may be corrupted";

    // Load addresses of the images read from Intel HEX files.
    static constexpr std::uint32_t kPanelFirmwareAddress = 0x0000;
    static constexpr std::uint32_t kPanelDriverAddress = 0x8000;

    static constexpr std::uint8_t kFill = 0xFF;

    // Reads and converts the whole source; the caller opened it and reports open failures.
    TVQExec(std::istream& source, std::uint32_t loadAddress);

    // False when a line failed; the image is then empty.
    bool IsValid() const { return valid_; }
    const std::vector<std::uint8_t>& Image() const { return image_; }

    // The byte written as two hexadecimal digits (either case) at pos; false when the text
    // is too short or either character is not a hexadecimal digit.
    static bool ReadHexByte(std::string_view text, std::size_t pos, std::uint8_t& value);
    // The line without the carriage returns a CR LF file leaves on Linux.
    static std::string_view StripLineEnd(std::string_view line);

private:
    enum class LineResult { kNext, kEnd, kFail };

    LineResult ReadLine(std::string_view line);
    LineResult ReadDataRecord(std::uint16_t address, const std::vector<std::uint8_t>& data);
    LineResult ReadExtendedAddress(const std::vector<std::uint8_t>& data) const;
    void Fail();

    std::vector<std::uint8_t> image_;
    std::uint64_t expectedAddress_;
    std::uint8_t lastType_ = 0;
    bool valid_ = true;
};

}  // namespace vq
