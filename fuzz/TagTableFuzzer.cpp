// The tag table read back from a panel or multiplexer, in both forms: entries never
// reach past the bytes, and what is parsed accounts for them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "link/TVQTagTableFormat.h"

using vq::TVQTagTableFormat;
using vq::fuzz::Check;

// Parses the same bytes twice, once per form, and checks each accepted table by itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    for (const bool positionForm : {false, true}) {
        const auto table = TVQTagTableFormat::Parse(bytes, positionForm);
        // A refused parse is a valid outcome, so it must not end the loop before the position form
        // is tried.
        if (!table) continue;
        // The position form has a fixed field length; the address form takes its length from the
        // parsed table.
        const std::size_t length = positionForm ? TVQTagTableFormat::kPositionLength : table->addressLength;
        Check(TVQTagTableFormat::SizeFor(table->entries.size(), length) == size,
              "the entries use up the bytes");
        for (const TVQTagTableFormat::Entry& entry : table->entries) {
            Check(entry.valueType >= -1 && entry.valueType <= 3, "a value type 0-3 or unknown");
            // For -1 there is no value type to convert, so only known types must map back to the
            // stored type code.
            if (entry.valueType >= 0) {
                Check(TVQTagTableFormat::TypeCode(entry.valueType) == entry.typeCode, "type code round trip");
            }
            if (positionForm) {
                Check(entry.position >= 0 && entry.encoded.empty(), "a position and no address");
            } else {
                Check(entry.encoded.size() == length, "an encoded address of the announced length");
            }
        }
    }
    return 0;
}
