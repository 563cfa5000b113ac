// "VQSeries Scribon Configuration Screen": the form of one open project. It shows the
// state of its TVQProjectView (system mode, PLC, tag map line, the panel picture or the
// multiplexer with its five port labels, the buttons the panel offers) and hands every
// command the user gives to it; after each command it shows the state again.
#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "editors/TVQProjectView.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace vq {

class CMultiplexerView;
class ElidedLabel;
class CPanelPictureView;
class CPortStatic;
class TVQDocument;
class TVQPanelCommands;
class TVQPlcCatalogue;
class TVQSettings;

class CVQTextView : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kTitle = "VQSeries Scribon Configuration Screen";
    static constexpr const char* kConfigureHint = "Configure Panel";

    CVQTextView(TVQDocument& document, TVQPlcCatalogue& catalogue, TVQSettings& settings,
                TVQPanelCommands& commands, TVQProjectView::Windows& windows, QWidget* parent);
    ~CVQTextView() override;

    // Sets the view up for its document; false when the project window must close (P005).
    bool Initialize(const std::string& title);
    TVQProjectView& View() { return *view_; }

    // The commands the main window's menus share with the screen.
    void Write();
    void Read();
    void Verify();
    void ClearMemory();
    void Information();
    void UpgradeFirmware();
    void UpgradeMuxFirmware();
    // Print, Print Preview and Export PDF: the documentation report of the current panel.
    void Print();
    void PrintPreview();
    // What the status bar says once the file is written ("PATH: N pages"); empty when
    // nothing was written.
    std::string ExportPdf();

    // The controls, for tests.
    QRadioButton* SingleButton() const { return single_; }
    QRadioButton* MultiButton() const { return multi_; }
    QComboBox* PlcSelector() const { return plc_; }
    CPortStatic* PortLabel(int port) const { return ports_.at(static_cast<std::size_t>(port - 1)); }
    CPanelPictureView* Picture() const { return picture_; }
    QPushButton* Button(const QString& caption) const;
    // The port menu as it would open for the selected port.
    std::unique_ptr<QMenu> BuildPortMenu();

signals:
    // The document's modified flag or its project changed.
    void DocumentChanged();
    // "E&xit": close the project window (asking to save).
    void CloseRequested();
    void HelpRequested();

private:
    void BuildControls();
    QPushButton* AddButton(const char* caption, void (CVQTextView::*slot)());
    void ShowState();
    void ShowPlcSelection();
    void ShowPorts();
    // Runs a command of the view and shows the state afterwards.
    template <typename Command>
    void Run(Command command);

    void OnSingle();
    void OnMulti();
    void OnPlcChosen(int row);
    void OnCommunication();
    void OnTagMapChange();
    void OnSelectPanelType();
    void OnMessages();
    void OnLedButtons();
    void OnAnnunciator();
    void OnGeneralSettings();
    void OnAddressDatabase();
    void OnPortMenu(int port, const QPoint& where);
    void OnExit();
    void OnHelp();

    std::unique_ptr<TVQProjectView> view_;
    QRadioButton* single_ = nullptr;
    QRadioButton* multi_ = nullptr;
    QComboBox* plc_ = nullptr;
    ElidedLabel* tagMap_ = nullptr;
    QPushButton* tagMapChange_ = nullptr;
    QLabel* modelName_ = nullptr;
    QLabel* hint_ = nullptr;
    CPanelPictureView* picture_ = nullptr;
    CMultiplexerView* multiplexer_ = nullptr;
    std::array<CPortStatic*, TVQPortTable::kPortCount> ports_{};
    QPushButton* messages_ = nullptr;
    QPushButton* ledButtons_ = nullptr;
    QPushButton* annunciator_ = nullptr;
    QPushButton* general_ = nullptr;
    QPushButton* addresses_ = nullptr;
    QPushButton* write_ = nullptr;
    QPushButton* read_ = nullptr;
    bool showing_ = false;
};

}  // namespace vq
