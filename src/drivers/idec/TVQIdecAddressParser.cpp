/*
 * Parses an address from left to right, with one position handed from step to step. ParseStation
 * moves it past the dash, ParseType past the letters and ParseNumber past the digits; ParseBitPart
 * then looks for a slash from there. ParseType also sets type_, which every later step
 * dereferences, so the order of the steps is fixed. Each failure goes through Fail, and SetResult
 * runs only when all steps have passed.
 */
#include "TVQIdecAddressParser.h"

#include "TVQIdecNumber.h"
#include "vqdriver.h"

namespace vq {

namespace {

// Plain ASCII ranges, so the result does not depend on the locale or on the sign of char.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A station or bit text: one or two characters.
constexpr std::size_t kMaxSmallNumberLength = 2;
// Both limits lie below 255, so a parsed station or bit can never be mistaken for the "none"
// marker, and both fit a byte.
constexpr std::uint16_t kMaxStation = 31;
constexpr std::uint16_t kMaxBit = 15;

}  // namespace

// Errors and address are reset on each call, but access_ and discrete_ keep the values of the last
// success, so they are meaningful only after true.
bool TVQIdecAddressParser::Parse(std::string_view text, std::int32_t dataType) {
    error_ = 0;
    conversionError_ = 0;
    address_ = TVQIdecAddress{};
    std::size_t position = 0;
    // The data type is checked before the bit part, so its error wins when both are wrong.
    if (!ParseStation(text, position) || !ParseType(text, position) || !ParseNumber(text, position) ||
        !CheckDataType(dataType) || !ParseBitPart(text, position, dataType)) {
        return false;
    }
    SetResult();
    return true;
}

// In "5-D2000" the dash is at 1, giving station 5 and position 2. The dash is searched for in the
// whole text, so "D10-5" fails with the unit error because its prefix "D10" is longer than two
// characters.
bool TVQIdecAddressParser::ParseStation(std::string_view text, std::size_t& position) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        address_.station = TVQIdecAddress::kNoStation;
        return true;
    }
    const std::string_view prefix = text.substr(0, dash);
    if (prefix.size() > kMaxSmallNumberLength) {
        return Fail(VQ_ADDR_ERR_UNIT);
    }
    std::uint16_t station = 0;
    int conversionError = 0;
    if (!TVQIdecNumber::ToUnsigned16(prefix, station, conversionError)) {
        return Fail(VQ_ADDR_ERR_UNIT, conversionError);
    }
    if (station > kMaxStation) {
        return Fail(VQ_ADDR_ERR_UNIT);
    }
    address_.station = static_cast<std::uint8_t>(station);
    position = dash + 1;
    return true;
}

bool TVQIdecAddressParser::ParseType(std::string_view text, std::size_t& position) {
    // Reached by an empty text or by a station with nothing after it, such as "5-".
    if (position >= text.size()) {
        return Fail(VQ_ADDR_ERR_TYPE);
    }
    // The first character counts whatever it is; letters may follow.
    std::string name(1, ToUpper(text[position++]));
    while (position < text.size() && IsLetter(text[position])) {
        name += ToUpper(text[position++]);
    }
    type_ = TVQIdecAddressType::FindByName(name);
    if (type_ == nullptr) {
        return Fail(VQ_ADDR_ERR_TYPE);
    }
    address_.typeCode = type_->Code();
    return true;
}

bool TVQIdecAddressParser::ParseNumber(std::string_view text, std::size_t& position) {
    const std::size_t start = position;
    while (position < text.size() && IsDigit(text[position])) {
        ++position;
    }
    int conversionError = 0;
    if (!TVQIdecNumber::ToUnsigned32(text.substr(start, position - start), number_, conversionError)) {
        return Fail(VQ_ADDR_ERR_ADDRESS, conversionError);
    }
    // Checked on the full 32-bit number before it is narrowed; otherwise 65636 would turn into 100
    // and could pass.
    if (!type_->Accepts(number_, microSmart_)) {
        return Fail(VQ_ADDR_ERR_ADDRESS);
    }
    address_.number = static_cast<std::uint16_t>(number_);
    return true;
}

// Timers and counters take only the three 16-bit types, and bit types only VQ_DISCRETE. A word
// type passes as discrete only if it allows a bit part, which ParseBitPart then demands.
bool TVQIdecAddressParser::CheckDataType(std::int32_t dataType) {
    if (type_->IsTimerOrCounter() && dataType != VQ_SIGNED_INT_16 && dataType != VQ_UNSIGNED_INT_16 &&
        dataType != VQ_BCD_INT_16) {
        return Fail(VQ_ADDR_ERR_DATA_TYPE);
    }
    if (type_->IsBit() && dataType != VQ_DISCRETE) {
        return Fail(VQ_ADDR_ERR_DATA_TYPE);
    }
    if (!type_->IsBit() && dataType == VQ_DISCRETE && !type_->AllowsBitPart()) {
        return Fail(VQ_ADDR_ERR_DATA_TYPE);
    }
    return true;
}

bool TVQIdecAddressParser::ParseBitPart(std::string_view text, std::size_t position, std::int32_t dataType) {
    const std::size_t slash = text.find('/', position);
    if (slash == std::string_view::npos) {
        // A discrete tag on such a register must name its bit: "D10" fails here, while "D10/5"
        // goes on.
        if (dataType == VQ_DISCRETE && type_->AllowsBitPart()) {
            return Fail(VQ_ADDR_ERR_ADDRESS);
        }
        address_.bit = TVQIdecAddress::kNoBit;
        return true;
    }
    if (!type_->AllowsBitPart()) {
        return Fail(VQ_ADDR_ERR_ADDRESS);
    }
    const std::string_view bitText = text.substr(slash + 1);
    if (bitText.size() > kMaxSmallNumberLength) {
        return Fail(VQ_ADDR_ERR_BIT);
    }
    std::uint16_t bit = 0;
    int conversionError = 0;
    if (!TVQIdecNumber::ToUnsigned16(bitText, bit, conversionError)) {
        return Fail(VQ_ADDR_ERR_BIT, conversionError);
    }
    // A bit part is valid for discrete tags only: "D10/15" passes as discrete, but fails as a
    // 16-bit integer, and "D10/16" fails for any type.
    if (dataType != VQ_DISCRETE || bit > kMaxBit) {
        return Fail(VQ_ADDR_ERR_BIT);
    }
    address_.bit = static_cast<std::uint8_t>(bit);
    return true;
}

// Needs type_, number_ and the bit to be final. A register with a bit part counts as discrete
// although its type is not a bit type.
void TVQIdecAddressParser::SetResult() {
    access_ = type_->IsReadOnly(number_) ? VQ_ACCESS_READ_ONLY : VQ_ACCESS_READ_WRITE;
    discrete_ = type_->IsBit() || address_.bit != TVQIdecAddress::kNoBit;
}

// Returns false so that a step can record its error and stop in one statement; leaving out
// conversionError stores 0.
bool TVQIdecAddressParser::Fail(int error, int conversionError) {
    error_ = error;
    conversionError_ = conversionError;
    return false;
}

}  // namespace vq
