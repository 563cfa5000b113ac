// CSarvel, the PLC utility class that the program and the driver modules create on the
// fly: number conversion in the PLC number formats, packed BCD, the tag data type names,
// the serial-setting codes and their lists, checksums, the common address error texts and
// the PLC compatibility rules. Link VQSeriesText_Sarvel (version 2.0) or Sarvel (version
// 1.0); SarvelBuild.h says what differs between them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/UiHost.h"
#include "plcutil/SarvelBuild.h"

namespace vq {

class ComboBox;
class StringTable;

inline namespace VQ_SARVEL_NAMESPACE {

// ---- Number formats -----------------------------------------------------------------

// The number format of a value; every value outside 0..4 counts as DT_UNSIGNED_DEC.
enum DATA_TYPE : int {
    DT_SIGNED_DEC = 0,
    DT_UNSIGNED_DEC = 1,
    DT_BCD = 2,
    DT_HEX = 3,
    DT_OCTAL = 4,
};

// The width of a value: 0 is 16 bits, any other value 32 bits.
enum DATA_SIZE : int {
    DS_16BIT = 0,
    DS_32BIT = 1,
};

// The data type a tag is declared with; the value is the code ValidatePlc receives.
enum TAG_DATA_TYPE : int {
    DISCRETE = 0,
    SIGNED_INT_8 = 1,
    SIGNED_INT_16 = 2,
    SIGNED_INT_32 = 3,
    UNSIGNED_INT_8 = 4,
    UNSIGNED_INT_16 = 5,
    UNSIGNED_INT_32 = 6,
    BCD_INT_8 = 7,
    BCD_INT_16 = 8,
    BCD_INT_32 = 9,
    FLOATING_PT_32 = 10,
    NOTHING = 11,
    ASCII_STRING = 12,
};

// One row of a name table: the value, its key and its display name.
struct SarvelName {
    int value;
    const char* key;
    const char* name;
};

inline constexpr SarvelName kDataTypeNames[] = {
    {DT_SIGNED_DEC, "DT_SIGNED_DEC", "signed decimal"},
    {DT_UNSIGNED_DEC, "DT_UNSIGNED_DEC", "unsigned decimal"},
    {DT_BCD, "DT_BCD", "BCD"},
    {DT_HEX, "DT_HEX", "hexadecimal"},
    {DT_OCTAL, "DT_OCTAL", "octal"},
};

inline constexpr SarvelName kDataSizeNames[] = {
    {DS_16BIT, "DS_16BIT", "16 bit"},
    {DS_32BIT, "DS_32BIT", "32 bit"},
};

inline constexpr SarvelName kTagDataTypeNames[] = {
    {DISCRETE, "DISCRETE", "Discrete"},
    {SIGNED_INT_8, "SIGNED_INT_8", "Signed 8 bit"},
    {SIGNED_INT_16, "SIGNED_INT_16", "Signed 16 bit"},
    {SIGNED_INT_32, "SIGNED_INT_32", "Signed 32 bit"},
    {UNSIGNED_INT_8, "UNSIGNED_INT_8", "Unsigned 8 bit"},
    {UNSIGNED_INT_16, "UNSIGNED_INT_16", "Unsigned 16 bit"},
    {UNSIGNED_INT_32, "UNSIGNED_INT_32", "Unsigned 32 bit"},
    {BCD_INT_8, "BCD_INT_8", "BCD 8 bit"},
    {BCD_INT_16, "BCD_INT_16", "BCD 16 bit"},
    {BCD_INT_32, "BCD_INT_32", "BCD 32 bit"},
    {FLOATING_PT_32, "FLOATING_PT_32", "FloatingPoint 32 bit"},
    {NOTHING, "NOTHING", "Nothing"},
    {ASCII_STRING, "ASCII_STRING", "String"},
};

// The row of a name table with this value or this key; nullptr when there is none.
template <std::size_t N>
constexpr const SarvelName* FindSarvelName(const SarvelName (&table)[N], int value) {
    for (const SarvelName& row : table) {
        if (row.value == value) {
            return &row;
        }
    }
    return nullptr;
}
VQ_SARVEL_API const SarvelName* FindSarvelNameByKey(const SarvelName* table, std::size_t count,
                                                    const char* key);

// Codes StringtoValue and StringtoLongValue write into the caller's error variable
// (version 2.0).
enum SARVEL_CONVERSION_ERROR : int {
    CONV_OK = 0,
    CONV_NOT_ENTERED = 1,  // empty text, 32-bit conversion
    CONV_NOT_SIGNED = 2,
    CONV_OUT_OF_RANGE = 3,
    CONV_NOT_BCD = 4,
    CONV_NOT_HEX = 5,
    CONV_NOT_OCTAL = 6,
    CONV_NOT_UNSIGNED = 7,
    CONV_EMPTY_STRING = 8,  // empty text, 16-bit conversion
};

// ---- Serial settings (the byte code of every value equals the value) ------------------

enum BAUD_ENUM : int {
    BAUD_1200 = 0,
    BAUD_2400 = 1,
    BAUD_4800 = 2,
    BAUD_9600 = 3,
    BAUD_19200 = 4,
    BAUD_38400 = 5,
};

enum PARITY_ENUM : int {
    PARITY_NONE = 0,
    PARITY_ODD = 1,
    PARITY_EVEN = 2,
};

enum STOP_ENUM : int {
    STOP_ONE = 0,
    STOP_TWO = 1,
};

enum DATA_ENUM : int {
    DATA_SEVEN = 0,
    DATA_EIGHT = 1,
};

enum RS232_422_485 : int {
    RS_232 = 0,
    RS_422 = 1,
    RS_485 = 2,
};

enum CONTROL_RTS : int {
    CONTROL_RTS_NO = 0,
    CONTROL_RTS_YES = 1,
};

enum REQUIRE_CTS : int {
    REQUIRE_CTS_NO = 0,
    REQUIRE_CTS_YES = 1,
};

enum PLCCHECKSUM_TYPE : int {
    PLC_CHECKSUM_BCC = 0,
    PLC_CHECKSUM_CRC = 1,
};

// List texts, list position = value. The baud-rate texts are also the keys by which a
// rate is found in a list.
inline constexpr const char* kBaudRateTexts[] = {"1200", "2400", "4800", "9600", "19200", "38400"};
inline constexpr const char* kParityTexts[] = {"None", "Odd", "Even"};
inline constexpr const char* kStopBitTexts[] = {"One", "Two"};
inline constexpr const char* kDataBitTexts[] = {"Seven", "Eight"};
inline constexpr const char* kWiringTexts[] = {"RS 232", "RS 422", "RS 485"};
inline constexpr const char* kChecksumTypeTexts[] = {"BCC", "CRC"};

// Algorithms of CalculateChecksum (not the PLCCHECKSUM_TYPE values).
enum SARVEL_CHECKSUM : unsigned char {
    CHECKSUM_CRC16 = 1,        // CRC-16/XMODEM
    CHECKSUM_BLOCK_CHECK = 2,  // XOR of the bytes, its complement in the high byte
};

// ---- The class ------------------------------------------------------------------------

class VQ_SARVEL_API CSarvel {
public:
    using ErrorArgument = SarvelBuild::ErrorArgument;

    // The "to text" buffers must hold at least this many bytes.
    static constexpr std::size_t kTextBufferSize = 12;

    CSarvel();
    CSarvel(const CSarvel& other)
        : m_nAppType(other.m_nAppType), messageSwitch(other.messageSwitch), m_pStrings(other.m_pStrings) {}
    CSarvel& operator=(const CSarvel& other) {
        m_nAppType = other.m_nAppType;
        messageSwitch = other.messageSwitch;
        m_pStrings = other.m_pStrings;
        return *this;
    }
    virtual ~CSarvel();

    // Which host application uses the library (0 by default); only the baud-rate list
    // depends on it.
    int GetAppType() const { return m_nAppType; }
    void SetAppType(int type) { m_nAppType = type; }

private:
    int m_nAppType = 0;

public:
    // While false, VqAfxMessageBox shows nothing. A module copies its own message switch
    // into it before converting.
    bool messageSwitch = true;

    // The caller's string resources, for the text-id form of VqAfxMessageBox. The table
    // is not owned and must outlive its use; nullptr (the default) means none.
    void SetStringTable(const StringTable* strings) { m_pStrings = strings; }
    const StringTable* GetStringTable() const { return m_pStrings; }

    // Shows a modal box through the installed host while the message switch is on and
    // returns the pressed button; returns IDOK without showing anything while it is off.
    // The help id is accepted for compatibility; the host has no per-box help.
    int VqAfxMessageBox(const char* text, unsigned type = MB_OK, unsigned helpId = 0);
    // The same with the text of textId from the string table. An id the table does not
    // hold (or no table) shows nothing and returns 0.
    int VqAfxMessageBox(unsigned textId, unsigned type = MB_OK, unsigned helpId = 0);

    // Text to a 16-bit value (stored as std::uint16_t through value). Does not reset
    // *error. Version 2.0 writes a SARVEL_CONVERSION_ERROR code into *error on failure;
    // version 1.0 shows the failure and ignores the last argument. A false result leaves
    // *value untouched. Null text counts as empty.
    bool StringtoValue(const char* text, void* value, DATA_TYPE type, ErrorArgument error);
    // Text to a 32-bit value (stored as std::uint32_t). Version 2.0 sets *error to 0
    // first.
    bool StringtoLongValue(const char* text, void* value, DATA_TYPE type, ErrorArgument error);

    // Value to text into a caller's buffer of at least kTextBufferSize bytes.
    void ValuetoString(char* buffer, std::uint16_t value, DATA_TYPE type);
    void LongValuetoString(char* buffer, std::uint32_t value, DATA_TYPE type);

    // Most digits a value of this format and width can have.
    int MaxNumberDigits(DATA_TYPE type, DATA_SIZE size);

    std::uint32_t BCDToBinary(std::uint32_t bcd);
    std::uint32_t BinaryToBCD(std::uint32_t binary);

    // Serial settings: value to byte code and back; out-of-range inputs give the default
    // (baud rate 3 = 9600, every other enumeration 0).
    unsigned char ConvertBaudrateEnumtoUnsignedChar(BAUD_ENUM value);
    unsigned char ConvertParityEnumtoUnsignedChar(PARITY_ENUM value);
    unsigned char ConvertStopEnumtoUnsignedChar(STOP_ENUM value);
    unsigned char ConvertDataEnumtoUnsignedChar(DATA_ENUM value);
    unsigned char ConvertRS232EnumtoUnsignedChar(RS232_422_485 value);
    unsigned char ConvertControlRTSEnumtoUnsignedChar(CONTROL_RTS value);
    unsigned char ConvertRequireCTSEnumtoUnsignedChar(REQUIRE_CTS value);
    unsigned char ConvertChecksumEnumtoUnsignedChar(PLCCHECKSUM_TYPE value);

    BAUD_ENUM ConvertUnsignedChartoBaudEnum(unsigned char code);
    PARITY_ENUM ConvertUnsignedChartoParityEnum(unsigned char code);
    STOP_ENUM ConvertUnsignedChartoStopEnum(unsigned char code);
    DATA_ENUM ConvertUnsignedChartoDataEnum(unsigned char code);
    RS232_422_485 ConvertUnsignedChartoRS232Enum(unsigned char code);
    CONTROL_RTS ConvertUnsignedChartoControlRTSEnum(unsigned char code);
    REQUIRE_CTS ConvertUnsignedChartoRequireCTSEnum(unsigned char code);
    PLCCHECKSUM_TYPE ConvertUnsignedChartoChecksumEnum(unsigned char code);

    // Empty the list and add the enumeration's texts in value order.
    void InsertParityinCombo(ComboBox& list);
    void InsertStopbitsinCombo(ComboBox& list);
    void InsertDatabitsInCombo(ComboBox& list);
    void InsertRS232422485inComboBox(ComboBox& list);
    void InsertChecksumTypeInCombo(ComboBox& list);

    // Fills the baud-rate list for the application type (types other than 0 and 1 leave
    // out 1200 and 38400) and selects rate, else list position 2; shows "Unable to Select
    // Baud Rate" when neither can be selected.
    void InsertAndSelectBaudrateinCombo(ComboBox& list, BAUD_ENUM rate);
    // The rate whose text is selected (the first entry when none is); 19200 when no rate
    // text matches.
    BAUD_ENUM GetBaudrateFromCombo(const ComboBox& list);
    // Does nothing: the list is filtered when it is filled.
    void RemoveUnwantedBaudRates(ComboBox& list);

    // type 1: CRC-16/XMODEM; type 2: block check (XOR low, complement high); any other
    // type: 0. The result is always written (when out is not null).
    void CalculateChecksum(unsigned char type, const unsigned char* data, std::uint16_t length,
                           std::uint16_t* out);

    // Shows the common text of an address error code with the exclamation icon (through
    // VqAfxMessageBox, so not while the message switch is off).
    void DisplayDLLErrorStrings(int code);
    // The common text of an address error code (code 3 and unknown codes: T02_3).
    static const char* DLLErrorString(int code);

    // Whether a project's addresses can be carried over from the current PLC to the new
    // one. Version 2.0 asks the user about DirectLogic addresses (not gated by the message
    // switch).
    bool IsPLCConvertible(std::uint8_t newManufacturer, std::uint8_t newModel,
                          std::uint8_t currentManufacturer, std::uint8_t currentModel);
    // The question IsPLCConvertible asks.
    static const char* ConversionQuestion();

#if VQ_SARVEL_HAS_CLASSIFICATION
    bool IsOptionCardDriverPLC(std::uint8_t manufacturer, std::uint8_t model);
#endif

private:
    const StringTable* m_pStrings = nullptr;
};

}  // namespace VQ_SARVEL_NAMESPACE
}  // namespace vq

// Plain exports, found with dlsym on the library's own handle.
extern "C" {
// A default CSarvel's IsPLCConvertible answer.
VQ_SARVEL_API bool IsConvertiblePLC(std::uint8_t newManufacturer, std::uint8_t newModel,
                                    std::uint8_t currentManufacturer, std::uint8_t currentModel);
#if VQ_SARVEL_HAS_CLASSIFICATION
VQ_SARVEL_API bool IsDualDriverPLC(std::uint8_t manufacturer, std::uint8_t model);
#endif
}

// How the program binds the plain exports.
using VqIsConvertiblePLCFn = bool (*)(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t);
using VqIsDualDriverPLCFn = bool (*)(std::uint8_t, std::uint8_t);
