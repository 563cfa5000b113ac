/*
 * Moves a project to another driver module in three stages: Run loads the new module and asks
 * TVQPlcCompatibility which way to go, RunCompatible or RunIncompatible does the work that can
 * still be refused, and Finish records the new PLC and binds its driver. The compatible way edits
 * the attributes and converts each tag's address; the other replaces the attributes with defaults
 * and resets the tags. Both return false before they touch tags or attributes, which is how an
 * abandoned change keeps them. compatible_ and log_ describe the latest run.
 */
#include "TVQPlcChange.h"

#include <utility>

#include "TVQMessageText.h"
#include "TVQPlcCompatibility.h"
#include "TVQPlcManager.h"
#include "TVQPlcManager2.h"
#include "TVQPlcMessages.h"
#include "model/TVQAddressInfo.h"
#include "model/TVQPanel.h"
#include "model/TVQPlcAttributes.h"
#include "model/TVQProject.h"
#include "model/TVQTag.h"
#include "platform/UiHost.h"

namespace vq {

namespace {

// The module path as P003 names it: without its ".dll" ending.
std::string WithoutDllEnding(const std::string& path) {
    static const std::string ending = ".dll";
    if (path.size() >= ending.size() &&
        path.compare(path.size() - ending.size(), ending.size(), ending) == 0) {
        return path.substr(0, path.size() - ending.size());
    }
    return path;
}

}  // namespace

TVQPlcChange::TVQPlcChange(TVQProject& project, std::vector<TVQPlcCatalogue::Entry> catalogue,
                           Options options)
    : project_(project), catalogue_(std::move(catalogue)), options_(std::move(options)) {}

std::optional<std::size_t> TVQPlcChange::PositionOf(const TVQProject& project,
                                                    const std::vector<TVQPlcCatalogue::Entry>& catalogue) {
    // Name and path must both match exactly: a project that names the same PLC under another
    // folder has no position here.
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].name == project.Attributes().PlcName() &&
            catalogue[i].path == project.Attributes().ModulePath()) {
            return i;
        }
    }
    return std::nullopt;
}

TVQPlcChange::Result TVQPlcChange::Run(std::optional<std::size_t> current, std::size_t position) {
    // Reset before the early returns, so that WasCompatible and Log never show the result of an
    // earlier run.
    compatible_ = false;
    log_ = TVQConversionLog();
    if (current && *current == position) return Result::Unchanged;
    if (position >= catalogue_.size()) return Result::Abandoned;
    const TVQPlcCatalogue::Entry entry = catalogue_[position];

    // This manager only borrows the handle held by the project's binding. The binding is replaced
    // in Finish, so whatever is needed from the old module, such as its name below, has to be
    // copied before that. Without a binding the name is empty.
    const TVQPlcManager currentModule = TVQPlcManager::ForProject(project_);
    const TVQPlcManager2 newModule(entry.path);
    if (!newModule.IsLoaded()) {
        MessageBox(TVQMessageText::Format(TVQPlcMessages::kP003, {WithoutDllEnding(entry.path)}));
        return Result::Abandoned;
    }
    const std::string newName = newModule.GetPlcDetails().name;
    const std::string currentName = currentModule.GetPlcDetails().name;

    compatible_ = TVQPlcCompatibility::IsCompatibleWith(newModule, project_.Attributes());
    const bool done = compatible_ ? RunCompatible(newModule, newName, currentName)
                                  : RunIncompatible(newModule, newName, currentName);
    if (!done) return Result::Abandoned;
    Finish(newModule, entry);
    return Result::Changed;
}

bool TVQPlcChange::Confirm(const char* format, const std::string& newName,
                           const std::string& currentName) const {
    if (options_.withoutConfirmation) return true;
    return MessageBox(TVQMessageText::Format(format, {newName, currentName}), TVQPlcMessages::kWarningCaption,
                      MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

bool TVQPlcChange::RunCompatible(const TVQPlcManager& newModule, const std::string& newName,
                                 const std::string& currentName) {
    if (!Confirm(TVQPlcMessages::kCompatible, newName, currentName)) return false;
    const bool multi = project_.IsMultiPanel();
    if (multi) newModule.SetModuleAppType(VQ_APP_TYPE_MULTI_PANEL);
    // The project's attributes carry the old PLC's ids, so the dialog starts from the new
    // module's defaults.
    const bool changed = newModule.EditAttributes(project_.Attributes());
    // The type is set back before the result is looked at, so a cancelled dialog does not leave
    // the module in multi-panel mode.
    if (multi) newModule.SetModuleAppType(VQ_APP_TYPE_SCRIBON);
    if (!changed) return false;
    // Runs only after EditAttributes has stored new bytes, because from here on the tags are
    // rewritten and there is no way back.
    ConvertAllAddresses(newModule);
    return true;
}

bool TVQPlcChange::RunIncompatible(const TVQPlcManager& newModule, const std::string& newName,
                                   const std::string& currentName) {
    if (!Confirm(TVQPlcMessages::kP006, newName, currentName)) return false;
    // The defaults are fetched before anything changes: a project must never end up with
    // cleared addresses and the old PLC's attributes.
    TVQPlcAttributes defaults;
    if (!newModule.LoadDefaultAttributes(defaults)) {
        MessageBox(TVQMessageText::Format(TVQPlcMessages::kNoDefaults, {newName}));
        return false;
    }
    // The tag map is the last thing that can fail. It is settled before the tag name mode, the
    // tags and the attributes change, so a user who cancels the file dialog loses no address.
    if (newModule.GetPlcDetails().manufacturerId == kThinkAndDoManufacturer) {
        if (!EnsureTagMap()) return false;
        project_.SetTagNameMode(true);
    } else {
        project_.SetTagNameMode(false);
    }
    for (TVQPanel& panel : project_.Panels()) panel.ResetAllTags();
    project_.Attributes().SetBytes(defaults.Bytes());
    return true;
}

bool TVQPlcChange::EnsureTagMap() {
    // A project that already has a tag map keeps it: nothing is loaded and the user is not asked.
    if (!project_.TagMapPath().empty()) return true;
    std::string path = options_.tagMapPath;
    if (path.empty()) {
        FileDialogRequest request;
        request.title = kTagMapTitle;
        request.filter = kTagMapFilter;
        request.hideReadOnly = true;
        if (!ChooseFile(request, path) || path.empty()) return false;
    }
    if (!options_.loadTagMap || !options_.loadTagMap(project_, path)) return false;
    // Stored only after a successful load; a path kept from a failed one would make the next call
    // return true at its first line with no map loaded.
    project_.SetTagMapPath(path);
    return true;
}

void TVQPlcChange::Finish(const TVQPlcManager& newModule, const TVQPlcCatalogue::Entry& entry) {
    // The attribute bytes are already the new PLC's at this point. Path and bytes must both be in
    // place before BindDriver, since TVQModuleBinding::Bind loads the module from the path and
    // hands it the bytes only if their first two match its own defaults. The name comes from the
    // catalogue entry, so PositionOf finds the project there afterwards.
    TVQPlcAttributes& attributes = project_.Attributes();
    attributes.SetPlcName(entry.name);
    attributes.SetModulePath(entry.path);
    attributes.SetEncodedAddressLength(newModule.GetPlcDetails().addressLength);
    project_.BindDriver();
    project_.SetModified(1);
}

void TVQPlcChange::ConvertAllAddresses(const TVQPlcManager& newModule) {
    project_.VisitEveryTag([&](TVQTag& tag) { ConvertTagAddress(newModule, tag, log_); });
    if (!log_.IsEmpty() && options_.showLog) options_.showLog(log_);
}

bool TVQPlcChange::ConvertTagAddress(const TVQPlcManager& newModule, TVQTag& tag, TVQConversionLog& log) {
    const std::string oldText = tag.Address();
    if (oldText.empty()) return true;
    // The check works on a copy, and the tag takes it over only when the new module has both
    // accepted the address and given a text for it. An accepted address without a text is treated
    // like a refused one.
    TVQAddressInfo info(tag.AddressInfo());
    if (newModule.CheckAddressIfAny(info, oldText, TVQPlcManager::kAccessRead, tag.ValueType())) {
        const std::string newText = newModule.RebuildAddressText(info);
        if (!newText.empty()) {
            tag.AddressInfo() = std::move(info);
            tag.SetAddress(newText);
            log.AddConverted(oldText, newText);
            return true;
        }
    }
    // The module has shown why; the old PLC's encoding means nothing to the new one.
    tag.SetAddress(std::string());
    tag.AddressInfo().Clear();
    log.AddRejected(oldText);
    return false;
}

}  // namespace vq
