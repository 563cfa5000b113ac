// Checks a Think & Do address text, written 'station-letters index' ('1-N5') or as a tag
// map entry ('x,7,10,'), and gives its encoded Modbus address.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TTndDataTable.h"
#include "TTndEncodedAddress.h"
#include "TVQMessageSwitch.h"
#include "plcutil/CSarvel.h"

namespace vq {

struct TTndValidAddress {
    TTndEncodedAddress encoded;
    std::int32_t access = 0;
    std::int32_t discrete = 0;
};

class TTndAddressValidator {
public:
    // Texts of this length or more are refused.
    static constexpr std::size_t kMaxTextLength = 256;

    explicit TTndAddressValidator(const TVQMessageSwitch& messages);

    // The address, or nothing after the failure's messages.
    std::optional<TTndValidAddress> Validate(std::string_view text);

    // The extra checks a caller asks for: flagB, the data type suits the area (discrete
    // areas take only DISCRETE); flagA, the access equals the address's. Silent.
    static bool PassesFlags(const TTndValidAddress& address, std::int32_t access, std::int32_t dataType,
                            std::int32_t flagA, std::int32_t flagB);

private:
    // A station and a Modbus number before their checks.
    struct ModbusNumber {
        std::uint32_t station = 0;
        std::uint32_t number = 0;
    };

    static std::string CutAfterFifthComma(std::string_view text);
    std::optional<ModbusNumber> FromTndForm(const std::string& text);
    std::optional<ModbusNumber> FromMapEntry(const std::string& text);
    // The Modbus number of an element; the index message when the table has no such
    // element or its number lies beyond 65535.
    std::optional<std::uint32_t> ElementNumber(const TTndDataTableRow& row, std::uint32_t index);
    std::optional<TTndValidAddress> CheckModbus(const ModbusNumber& modbus);
    static bool HasCanonicalText(const TTndEncodedAddress& encoded);

    // The library's unsigned decimal conversions; they show their own messages.
    bool ToUnsigned16(const std::string& text, std::uint32_t& value);
    bool ToUnsigned32(const std::string& text, std::uint32_t& value);
    void Show(const char* text, unsigned flags);

    const TVQMessageSwitch& messages_;
    CSarvel sarvel_;
};

}  // namespace vq
