/*
 * Converts PLC numbers between text and 16- or 32-bit values, maps serial settings to byte codes
 * and list boxes, computes checksums, and answers from fixed tables which PLC can replace which. A
 * text conversion has two stages: ConvertShort or ConvertLong checks and reads the text, and
 * ReportFailure turns a failure into a message box or an error code, whichever SarvelBuild
 * selects. The caller's value is written only on success. Messages go through VqAfxMessageBox and
 * obey messageSwitch, except the question in IsPLCConvertible, which is always put to the user.
 */
#include "plcutil/CSarvel.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ComboBox.h"
#include "platform/StringTable.h"
#include "platform/UiHost.h"

namespace vq {
inline namespace VQ_SARVEL_NAMESPACE {

namespace {

// Why a conversion failed; each build reports it its own way (code or box text).
enum class Failure {
    Empty,
    NotSigned,
    Range,    // length, limit text, or the 16-bit range of signed and BCD
    Range16,  // the 16-bit range of hexadecimal, octal and unsigned
    NotBcd,
    HexCharacter,
    HexUnreadable,
    OctalCharacter,
    OctalUnreadable,
    NotUnsigned,
};

// Records why a conversion failed; false, for the caller to return.
bool Fail(Failure& failure, Failure why) {
    failure = why;
    return false;
}

enum class Width { Bits16, Bits32 };

// Serves a build that hands back codes, as FailureText serves one that shows boxes. Width matters
// for Empty alone, and the two range failures share one code.
[[maybe_unused]] int ErrorCode(Failure failure, Width width) {
    switch (failure) {
        case Failure::Empty:
            return width == Width::Bits32 ? CONV_NOT_ENTERED : CONV_EMPTY_STRING;
        case Failure::NotSigned:
            return CONV_NOT_SIGNED;
        case Failure::Range:
        case Failure::Range16:
            return CONV_OUT_OF_RANGE;
        case Failure::NotBcd:
            return CONV_NOT_BCD;
        case Failure::HexCharacter:
        case Failure::HexUnreadable:
            return CONV_NOT_HEX;
        case Failure::OctalCharacter:
        case Failure::OctalUnreadable:
            return CONV_NOT_OCTAL;
        case Failure::NotUnsigned:
            return CONV_NOT_UNSIGNED;
    }
    return CONV_OUT_OF_RANGE;
}

// The version 1.0 box texts; several end in a space.
[[maybe_unused]] const char* FailureText(Failure failure, Width width) {
    const bool wide = width == Width::Bits32;
    switch (failure) {
        case Failure::Empty:
            return wide ? "The number is not entered " : "The number is an empty string ";
        case Failure::NotSigned:
            return "The number is not a signed value ";
        case Failure::Range:
            return wide ? "The number is out of range" : "The number is out of range. ";
        case Failure::Range16:
            return "The number is out of range.";
        case Failure::NotBcd:
            return "The number is not a BCD value ";
        case Failure::HexCharacter:
            return wide ? "The number is not a hex value ." : "The number is not a hex value ";
        case Failure::HexUnreadable:
            return wide ? "The number is not a hex value " : "The number is not a Hex value ";
        case Failure::OctalCharacter:
            return wide ? "The number is not an octal value" : "The number is not an octal value ";
        case Failure::OctalUnreadable:
            return "The number is not an octal value ";
        case Failure::NotUnsigned:
            return wide ? "The number is not an unsigned value" : "The number is not an unsigned value ";
    }
    return "";
}

// Every value outside 0..4 counts as unsigned decimal.
DATA_TYPE Normalised(DATA_TYPE type) {
    const int value = static_cast<int>(type);
    return value >= DT_SIGNED_DEC && value <= DT_OCTAL ? type : DT_UNSIGNED_DEC;
}

// isspace would depend on the locale and is undefined for a negative char. These six are what
// strtoll skips in the C locale, so check and reader agree.
bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

const char* SkipWhiteSpace(const char* text) {
    while (IsWhiteSpace(*text)) {
        ++text;
    }
    return text;
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }
bool IsHexDigit(char c) { return IsDecimalDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// After leading white space, only characters accepted by isDigit.
bool OnlyDigits(const char* text, bool (*isDigit)(char)) {
    // An empty or blank text passes; callers that go on to strtoll or strtoull catch it by the end
    // pointer. A sign is no digit, so strtoull does not get to see "-1", which it would wrap to a
    // huge value.
    for (const char* p = SkipWhiteSpace(text); *p != '\0'; ++p) {
        if (!isDigit(*p)) {
            return false;
        }
    }
    return true;
}

// After leading white space, an optional '-' and then only decimal digits.
bool IsSignedText(const char* text) {
    const char* p = SkipWhiteSpace(text);
    if (*p == '-') {
        ++p;
    }
    // OnlyDigits skips white space again, so "- 5" gets through here; strtoll then finds no number
    // in it and the caller reports NotSigned.
    return OnlyDigits(p, IsDecimalDigit);
}

// Reads the whole (already checked) text as a number of the base; false when no digit
// can be read or the value does not fit the reader.
bool ReadSigned(const char* text, long long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return end != text && errno != ERANGE;
}

bool ReadUnsigned(const char* text, int base, unsigned long long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(text, &end, base);
    return end != text && errno != ERANGE;
}

// Digit by digit, value = value * 16 + digit; stops as soon as the value passes limit, so
// a long text cannot wrap round into range.
bool PackBcd(const char* text, std::uint32_t limit, std::uint32_t& value) {
    // Needs digits already checked by the caller. With limit 0x9999, "1234" packs to 0x1234, while
    // "12345" reaches 0x12345 at its fifth digit and is refused. The 64-bit total has room for
    // that one digit past the limit.
    std::uint64_t packed = 0;
    for (const char* p = SkipWhiteSpace(text); *p != '\0'; ++p) {
        packed = packed * 16 + static_cast<std::uint64_t>(*p - '0');
        if (packed > limit) {
            return false;
        }
    }
    value = static_cast<std::uint32_t>(packed);
    return true;
}

bool IsEmptyOrMinus(const char* text) { return text[0] == '\0' || std::strcmp(text, "-") == 0; }

// A text of exactly the limit's length that compares greater byte by byte exceeds it.
bool ExceedsLimitText(const char* text, std::size_t length, const char* limit) {
    // At equal length, byte order is numeric order: "4294967296" exceeds "4294967295" in its last
    // byte. A leading space sorts below a digit, which is right, as such a text has one digit
    // fewer than the limit.
    return length == std::strlen(limit) && std::strcmp(text, limit) > 0;
}

// How an unsigned radix is read, and what each of its failures is called.
struct Radix {
    int base;
    bool (*isDigit)(char);
    Failure character;       // a character that is no digit of the radix
    Failure unreadable;      // no digit could be read
    std::size_t longDigits;  // the most characters of a 32-bit value
    const char* longLimit;   // the greatest 32-bit text of that length; null where the length suffices
};

// Eight hexadecimal digits end at FFFFFFFF, so the length alone bounds them. Eleven octal digits
// could reach 77777777777 and ten decimal ones 9999999999, both beyond 32 bits, hence their limit
// texts.
constexpr Radix kHexRadix{16, IsHexDigit, Failure::HexCharacter, Failure::HexUnreadable, 8, nullptr};
constexpr Radix kOctalRadix{8,  IsOctalDigit, Failure::OctalCharacter, Failure::OctalUnreadable,
                            11, "37777777777"};
constexpr Radix kDecimalRadix{10, IsDecimalDigit, Failure::NotUnsigned, Failure::NotUnsigned,
                              10, "4294967295"};

// Hexadecimal, octal, or else unsigned decimal.
const Radix& RadixOf(DATA_TYPE format) {
    return format == DT_HEX ? kHexRadix : format == DT_OCTAL ? kOctalRadix : kDecimalRadix;
}

bool ConvertUnsignedLong(const char* text, const Radix& radix, std::uint32_t& result, Failure& failure) {
    const std::size_t length = std::strlen(text);
    // Length comes before the characters, so nine characters of hexadecimal are out of range even
    // if one is a wrong letter. Leading zeros and spaces count too: "000000001" is refused.
    if (length > radix.longDigits) return Fail(failure, Failure::Range);
    if (!OnlyDigits(text, radix.isDigit)) return Fail(failure, radix.character);
    if (radix.longLimit != nullptr && ExceedsLimitText(text, length, radix.longLimit)) {
        return Fail(failure, Failure::Range);
    }
    unsigned long long value = 0;
    if (!ReadUnsigned(text, radix.base, value)) return Fail(failure, radix.unreadable);
    if (value > 0xFFFFFFFFull) return Fail(failure, Failure::Range);
    result = static_cast<std::uint32_t>(value);
    return true;
}

bool ConvertLong(const char* text, DATA_TYPE type, std::uint32_t& result, Failure& failure) {
    const std::size_t length = std::strlen(text);
    if (IsEmptyOrMinus(text)) return Fail(failure, Failure::Empty);
    switch (Normalised(type)) {
        case DT_SIGNED_DEC: {
            const bool negative = std::strchr(text, '-') != nullptr;
            if (!IsSignedText(text)) return Fail(failure, Failure::NotSigned);
            // A minus sign earns one more character: 11 for "-2147483648", 10 for "2147483647".
            // Both tests are needed, as ExceedsLimitText judges only texts exactly as long as the
            // limit.
            if (length > (negative ? 11u : 10u) ||
                ExceedsLimitText(text, length, negative ? "-2147483648" : "2147483647")) {
                return Fail(failure, Failure::Range);
            }
            long long value = 0;
            if (!ReadSigned(text, value)) return Fail(failure, Failure::NotSigned);
            result = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
            return true;
        }
        case DT_BCD: {
            if (length > 8) return Fail(failure, Failure::Range);
            if (!OnlyDigits(text, IsDecimalDigit)) return Fail(failure, Failure::NotBcd);
            return PackBcd(text, 0x99999999u, result) || Fail(failure, Failure::Range);
        }
        default:
            return ConvertUnsignedLong(text, RadixOf(Normalised(type)), result, failure);
    }
}

// There is no limit on length here, unlike in ConvertLong: "000000000123" converts to 123. Each
// case tests the characters first and judges the range on the number read, so a long text with a
// wrong letter is reported for the letter.
bool ConvertShort(const char* text, DATA_TYPE type, std::uint16_t& result, Failure& failure) {
    if (IsEmptyOrMinus(text)) return Fail(failure, Failure::Empty);
    switch (Normalised(type)) {
        case DT_SIGNED_DEC: {
            const bool negative = std::strchr(text, '-') != nullptr;
            if (!IsSignedText(text)) return Fail(failure, Failure::NotSigned);
            long long value = 0;
            // ReadSigned does not fit here, because it returns the same false for overflow and for
            // no digits. A text of twenty nines can get this far and must report Range, not
            // NotSigned.
            char* end = nullptr;
            errno = 0;
            value = std::strtoll(text, &end, 10);
            if (end == text) return Fail(failure, Failure::NotSigned);
            // With a minus sign the value may run from -32768 to 0, so "-0" is accepted. Without
            // one it stops at 32767: "40000" is Range although its bits would fit in 16.
            const bool inRange =
                errno != ERANGE && (negative ? value >= -32768 && value <= 0 : value <= 32767);
            if (!inRange) return Fail(failure, Failure::Range);
            result = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
            return true;
        }
        case DT_BCD: {
            if (!OnlyDigits(text, IsDecimalDigit)) return Fail(failure, Failure::NotBcd);
            std::uint32_t packed = 0;
            if (!PackBcd(text, 0x9999u, packed)) return Fail(failure, Failure::Range);
            result = static_cast<std::uint16_t>(packed);
            return true;
        }
        default: {
            const Radix& radix = RadixOf(Normalised(type));
            if (!OnlyDigits(text, radix.isDigit)) return Fail(failure, radix.character);
            char* end = nullptr;
            errno = 0;
            const unsigned long long value = std::strtoull(text, &end, radix.base);
            if (end == text) return Fail(failure, radix.unreadable);
            // Overflow of strtoull and a value above 65535 are one failure; hexadecimal "10000" is
            // 65536 and already fails.
            if (errno == ERANGE || value > 0xFFFFull) return Fail(failure, Failure::Range16);
            result = static_cast<std::uint16_t>(value);
            return true;
        }
    }
}

// Version 1 shows why a conversion failed; version 2 hands back its code.
void ReportFailure(CSarvel& sarvel, Failure failure, Width width, SarvelBuild::ErrorArgument error) {
    // The choice is made at compile time. A build that shows messages leaves *error untouched; one
    // that hands back codes shows nothing and accepts a null error.
    if constexpr (SarvelBuild::kShowsConversionMessages) {
        sarvel.VqAfxMessageBox(FailureText(failure, width), MB_ICONINFORMATION, 0);
    } else if (error != nullptr) {
        *error = ErrorCode(failure, width);
    }
}

// The caller's value may be of any type of that size, or absent.
template <typename Value>
void StoreValue(void* value, Value result) {
    if (value != nullptr) {
        std::memcpy(value, &result, sizeof result);
    }
}

// Serial-setting conversion: the code when it is a value of the enumeration, else the
// enumeration's default.
template <typename Enum>
Enum CodeToEnum(unsigned char code, int count, Enum fallback) {
    return code < count ? static_cast<Enum>(code) : fallback;
}

template <typename Enum>
unsigned char EnumToCode(Enum value, int count, unsigned char fallback) {
    const int number = static_cast<int>(value);
    return number >= 0 && number < count ? static_cast<unsigned char>(number) : fallback;
}

template <std::size_t N>
void FillList(ComboBox& list, const char* const (&texts)[N]) {
    list.ResetContent();
    for (const char* text : texts) {
        list.AddString(text);
    }
}

// Starts from 0 and takes each byte high bit first. A single byte 0x01 enters as 0x0100, reaches
// 0x8000 after seven shifts, and the eighth drops the top bit and leaves 0x1021. With length 0
// data is not read and the result is 0.
std::uint16_t Crc16Xmodem(const unsigned char* data, std::uint16_t length) {
    std::uint16_t crc = 0;
    for (std::uint16_t i = 0; i < length; ++i) {
        crc = static_cast<std::uint16_t>(crc ^ (data[i] << 8));
        for (int bit = 0; bit < 8; ++bit) {
            crc = static_cast<std::uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x1021 : crc << 1);
        }
    }
    return crc;
}

// The low byte is the exclusive-or of the data and the high byte its complement: 0x12 and 0x34
// give 0x26 and 0xD9, so 0xD926. No data gives 0xFF00.
std::uint16_t BlockCheck(const unsigned char* data, std::uint16_t length) {
    unsigned char check = 0;
    for (std::uint16_t i = 0; i < length; ++i) {
        check = static_cast<unsigned char>(check ^ data[i]);
    }
    return static_cast<std::uint16_t>((static_cast<unsigned char>(~check) << 8) | check);
}

// A set of ids; an empty set matches any id.
struct IdSet {
    std::uint8_t ids[4];
    std::uint8_t count;
    bool Contains(std::uint8_t id) const {
        if (count == 0) {
            return true;
        }
        for (std::uint8_t i = 0; i < count; ++i) {
            if (ids[i] == id) {
                return true;
            }
        }
        return false;
    }
};

struct CompatibilityRow {
    IdSet newManufacturer;
    IdSet newModel;
    IdSet currentManufacturer;
    IdSet currentModel;
    bool asks;  // compatible only when the user answers Yes to the question
};

constexpr IdSet kAny{{}, 0};

// Top to bottom, the first matching row decides; no row: not compatible.
constexpr CompatibilityRow kCompatibility[] = {
    {{{1}, 1}, {{1, 4, 8, 9}, 4}, {{1}, 1}, {{1, 4, 8, 9}, 4}, false},
    {{{1}, 1}, {{6}, 1}, {{1}, 1}, {{6}, 1}, false},
    {{{31}, 1}, {{1}, 1}, {{31, 33}, 2}, {{1, 2}, 2}, false},
    {{{31}, 1}, {{1}, 1}, {{31}, 1}, {{3}, 1}, true},
    {{{31}, 1}, {{2}, 1}, {{31, 33}, 2}, {{1}, 1}, false},
    {{{31}, 1}, {{2}, 1}, {{31}, 1}, {{3}, 1}, true},
    {{{33}, 1}, kAny, {{31, 33}, 2}, {{1, 2}, 2}, false},
};

#if VQ_SARVEL_HAS_CLASSIFICATION
struct ClassificationRow {
    std::uint8_t manufacturer;
    IdSet models;
};

constexpr ClassificationRow kDualDriver[] = {
    {1, {{5, 8, 9}, 3}}, {3, {{1}, 1}},  {5, {{3}, 1}},  {6, {{1}, 1}},  {7, {{3}, 1}},
    {9, {{4}, 1}},       {20, {{4}, 1}}, {29, {{1}, 1}}, {38, {{1}, 1}}, {39, {{1}, 1}},
};

constexpr ClassificationRow kOptionCard[] = {
    {1, {{3, 5}, 2}}, {3, {{2}, 1}}, {9, {{4}, 1}}, {20, {{5}, 1}}, {33, {{1}, 1}}, {37, {{1, 2, 3}, 3}},
};

template <std::size_t N>
bool IsListed(const ClassificationRow (&table)[N], std::uint8_t manufacturer, std::uint8_t model) {
    for (const ClassificationRow& row : table) {
        if (row.manufacturer == manufacturer && row.models.Contains(model)) {
            return true;
        }
    }
    return false;
}
#endif

}  // namespace

// A linear, case-sensitive search; the first match wins. The pointer leads into the caller's table
// and lives only as long as that table. Entries need a non-null key, because strcmp reads it.
const SarvelName* FindSarvelNameByKey(const SarvelName* table, std::size_t count, const char* key) {
    if (table == nullptr || key == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (std::strcmp(table[i].key, key) == 0) {
            return &table[i];
        }
    }
    return nullptr;
}

CSarvel::CSarvel() = default;

CSarvel::~CSarvel() = default;

// With messageSwitch off nothing is shown and IDOK comes back, so a caller carries on as if the
// user had confirmed. The help id is ignored.
int CSarvel::VqAfxMessageBox(const char* text, unsigned type, unsigned /*helpId*/) {
    if (!messageSwitch) {
        return IDOK;
    }
    return MessageBox(text != nullptr ? text : "", std::string(), type);
}

// The switch is tested before the lookup, so a silent object answers IDOK even for an unknown id.
// With messages on, a missing text shows nothing and gives 0.
int CSarvel::VqAfxMessageBox(unsigned textId, unsigned type, unsigned helpId) {
    if (!messageSwitch) {
        return IDOK;
    }
    const std::string* text = m_pStrings != nullptr ? m_pStrings->Find(textId) : nullptr;
    if (text == nullptr) {
        return 0;
    }
    return VqAfxMessageBox(text->c_str(), type, helpId);
}

// A null text counts as empty and fails. On failure *value keeps its old content; on success error
// is not written, so the outcome is told by the return value.
bool CSarvel::StringtoValue(const char* text, void* value, DATA_TYPE type, ErrorArgument error) {
    std::uint16_t result = 0;
    Failure failure = Failure::Empty;
    if (!ConvertShort(text != nullptr ? text : "", type, result, failure)) {
        ReportFailure(*this, failure, Width::Bits16, error);
        return false;
    }
    StoreValue(value, result);
    return true;
}

bool CSarvel::StringtoLongValue(const char* text, void* value, DATA_TYPE type, ErrorArgument error) {
    // Here *error is set before the conversion, so it ends as CONV_OK or as the failure's code. A
    // build that shows messages does not touch it.
    if constexpr (!SarvelBuild::kShowsConversionMessages) {
        if (error != nullptr) {
            *error = CONV_OK;
        }
    }
    std::uint32_t result = 0;
    Failure failure = Failure::Empty;
    if (!ConvertLong(text != nullptr ? text : "", type, result, failure)) {
        ReportFailure(*this, failure, Width::Bits32, error);
        return false;
    }
    StoreValue(value, result);
    return true;
}

// The buffer must hold kTextBufferSize characters, since that constant, not the buffer's real
// size, bounds each snprintf. An unknown type prints as unsigned decimal, as Normalised treats it
// when reading. No leading zeros are written.
void CSarvel::ValuetoString(char* buffer, std::uint16_t value, DATA_TYPE type) {
    if (buffer == nullptr) {
        return;
    }
    switch (type) {
        case DT_SIGNED_DEC:
            // Two's complement, as StringtoValue stores a negative value.
            std::snprintf(buffer, kTextBufferSize, "%i", static_cast<int>(static_cast<std::int16_t>(value)));
            break;
        // BCD holds one decimal digit in each four bits, so hexadecimal printing shows it
        // directly: 0x1234 gives "1234".
        case DT_BCD:
        case DT_HEX:
            std::snprintf(buffer, kTextBufferSize, "%X", static_cast<unsigned>(value));
            break;
        case DT_OCTAL:
            std::snprintf(buffer, kTextBufferSize, "%o", static_cast<unsigned>(value));
            break;
        default:
            std::snprintf(buffer, kTextBufferSize, "%u", static_cast<unsigned>(value));
            break;
    }
}

void CSarvel::LongValuetoString(char* buffer, std::uint32_t value, DATA_TYPE type) {
    if (buffer == nullptr) {
        return;
    }
    switch (type) {
        case DT_SIGNED_DEC:
            std::snprintf(buffer, kTextBufferSize, "%" PRIi32, static_cast<std::int32_t>(value));
            break;
        case DT_BCD:
        case DT_HEX:
            std::snprintf(buffer, kTextBufferSize, "%" PRIX32, value);
            break;
        case DT_OCTAL:
            std::snprintf(buffer, kTextBufferSize, "%" PRIo32, value);
            break;
        default:
            std::snprintf(buffer, kTextBufferSize, "%" PRIu32, value);
            break;
    }
}

// Rows go by DATA_TYPE value, columns by 16 and 32 bits; Normalised keeps the row within the
// table. Octal needs the most digits: 65535 is 177777 and 4294967295 is 37777777777. A minus sign
// is not counted: "-32768" has 5 digits.
int CSarvel::MaxNumberDigits(DATA_TYPE type, DATA_SIZE size) {
    static constexpr int kDigits[5][2] = {{5, 10}, {5, 10}, {4, 8}, {4, 8}, {6, 11}};
    return kDigits[Normalised(type)][size == DS_16BIT ? 0 : 1];
}

// Takes four bits at a time from the low end: 0x1234 gives 4 + 30 + 200 + 1000 = 1234. A group
// above 9 is not refused but counts at face value, so 0x1A gives 10 + 10 = 20.
std::uint32_t CSarvel::BCDToBinary(std::uint32_t bcd) {
    std::uint32_t binary = 0;
    std::uint32_t power = 1;
    for (int position = 0; position < 8; ++position) {
        binary += ((bcd >> (4 * position)) & 0xF) * power;
        power *= 10;
    }
    return binary;
}

// Works down from the ten-millions: 1234 leaves the upper four positions 0, gives 1 at position 3
// with 234 left, and ends as 0x1234.
std::uint32_t CSarvel::BinaryToBCD(std::uint32_t binary) {
    std::uint32_t bcd = 0;
    std::uint32_t power = 10000000;
    for (int position = 7; position >= 0; --position) {
        const std::uint32_t count = binary / power;
        binary -= count * power;
        // Above 99999999 the top count exceeds 9 and the sum wraps, as it always has.
        bcd += count << (4 * position);
        power /= 10;
    }
    return bcd;
}

// The literal is the number of codes accepted, counted from 0. A new enumerator needs it raised
// here and in the reverse conversion, or it is replaced by the default: 9600 for the baud rate,
// code 0 for the other settings.
unsigned char CSarvel::ConvertBaudrateEnumtoUnsignedChar(BAUD_ENUM value) {
    return EnumToCode(value, 6, BAUD_9600);
}
unsigned char CSarvel::ConvertParityEnumtoUnsignedChar(PARITY_ENUM value) { return EnumToCode(value, 3, 0); }
unsigned char CSarvel::ConvertStopEnumtoUnsignedChar(STOP_ENUM value) { return EnumToCode(value, 2, 0); }
unsigned char CSarvel::ConvertDataEnumtoUnsignedChar(DATA_ENUM value) { return EnumToCode(value, 2, 0); }
unsigned char CSarvel::ConvertRS232EnumtoUnsignedChar(RS232_422_485 value) { return EnumToCode(value, 3, 0); }
unsigned char CSarvel::ConvertControlRTSEnumtoUnsignedChar(CONTROL_RTS value) {
    return EnumToCode(value, 2, 0);
}
unsigned char CSarvel::ConvertRequireCTSEnumtoUnsignedChar(REQUIRE_CTS value) {
    return EnumToCode(value, 2, 0);
}
unsigned char CSarvel::ConvertChecksumEnumtoUnsignedChar(PLCCHECKSUM_TYPE value) {
    return EnumToCode(value, 2, 0);
}

BAUD_ENUM CSarvel::ConvertUnsignedChartoBaudEnum(unsigned char code) {
    return CodeToEnum(code, 6, BAUD_9600);
}
PARITY_ENUM CSarvel::ConvertUnsignedChartoParityEnum(unsigned char code) {
    return CodeToEnum(code, 3, PARITY_NONE);
}
STOP_ENUM CSarvel::ConvertUnsignedChartoStopEnum(unsigned char code) { return CodeToEnum(code, 2, STOP_ONE); }
DATA_ENUM CSarvel::ConvertUnsignedChartoDataEnum(unsigned char code) {
    return CodeToEnum(code, 2, DATA_SEVEN);
}
RS232_422_485 CSarvel::ConvertUnsignedChartoRS232Enum(unsigned char code) {
    return CodeToEnum(code, 3, RS_232);
}
CONTROL_RTS CSarvel::ConvertUnsignedChartoControlRTSEnum(unsigned char code) {
    return CodeToEnum(code, 2, CONTROL_RTS_NO);
}
REQUIRE_CTS CSarvel::ConvertUnsignedChartoRequireCTSEnum(unsigned char code) {
    return CodeToEnum(code, 2, REQUIRE_CTS_NO);
}
PLCCHECKSUM_TYPE CSarvel::ConvertUnsignedChartoChecksumEnum(unsigned char code) {
    return CodeToEnum(code, 2, PLC_CHECKSUM_BCC);
}

void CSarvel::InsertParityinCombo(ComboBox& list) { FillList(list, kParityTexts); }
void CSarvel::InsertStopbitsinCombo(ComboBox& list) { FillList(list, kStopBitTexts); }
void CSarvel::InsertDatabitsInCombo(ComboBox& list) { FillList(list, kDataBitTexts); }
void CSarvel::InsertRS232422485inComboBox(ComboBox& list) { FillList(list, kWiringTexts); }
void CSarvel::InsertChecksumTypeInCombo(ComboBox& list) { FillList(list, kChecksumTypeTexts); }

void CSarvel::InsertAndSelectBaudrateinCombo(ComboBox& list, BAUD_ENUM rate) {
    list.ResetContent();
    // Only the program's single- and multi-panel hosts (types 0 and 1) offer 1200 and 38400.
    const bool fullList = m_nAppType == 0 || m_nAppType == 1;
    for (int value = BAUD_1200; value <= BAUD_38400; ++value) {
        if (fullList || (value != BAUD_1200 && value != BAUD_38400)) {
            list.AddString(kBaudRateTexts[value]);
        }
    }
    const int wanted = static_cast<int>(rate);
    const bool known = wanted >= BAUD_1200 && wanted <= BAUD_38400;
    // A rate the short list leaves out, such as 1200, is not found, and a number outside the
    // enumeration is not looked for. Both then get the third entry, and the message appears only
    // when even that cannot be selected.
    if (known && list.SelectString(kBaudRateTexts[wanted]) != ComboBox::CB_ERR) {
        return;
    }
    if (list.SetCurSel(2) == ComboBox::CB_ERR) {
        VqAfxMessageBox("Unable to Select Baud Rate", MB_OK, 0);
    }
}

// Finds the rate by its text, not its position, because positions shift when 1200 is left out of
// the list. Without a selection the first entry is read; a text that is no known rate gives
// BAUD_19200.
BAUD_ENUM CSarvel::GetBaudrateFromCombo(const ComboBox& list) {
    const int selection = list.GetCurSel();
    const std::string text = list.GetLBText(selection != ComboBox::CB_ERR ? selection : 0);
    for (int value = BAUD_1200; value <= BAUD_38400; ++value) {
        if (text == kBaudRateTexts[value]) {
            return static_cast<BAUD_ENUM>(value);
        }
    }
    return BAUD_19200;
}

void CSarvel::RemoveUnwantedBaudRates(ComboBox& /*list*/) {}

// Null data is treated as length 0, which keeps the loops from reading it: the CRC is then 0 and
// the block check 0xFF00. An unknown type stores 0, and a null out makes the call do nothing.
void CSarvel::CalculateChecksum(unsigned char type, const unsigned char* data, std::uint16_t length,
                                std::uint16_t* out) {
    if (out == nullptr) {
        return;
    }
    if (data == nullptr) {
        length = 0;
    }
    switch (type) {
        case CHECKSUM_CRC16:
            *out = Crc16Xmodem(data, length);
            break;
        case CHECKSUM_BLOCK_CHECK:
            *out = BlockCheck(data, length);
            break;
        default:
            *out = 0;
            break;
    }
}

// The T02 number in a text is not the code: 5 reads T02_7, 6 reads T02_5 and 7 reads T02_6. A code
// without a case, 3 included, gives T02_3. The texts are literals and must not be freed.
const char* CSarvel::DLLErrorString(int code) {
    switch (code) {
        case 1:
            return "Error T02_1:  Invalid Unit Number.";
        case 2:
            return "Error T02_2:  Invalid Address Type.";
        case 4:
            return "Error T02_4:  Invalid Bit Number.";
        case 5:
            return "Error T02_7:  Address type does not match Tag data type, or the address is invalid.";
        case 6:
            return "Error T02_5:  Address is not Word Aligned (Even address is required).";
        case 7:
            return "Error T02_6:  Address is not Word Aligned (Odd address is required).";
        default:
            return "Error T02_3:  Invalid Address.";
    }
}

void CSarvel::DisplayDLLErrorStrings(int code) {
    VqAfxMessageBox(DLLErrorString(code), MB_ICONEXCLAMATION, 0);
}

const char* CSarvel::ConversionQuestion() {
    return "Addresses of type X,T,GX,V(0-377) will be converted as is."
           "  But, these addresses are Read Only Addresses in DirectLogic Modbus (Koyo Addressing format)."
           "\n\nIf you have associated any touch objects (Numeric Entry, Pushbutton, etc.), you must "
           "reassign "
           "the addresses."
           "\n\nDo you want to continue the conversion?";
}

// Direction matters. Going to 31/1 from 33/2 meets the third row and is true; going to 31/1 from
// 31/3 meets the fourth and depends on the user's answer; going to 31/3 matches no row and is
// false.
bool CSarvel::IsPLCConvertible(std::uint8_t newManufacturer, std::uint8_t newModel,
                               std::uint8_t currentManufacturer, std::uint8_t currentModel) {
    for (const CompatibilityRow& row : kCompatibility) {
        // A build without the question skips the row; no later row covers the same pair, so the
        // result is false.
        if (row.asks && !SarvelBuild::kAsksConversionQuestion) {
            continue;
        }
        if (row.newManufacturer.Contains(newManufacturer) && row.newModel.Contains(newModel) &&
            row.currentManufacturer.Contains(currentManufacturer) &&
            row.currentModel.Contains(currentModel)) {
            if (!row.asks) {
                return true;
            }
            // Asked directly, not through the message switch: the user must decide.
            return MessageBox(ConversionQuestion(), std::string(), MB_YESNO | MB_ICONQUESTION) == IDYES;
        }
    }
    return false;
}

#if VQ_SARVEL_HAS_CLASSIFICATION
bool CSarvel::IsOptionCardDriverPLC(std::uint8_t manufacturer, std::uint8_t model) {
    return IsListed(kOptionCard, manufacturer, model);
}
#endif

}  // namespace VQ_SARVEL_NAMESPACE
}  // namespace vq

extern "C" {

// Works on a CSarvel made for this one call. For a pair that asks, it returns only after the user
// has answered.
VQ_SARVEL_API bool IsConvertiblePLC(std::uint8_t newManufacturer, std::uint8_t newModel,
                                    std::uint8_t currentManufacturer, std::uint8_t currentModel) {
    vq::CSarvel sarvel;
    return sarvel.IsPLCConvertible(newManufacturer, newModel, currentManufacturer, currentModel);
}

#if VQ_SARVEL_HAS_CLASSIFICATION
VQ_SARVEL_API bool IsDualDriverPLC(std::uint8_t manufacturer, std::uint8_t model) {
    // vq:: reaches both names although they sit in an unnamed namespace inside the inline one, as
    // the names of both are visible in vq. This works only within this source file.
    return vq::IsListed(vq::kDualDriver, manufacturer, model);
}
#endif
}
