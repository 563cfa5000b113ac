/*
 * Describes the driver module, encodes entered addresses, turns encoded ones back into text, and
 * creates or edits attribute files. One shared instance holds the message switch, the application
 * type and the attribute file format. Validate writes the byte block that Rebuild reads, so both
 * rely on the layout in TTndEncodedAddress.
 */
#include "TTndModule.h"

#include <cstdlib>
#include <cstring>

#include "CTndAttributeDlg.h"
#include "TTndAddressRebuilder.h"
#include "TTndAddressValidator.h"
#include "TTndAttributes.h"
#include "TTndIdentity.h"
#include "TTndMessages.h"
#include "TVQFixedText.h"
#include "platform/UiHost.h"

namespace vq {

TTndModule& TTndModule::Instance() {
    // Built on the first call and shared by later ones; the language makes this initialisation
    // thread-safe.
    static TTndModule module;
    return module;
}

TTndModule::TTndModule()
    : atrFormat_(tnd::kManufacturerId, tnd::kModelId, tnd::kProtocolCode, TTndAttributes::kCount) {}

std::string TTndModule::HelpFileName() const {
    return std::string(ApplicationType() == 0 ? tnd::kHelpFile : tnd::kHostHelpFile);
}

void TTndModule::FillDetails(PLC_DETAILS& details) const {
    TVQFixedText::Copy(details.name, tnd::DisplayName());
    TVQFixedText::Copy(details.moduleName, tnd::kModuleName);
    details.manufacturerId = tnd::kManufacturerId;
    details.modelId = tnd::kModelId;
    details.protocolCode = tnd::kProtocolCode;
    TVQFixedText::Copy(details.manufacturerName, tnd::kManufacturerName);
    TVQFixedText::Copy(details.modelName, tnd::kModelName);
    TVQFixedText::Copy(details.protocolName, tnd::kProtocolName);
    TVQFixedText::Copy(details.helpFileName, HelpFileName());
    details.plcHelpContext = tnd::kPlcHelpContext;
    details.dialogHelpContext = tnd::kDialogHelpContext;
    details.addressLength = tnd::kAddressLength;
    details.property1 = 4;
    details.property2 = 2;
    details.property3 = 1;
    details.property4 = 1;
    details.property5 = 1;
    details.property6 = 0;
    details.property7 = 0;
}

bool TTndModule::Validate(PLC_ADDRESS_INFO& info, const char* text, std::int32_t access,
                          std::int32_t dataType, std::int32_t flagA, std::int32_t flagB) {
    TTndAddressValidator validator(messages_);
    // When this returns nothing, the validator has already shown its messages. A failed flag check
    // below returns false without one.
    const auto address = validator.Validate(text);
    // A failed flag check allocates nothing, so info stays as the caller gave it.
    if (!address || !TTndAddressValidator::PassesFlags(*address, access, dataType, flagA, flagB))
        return false;
    // The block passes to the caller through info.encoded and comes from malloc, so it must be
    // released with free, not delete. info is written only once the allocation has worked.
    auto* block = static_cast<std::uint8_t*>(std::malloc(TTndEncodedAddress::kLength));
    if (block == nullptr) return false;
    const auto bytes = address->encoded.ToBytes();
    std::memcpy(block, bytes.data(), bytes.size());
    info.encoded = block;
    info.access = address->access;
    info.discrete = address->discrete;
    info.itemCount = 1;
    return true;
}

bool TTndModule::Rebuild(const PLC_ADDRESS_INFO& info, char* text) {
    // Emptied first, so that each failure below leaves an empty text. The caller's buffer must
    // have room for VQ_ADDRESS_TEXT_SIZE characters.
    TVQFixedText::Copy(text, VQ_ADDRESS_TEXT_SIZE, "");
    if (info.encoded == nullptr) return false;
    std::string canonical;
    const auto result = TTndAddressRebuilder::Build(TTndEncodedAddress::FromBytes(info.encoded), canonical);
    if (result != TTndAddressRebuilder::Result::Ok) {
        // A result for which MessageFor gives null fails silently.
        if (const char* message = TTndAddressRebuilder::MessageFor(result)) messages_.Show(message, MB_OK);
        return false;
    }
    TVQFixedText::Copy(text, VQ_ADDRESS_TEXT_SIZE, canonical);
    return true;
}

bool TTndModule::CreateDefaultFile(const char* path) {
    if (path == nullptr) return false;
    if (*path == '\0') {
        MessageBox(tnd::kAtrNotSaved);
        return false;
    }
    // The member defaults of TTndAttributes become the file's contents, so changing one there
    // changes new files too.
    return atrFormat_.Write(path, TTndAttributes().ToBytes());
}

bool TTndModule::LaunchDialog(const char* path) {
    // Without a path there is no file to edit: say so and report that nothing was shown.
    if (path == nullptr || *path == '\0') {
        CreateDefaultFile(path);
        return false;
    }
    CTndAttributeDlg dialog(path, atrFormat_, messages_, ApplicationType(), HelpFileName());
    // The dialog's result is not passed on: true means that it was run, not that settings were
    // saved.
    dialog.DoModal();
    return true;
}

}  // namespace vq
