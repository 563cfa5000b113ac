/*
 * Builds the text record by record, adding up each byte as it is written so that the checksum can
 * follow at once. An empty image gives no data records, just the fixed ones. perLine must be above
 * 0, or the loops would not advance, and small enough for the one-byte count field.
 */
#include "FuzzImageWriter.h"

#include <algorithm>

namespace vq::fuzz {

void FuzzImageWriter::AppendByte(std::string& text, unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    text += digits[(value >> 4) & 0x0F];
    text += digits[value & 0x0F];
}

std::string FuzzImageWriter::IntelHex(const std::vector<std::uint8_t>& image, std::uint32_t loadAddress,
                                      std::size_t perLine) {
    std::string text;
    for (std::size_t at = 0; at < image.size(); at += perLine) {
        const std::size_t count = std::min(perLine, image.size() - at);
        const std::uint32_t address = loadAddress + static_cast<std::uint32_t>(at);
        // Count, address high, address low and type 0 for data. Address bits above 16 are dropped:
        // 0x12345 is written as 2345.
        const unsigned fields[] = {static_cast<unsigned>(count), address >> 8 & 0xFF, address & 0xFF, 0};
        unsigned sum = 0;
        text += ':';
        for (unsigned field : fields) {
            AppendByte(text, field);
            sum += field;
        }
        for (std::size_t i = 0; i < count; ++i) {
            AppendByte(text, image[at + i]);
            sum += image[at + i];
        }
        // Sixteen zero bytes at 0x0100 sum to 0x10 + 0x01 = 0x11, so the checksum is EF.
        AppendByte(text, (256 - sum % 256) % 256);
        text += "\r\n";
    }
    return text + ":00000001FF\r\n";
}

std::string FuzzImageWriter::SRecords(const std::vector<std::uint8_t>& image, std::uint32_t loadAddress,
                                      std::size_t addressBytes, std::size_t perLine) {
    // Two address bytes give S1, three S2 and four S3.
    const char type = static_cast<char>('0' + addressBytes - 1);
    const char end = static_cast<char>('0' + 11 - addressBytes);  // S9, S8, S7
    std::string text = "S0030000FC\n";
    for (std::size_t at = 0; at < image.size(); at += perLine) {
        const std::size_t count = std::min(perLine, image.size() - at);
        const std::uint32_t address = loadAddress + static_cast<std::uint32_t>(at);
        // The count includes the address and the checksum byte: 32 data bytes with 3 address bytes
        // give 36, written as 24. It is part of the sum.
        unsigned sum = static_cast<unsigned>(count + addressBytes + 1);
        text += 'S';
        text += type;
        AppendByte(text, static_cast<unsigned>(count + addressBytes + 1));
        // High byte first; for three bytes i runs 2, 1, 0.
        for (std::size_t i = addressBytes; i-- > 0;) {
            const unsigned byte = address >> (8 * i) & 0xFF;
            AppendByte(text, byte);
            sum += byte;
        }
        for (std::size_t i = 0; i < count; ++i) {
            AppendByte(text, image[at + i]);
            sum += image[at + i];
        }
        AppendByte(text, ~sum & 0xFF);
        text += '\n';
    }
    text += 'S';
    text += end;
    // The termination record has address 0 whatever loadAddress is; with three address bytes it
    // reads S804000000FB.
    unsigned sum = static_cast<unsigned>(addressBytes + 1);
    AppendByte(text, sum);
    for (std::size_t i = 0; i < addressBytes; ++i) AppendByte(text, 0);
    AppendByte(text, ~sum & 0xFF);
    return text + '\n';
}

}  // namespace vq::fuzz
