/*
 * Turns an address text into a station and a Modbus number, then checks these and encodes them.
 * Validate cuts the text, picks one of two parsers by the presence of a dash, and sends either
 * result through ElementNumber's table arithmetic and CheckModbus. An address is accepted only if
 * TTndAddressRebuilder can name it again. The steps report their own failures and return nothing,
 * which ends the work.
 */
#include "TTndAddressValidator.h"

#include <cctype>

#include "TTndAddressRebuilder.h"
#include "TTndDataTable.h"
#include "TTndMessages.h"
#include "TTndModbusArea.h"
#include "platform/UiHost.h"
#include "vqdriver.h"

namespace vq {

namespace {

// Room for every station the Modbus check can tell apart: four digits or more is "too long".
constexpr std::uint32_t kFirstFourDigitStation = 1000;
// Five digits reach 99999, which is more than 16 bits hold, so the index is converted with the
// 32-bit call.
constexpr std::size_t kMaxIndexLength = 5;

// The cast is needed because the C character functions are undefined for negative values, which a
// plain char can hold.
bool IsAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
char ToUpper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

// The library object takes the switch's state once, here, so a validator must be built after the
// messages have been turned off to keep the library quiet. The switch itself is held by reference
// and must outlive the validator.
TTndAddressValidator::TTndAddressValidator(const TVQMessageSwitch& messages) : messages_(messages) {
    sarvel_.messageSwitch = messages.IsOn();
}

std::optional<TTndValidAddress> TTndAddressValidator::Validate(std::string_view text) {
    const std::string copy = CutAfterFifthComma(text);
    // A dash anywhere in the shortened text selects the station form, even when the text also has
    // commas.
    const bool tndForm = copy.find('-') != std::string::npos;
    const auto modbus = tndForm ? FromTndForm(copy) : FromMapEntry(copy);
    if (!modbus) {
        // This follows the more specific message of the parser, so one bad text can show two
        // messages. Failures in CheckModbus show only their own.
        Show(tnd::kConvertFailed, MB_OK);
        return std::nullopt;
    }
    auto address = CheckModbus(*modbus);
    if (!address) return std::nullopt;
    // A number can be valid Modbus and still have no Think & Do name, for instance inside a
    // multi-word element; accepting it would give an address that cannot be shown as text again.
    if (!HasCanonicalText(address->encoded)) {
        Show(tnd::kCannotRebuild, MB_OK);
        return std::nullopt;
    }
    return address;
}

bool TTndAddressValidator::PassesFlags(const TTndValidAddress& address, std::int32_t access,
                                       std::int32_t dataType, std::int32_t flagA, std::int32_t flagB) {
    // The test works both ways: a discrete area refuses other data types, and a register area
    // refuses DISCRETE.
    if (flagB != 0 && (address.discrete != 0) != (dataType == VQ_DISCRETE)) return false;
    if (flagA != 0 && access != address.access) return false;
    return true;
}

std::string TTndAddressValidator::CutAfterFifthComma(std::string_view text) {
    std::size_t commas = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The fifth comma is kept and the rest dropped, so "x,7,10,0,0,a-b" becomes "x,7,10,0,0,"
        // and the later dash cannot switch the parser.
        if (text[i] == ',' && ++commas == 5) return std::string(text.substr(0, i + 1));
    }
    return std::string(text);
}

std::optional<TTndAddressValidator::ModbusNumber> TTndAddressValidator::FromTndForm(const std::string& text) {
    if (text.size() >= kMaxTextLength) {
        Show(tnd::kTooLongTndForm, MB_OK);
        return std::nullopt;
    }
    const std::size_t dash = text.find('-');
    ModbusNumber modbus;
    if (!ToUnsigned16(text.substr(0, dash), modbus.station)) return std::nullopt;

    // For "1-N5" the dash is at 1 and end moves from 2 to 3, leaving "N" as the letters and "5" as
    // the index.
    std::size_t end = dash + 1;
    while (end < text.size() && IsAlpha(text[end])) ++end;
    std::string letters = text.substr(dash + 1, end - dash - 1);
    for (char& c : letters) c = ToUpper(c);
    const TTndDataTableRow* row = letters.size() > 2 ? nullptr : TTndDataTable::FindByLetters(letters);
    if (row == nullptr) {
        Show(tnd::kInvalidAddressType, MB_ICONEXCLAMATION);
        return std::nullopt;
    }

    const std::string indexText = text.substr(end);
    if (indexText.size() > kMaxIndexLength) {
        Show(tnd::kIndexTooLong, MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    std::uint32_t index = 0;
    if (!ToUnsigned32(indexText, index)) return std::nullopt;
    const auto number = ElementNumber(*row, index);
    if (!number) return std::nullopt;
    modbus.number = *number;
    return modbus;
}

std::optional<TTndAddressValidator::ModbusNumber> TTndAddressValidator::FromMapEntry(
    const std::string& text) {
    if (text.size() >= kMaxTextLength) {
        Show(tnd::kTooLongMapForm, MB_OK);
        return std::nullopt;
    }
    const std::size_t first = text.find(',');
    // A missing comma is passed along as npos, so the single test of third covers all three.
    const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    const std::size_t third = second == std::string::npos ? second : text.find(',', second + 1);
    if (third == std::string::npos) {
        Show(tnd::kBadMapEntry, MB_OK);
        return std::nullopt;
    }
    std::uint32_t code = 0;
    std::uint32_t index = 0;
    // In "x,7,10," the commas are at 1, 3 and 6, which gives code 7 and index 10. The text before
    // the first comma is not examined.
    if (!ToUnsigned16(text.substr(first + 1, second - first - 1), code)) return std::nullopt;
    if (!ToUnsigned16(text.substr(second + 1, third - second - 1), index)) return std::nullopt;
    const TTndDataTableRow* row = TTndDataTable::FindByCode(code);
    if (row == nullptr) {
        Show(tnd::kBadMapEntry, MB_OK);
        return std::nullopt;
    }
    const auto number = ElementNumber(*row, index);
    if (!number) return std::nullopt;
    // Entries of a tag map always address station 0.
    return ModbusNumber{0, *number};
}

std::optional<std::uint32_t> TTndAddressValidator::ElementNumber(const TTndDataTableRow& row,
                                                                 std::uint32_t index) {
    // The index is tested before the multiplication, which is only meant for indexes the row
    // holds. The result needs its own test, as base plus index times words can still pass 65535.
    if (index <= row.largestIndex) {
        const std::uint32_t number = TTndDataTable::ModbusNumber(row, index);
        if (number <= 0xFFFF) return number;
    }
    Show(tnd::kInvalidIndex, MB_OK);
    return std::nullopt;
}

std::optional<TTndValidAddress> TTndAddressValidator::CheckModbus(const ModbusNumber& modbus) {
    // Splits the refusals into two messages: 1000 is too long, 300 is too large.
    if (modbus.station >= kFirstFourDigitStation) {
        Show(tnd::kStationTooLong, MB_OK);
        return std::nullopt;
    }
    if (modbus.station > TTndEncodedAddress::kLastStation) {
        Show(tnd::kStationTooLarge, MB_OK);
        return std::nullopt;
    }
    // ElementNumber has capped the number at 65535, so the quotient is at most 6 and stays one
    // digit. 40005 splits into digit '4' and offset 5; a number below 10000 gives '0'.
    const TTndModbusAreaRow* area = TTndModbusArea::FromDigit(static_cast<char>('0' + modbus.number / 10000));
    if (area == nullptr) {
        Show(tnd::kBadFirstDigit, MB_OK);
        return std::nullopt;
    }
    const std::uint32_t offset = modbus.number % 10000;
    if (!TTndModbusArea::HoldsOffset(*area, offset)) {
        Show(tnd::kOffsetOutOfArea, MB_OK);
        return std::nullopt;
    }
    TTndValidAddress address;
    // The checks above make the narrowing exact: the station is at most 247 and the offset at most
    // 9999.
    address.encoded.station = static_cast<std::uint8_t>(modbus.station);
    address.encoded.areaCode = area->areaCode;
    address.encoded.offset = static_cast<std::uint16_t>(offset);
    address.encoded.last = 0;
    address.access = area->access;
    address.discrete = area->discrete;
    return address;
}

// Only the result counts; the text is thrown away.
bool TTndAddressValidator::HasCanonicalText(const TTndEncodedAddress& encoded) {
    std::string text;
    return TTndAddressRebuilder::Build(encoded, text) == TTndAddressRebuilder::Result::Ok;
}

// Converts into a 16-bit local and widens it, so both parsers can work with 32-bit values; value
// is left unchanged on failure.
bool TTndAddressValidator::ToUnsigned16(const std::string& text, std::uint32_t& value) {
    std::uint16_t converted = 0;
    char unused = 0;
    if (!sarvel_.StringtoValue(text.c_str(), &converted, DT_UNSIGNED_DEC, &unused)) return false;
    value = converted;
    return true;
}

bool TTndAddressValidator::ToUnsigned32(const std::string& text, std::uint32_t& value) {
    std::uint32_t converted = 0;
    char unused = 0;
    if (!sarvel_.StringtoLongValue(text.c_str(), &converted, DT_UNSIGNED_DEC, &unused)) return false;
    value = converted;
    return true;
}

void TTndAddressValidator::Show(const char* text, unsigned flags) { messages_.Show(text, flags); }

}  // namespace vq
