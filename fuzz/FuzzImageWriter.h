// Writes a byte image as Intel HEX or S-record text, the way the usual tools lay it out:
// for the round trips of the image targets and for their seeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vq::fuzz {

class FuzzImageWriter {
public:
    // Data records of `perLine` bytes from loadAddress on (16-bit addresses), then the
    // end-of-file record.
    static std::string IntelHex(const std::vector<std::uint8_t>& image, std::uint32_t loadAddress,
                                std::size_t perLine = 16);
    // An S0 header, data records of `perLine` bytes with addressBytes (2, 3 or 4) address
    // bytes (S1, S2, S3), then the matching termination record.
    static std::string SRecords(const std::vector<std::uint8_t>& image, std::uint32_t loadAddress,
                                std::size_t addressBytes = 3, std::size_t perLine = 32);

private:
    static void AppendByte(std::string& text, unsigned value);
};

}  // namespace vq::fuzz
