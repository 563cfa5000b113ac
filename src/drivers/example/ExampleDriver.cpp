// A minimal, complete driver module for an imaginary PLC, written from vqdriver.h and the
// platform host alone. docs/driver-abi.md walks through it.
//
// Addresses: "R<n>" a register 0-999 (read and write), "X<n>" an input bit 0-99 (read
// only). Encoded: 255 (no station), type (0 R, 1 X), number high, number low, 255.
// Attributes: two bytes, the baud rate code (0-4) and the station number (0-31).
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/FormDialog.h"
#include "platform/UiHost.h"
#include "vqdriver.h"

namespace {

constexpr std::uint8_t kMfg = 250;
constexpr std::uint8_t kModel = 1;
constexpr std::size_t kAddressLength = 5;
constexpr std::size_t kAttributeCount = 2;
constexpr std::size_t kFileSize = 34 + kAttributeCount;
constexpr std::uint8_t kDefaults[kAttributeCount] = {3, 0};  // 9600 baud, station 0
constexpr const char* kHelpFile = "Example.hlp";
const char* const kRates[] = {"1200", "2400", "4800", "9600", "19200"};

struct AddressType {
    const char* name;
    unsigned last;
    bool bit;
};
const AddressType kTypes[] = {{"R", 999, false}, {"X", 99, true}};

// The message switch: read by the catalogue thread too, hence atomic.
std::atomic<bool> messagesOn{true};

// Turns the switch off for one quiet call and on again afterwards.
struct Quiet {
    Quiet() { messagesOn = false; }
    ~Quiet() { messagesOn = true; }
};

void Show(const char* text) {
    if (messagesOn) {
        vq::MessageBox(text, std::string(), vq::MB_ICONSTOP);
    }
}

bool Refuse(int code) {
    switch (code) {
        case VQ_ADDR_ERR_TYPE:
            Show("Invalid address type");
            break;
        case VQ_ADDR_ERR_DATA_TYPE:
            Show("Address type does not match the tag data type");
            break;
        default:
            Show("Invalid address");
            break;
    }
    return false;
}

void CopyText(char* field, std::size_t size, const char* text) { std::snprintf(field, size, "%s", text); }

bool WriteFile(const char* path, const std::uint8_t* attributes) {
    std::uint8_t file[kFileSize] = {kMfg, kModel, 0};
    file[32] = kFileSize - 32;  // block length, little-endian, counted from offset 32
    std::memcpy(file + 34, attributes, kAttributeCount);
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written = std::fwrite(file, 1, kFileSize, out) == kFileSize;
    return std::fclose(out) == 0 && written;
}

// The attribute bytes of an existing file of this module.
bool ReadFile(const char* path, std::uint8_t* attributes) {
    std::uint8_t file[kFileSize];
    FILE* in = std::fopen(path, "rb");
    if (in == nullptr) {
        return false;
    }
    const bool read = std::fread(file, 1, kFileSize, in) == kFileSize;
    std::fclose(in);
    if (!read || file[0] != kMfg || file[1] != kModel) {
        return false;
    }
    std::memcpy(attributes, file + 34, kAttributeCount);
    return true;
}

bool CheckAddress(PLC_ADDRESS_INFO* info, const char* text, int32_t dataType) {
    if (info == nullptr || text == nullptr) {
        return false;
    }
    const AddressType* type = nullptr;
    std::uint8_t code = 0;
    for (std::uint8_t i = 0; i < 2; ++i) {
        if (std::toupper(static_cast<unsigned char>(text[0])) == kTypes[i].name[0]) {
            type = &kTypes[i];
            code = i;
        }
    }
    if (type == nullptr) {
        return Refuse(VQ_ADDR_ERR_TYPE);
    }
    // One to four digits and nothing else.
    const char* digits = text + 1;
    const std::size_t count = std::strlen(digits);
    if (count == 0 || count > 4 || std::strspn(digits, "0123456789") != count) {
        return Refuse(VQ_ADDR_ERR_ADDRESS);
    }
    const unsigned number = static_cast<unsigned>(std::atoi(digits));
    if (number > type->last) {
        return Refuse(VQ_ADDR_ERR_ADDRESS);
    }
    if (type->bit != (dataType == VQ_DISCRETE)) {
        return Refuse(VQ_ADDR_ERR_DATA_TYPE);
    }
    auto* encoded = static_cast<uint8_t*>(std::malloc(kAddressLength));  // the caller frees it
    if (encoded == nullptr) {
        return false;
    }
    const uint8_t bytes[kAddressLength] = {255, code, static_cast<uint8_t>(number >> 8),
                                           static_cast<uint8_t>(number & 0xFF), 255};
    std::memcpy(encoded, bytes, kAddressLength);
    info->encoded = encoded;
    info->access = type->bit ? VQ_ACCESS_READ_ONLY : VQ_ACCESS_READ_WRITE;
    info->discrete = type->bit ? 1 : 0;
    info->itemCount = 1;
    return true;
}

bool WriteAddressText(const PLC_ADDRESS_INFO* info, char* text) {
    if (text == nullptr) {
        return false;
    }
    std::memset(text, 0, VQ_ADDRESS_TEXT_SIZE);
    if (info == nullptr || info->encoded == nullptr) {
        return false;
    }
    const uint8_t* bytes = info->encoded;
    const unsigned number = static_cast<unsigned>(bytes[2] << 8 | bytes[3]);
    if (bytes[1] > 1) {
        return Refuse(VQ_ADDR_ERR_TYPE);
    }
    if (bytes[0] != 255 || bytes[4] != 255 || number > kTypes[bytes[1]].last) {
        return Refuse(VQ_ADDR_ERR_ADDRESS);
    }
    std::snprintf(text, VQ_ADDRESS_TEXT_SIZE, "%s%u", kTypes[bytes[1]].name, number);
    return true;
}

bool FileExists(const char* path) {
    FILE* in = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (in != nullptr) {
        std::fclose(in);
    }
    return in != nullptr;
}

bool FileMatches(const char* path) {
    std::uint8_t head[3] = {};
    FILE* in = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (in == nullptr) {
        return false;
    }
    const std::size_t read = std::fread(head, 1, sizeof head, in);
    std::fclose(in);
    return read >= 2 && head[0] == kMfg && head[1] == kModel;
}

// The attribute dialog: a form of the platform host. A missing file is created on OK.
bool ShowDialog(const char* path) {
    if (path == nullptr) {
        return true;
    }
    // A file of another PLC is replaced by this module's defaults first.
    if (FileExists(path) && !FileMatches(path)) {
        WriteFile(path, kDefaults);
    }
    std::uint8_t attributes[kAttributeCount];
    if (!ReadFile(path, attributes)) {
        std::memcpy(attributes, kDefaults, kAttributeCount);
    }

    vq::FormDialog form;
    form.title = "Example Attributes";
    form.helpFile = kHelpFile;
    form.helpTopic = 2;
    vq::FormControl& rate = form.AddDropDown(1, "Baud Rate");
    for (const char* text : kRates) {
        rate.list.AddString(text);
    }
    rate.list.SetCurSel(attributes[0] < 5 ? attributes[0] : kDefaults[0]);
    form.AddNumber(2, "Station", attributes[1], 0, 31);
    // Runs on OK after the number checks; false keeps the dialog open.
    form.validator = [path](vq::FormDialog& shown, int&) {
        const int selected = shown.Control(1).list.GetCurSel();
        const std::uint8_t stored[kAttributeCount] = {
            static_cast<std::uint8_t>(selected < 0 ? kDefaults[0] : selected),
            static_cast<std::uint8_t>(shown.Control(2).value)};
        if (!WriteFile(path, stored)) {
            vq::MessageBox("Unable to save the attribute file.");
            return false;
        }
        return true;
    };
    vq::CurrentHost().RunForm(form);
    return true;  // OK or Cancel
}

}  // namespace

// The exports call the functions above directly, never another export by name: an
// exported name could be bound to another loaded object's definition.
extern "C" {

const uint8_t Plc_Mfg_Code = kMfg;
const uint8_t Plc_Model_Code = kModel;
const uint8_t Plc_Protocol_code = 0;
const char Plc_Name[] = "Example Demo Serial - Rev A";

void PlcDetails(PLC_DETAILS* details) {
    if (details == nullptr) {
        return;
    }
    CopyText(details->name, sizeof details->name, Plc_Name);
    CopyText(details->moduleName, sizeof details->moduleName, "Example");
    details->manufacturerId = kMfg;
    details->modelId = kModel;
    details->protocolCode = 0;
    CopyText(details->manufacturerName, sizeof details->manufacturerName, "Example");
    CopyText(details->modelName, sizeof details->modelName, "Demo");
    CopyText(details->protocolName, sizeof details->protocolName, "Serial");
    CopyText(details->helpFileName, sizeof details->helpFileName, kHelpFile);
    details->plcHelpContext = 1;
    details->dialogHelpContext = 2;
    details->addressLength = kAddressLength;
}

void SetApplicationType(int32_t) {}

bool ValidatePlc(PLC_ADDRESS_INFO* info, const char* text, int32_t, int32_t dataType, int32_t, int32_t) {
    return CheckAddress(info, text, dataType);
}

bool ValidatePlcWithOutMsg(PLC_ADDRESS_INFO* info, const char* text, int32_t, int32_t dataType, int32_t,
                           int32_t) {
    Quiet quiet;
    return CheckAddress(info, text, dataType);
}

bool ReBuildAddress(PLC_ADDRESS_INFO* info, char* text, char*) { return WriteAddressText(info, text); }

bool ReBuildAddressWithOutMsg(PLC_ADDRESS_INFO* info, char* text, char*) {
    Quiet quiet;
    return WriteAddressText(info, text);
}

int32_t CompareMapStrings(const uint8_t* a, const uint8_t* b) {
    if (a == nullptr || b == nullptr) {
        return a == b ? 0 : (a == nullptr ? -1 : 1);
    }
    const int order = std::memcmp(a, b, kAddressLength);  // bytes in field order, unsigned
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool IsAtrFileExist(const char* path) { return FileExists(path); }

bool IsAtrFileMatchingWithPLCDll(const char* path) { return FileMatches(path); }

bool CreateAtrFileWithDefaultAttributes(const char* path) {
    if (path == nullptr || *path == '\0') {
        if (messagesOn) {
            vq::MessageBox("Unable to save the attribute file.");
        }
        return false;
    }
    return WriteFile(path, kDefaults);
}

bool LaunchObject(const char* path) { return ShowDialog(path); }

bool LaunchObjectVqText(const char* path) { return ShowDialog(path); }

}  // extern "C"
