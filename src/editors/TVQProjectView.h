// The configuration screen of one open project without its widgets: the system mode, the
// selected port and the panel type shown on it, the PLC chosen from the catalogue, the
// tag map line, which buttons the panel picture offers, and every command of the screen
// (system switch, panel type, delete, PLC change, communication settings, tag map change,
// the panel operations, import and export). Its questions go through the user-interface
// host; the windows it needs (panel type, import port, conversion log, the operation
// windows, the editors) through Windows. The window only shows this state and forwards
// what the user does.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/TVQPortTable.h"
#include "operations/TVQPanelCommandWindows.h"
#include "plchost/TVQPlcCatalogue.h"

namespace vq {

class TVQConversionLog;
class TVQDocument;
class TVQPanel;
class TVQPanelCommands;
class TVQProject;
class TVQSettings;

class TVQProjectView {
public:
    enum class Editor { kMessages, kSetPoints, kLedButtons, kAnnunciator, kGeneralSettings, kAddressDatabase };

    class Windows : public TVQPanelCommandWindows {
    public:
        // The panel type window (models 1-5); nothing on Cancel.
        virtual std::optional<int> ChoosePanelModel(int preselected) = 0;
        // "Import From Multipanel Project" with one text per port; the port 1-5 on OK.
        virtual std::optional<int> ChooseImportPort(
            const std::array<std::string, TVQPortTable::kPortCount>& texts) = 0;
        // The "Address conversion log" window of a PLC change.
        virtual void ShowConversionLog(const TVQConversionLog& log) = 0;
        // The "Incomplete tag map" window; true to apply the changes.
        virtual bool AskIncompleteTagMap(const std::vector<std::string>& log, const std::string& mapPath) = 0;
        // An editor, modal, on the project's current panel (its tag-name variant when
        // tagNames); true when it ended with OK.
        virtual bool RunEditor(Editor editor, bool tagNames, TVQProject& project) = 0;
    };

    // What the panel picture offers for the panel type shown.
    struct Buttons {
        bool messages = false;
        bool ledButtons = false;
        bool annunciator = false;
        bool generalSettings = false;
        bool configureHint = false;   // the "Configure Panel" hint of a set-point panel
        bool addressDatabase = false;  // enabled with a panel on the selected port
    };

    struct TagMapLine {
        bool visible = false;
        std::string text;  // "Tag map: %s" with the file name
    };

    static constexpr const char* kSingleCaption = "&Single  Panel  System";
    static constexpr const char* kMultiCaption = "M&ulti-Panel  System";
    static constexpr const char* kWritePanel = "Wri&te to \nPanel";
    static constexpr const char* kWriteMultiplexer = "Wri&te to \nMultiplexer";
    static constexpr const char* kReadPanel = "&Read from\n Panel";
    static constexpr const char* kReadMultiplexer = "&Read from\n Multiplexer";
    static constexpr const char* kCatalogueEmpty = "Error P005: PLC DLL load failed.";
    static constexpr const char* kMultiToSingle =
        "Changes made to the MultiPanel configuration will be lost.\nDo you wish to continue?";
    static constexpr const char* kDeletePanelQuestion =
        "This operation will delete all the messages and addresses \n configured in the current panel. Continue?";
    static constexpr const char* kDeletePanelCaption = "Warning";
    static constexpr const char* kChangeProjectPanel =
        "This operation will delete all the messages\nand addresses configured in the current project. "
        "Continue?\nChanging panels will not create a new project,\nif you would like to create a new project "
        "select NEW from the FILE menu.";
    static constexpr const char* kNotConfigured = "Not Configured";
    static constexpr const char* kProjectFilter = "VQSeries Scribon Files (*.vqx)|*.vqx|All Files (*.*)|*.*||";

    // The document, the commands and the windows must outlive the view.
    TVQProjectView(TVQDocument& document, TVQPlcCatalogue& catalogue, TVQSettings& settings,
                   TVQPanelCommands& commands, Windows& windows);

    // The screen is first shown: a new document gets its panel, the PLC selector its
    // catalogue (waited for), the project its PLC and, for a new project, the PLC's default
    // attributes, or every address is checked again for an opened one. False when the
    // catalogue is empty (P005 shown): the project window closes.
    bool Open(const std::string& title);
    // After a read replaced the document's project: the same set-up for the new project.
    void RefreshFromProject();

    // ---- state the window shows
    TVQProject& Project() const;
    const TVQDocument& Document() const { return document_; }
    bool IsMultiPanel() const;
    int SelectedPort() const { return selectedPort_; }
    int ShownPanelType() const { return shownPanelType_; }
    bool IsUntouched() const { return untouched_; }
    const std::vector<TVQPlcCatalogue::Entry>& Catalogue() const { return catalogue_; }
    int ShownPlcIndex() const { return shownPlcIndex_; }
    Buttons PanelButtons() const;
    TagMapLine TagMap() const;
    const char* WriteCaption() const;
    const char* ReadCaption() const;

    // ---- commands; each returns whether it changed the project
    bool SwitchToSingle();
    bool SwitchToMulti();
    bool SelectPanelType();
    bool DeletePanel();
    // A left click on a port label; true when the selection moved.
    bool SelectPort(int port);
    // The Delete key on the selected port's label: not on port 1.
    bool DeleteKey();
    // The PLC selector chose the catalogue entry at index; afterwards ShownPlcIndex() is
    // what the selector shows (the previous one when the change was abandoned).
    bool ChangePlc(int index);
    bool EditCommunicationSettings();
    bool ChangeTagMap();
    bool OpenEditor(Editor editor);
    bool Import();
    // Writes the selected port's panel as a single-panel project file; false when the
    // user cancels or it could not be written (said).
    bool Export();

    // The panel operations (they change the project only when a read replaces it).
    bool Write();
    bool Read();
    bool Verify();
    bool Clear();
    bool Information();
    bool PortInformation();
    bool UpgradeFirmware();
    bool UpgradeMuxFirmware();

    // "Set File": the new document gets the path chosen in "Create Project" and is saved
    // there at once.
    bool SetFile(const std::string& path);

private:
    void SetUp(bool newDocument);
    void SelectPlc(bool newDocument);
    // Every address of project checked again by the module of this view's project.
    void CheckEveryAddress(TVQProject& project);
    void ShowPanelOf(int port);
    void MarkModified();
    void TakeEditorChange(bool accepted, Editor editor);
    bool ReplacePanel(const TVQPanel& panel);
    // Asks before a panel on the selected port is cleared for an import; false on No.
    bool ClearSelectedPort();
    void PlaceImportedPanel(const TVQPanel& panel);
    void FinishImport();

    TVQDocument& document_;
    TVQPlcCatalogue& catalogueSource_;
    TVQSettings& settings_;
    TVQPanelCommands& commands_;
    Windows& windows_;

    std::vector<TVQPlcCatalogue::Entry> catalogue_;
    int shownPlcIndex_ = 0;
    int selectedPort_ = 1;
    int shownPanelType_ = 0;
    bool untouched_ = false;
};

}  // namespace vq
