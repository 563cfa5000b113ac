// Who this module is: ids, names and help topics.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vq::tnd {

// Holds the constants that identify the driver module, and builds or recognises the full display
// name from them. Both functions list the same parts in the same order, so a change to one needs
// the same change in the other.
inline constexpr std::uint8_t kManufacturerId = 34;
inline constexpr std::uint8_t kModelId = 1;
inline constexpr std::uint8_t kProtocolCode = 0;
inline constexpr std::string_view kManufacturerName = "Entivity (Think & Do)";
inline constexpr std::string_view kModelName = "";
inline constexpr std::string_view kProtocolName = "Modbus";
inline constexpr std::string_view kRevisionText = " - Rev D";
inline constexpr std::string_view kRevisionLetter = "D";
inline constexpr std::string_view kModuleName = "Think&Do_Modbus_RTU";
inline constexpr std::string_view kHelpFile = "Merrow.hlp";
inline constexpr std::string_view kHostHelpFile = "MerrowX.hlp";
inline constexpr std::int32_t kPlcHelpContext = 0x30005;
inline constexpr std::int32_t kDialogHelpContext = 0x30000;
// The same 5 bytes as TTndEncodedAddress::kLength, which TTndModule::Validate allocates; the two
// must change together.
inline constexpr std::int32_t kAddressLength = 5;

// The display name: manufacturer + " " + model + " " + protocol + revision.
inline std::string DisplayName() {
    return std::string(kManufacturerName) + " " + std::string(kModelName) + " " + std::string(kProtocolName) +
           std::string(kRevisionText);
}

// Whether name is the display name: manufacturer + " " + model + " " + protocol + revision.
constexpr bool IsDisplayName(std::string_view name) {
    constexpr std::string_view parts[] = {kManufacturerName, " ",          kModelName, " ",
                                          kProtocolName,     kRevisionText};
    std::string_view rest = name;
    for (std::string_view part : parts) {
        // substr stops at the end of rest, so a name that is too short fails this comparison and
        // remove_prefix never goes past the end.
        if (rest.substr(0, part.size()) != part) return false;
        rest.remove_prefix(part.size());
    }
    // Text left after the last part means a longer name, which does not match.
    return rest.empty();
}

}  // namespace vq::tnd
