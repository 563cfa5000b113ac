/*
 * Turns typed address text into a TCtAnsiAddress or an error code. Parse checks the data type,
 * splits the text at the first dash and hands the two pieces to ParsePrefix and
 * ParseMenuAndParameter. Both convert their digits through ConvertNumber, and the first step that
 * fails records its error in the shared Result and ends the parse. Address fields count only when
 * error is 0.
 */
#include "TCtAnsiAddressParser.h"

#include <cctype>
#include <string>

#include "plcutil/CSarvel.h"
#include "vqdriver.h"

namespace vq {

namespace {

std::size_t CountLeadingDigits(std::string_view text) {
    std::size_t count = 0;
    // isdigit is undefined for negative values, which a plain char above 127 can have, hence the
    // cast.
    while (count < text.size() && std::isdigit(static_cast<unsigned char>(text[count]))) {
        ++count;
    }
    return count;
}

}  // namespace

bool TCtAnsiAddressParser::IsSupportedDataType(int dataType) {
    switch (dataType) {
        case DISCRETE:
        case SIGNED_INT_8:
        case SIGNED_INT_16:
        case SIGNED_INT_32:
        case UNSIGNED_INT_8:
        case UNSIGNED_INT_16:
        case UNSIGNED_INT_32:
        case FLOATING_PT_32:
        case NOTHING:
            return true;
        default:
            // The BCD types and strings have no Unidrive form; unknown codes neither.
            return false;
    }
}

TCtAnsiAddressParser::Result TCtAnsiAddressParser::Parse(std::string_view text, int dataType) const {
    Result result;
    if (!IsSupportedDataType(dataType)) {
        result.unsupportedType = true;
        result.error = VQ_ADDR_ERR_DATA_TYPE;
        return result;
    }
    // Without a dash the whole text is menu and parameter, and group and unit keep kNone.
    std::string_view rest = text;
    const std::size_t dash = text.find('-');
    if (dash != std::string_view::npos) {
        if (!ParsePrefix(text.substr(0, dash), result)) {
            return result;
        }
        rest = text.substr(dash + 1);
    }
    if (!ParseMenuAndParameter(rest, result)) {
        return result;
    }
    // The bit is not typed by the user but follows from the data type; NOTHING is treated as a
    // word.
    result.address.bit = dataType == DISCRETE ? TCtAnsiAddress::kDiscreteBit : TCtAnsiAddress::kWordBit;
    return result;
}

bool TCtAnsiAddressParser::ParsePrefix(std::string_view prefix, Result& result) const {
    if (prefix.size() != 2) {
        result.error = VQ_ADDR_ERR_ADDRESS;
        return false;
    }
    unsigned group = 0;
    unsigned unit = 0;
    if (!ConvertNumber(prefix.substr(0, 1), group, result) ||
        !ConvertNumber(prefix.substr(1, 1), unit, result)) {
        return false;
    }
    // Unit 0 passes but group 0 does not: "10-0105" is accepted and "01-0105" is refused.
    if (group < 1 || group > 9 || unit > 9) {
        result.error = VQ_ADDR_ERR_ADDRESS;
        return false;
    }
    result.address.group = static_cast<std::uint8_t>(group);
    result.address.unit = static_cast<std::uint8_t>(unit);
    return true;
}

bool TCtAnsiAddressParser::ParseMenuAndParameter(std::string_view rest, Result& result) const {
    const std::size_t count = CountLeadingDigits(rest);
    if (count != 3 && count != 4) {
        result.error = VQ_ADDR_ERR_ADDRESS;
        return false;
    }
    // A three-digit address has a one-digit menu, so a zero is put in front: "105" becomes "0105",
    // menu 1 and parameter 5.
    const std::string digits = (count == 3 ? "0" : "") + std::string(rest.substr(0, count));
    unsigned menu = 0;
    unsigned parameter = 0;
    if (!ConvertNumber(std::string_view(digits).substr(0, 2), menu, result) ||
        !ConvertNumber(std::string_view(digits).substr(2, 2), parameter, result)) {
        return false;
    }
    // Two decimal digits give at most 99, so the value fits a byte.
    result.address.menu = static_cast<std::uint8_t>(menu);
    result.address.parameter = static_cast<std::uint8_t>(parameter);
    return true;
}

bool TCtAnsiAddressParser::ConvertNumber(std::string_view digits, unsigned& value, Result& result) const {
    // A string_view need not end in a NUL and cannot be written to, while the library call takes a
    // plain char pointer, so it gets a copy.
    std::string buffer(digits);
    std::uint16_t converted = 0;
    int error = 0;
    if (!sarvel_.StringtoValue(buffer.data(), &converted, DT_UNSIGNED_DEC, &error)) {
        // The library's own code is kept beside the address error, so ValidatePlc can report both.
        result.conversionError = error;
        result.error = VQ_ADDR_ERR_ADDRESS;
        return false;
    }
    value = converted;
    return true;
}

}  // namespace vq
