// Puts right the checksums of a mutated input before it is parsed (targets built with
// VQ_FUZZ_REPAIR_CRC), so mutations reach the code behind the checksum checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vq::fuzz {

class FuzzChecksumRepair {
public:
    // The last two characters of every Intel HEX record whose fields can be read.
    static void IntelHex(std::string& text);
    // The last two characters of every S1, S2 and S3 record whose fields can be read.
    static void SRecord(std::string& text);
    // The two checksum bytes of every frame the receiver would find in the byte stream.
    static void Frames(std::vector<std::uint8_t>& bytes);

private:
    template <typename LineFix>
    static void EachLine(std::string& text, LineFix fix);
    static void IntelHexLine(std::string& text, std::size_t begin, std::size_t end);
    static void SRecordLine(std::string& text, std::size_t begin, std::size_t end);
    static bool HexByteAt(const std::string& text, std::size_t pos, unsigned& value);
    static void PutHexByte(std::string& text, std::size_t pos, unsigned value);
};

}  // namespace vq::fuzz
