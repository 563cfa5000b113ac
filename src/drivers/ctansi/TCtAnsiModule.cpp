/*
 * Does the work behind the module's exports through one shared object. ValidatePlc turns address
 * text into encoded bytes and ReBuildAddress turns them back into text, while the attribute calls
 * go through format_ and the dialog. Methods that can show a message first open a Scope on
 * resources_, and the WithOutMsg variants put a Quiet on messages_ around the normal call. The
 * application type is shared state that later validations and dialogs pick up.
 */
#include "TCtAnsiModule.h"

#include <cstdlib>
#include <cstring>

#include "CCtAnsiAttributeDlg.h"
#include "CtAnsiResources.h"
#include "TCtAnsiAddress.h"
#include "TCtAnsiAddressParser.h"
#include "TVQFixedText.h"
#include "plcutil/CSarvel.h"

namespace vq {

using namespace ctansi;

TCtAnsiModule::TCtAnsiModule()
    : helpFile_(kHelpFileName),
      format_(kManufacturerId, kModelId, kProtocolCode, TCtAnsiAttributes::kCount),
      resources_(kCoreModuleName, kResourceModuleName, messages_) {}

TCtAnsiModule& TCtAnsiModule::Instance() {
    // Built on the first call; C++ guarantees that concurrent first calls construct it only once.
    static TCtAnsiModule module;
    return module;
}

bool TCtAnsiModule::ValidatePlc(PLC_ADDRESS_INFO* info, const char* text, std::int32_t dataType) {
    TVQResourceModule::Scope resources(resources_);
    CSarvel sarvel;
    sarvel.SetAppType(appType_.load());
    // The utility object gets a copy of the message state, so any Quiet must already be in place
    // when this line runs.
    sarvel.messageSwitch = messages_.IsOn();
    const TCtAnsiAddressParser::Result result =
        TCtAnsiAddressParser(sarvel).Parse(text != nullptr ? text : "", dataType);
    if (result.error != 0) {
        if (result.unsupportedType) {
            messages_.Show(kUnsupportedDataType, MB_OK);
        }
        // The code is 0 when the error did not come from a number conversion, for example when the
        // prefix has the wrong length.
        messages_.ShowConversionError(result.conversionError);
        ShowAddressError(result.error);
        return false;
    }
    // Tested after the parse, so errors in the text are reported first even when there is nowhere
    // to put the result.
    if (info == nullptr) {
        ShowAddressError(VQ_ADDR_ERR_ADDRESS);
        return false;
    }
    // The block leaves this method through info->encoded and outlives the call, so whoever
    // releases it must use free and not delete. Until the allocation has succeeded info is not
    // touched, so a failure leaves it as it was.
    auto* encoded = static_cast<std::uint8_t*>(std::malloc(TCtAnsiAddress::kEncodedLength));
    if (encoded == nullptr) {
        return false;
    }
    const auto bytes = result.address.Encode();
    std::memcpy(encoded, bytes.data(), bytes.size());
    info->encoded = encoded;
    info->access = VQ_ACCESS_READ_WRITE;
    info->discrete = result.address.bit == TCtAnsiAddress::kDiscreteBit ? 1 : 0;
    info->itemCount = 1;
    return true;
}

bool TCtAnsiModule::ValidatePlcWithOutMsg(PLC_ADDRESS_INFO* info, const char* text, std::int32_t dataType) {
    // Has to be created before the call, since ValidatePlc reads the message state on entry.
    TVQMessageSwitch::Quiet quiet(messages_);
    return ValidatePlc(info, text, dataType);
}

bool TCtAnsiModule::ReBuildAddress(PLC_ADDRESS_INFO* info, char* text) {
    TVQResourceModule::Scope resources(resources_);
    if (text != nullptr) {
        // Clearing comes before the checks, so a failed call leaves an empty string and not old
        // text. The caller's buffer must therefore hold the full VQ_ADDRESS_TEXT_SIZE bytes.
        std::memset(text, 0, VQ_ADDRESS_TEXT_SIZE);
    }
    if (info == nullptr || info->encoded == nullptr || text == nullptr) {
        ShowAddressError(VQ_ADDR_ERR_ADDRESS);
        return false;
    }
    // Decode reads five bytes without a length check, so info->encoded must point to a complete
    // encoded address.
    TVQFixedText::Copy(text, VQ_ADDRESS_TEXT_SIZE, TCtAnsiAddress::Decode(info->encoded).ToText());
    return true;
}

bool TCtAnsiModule::ReBuildAddressWithOutMsg(PLC_ADDRESS_INFO* info, char* text) {
    TVQMessageSwitch::Quiet quiet(messages_);
    return ReBuildAddress(info, text);
}

void TCtAnsiModule::PlcDetails(PLC_DETAILS* details) const {
    if (details == nullptr) {
        return;
    }
    TVQFixedText::Copy(details->name, Plc_Name);
    TVQFixedText::Copy(details->moduleName, kModuleName);
    details->manufacturerId = kManufacturerId;
    details->modelId = kModelId;
    details->protocolCode = kProtocolCode;
    TVQFixedText::Copy(details->manufacturerName, kManufacturerName);
    TVQFixedText::Copy(details->modelName, kModelName);
    TVQFixedText::Copy(details->protocolName, kProtocolName);
    TVQFixedText::Copy(details->helpFileName, helpFile_.load());
    details->plcHelpContext = kPlcHelpContext;
    details->dialogHelpContext = kDialogHelpContext;
    // Tells the host how many bytes an encoded address takes, the same length that ValidatePlc
    // allocates.
    details->addressLength = static_cast<std::int32_t>(TCtAnsiAddress::kEncodedLength);
    details->property1 = 4;
    details->property2 = 2;
    details->property3 = 2;
    details->property4 = 1;
    details->property5 = 1;
    details->property6 = 0;
    details->property7 = 1;
}

std::int32_t TCtAnsiModule::CompareMapStrings(const std::uint8_t* a, const std::uint8_t* b) {
    if (a == nullptr || b == nullptr) {
        // A missing address sorts first; two missing ones are equal.
        return a == b ? 0 : (a == nullptr ? -1 : 1);
    }
    // The unit does not count: the encoded forms of "12-0105" and "13-0105" compare as 0.
    return TCtAnsiAddress::Compare(a, b);
}

bool TCtAnsiModule::IsAtrFileExist(const char* path) const {
    return path != nullptr && TVQAtrFile::Exists(path);
}

bool TCtAnsiModule::IsAtrFileMatchingWithPLCDll(const char* path) const {
    return path != nullptr && format_.Matches(path);
}

bool TCtAnsiModule::CreateAtrFileWithDefaultAttributes(const char* path) {
    TVQResourceModule::Scope resources(resources_);
    // Only a missing or empty path gets this message; a failure in Write is just passed on as the
    // return value.
    if (path == nullptr || *path == '\0') {
        messages_.Show(kAtrNotSaved, MB_OK);
        return false;
    }
    return format_.Write(path, CCtAnsiAttributeDlg::Defaults());
}

bool TCtAnsiModule::LaunchObject(const char* path) {
    TVQResourceModule::Scope resources(resources_);
    CCtAnsiAttributeDlg dialog(
        path != nullptr ? path : "", format_, messages_, appType_.load(), HelpFileName(),
        [this](const std::string& file) { return CreateAtrFileWithDefaultAttributes(file.c_str()); });
    dialog.DoModal();
    // True means that the dialog was run, not that anything was saved; the outcome of DoModal is
    // not passed on.
    return true;
}

void TCtAnsiModule::SetApplicationType(std::int32_t type) {
    // Takes effect from the next validation or dialog; a dialog already open keeps the type it was
    // constructed with.
    appType_.store(type);
    helpFile_.store(kHelpFileName);
}

bool TCtAnsiModule::LoadResourceDll(std::int32_t which) { return resources_.Load(which); }

bool TCtAnsiModule::UnloadResourceDll() { return resources_.Unload(); }

void TCtAnsiModule::ShowAddressError(int code) const { messages_.Show(AddressErrorText(code), MB_ICONSTOP); }

const char* TCtAnsiModule::AddressErrorText(int code) {
    switch (code) {
        case VQ_ADDR_ERR_UNIT:
            return kUnitNumberError;
        case VQ_ADDR_ERR_TYPE:
            return kAddressTypeError;
        case VQ_ADDR_ERR_BIT:
            return kBitNumberError;
        case VQ_ADDR_ERR_DATA_TYPE:
            return kDataTypeError;
        case VQ_ADDR_ERR_EVEN:
            return kEvenAddressError;
        case VQ_ADDR_ERR_ODD:
            return kOddAddressError;
        // Covers VQ_ADDR_ERR_ADDRESS and any unknown code, so the result is never null.
        default:
            return kInvalidAddressError;
    }
}

}  // namespace vq
