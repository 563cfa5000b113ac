#include "TVQProjectReader.h"

#include <filesystem>
#include <set>
#include <utility>

#include "TVQAtomicFile.h"
#include "TVQException.h"
#include "TVQProject.h"
#include "platform/UiHost.h"

namespace vq {

TVQProjectReader::TVQProjectReader(TVQPlcLookup& lookup, TagMapLoader loadTagMap)
    : lookup_(lookup), loadTagMap_(std::move(loadTagMap)) {}

bool TVQProjectReader::ReadFile(const std::string& path, TVQProject& project) {
    std::optional<TVQLineReader> file = TVQLineReader::Open(path, kMaxFileSize, fileProblem_);
    if (file.has_value() && file->AtEnd()) {
        fileProblem_ = kEmptyFileText;
        return false;
    }
    folder_ = std::filesystem::path(path).parent_path().string();
    const bool read = file.has_value() && Read(*file, project);
    folder_.clear();
    return read;
}

bool TVQProjectReader::Read(TVQLineReader& file, TVQProject& project) {
    file.Rewind();
    const std::string signature = file.ReadLine();
    const int version = VersionOf(signature);
    if (version < 0) return false;
    if (version == 0) OfferBackup(file, signature);
    file.Rewind();
    file.ReadLine();
    try {
        return ReadRecords(file, version, project);
    } catch (const TVQException& failure) {
        failure.Show();
        return false;
    }
}

int TVQProjectReader::VersionOf(const std::string& signature) {
    if (signature == TVQProject::kSignature) return 1;
    if (signature == TVQProject::kSignatureVersion0) return 0;
    return -1;
}

void TVQProjectReader::OfferBackup(TVQLineReader& file, const std::string& signature) {
    if (MessageBox(std::string(kBackupQuestion), std::string(kBackupCaption), MB_YESNO) != IDYES) return;
    FileDialogRequest request;
    request.save = true;
    request.filter = kProjectFilter;
    request.defaultExtension = ".vqx";
    request.hideReadOnly = true;
    request.overwritePrompt = true;
    std::string path;
    if (!ChooseFile(request, path)) return;
    TVQAtomicFile backup(path);
    if (!backup.Write(LineCopy(file, signature))) {
        // The backup is a courtesy; the project still opens from the old file.
        MessageBox("The backup copy could not be written.\n" + backup.ErrorText(),
                   std::string(kBackupCaption), MB_ICONEXCLAMATION);
    }
}

std::string TVQProjectReader::LineCopy(TVQLineReader& file, const std::string& signature) {
    std::string copy = signature + "\r\n";
    while (!file.AtEnd()) copy += file.ReadLine() + "\r\n";
    return copy;
}

bool TVQProjectReader::ReadRecords(TVQLineReader& file, int version, TVQProject& project) {
    std::int64_t systemType = 0;
    if (!file.ReadInRange(TVQProject::kSinglePanel, TVQProject::kMultiPanel, systemType)) return false;
    project.SetSystemType(static_cast<std::int32_t>(systemType));
    if (project.IsMultiPanel() && !project.PortTable().Read(file)) return false;
    if (!ReadPanels(file, version, project)) return false;
    if (!project.Attributes().Read(file)) return false;
    project.SetTagNameMode(file.ReadFlag());
    // A file cut short (an interrupted copy) is refused as a whole, before the catalogue
    // or the tag map is asked about values the file never held. Only the map path, the
    // one text at the end, may be missing: it reads as empty and is asked for.
    if (file.NumberPastEnd()) return false;
    if (!LookUpDriver(project)) return false;
    return !project.TagNameMode() || ReadTagMap(file, project);
}

bool TVQProjectReader::ReadPanels(TVQLineReader& file, int version, TVQProject& project) {
    std::int64_t count = 0;
    if (!file.ReadInRange(0, TVQPortTable::kPortCount, count) ||
        !project.IsPanelCountValid(static_cast<int>(count))) {
        return false;
    }
    project.RemoveAllPanels();
    for (std::int64_t i = 0; i < count; ++i) {
        if (!project.AddPanel(1).Read(file, version)) return false;
    }
    return PanelsMatchPorts(project);
}

bool TVQProjectReader::PanelsMatchPorts(const TVQProject& project) {
    // Every view and editor finds a panel by its port; a panel it cannot find, or one
    // hidden behind another on the same port, would be lost on the next save.
    if (!project.IsMultiPanel()) return project.Panels().front().Port() == 1;
    std::set<std::int32_t> ports;
    for (const TVQPanel& panel : project.Panels()) {
        if (!ports.insert(panel.Port()).second) return false;
        if (project.PortTable().Entry(panel.Port()) != panel.Model()) return false;
    }
    return true;
}

bool TVQProjectReader::LookUpDriver(TVQProject& project) {
    TVQPlcAttributes& attributes = project.Attributes();
    // Without both id bytes there is nothing to look up: the file is not a project.
    if (!attributes.HasIds()) return false;
    const TVQPlcLookup::Entry entry = lookup_.LookUpPlc(attributes.ManufacturerId(), attributes.ModelId());
    if (entry.IsEmpty())
        throw TVQException::PlcDllNotFound(attributes.ManufacturerId(), attributes.ModelId());
    attributes.SetPlcName(entry.name);
    attributes.SetModulePath(entry.modulePath);
    return true;
}

bool TVQProjectReader::ReadTagMap(TVQLineReader& file, TVQProject& project) {
    std::string path = file.ReadLine();
    if (!TVQLineReader::CanOpen(BesideProject(path))) {
        std::string text(kTagMapMissingText);
        text.replace(text.find("%s"), 2, path);
        if (MessageBox(text, "Error", MB_ICONINFORMATION | MB_OKCANCEL) != IDOK) return false;
        if (!ChooseTagMap(path)) return false;
    }
    project.SetTagMapPath(path);
    return loadTagMap_ && loadTagMap_(project, BesideProject(path));
}

std::string TVQProjectReader::BesideProject(const std::string& path) const {
    if (folder_.empty() || path.empty() || std::filesystem::path(path).is_absolute()) return path;
    return (std::filesystem::path(folder_) / path).string();
}

bool TVQProjectReader::ChooseTagMap(std::string& path) {
    FileDialogRequest request;
    request.title = kTagMapWindowTitle;
    request.filter = kTagMapFilter;
    request.hideReadOnly = true;
    request.overwritePrompt = true;
    return ChooseFile(request, path);
}

}  // namespace vq
