/*
 * Turns the user's actions on the project screen into changes of the document's project, and keeps
 * beside it the selected port, the panel type shown, the PLC index shown and the untouched flag.
 * Open runs first: SetUp derives port and panel state from the project, then SelectPlc stores a
 * catalogue entry in it and binds the driver. Read puts another project object into the document,
 * so RefreshFromProject repeats that set-up and Project() asks the document on each use. The
 * configuration commands return false when refused or abandoned; those that go through bring the
 * cached state into step with the project and mark the document modified.
 */
#include "TVQProjectView.h"

#include "link/TVQXComm.h"
#include "model/TVQAtomicFile.h"
#include "model/TVQLineWriter.h"
#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"
#include "model/TVQProjectReader.h"
#include "operations/TVQOperationStrings.h"
#include "operations/TVQPanelCommands.h"
#include "platform/QuietHost.h"
#include "platform/TVQSettings.h"
#include "platform/UiHost.h"
#include "plchost/TVQPlcChange.h"
#include "plchost/TVQPlcManager.h"
#include "tagmap/LoadTagMapFile.h"
#include "app/TVQDocument.h"
#include "app/TVQPreflightCheck.h"
#include "tagmap/TVQMerrow.h"

namespace vq {

namespace {

using S = TVQOperationStrings;

// These rates are applied by the two system switches only; setting up an opened project does not
// touch the rate.
constexpr std::uint32_t kSinglePanelBaud = 9600;
constexpr std::uint32_t kMultiPanelBaud = 38400;

// PanelButtons and SelectPanelType both go by this test, so a further set-point model would have
// to be added here.
bool IsSetPoint(int model) { return model == TVQPanelModel::kVQS1; }

// The second button, No, is the default, so a hasty Enter keeps the project as it is. Anything but
// Yes counts as a refusal.
bool Confirmed(const std::string& text, const std::string& caption = std::string()) {
    return MessageBox(text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

TVQProjectView::TVQProjectView(TVQDocument& document, TVQPlcCatalogue& catalogue, TVQSettings& settings,
                               TVQPanelCommands& commands, Windows& windows)
    : document_(document), catalogueSource_(catalogue), settings_(settings), commands_(commands), windows_(windows) {
    commands_.SetPreflight(TVQPreflightCheck::Findings);
}

// Do not keep the reference across Read, which replaces the document's project. The pointer is
// dereferenced unchecked, so the document must hold a project.
TVQProject& TVQProjectView::Project() const { return *document_.Project(); }

bool TVQProjectView::IsMultiPanel() const { return Project().IsMultiPanel(); }

// ---- opening ------------------------------------------------------------------------------

bool TVQProjectView::Open(const std::string& title) {
    // Asked once before the project is filled, so that SetUp, SelectPlc and the last branch all
    // act on the same answer.
    const bool newDocument = document_.IsUntouched();
    SetUp(newDocument);
    Project().SetName(title);
    catalogue_ = catalogueSource_.Entries();
    // SelectPlc always reads an entry of the catalogue, so an empty one has to end the opening
    // here.
    if (catalogue_.empty()) {
        MessageBox(kCatalogueEmpty, std::string(), MB_OK | MB_ICONSTOP);
        return false;
    }
    // Has to come before the module is used below: it stores the PLC name and module path and
    // binds the driver.
    SelectPlc(newDocument);
    if (newDocument) {
        TVQPlcManager::ForProject(Project()).LoadDefaultAttributes(Project().Attributes());
    } else {
        CheckEveryAddress(Project());
    }
    return true;
}

// Reuses the catalogue that Open fetched. SetUp(false) leaves the panels alone and also clears
// untouched_, so a project read from a panel no longer counts as new.
void TVQProjectView::RefreshFromProject() {
    const std::string name = Project().Name();
    SetUp(false);
    Project().SetName(name);
    if (!catalogue_.empty()) SelectPlc(false);
}

// For a new document the panels and port table are emptied and one kVQM1 panel is put on port 1.
// The rest only derives the selection and shown type from the project, which is why it also serves
// opened and read projects.
void TVQProjectView::SetUp(bool newDocument) {
    TVQProject& project = Project();
    untouched_ = newDocument;
    if (newDocument) {
        project.RemoveAllPanels();
        project.SetSystemType(TVQProject::kSinglePanel);
        project.PortTable().ClearAll();
        project.PortTable().SetCurrentPort(1);
        project.AddPanel(TVQPanelModel::kVQM1).SetPort(1);
    }
    // A multi-panel project takes the shown type from the port table. A single-panel project takes
    // it from its first panel, whatever the table says, and is forced to port 1; without a panel
    // the type is kNone.
    if (project.IsMultiPanel()) {
        selectedPort_ = project.PortTable().CurrentPort();
        shownPanelType_ = project.PortTable().Entry(selectedPort_);
    } else {
        selectedPort_ = 1;
        project.PortTable().SetCurrentPort(1);
        shownPanelType_ = project.Panels().empty() ? TVQPanelModel::kNone : project.Panels().front().Model();
    }
}

void TVQProjectView::SelectPlc(bool newDocument) {
    TVQProject& project = Project();
    TVQPlcAttributes& attributes = project.Attributes();
    std::optional<std::size_t> position;
    // A PLC name already in the project wins. The default PLC of the settings is consulted only
    // for a new document without a name.
    if (!attributes.PlcName().empty()) {
        position = TVQPlcChange::PositionOf(project, catalogue_);
    } else if (newDocument) {
        position = catalogueSource_.PositionOf(static_cast<std::uint8_t>(settings_.DefaultPlcManufacturer()),
                                               static_cast<std::uint8_t>(settings_.DefaultPlcModel()));
    }
    // A missing position and one past the end both become entry 0: with 10 entries, position 12
    // gives 0 while position 9 stays 9.
    const std::size_t index = position.value_or(0) < catalogue_.size() ? position.value_or(0) : 0;
    shownPlcIndex_ = static_cast<int>(index);
    // Name and path are stored before the driver is bound, and the address length is asked last,
    // so that it belongs to the entry just chosen.
    attributes.SetPlcName(catalogue_[index].name);
    attributes.SetModulePath(catalogue_[index].path);
    project.BindDriver();
    attributes.SetEncodedAddressLength(TVQPlcManager::ForProject(project).GetPlcDetails().addressLength);
}

// The tags come from the argument, but the module is the one of the open project. Import needs
// this difference when it checks a project that it has just read from a file.
void TVQProjectView::CheckEveryAddress(TVQProject& project) {
    // A refused address keeps what it had; the module has said why.
    const TVQPlcManager module = TVQPlcManager::ForProject(Project());
    project.VisitEveryTag([&module](TVQTag& tag) { module.CheckTagAddress(tag); });
}

// ---- what the screen shows ------------------------------------------------------------

TVQProjectView::Buttons TVQProjectView::PanelButtons() const {
    Buttons buttons;
    const int model = shownPanelType_;
    // Without a panel every flag stays false, which is the state after DeletePanel.
    if (!TVQPanelModel::IsPanel(model)) return buttons;
    buttons.messages = true;
    buttons.addressDatabase = true;
    // A set-point panel ends here with messages, address database and the hint; LED buttons,
    // annunciator and general settings stay off.
    if (IsSetPoint(model)) {
        buttons.configureHint = true;
        return buttons;
    }
    buttons.ledButtons = TVQPanelModel::HasLedButtonSet(model);
    buttons.annunciator = TVQPanelModel::HasAnnunciator(model);
    buttons.generalSettings = true;
    return buttons;
}

TVQProjectView::TagMapLine TVQProjectView::TagMap() const {
    const std::string& path = Project().TagMapPath();
    if (path.empty()) return {};
    // For "maps/line.txt" the text is "Tag map: line.txt"; a path without a slash is shown whole.
    const std::size_t slash = path.find_last_of('/');
    return {true, "Tag map: " + (slash == std::string::npos ? path : path.substr(slash + 1))};
}

const char* TVQProjectView::WriteCaption() const { return IsMultiPanel() ? kWriteMultiplexer : kWritePanel; }

const char* TVQProjectView::ReadCaption() const { return IsMultiPanel() ? kReadMultiplexer : kReadPanel; }

// ---- system and panels -------------------------------------------------------------------

void TVQProjectView::MarkModified() { document_.SetModified(true); }

// Keeps selectedPort_ and the table's current port equal. The type is read from the table, so the
// port's entry must be up to date before the call.
void TVQProjectView::ShowPanelOf(int port) {
    selectedPort_ = port;
    Project().PortTable().SetCurrentPort(port);
    shownPanelType_ = Project().PortTable().Entry(port);
}

bool TVQProjectView::SwitchToSingle() {
    TVQProject& project = Project();
    if (!project.IsMultiPanel()) return false;
    if (!Confirmed(kMultiToSingle)) return false;
    // Nothing is carried over from the multi-panel set-up: past the question, the project is
    // rebuilt with a single kVQM1 panel on port 1.
    project.RemoveAllPanels();
    project.PortTable().ClearAll();
    project.PortTable().SetCurrentPort(1);
    selectedPort_ = 1;
    project.AddPanel(TVQPanelModel::kVQM1).SetPort(1);
    project.SetSystemType(TVQProject::kSinglePanel);
    shownPanelType_ = TVQPanelModel::kVQM1;
    TVQXComm::SetCommBaudRate(kSinglePanelBaud);
    MarkModified();
    return true;
}

bool TVQProjectView::SwitchToMulti() {
    TVQProject& project = Project();
    if (project.IsMultiPanel()) return false;
    project.SetSystemType(TVQProject::kMultiPanel);
    project.PortTable().ClearAll();
    // The panels are kept, so no question is needed, but the cleared table must be filled from
    // them before ShowPanelOf reads port 1 from it.
    for (const TVQPanel& panel : project.Panels()) project.PortTable().SetEntry(panel);
    ShowPanelOf(1);
    TVQXComm::SetCommBaudRate(kMultiPanelBaud);
    MarkModified();
    return true;
}

bool TVQProjectView::SelectPanelType() {
    TVQProject& project = Project();
    const TVQPanel* old = project.CurrentPanel();
    const int preselected = !project.IsMultiPanel() && old != nullptr ? old->Model() : TVQPanelModel::kVQM1;
    const std::optional<int> chosen = windows_.ChoosePanelModel(preselected);
    if (!chosen || !TVQPanelModel::IsPanel(*chosen)) return false;
    TVQPanel fresh(&project, *chosen);
    // True only when exactly one of the two types is the set-point one, such as kVQM1 to kVQS1.
    // Without an old panel nothing is crossed, and without messages nothing is asked.
    const bool crosses = old != nullptr && IsSetPoint(old->Model()) != IsSetPoint(*chosen);
    const bool losesMessages = crosses && !old->Messages().empty();
    if (project.IsMultiPanel()) {
        // On a multi-panel system a crossing starts with the fresh panel and converts nothing from
        // the old one.
        if (losesMessages && !Confirmed(kDeletePanelQuestion)) return false;
        if (old != nullptr && !crosses) fresh.ConvertFrom(*old);
    } else {
        // On a single-panel system the same type again is no change. Here the old panel is passed
        // to ConvertFrom even when the types cross.
        if (old != nullptr && old->Model() == *chosen) return false;
        if (losesMessages && !Confirmed(kChangeProjectPanel)) return false;
        if (old != nullptr) fresh.ConvertFrom(*old);
    }
    return ReplacePanel(fresh);
}

bool TVQProjectView::ReplacePanel(const TVQPanel& panel) {
    TVQProject& project = Project();
    project.AddOrReplacePanel(panel);
    // A single-panel project gets no table entry here; PlaceImportedPanel writes its own in either
    // mode.
    if (project.IsMultiPanel()) project.PortTable().SetEntry(selectedPort_, panel.Model());
    shownPanelType_ = panel.Model();
    MarkModified();
    return true;
}

bool TVQProjectView::DeletePanel() {
    // Unlike Confirmed, this box leaves Yes as the default button.
    if (MessageBox(kDeletePanelQuestion, kDeletePanelCaption, MB_YESNO | MB_ICONQUESTION) == IDNO) return false;
    TVQProject& project = Project();
    project.PortTable().ClearEntry(selectedPort_);
    project.RemoveCurrentPanel();
    shownPanelType_ = TVQPanelModel::kNone;
    MarkModified();
    return true;
}

// Clicking the port already selected or a number outside 1 to kPortCount moves nothing. Moving the
// selection does not mark the document modified.
bool TVQProjectView::SelectPort(int port) {
    if (port == selectedPort_ || port < 1 || port > TVQPortTable::kPortCount) return false;
    ShowPanelOf(port);
    return true;
}

// On port 1 the test fails first, so DeletePanel is not called and no question appears.
bool TVQProjectView::DeleteKey() { return selectedPort_ != 1 && DeletePanel(); }

// ---- PLC, settings and tag map ------------------------------------------------------------

bool TVQProjectView::ChangePlc(int index) {
    if (index == shownPlcIndex_ || index < 0 || static_cast<std::size_t>(index) >= catalogue_.size()) return false;
    TVQPlcChange::Options options;
    // untouched_ ends with a PLC change, accepted communication settings, an editor's change or an
    // import; from then on the PLC change runs with its confirmation.
    options.withoutConfirmation = untouched_;
    options.loadTagMap = &LoadTagMapFile;
    options.showLog = [this](const TVQConversionLog& log) { windows_.ShowConversionLog(log); };
    TVQPlcChange change(Project(), catalogue_, options);
    // Any result but Changed leaves shownPlcIndex_ at the old entry, so the selector can go back
    // to it.
    if (change.Run(static_cast<std::size_t>(shownPlcIndex_), static_cast<std::size_t>(index)) !=
        TVQPlcChange::Result::Changed) {
        return false;
    }
    // Only a Think & Do project keeps a tag map.
    if (!Project().TagNameMode()) Project().SetTagMapPath(std::string());
    shownPlcIndex_ = index;
    untouched_ = false;
    MarkModified();
    return true;
}

bool TVQProjectView::EditCommunicationSettings() {
    if (!TVQPlcManager::ForProject(Project()).RunPlcSettings(Project())) return false;
    untouched_ = false;
    MarkModified();
    return true;
}

bool TVQProjectView::ChangeTagMap() {
    TVQProject& project = Project();
    FileDialogRequest request;
    request.title = TVQPlcChange::kTagMapTitle;
    request.filter = TVQPlcChange::kTagMapFilter;
    std::string path;
    if (!ChooseFile(request, path) || path.empty()) return false;
    // Loading writes into the project's own tables, so both are copied first to be put back if the
    // user declines the incomplete map.
    const std::array<TVQTagTable, 2> saved = {project.TagTable(0), project.TagTable(1)};
    if (!LoadTagMapFile(project, path)) return false;
    TVQMerrow merrow(project);
    merrow.CheckTagNames();
    const std::vector<std::string> log = merrow.GetConversionLog();
    // An empty log means there is nothing to ask or apply. On a refusal the tables are restored,
    // and path and modified state stay as they were.
    if (!log.empty()) {
        if (!windows_.AskIncompleteTagMap(log, path)) {
            project.TagTable(0) = saved[0];
            project.TagTable(1) = saved[1];
            return false;
        }
        merrow.ApplyTagNames();
    }
    project.SetTagMapPath(path);
    MarkModified();
    return true;
}

// ---- editors ------------------------------------------------------------------------------

bool TVQProjectView::OpenEditor(Editor editor) {
    TVQProject& project = Project();
    // Tested with the editor as requested, so a set-point panel opened through kMessages is
    // covered before the editor is switched to kSetPoints below.
    const bool needsPanel =
        editor == Editor::kMessages || editor == Editor::kAnnunciator || editor == Editor::kGeneralSettings;
    if (needsPanel && project.IsMultiPanel() && !project.PortTable().HasPanel(selectedPort_)) return false;
    if (project.CurrentPanel() == nullptr) return false;
    if (editor == Editor::kMessages && project.CurrentPanel()->IsSetPointPanel()) editor = Editor::kSetPoints;
    // Cleared so that a nonzero flag afterwards can only come from this editor run.
    project.SetModified(0);
    const bool accepted = windows_.RunEditor(editor, project.TagNameMode(), project);
    TakeEditorChange(accepted, editor);
    return document_.IsModified();
}

void TVQProjectView::TakeEditorChange(bool accepted, Editor editor) {
    TVQProject& project = Project();
    // For these two editors OK alone counts as a change. For the others the project's own flag
    // decides, whether the editor ended with OK or not.
    const bool okMeansChanged = editor == Editor::kLedButtons || editor == Editor::kAnnunciator;
    if ((okMeansChanged && accepted) || project.Modified() != 0) {
        untouched_ = false;
        MarkModified();
    }
    project.SetModified(0);
}

// ---- import and export ------------------------------------------------------------------

bool TVQProjectView::ClearSelectedPort() {
    TVQProject& project = Project();
    // True means the import may go on, either because the port was free or because its panel has
    // just been removed.
    if (!project.PortTable().HasPanel(selectedPort_)) return true;
    if (!Confirmed(S::Text(S::kClearPanelsQuestion))) return false;
    project.PortTable().ClearEntry(selectedPort_);
    project.RemoveCurrentPanel();
    return true;
}

bool TVQProjectView::Import() {
    FileDialogRequest request;
    request.title = "Open";
    request.filter = kProjectFilter;
    std::string path;
    if (!ChooseFile(request, path) || path.empty()) return false;
    // The file is read into a project of its own, so the open one stays unchanged through every
    // early return up to ClearSelectedPort. source points into it, so it must live until the panel
    // is placed.
    TVQProject read;
    TVQProjectReader reader(document_.Lookup(), &LoadTagMapFile);
    if (!reader.ReadFile(path, read)) return false;
    const TVQPanel* source = nullptr;
    if (read.IsMultiPanel()) {
        std::array<std::string, TVQPortTable::kPortCount> texts;
        texts.fill(kNotConfigured);
        // Port p fills text p - 1: a panel on port 3 goes to texts[2], and ports without a panel
        // keep kNotConfigured.
        for (const TVQPanel& panel : read.Panels()) {
            if (panel.Port() >= 1 && panel.Port() <= TVQPortTable::kPortCount)
                texts[static_cast<std::size_t>(panel.Port() - 1)] = TVQPanelModel::Name(panel.Model());
        }
        const std::optional<int> port = windows_.ChooseImportPort(texts);
        if (!port) return false;
        // A port the file holds no panel on gives nothing to place.
        source = read.FindPanel(*port);
        if (source == nullptr) return false;
    } else {
        if (read.Panels().empty()) return false;
        source = &read.Panels().front();
        // The file keeps address texts only; encoded by this project's module the panel
        // compares as the one it was exported from. What the module refuses it says
        // once, when the panel is placed.
        {
            // The silence ends with this block, before ClearSelectedPort may have to ask its
            // question.
            QuietHost quiet;
            const ScopedHost silence(quiet);
            CheckEveryAddress(read);
        }
        const TVQPanel* current = Project().CurrentPanel();
        if (current != nullptr && *current == *source) return false;
    }
    // The last step that can refuse; after it the old panel is gone and the new one must be
    // placed.
    if (!ClearSelectedPort()) return false;
    PlaceImportedPanel(*source);
    FinishImport();
    return true;
}

void TVQProjectView::PlaceImportedPanel(const TVQPanel& source) {
    TVQProject& project = Project();
    // The source belongs to the project read from the file, which ends with Import, so a panel
    // made for this project takes over its content.
    TVQPanel panel(&project, source.Model());
    panel = source;
    ReplacePanel(panel);
    // ReplacePanel skips the table on a single-panel system, yet ClearSelectedPort looks there at
    // the next import.
    project.PortTable().SetEntry(selectedPort_, panel.Model());
}

// Runs after the panel is placed, because the address check has to reach its tags too. The length
// is taken from the module once the driver is bound.
void TVQProjectView::FinishImport() {
    TVQProject& project = Project();
    project.BindDriver();
    project.Attributes().SetEncodedAddressLength(TVQPlcManager::ForProject(project).GetPlcDetails().addressLength);
    CheckEveryAddress(Project());
    untouched_ = false;
    MarkModified();
}

bool TVQProjectView::Export() {
    TVQLineWriter lines;
    // The text is built before the file dialog, so a port that cannot be exported never leads to a
    // choice of file.
    if (!Project().WritePanelExport(lines, selectedPort_)) return false;
    FileDialogRequest request;
    request.save = true;
    request.title = "Save As";
    request.filter = kProjectFilter;
    request.defaultExtension = ".vqx";
    request.overwritePrompt = true;
    std::string path;
    if (!ChooseFile(request, path) || path.empty()) return false;
    return TVQDocument::WriteProjectText(path, lines.Text());
}

// ---- panel operations -------------------------------------------------------------------

bool TVQProjectView::Write() { return commands_.Write(Project()); }

bool TVQProjectView::Read() {
    std::shared_ptr<TVQProject> read = commands_.Read(Project());
    if (read == nullptr) return false;
    // The name must be copied while Project() still gives the old project. After the replacement
    // the port, panel type and PLC index describe the old one until RefreshFromProject has run.
    read->SetName(Project().Name());
    document_.ReplaceProject(std::move(read));
    RefreshFromProject();
    MarkModified();
    return true;
}

bool TVQProjectView::Verify() {
    // True says only that the result was not kFailed; the other results are not told apart here.
    return commands_.Verify(Project()) != TVQPanelCommands::VerifyResult::kFailed;
}

// This and the forwards below hand over the project as it stands and mark nothing modified
// themselves.
bool TVQProjectView::Clear() { return commands_.Clear(Project()); }

bool TVQProjectView::Information() { return commands_.Information(Project()); }

bool TVQProjectView::PortInformation() { return commands_.PortInformation(Project()); }

bool TVQProjectView::UpgradeFirmware() { return commands_.UpgradeFirmware(Project()); }

bool TVQProjectView::UpgradeMuxFirmware() { return commands_.UpgradeMuxFirmware(Project()); }

bool TVQProjectView::SetFile(const std::string& path) { return document_.Save(path); }

}  // namespace vq
