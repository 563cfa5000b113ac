// Identity, message texts and dialog control ids of the Control Techniques module.
// The texts are the module's own, byte for byte; the ids let a host script the dialog.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// A literal, so the exported Plc_Name array can be initialised from it.
#define VQ_CTANSI_DISPLAY_NAME "Control Techniques (ANSI) Unidrive - Rev E"

namespace vq::ctansi {

// These three codes identify the module in its exported data and in PlcDetails, and they are also
// given to the attribute file format that writes and matches files. Changing one affects both
// uses.
inline constexpr std::uint8_t kManufacturerId = 35;
inline constexpr std::uint8_t kModelId = 1;
inline constexpr std::uint8_t kProtocolCode = 0;

inline constexpr const char* kManufacturerName = "Control Techniques";
inline constexpr const char* kModelName = "(ANSI)";
inline constexpr const char* kProtocolName = "Unidrive";
// Brings its own leading space, so unlike the other parts it is joined without a separator in the
// check below.
inline constexpr const char* kRevisionText = " - Rev E";
inline constexpr const char* kRevisionLetter = "E";
inline constexpr const char* kDisplayName = VQ_CTANSI_DISPLAY_NAME;
inline constexpr const char* kModuleName = "Danvik";
inline constexpr const char* kHelpFileName = "Danvik.hlp";
// The core and resource module names are passed together to the module's resource loader.
inline constexpr const char* kCoreModuleName = "Danvik.dll";
inline constexpr const char* kResourceModuleName = "Danvik_Res.dll";

inline constexpr std::int32_t kPlcHelpContext = 0x30005;
inline constexpr std::int32_t kDialogHelpContext = 0x30000;

// AddressErrorText picks among these texts by error code, apart from kUnsupportedDataType, which
// ValidatePlc shows itself before the general data type error.
inline constexpr const char* kUnitNumberError = "Error T02_1:  Invalid Unit Number.";
inline constexpr const char* kAddressTypeError = "Error T02_2:  Invalid Address Type.";
inline constexpr const char* kInvalidAddressError = "Error T02_3:  Invalid Address.";
inline constexpr const char* kBitNumberError = "Error T02_4:  Invalid Bit Number.";
inline constexpr const char* kDataTypeError =
    "Error T02_7:  Address type does not match Tag data type, or the address is invalid.";
inline constexpr const char* kEvenAddressError =
    "Error T02_5:  Address is not Word Aligned (Even address is required).";
inline constexpr const char* kOddAddressError =
    "Error T02_6:  Address is not Word Aligned (Odd address is required).";
inline constexpr const char* kUnsupportedDataType =
    "This tag data type is not supported by Emerson controls.";
inline constexpr const char* kAtrNotSaved = "Error M03_7:  Unable to save PLC attributes file (*.atr).";
inline constexpr const char* kAtrNotRead = "Error M02_5:  Unable to open PLC attributes file (*.atr).";

// Written out separately and without the revision; DisplayNameMatchesParts does not cover it, so a
// change of name has to be made here too.
inline constexpr const char* kDialogTitle = "Control Techniques (ANSI) Unidrive";
inline constexpr const char* kRevisionCaption = "PLC Revision Number :";
inline constexpr const char* kGroupCaption = "Group Number (1-9)";
inline constexpr const char* kUnitCaption = "Unit Number (1-9)";
inline constexpr const char* kBaudRateCaption = "Baud Rate";
inline constexpr const char* kTimeOutCaption = "Data Timeout (1-40)\n(tenths of a second)";
inline constexpr const char* kRs485Caption = "Select RS 485 (2 wire)      ";
inline constexpr const char* kParityCaption = "Parity";

// The display name is made of the identity parts; keep the two in step.
constexpr bool DisplayNameMatchesParts() {
    // The order is that of the display name: maker, space, model, space, protocol, revision.
    const std::array<std::string_view, 6> parts = {kManufacturerName, " ",          kModelName, " ",
                                                   kProtocolName,     kRevisionText};
    std::string_view name = kDisplayName;
    for (std::string_view part : parts) {
        // At position 0 substr cannot throw and shortens itself to what is left, so a name that
        // ends too early simply compares unequal. Only a matched part is removed, which keeps
        // remove_prefix within the name.
        if (name.substr(0, part.size()) != part) {
            return false;
        }
        name.remove_prefix(part.size());
    }
    // Text left over after the last part is a mismatch too: with " - Rev E2" in the name, the "2"
    // would remain and the result would be false.
    return name.empty();
}
// Evaluated at compile time, so a name and parts that differ stop the build.
static_assert(DisplayNameMatchesParts());

// The numbers are written out so that inserting a control does not shift the ids of the others.
// BuildForm and StoreForm find their controls by them.
enum ControlId : int {
    kRevisionCaptionId = 1000,
    kRevisionId = 1001,
    kGroupId = 1002,
    kUnitId = 1003,
    kBaudRateId = 1004,
    kTimeOutId = 1005,
    kRs485Id = 1006,
    kParityId = 1007,
};

}  // namespace vq::ctansi
