/*
 * Builds the byte form of a tag table and parses it back. Both directions use the same two entry
 * layouts, chosen by positionForm: the encoded address itself, or a two-byte position in the
 * multiplexer's table. Build gives up on the whole table at the first tag it cannot express, and
 * Parse does the same for a truncated entry. The caller must pass the same form to both, since the
 * bytes carry no separate flag for it.
 */
#include "TVQTagTableFormat.h"

#include "TVQByteOrder.h"

namespace vq {

std::uint8_t TVQTagTableFormat::TypeCode(std::int32_t valueType) {
    const int code = TVQTag::DriverDataType(valueType);
    return code < 0 ? 0xFF : static_cast<std::uint8_t>(code);
}

std::int32_t TVQTagTableFormat::ValueTypeOf(std::uint8_t typeCode) {
    // Searches by running TypeCode over the value types, so the two mappings cannot drift apart.
    // It relies on the constants from kBcd16 to kBinary32 being consecutive.
    for (std::int32_t valueType = TVQTag::kBcd16; valueType <= TVQTag::kBinary32; ++valueType) {
        if (TypeCode(valueType) == typeCode) return valueType;
    }
    return -1;
}

std::optional<std::vector<std::uint8_t>> TVQTagTableFormat::Build(const TVQTagList& tags,
                                                                  std::size_t encodedLength,
                                                                  bool positionForm,
                                                                  const TVQTagList& muxTable) {
    const std::size_t addressLength = positionForm ? kPositionLength : encodedLength;
    // The count has two bytes in the header and the address length one, so larger values are
    // refused rather than cut.
    if (tags.size() > 0xFFFF || addressLength > 0xFF) return std::nullopt;
    std::vector<std::uint8_t> out(kHeaderSize);
    // Two tags with 4-byte addresses need 3 + 2 * (4 + 3) = 17 bytes.
    out.reserve(SizeFor(tags.size(), addressLength));
    byteorder::PutBE16(out.data(), static_cast<std::uint16_t>(tags.size()));
    out[kAddressLengthAt] = static_cast<std::uint8_t>(addressLength);
    for (const TVQTag& tag : tags) {
        out.push_back(static_cast<std::uint8_t>(tag.AddressInfo().Access()));
        out.push_back(TypeCode(tag.ValueType()));
        out.push_back(static_cast<std::uint8_t>(TVQTag::ValueTypeSize(tag.ValueType())));
        if (!positionForm) {
            const TVQAddressInfo& info = tag.AddressInfo();
            // An encoded length of 0 asks for no address bytes, so tags without an encoding pass.
            if (encodedLength > 0 && (!info.HasEncoded() || info.EncodedLength() < encodedLength))
                return std::nullopt;
            out.insert(out.end(), info.Encoded(), info.Encoded() + encodedLength);
            continue;
        }
        // A panel whose tag is missing from the multiplexer's table would misread every
        // later entry, so such a table is not built.
        std::size_t position = 0;
        while (position < muxTable.size() && !tag.Equals(muxTable[position], encodedLength)) ++position;
        // Reaching the end of muxTable means no equal tag was found.
        if (position == muxTable.size() || position > 0xFFFF) return std::nullopt;
        out.resize(out.size() + 2);
        // Positions are little-endian, unlike the big-endian count in the header.
        byteorder::PutLE16(out.data() + out.size() - 2, static_cast<std::uint16_t>(position));
    }
    return out;
}

std::optional<TVQTagTableFormat::Table> TVQTagTableFormat::Parse(std::span<const std::uint8_t> bytes,
                                                                 bool positionForm) {
    if (bytes.size() < kHeaderSize) return std::nullopt;
    Table table;
    table.count = byteorder::BE16(bytes.data());
    table.addressLength = bytes[kAddressLengthAt];
    // In position form the step is fixed at two address bytes, whatever length the header
    // announces.
    const std::size_t addressLength = positionForm ? kPositionLength : table.addressLength;
    std::size_t at = kHeaderSize;
    // The bytes present decide how many entries are read; the announced count is stored but not
    // compared.
    while (at < bytes.size()) {
        // Checked before any field is read, so a partial entry is never touched.
        if (bytes.size() - at < addressLength + kEntryOverhead) return std::nullopt;
        Entry entry;
        entry.access = bytes[at];
        entry.typeCode = bytes[at + 1];
        entry.valueType = ValueTypeOf(entry.typeCode);
        const std::uint8_t* address = bytes.data() + at + kEntryOverhead;
        if (positionForm) {
            entry.position = byteorder::LE16(address);
        } else {
            entry.encoded.assign(address, address + addressLength);
        }
        table.entries.push_back(std::move(entry));
        at += addressLength + kEntryOverhead;
    }
    return table;
}

}  // namespace vq
