/*
 * Carries out the work behind the exports on one shared instance, created on the first call to
 * Instance. Creating or reading an attribute file stores its PLC model byte, and Validate and
 * Rebuild later read that byte to decide which address ranges count. A host therefore has to load
 * the attributes before it checks extended addresses. Operations that may show a message or dialog
 * first open a resource scope, which lasts until they return.
 */
#include "TVQIdecModule.h"

#include <cstdlib>
#include <cstring>

#include "CIdecAttributeDlg.h"
#include "TVQFixedText.h"
#include "TVQIdecAddressBuilder.h"
#include "TVQIdecAddressParser.h"
#include "TVQIdecAttributes.h"
#include "TVQIdecMessages.h"
#include "platform/UiHost.h"

namespace vq {

TVQIdecModule& TVQIdecModule::Instance() {
    static TVQIdecModule module;
    return module;
}

// resources_ receives messages_, which the class declares earlier and so constructs first; keep
// that order of declaration.
TVQIdecModule::TVQIdecModule()
    : resources_("Brisco.dll", "Brisco_Res.dll", messages_),
      atrFormat_(kManufacturerId, kModelId, kProtocolCode, TVQIdecAttributes::kCount) {}

void TVQIdecModule::SetApplicationType(std::int32_t type) { applicationType_.store(type); }

bool TVQIdecModule::IsMicroSmart() const { return plcModel_.load() == TVQIdecAttributes::kMicroSmart; }

std::string TVQIdecModule::DisplayName() {
    // The empty model name leaves two spaces between IDEC and Computer Link, the same text as the
    // exported Plc_Name, so change both together.
    return std::string(kManufacturerName) + " " + kModelName + " " + kProtocolName + kRevisionText;
}

void TVQIdecModule::FillDetails(PLC_DETAILS& details) const {
    TVQFixedText::Copy(details.name, DisplayName());
    TVQFixedText::Copy(details.moduleName, kModuleName);
    details.manufacturerId = kManufacturerId;
    details.modelId = kModelId;
    details.protocolCode = kProtocolCode;
    TVQFixedText::Copy(details.manufacturerName, kManufacturerName);
    TVQFixedText::Copy(details.modelName, kModelName);
    TVQFixedText::Copy(details.protocolName, kProtocolName);
    TVQFixedText::Copy(details.helpFileName, kHelpFile);
    details.plcHelpContext = kPlcHelpContext;
    details.dialogHelpContext = kDialogHelpContext;
    details.addressLength = static_cast<std::int32_t>(TVQIdecAddress::kEncodedLength);
    details.property1 = 4;
    details.property2 = 2;
    details.property3 = 2;
    details.property4 = 1;
    details.property5 = 1;
    details.property6 = 0;
    details.property7 = 1;
}

bool TVQIdecModule::Validate(PLC_ADDRESS_INFO* info, const char* text, std::int32_t dataType) {
    TVQResourceModule::Scope resources(resources_);
    TVQIdecAddressParser parser(IsMicroSmart());
    if (!parser.Parse(text == nullptr ? "" : text, dataType)) {
        ShowAddressError(parser.Error(), parser.ConversionError());
        return false;
    }
    // Checked only after parsing, so a bad address is still reported to the user when there is no
    // info to fill.
    if (info == nullptr) {
        return false;
    }
    const TVQIdecAddress::Encoded encoded = parser.Address().Encode();
    // The block comes from malloc and passes to the holder of info, so it has to be released with
    // free, not delete. info is written only once the allocation has succeeded.
    auto* block = static_cast<std::uint8_t*>(std::malloc(encoded.size()));
    if (block == nullptr) {
        return false;
    }
    std::memcpy(block, encoded.data(), encoded.size());
    info->encoded = block;
    info->access = parser.Access();
    info->discrete = parser.Discrete() ? 1 : 0;
    info->itemCount = 1;
    return true;
}

bool TVQIdecModule::Rebuild(PLC_ADDRESS_INFO* info, char* text) {
    TVQResourceModule::Scope resources(resources_);
    if (text == nullptr) {
        return false;
    }
    // Emptied before any other check, so a failed rebuild does not leave old text in the caller's
    // buffer, which must hold VQ_ADDRESS_TEXT_SIZE characters.
    TVQFixedText::Copy(text, VQ_ADDRESS_TEXT_SIZE, "");
    if (info == nullptr || info->encoded == nullptr) {
        return false;
    }
    // The same bytes can succeed or fail depending on the current model: D2000 is rebuilt while
    // the model byte is 1 and refused as an invalid address while it is 0.
    TVQIdecAddressBuilder builder(IsMicroSmart());
    if (!builder.Build(TVQIdecAddress::Decode(info->encoded))) {
        ShowAddressError(builder.Error(), 0);
        return false;
    }
    TVQFixedText::Copy(text, VQ_ADDRESS_TEXT_SIZE, builder.Text());
    return true;
}

bool TVQIdecModule::CreateDefaultFile(const char* path) {
    TVQResourceModule::Scope resources(resources_);
    if (path == nullptr || *path == '\0') {
        messages_.Show(TVQIdecMessages::kAttributesNotSaved, MB_OK);
        return false;
    }
    const auto defaults = TVQIdecAttributes::Defaults();
    if (!atrFormat_.Write(path, defaults)) {
        return false;
    }
    // Reached only after a successful write, so a failure keeps the previous model. The default is
    // 0, which turns the extended ranges off.
    SetPlcModel(defaults[TVQIdecAttributes::kPlcModel]);
    return true;
}

bool TVQIdecModule::LaunchDialog(const char* path) {
    TVQResourceModule::Scope resources(resources_);
    CIdecAttributeDlg dialog(path == nullptr ? "" : path, *this);
    dialog.DoModal();
    // True says that the dialog has run, not how the user closed it.
    return true;
}

bool TVQIdecModule::InitializeGlobals(const char* path) {
    TVQResourceModule::Scope resources(resources_);
    const auto attributes = atrFormat_.ReadAttributes(path == nullptr ? "" : path);
    if (!attributes) {
        messages_.Show(TVQIdecMessages::kAttributesNotOpened, MB_OK);
        return false;
    }
    SetPlcModel((*attributes)[TVQIdecAttributes::kPlcModel]);
    return true;
}

void TVQIdecModule::ShowAddressError(int error, int conversionError) {
    // Zero means that no number failed to convert, which is what Rebuild passes, since it starts
    // from bytes rather than text.
    if (conversionError != 0) {
        messages_.ShowConversionError(conversionError);
    }
    messages_.Show(TVQIdecMessages::AddressErrorText(error), MB_ICONSTOP);
}

}  // namespace vq
