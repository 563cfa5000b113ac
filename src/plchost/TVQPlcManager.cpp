/*
 * Wraps the exported functions of a loaded driver module in calls that check for a missing export,
 * copy texts out of fixed fields and handle the memory the module allocates. Address calls go
 * through CheckAddress, which fills a TVQAddressInfo from typed text, and RebuildAddressText,
 * which turns one back into text. Attribute calls pass the block through a temporary file that the
 * module creates or edits. Results reach the caller's objects only after the last check, so a call
 * that returns false leaves them as they were.
 */
#include "TVQPlcManager.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "TVQMessageText.h"
#include "TVQPlcMessages.h"
#include "TVQTempAttributeFile.h"
#include "model/TVQAddressInfo.h"
#include "model/TVQDriverBinding.h"
#include "model/TVQPlcAttributes.h"
#include "model/TVQProject.h"
#include "model/TVQTag.h"
#include "platform/TVQSettings.h"
#include "platform/UiHost.h"

namespace vq {

namespace {

// A module name is a C text in a fixed field; one without its terminating zero is cut.
template <std::size_t N>
void Terminate(char (&field)[N]) {
    field[N - 1] = '\0';
}

// Attribute files hold at least the 32-byte header and the 16-bit block length.
constexpr std::size_t kMinAttributeFileSize = 34;

// False, once the user is told, when the temporary attribute file could not be made.
bool TemporaryFileMade(const TVQTempAttributeFile& file, const std::string& installDir) {
    if (file.IsCreated()) return true;
    MessageBox(TVQMessageText::Format(TVQPlcMessages::kNoTemporaryFile, {installDir}), std::string(),
               MB_ICONSTOP);
    return false;
}

// False when the file cannot be read or is too short to be an attribute file.
bool LoadAttributeFile(const TVQTempAttributeFile& file, std::vector<std::uint8_t>& bytes) {
    return file.Load(bytes) && bytes.size() >= kMinAttributeFileSize;
}

}  // namespace

TVQPlcManager::TVQPlcManager(void* module) : module_(module) {
    // A library without a Plc_Name text is not told the application type, so constructing a
    // manager on it does not raise P009.
    if (module_ != nullptr && !GetPlcName().empty()) SetModuleAppType(VQ_APP_TYPE_SCRIBON);
}

TVQPlcManager TVQPlcManager::ForProject(const TVQProject& project) {
    const TVQDriverBinding* binding = project.Binding();
    // The handle stays owned by the binding. Destroying or replacing the binding unloads the
    // module, so the manager must not be used after that.
    return TVQPlcManager(binding != nullptr ? binding->Handle() : nullptr);
}

void* TVQPlcManager::Symbol(const char* name) const {
    // The null test matters: on Linux dlsym takes a null handle as RTLD_DEFAULT and would search
    // the whole program for the name.
    return module_ != nullptr ? ::dlsym(module_, name) : nullptr;
}

int TVQPlcManager::DataTypeOf(int valueType) {
    // A value type without a driver code, shown by a negative number, is checked as an unsigned
    // 16-bit value.
    const int code = TVQTag::DriverDataType(valueType);
    return code >= 0 ? code : VQ_UNSIGNED_INT_16;
}

// ---- identity

PLC_DETAILS TVQPlcManager::GetPlcDetails() const {
    // Zeroed first, so a module without the export yields empty names, zero ids and an address
    // length of 0. Callers test for these instead of for a failure.
    PLC_DETAILS details{};
    if (auto fill = Resolve<VqPlcDetailsFn>("PlcDetails")) {
        fill(&details);
        Terminate(details.name);
        Terminate(details.moduleName);
        Terminate(details.manufacturerName);
        Terminate(details.modelName);
        Terminate(details.protocolName);
        Terminate(details.helpFileName);
    }
    return details;
}

std::string TVQPlcManager::GetPlcName() const {
    // Plc_Name is exported data, not a function: the symbol's address is the text itself. The
    // length is bounded because the field may be filled to its end without a terminating zero.
    const auto* name = static_cast<const char*>(Symbol("Plc_Name"));
    if (name == nullptr) return std::string();
    return std::string(name, ::strnlen(name, VQ_PLC_NAME_SIZE));
}

bool TVQPlcManager::SetModuleAppType(int type) const {
    auto set = Resolve<VqSetApplicationTypeFn>("SetApplicationType");
    if (set == nullptr) {
        MessageBox(TVQPlcMessages::kP009);
        return false;
    }
    set(type);
    return true;
}

void TVQPlcManager::SetModuleAppTypeQuietly(int type) const {
    if (auto set = Resolve<VqSetApplicationTypeFn>("SetApplicationType")) set(type);
}

// ---- addresses

bool TVQPlcManager::CheckAddress(TVQAddressInfo& info, const std::string& text, int access,
                                 int valueType) const {
    auto validate = Resolve<VqValidatePlcFn>("ValidatePlc");
    if (validate == nullptr) {
        MessageBox(TVQPlcMessages::kP001);
        return false;
    }
    // The module gets a record of its own, so the block info holds is neither leaked
    // nor changed when the address is refused.
    PLC_ADDRESS_INFO filled{nullptr, info.Access(), info.Discrete(), info.ItemCount()};
    // The module may have allocated a block even when it refuses the address, so each exit before
    // Adopt frees it with std::free.
    if (!validate(&filled, text.c_str(), access, DataTypeOf(valueType), 0, 0)) {
        std::free(filled.encoded);
        return false;
    }
    if (filled.discrete == 1) {
        std::free(filled.encoded);
        MessageBox(TVQPlcMessages::kZ007, std::string(), MB_ICONSTOP);
        return false;
    }
    // Reading needs a read-write or read-only address, writing a read-write or write-only one, and
    // any other access value a read-write one. A write-only address checked with kAccessRead thus
    // ends in T002 although the module accepted it.
    const bool allowed = access == kAccessRead
                             ? (filled.access == VQ_ACCESS_READ_WRITE || filled.access == VQ_ACCESS_READ_ONLY)
                         : access == kAccessWrite ? (filled.access == VQ_ACCESS_READ_WRITE ||
                                                     filled.access == VQ_ACCESS_WRITE_ONLY)
                                                  : filled.access == VQ_ACCESS_READ_WRITE;
    if (!allowed) {
        std::free(filled.encoded);
        MessageBox(TVQPlcMessages::kT002, std::string(), MB_ICONSTOP);
        return false;
    }
    // The record carries a bare pointer without a size; the length in the module's details is the
    // only measure of how much of the block to keep.
    const std::int32_t length = GetPlcDetails().addressLength;
    TVQAddressInfo checked(info);
    // A module that names no sensible length or gives no block cannot have its address kept.
    if (length <= 0 || filled.encoded == nullptr) {
        std::free(filled.encoded);
        return false;
    }
    // Adopt works on the copy, so info changes only in the move that follows a success.
    if (!checked.Adopt(filled, static_cast<std::size_t>(length))) return false;
    info = std::move(checked);
    return true;
}

bool TVQPlcManager::CheckAddressIfAny(TVQAddressInfo& info, const std::string& text, int access,
                                      int valueType) const {
    // An empty text counts as valid and leaves info as it is, so an old encoded address in it is
    // not cleared here.
    return text.empty() || CheckAddress(info, text, access, valueType);
}

bool TVQPlcManager::CheckAndNormalizeAddress(TVQAddressInfo& info, std::string& text, int access,
                                             int valueType, bool keepText) const {
    if (text.empty()) return true;
    const std::string typed = text;
    // On success info is updated whatever keepText says; keepText only decides whether the typed
    // text is replaced by the canonical one.
    if (!CheckAddress(info, typed, access, valueType)) return false;
    if (!keepText) {
        // Without a canonical text the typed one stays rather than losing the address.
        std::string canonical = RebuildAddressText(info);
        if (!canonical.empty()) text = std::move(canonical);
    }
    return true;
}

bool TVQPlcManager::CheckTagAddress(TVQTag& tag) const {
    if (tag.Address().empty()) return true;
    // Only the encoded form is renewed; the tag's text stays as typed. A refusal leaves the tag
    // alone, unlike TVQPlcChange::ConvertTagAddress, which empties it.
    TVQAddressInfo checked(tag.AddressInfo());
    if (!CheckAddress(checked, tag.Address(), kAccessRead, tag.ValueType())) return false;
    tag.AddressInfo() = std::move(checked);
    return true;
}

std::string TVQPlcManager::RebuildAddressText(const TVQAddressInfo& info) const {
    auto rebuild = Resolve<VqReBuildAddressFn>("ReBuildAddress");
    if (rebuild == nullptr || !info.HasEncoded()) return std::string();
    // The module reads a whole encoded address: a shorter stored block is padded so it
    // never reads past it.
    const std::int32_t length = GetPlcDetails().addressLength;
    // With 6 stored bytes and a module length of 8 the buffer has 8 bytes, the last two zero; with
    // 8 stored and a length of 6 it keeps all 8. The cap comes last, so neither number can exceed
    // kMaxEncodedLength. The module works on this copy, not on the block info holds.
    std::size_t size = info.EncodedLength();
    if (length > 0) size = std::max(size, static_cast<std::size_t>(length));
    size = std::min(size, TVQAddressInfo::kMaxEncodedLength);
    std::vector<std::uint8_t> encoded(size, 0);
    std::copy_n(info.Encoded(), std::min(size, info.EncodedLength()), encoded.begin());
    PLC_ADDRESS_INFO plc{encoded.data(), info.Access(), info.Discrete(), info.ItemCount()};
    std::array<char, VQ_ADDRESS_TEXT_SIZE> text{};
    std::array<char, VQ_ADDRESS_TEXT_SIZE> spare{};
    if (!rebuild(&plc, text.data(), spare.data())) return std::string();
    // A module that fills the buffer to its end leaves no terminating zero, and the string built
    // next would read past it.
    text.back() = '\0';
    return std::string(text.data());
}

int TVQPlcManager::CompareAddresses(const std::uint8_t* a, const std::uint8_t* b) const {
    auto compare = Resolve<VqCompareMapStringsFn>("CompareMapStrings");
    if (compare == nullptr) {
        MessageBox(TVQPlcMessages::kP008);
        return 0;
    }
    const std::int32_t order = compare(a, b);
    // Reduced to -1, 0 or 1, as modules may return any number. A 0 also stands for a missing
    // CompareMapStrings, after P008 has been shown.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// ---- driver images and attribute files

bool TVQPlcManager::GetDriverImagePath(std::string& path, const std::string& kind) const {
    if (!HasModule()) return false;
    const PLC_DETAILS details = GetPlcDetails();
    if (details.name[0] == '\0') return false;
    // Only puts the path together and does not check that the file exists. A module named "abc"
    // gives "/driver/abc.plx" under the installation folder for kHexImage and "abc.plc" for any
    // other kind.
    path = GetInstallDir() + "/driver/" + details.moduleName + (kind == kHexImage ? ".plx" : ".plc");
    return true;
}

bool TVQPlcManager::GetMultiplexerImagePath(std::string& path) const {
    if (!HasModule()) return false;
    path = GetInstallDir() + "/driver/multiplexer.plx";
    return true;
}

bool TVQPlcManager::CreateDefaultAtr(const std::string& path) const {
    auto create = Resolve<VqCreateAtrFileWithDefaultAttributesFn>("CreateAtrFileWithDefaultAttributes");
    return create != nullptr && create(path.c_str());
}

bool TVQPlcManager::LaunchAttributeDialog(const std::string& path) const {
    // LaunchObjectVqText is preferred and its answer is final: LaunchObject is tried only when the
    // first export is missing, so a cancelled dialog does not open a second one.
    if (auto launch = Resolve<VqLaunchObjectVqTextFn>("LaunchObjectVqText")) return launch(path.c_str());
    if (auto launch = Resolve<VqLaunchObjectFn>("LaunchObject")) return launch(path.c_str());
    return false;
}

bool TVQPlcManager::LoadDefaultAttributes(TVQPlcAttributes& attributes) const {
    if (!HasModule()) return false;
    const std::string installDir = GetInstallDir();
    const TVQTempAttributeFile file(installDir);
    if (!TemporaryFileMade(file, installDir)) return false;
    std::vector<std::uint8_t> bytes;
    // The attributes are set only after the module has written the file and it has been read back
    // at full minimum size. TVQPlcChange relies on this to fetch defaults before it changes the
    // project.
    if (!CreateDefaultAtr(file.Path()) || !LoadAttributeFile(file, bytes)) return false;
    attributes.SetBytes(bytes);
    return true;
}

bool TVQPlcManager::EditAttributes(TVQPlcAttributes& attributes) const {
    if (!HasModule()) return false;
    const std::string installDir = GetInstallDir();
    const TVQTempAttributeFile file(installDir);
    if (!TemporaryFileMade(file, installDir)) return false;
    // The dialog edits the file, not the object, so it opens only if the current bytes were saved
    // there first.
    if (!file.Save(attributes.Bytes()) || !LaunchAttributeDialog(file.Path())) return false;
    TVQPlcAttributes edited(attributes);
    std::vector<std::uint8_t> bytes;
    // A file the module left unreadable or too short to be an attribute file changes nothing.
    if (!LoadAttributeFile(file, bytes)) return false;
    edited.SetBytes(bytes);
    // The copy differs from the original at most in its bytes, so equality means the dialog
    // changed nothing. That returns false just like a cancelled dialog, and RunPlcSettings then
    // does not mark the project modified.
    if (edited == attributes) return false;
    attributes.SetBytes(bytes);
    return true;
}

// ---- commands

bool TVQPlcManager::RunPlcSettings(TVQProject& project) const {
    if (!HasModule()) return false;
    const bool multi = project.IsMultiPanel();
    if (multi) SetModuleAppType(VQ_APP_TYPE_MULTI_PANEL);
    const bool changed = EditAttributes(project.Attributes());
    if (changed) project.SetModified(1);
    // Restored whether or not anything changed, since the module stays loaded and keeps the type
    // it was last given.
    if (multi) SetModuleAppType(VQ_APP_TYPE_SCRIBON);
    return changed;
}

void TVQPlcManager::ShowPlcHelp() const {
    if (!HasModule()) return;
    const PLC_DETAILS details = GetPlcDetails();
    if (details.helpFileName[0] == '\0') return;
    ShowHelp(HelpFilePath(details.helpFileName), details.plcHelpContext);
}

}  // namespace vq
