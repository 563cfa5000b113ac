/*
 * Stores the PLC attribute block as a sequence of lines and reads it back in the same order, so
 * Write and Read must change together. Read gathers everything in locals and assigns the members
 * last, which is why a rejected value leaves the block as it was.
 */
#include "TVQPlcAttributes.h"

#include "TVQLineReader.h"
#include "TVQLineWriter.h"

namespace vq {

std::uint8_t TVQPlcAttributes::ManufacturerId() const { return Bytes().size() >= 1 ? Bytes()[0] : 0; }

std::uint8_t TVQPlcAttributes::ModelId() const { return Bytes().size() >= 2 ? Bytes()[1] : 0; }

void TVQPlcAttributes::Write(TVQLineWriter& out) const {
    out.WriteLine(PlcName());
    out.WriteLine(modulePath_);
    out.WriteNumber(EncodedAddressLength());
    out.WriteNumber(static_cast<std::int64_t>(Bytes().size()));
    for (const std::uint8_t byte : Bytes()) out.WriteNumber(byte);
}

bool TVQPlcAttributes::Read(TVQLineReader& in) {
    std::string name = in.ReadLine();
    std::string path = in.ReadLine();
    std::int64_t length = 0;
    std::int64_t count = 0;
    // The count is limited to kMaxBytes (65567) before it sizes the vector, so a damaged file
    // cannot demand a huge allocation.
    if (!in.ReadInRange(0, kMaxEncodedAddressLength, length) || !in.ReadInRange(0, kMaxBytes, count)) {
        return false;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    for (std::uint8_t& byte : bytes) {
        std::int64_t value = 0;
        if (!in.ReadInRange(0, 255, value)) return false;
        byte = static_cast<std::uint8_t>(value);
    }
    compared_.plcName = std::move(name);
    modulePath_ = std::move(path);
    compared_.encodedAddressLength = static_cast<std::int32_t>(length);
    compared_.bytes = std::move(bytes);
    return true;
}

}  // namespace vq
