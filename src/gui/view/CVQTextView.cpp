/*
 * Builds the configuration screen and connects its controls to a TVQProjectView, which holds the
 * project state and carries out the commands. Most user actions take one path: a handler passes a
 * command to Run, which executes it, lets ShowState copy the view's state back into the controls
 * and emits DocumentChanged. The flag showing_ marks changes that the code itself makes to the
 * controls, so that they do not start commands. The controls are built in the constructor, but
 * they show a project only after Initialize has opened one.
 */
#include "CVQTextView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "CMultiplexerView.h"
#include "CPanelPictureView.h"
#include "CPortStatic.h"
#include "app/TVQDocument.h"
#include "editors/TVQPortLabel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"
#include "print/CReportPrinter.h"
#include "widgets/ElidedLabel.h"

namespace vq {

namespace {

QString Caption(const char* text) { return QString::fromUtf8(text); }

}  // namespace

CVQTextView::CVQTextView(TVQDocument& document, TVQPlcCatalogue& catalogue, TVQSettings& settings,
                         TVQPanelCommands& commands, TVQProjectView::Windows& windows, QWidget* parent)
    : QWidget(parent), view_(std::make_unique<TVQProjectView>(document, catalogue, settings, commands, windows)) {
    // The port labels built here read view_ at once, so it has to exist before this call.
    BuildControls();
}

CVQTextView::~CVQTextView() = default;

// When the view cannot open the document, the controls stay as they were and the caller gets
// false.
bool CVQTextView::Initialize(const std::string& title) {
    if (!view_->Open(title)) return false;
    showing_ = true;
    plc_->clear();
    // Each row carries its catalogue index as item data, which OnPlcChosen reads back.
    for (std::size_t i = 0; i < view_->Catalogue().size(); ++i)
        plc_->addItem(QString::fromStdString(view_->Catalogue()[i].name), static_cast<int>(i));
    ShowState();
    showing_ = false;
    return true;
}

QPushButton* CVQTextView::AddButton(const char* caption, void (CVQTextView::*slot)()) {
    auto* button = new QPushButton(Caption(caption), this);
    connect(button, &QPushButton::clicked, this, slot);
    return button;
}

void CVQTextView::BuildControls() {
    auto* heading = new QLabel(Caption(kTitle), this);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    // System, PLC and communication
    auto* system = new QGroupBox(QStringLiteral("System type"), this);
    // Sharing the group box as parent makes the two buttons exclusive. A switch toggles both, one
    // off and one on; the handlers below act on the one turned on, so a switch runs one command.
    single_ = new QRadioButton(Caption(TVQProjectView::kSingleCaption), system);
    multi_ = new QRadioButton(Caption(TVQProjectView::kMultiCaption), system);
    auto* systemLayout = new QVBoxLayout(system);
    systemLayout->addWidget(single_);
    systemLayout->addWidget(multi_);
    // Toggled, not clicked: assistive technology toggles a radio button without a click.
    connect(single_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !showing_) OnSingle();
    });
    connect(multi_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !showing_) OnMulti();
    });

    auto* plcLabel = new QLabel(QStringLiteral("Select P&LC:"), this);
    plc_ = new QComboBox(this);
    plcLabel->setBuddy(plc_);
    // Qt emits activated for a choice by the user, even of the row already shown, and not when
    // ShowPlcSelection sets the index.
    connect(plc_, &QComboBox::activated, this, &CVQTextView::OnPlcChosen);
    QPushButton* communication =
        AddButton("Pr&ess for communication configuration for Selected PLC", &CVQTextView::OnCommunication);
    // A long tag map name is cut, never widening the column.
    tagMap_ = new ElidedLabel(this);
    tagMapChange_ = AddButton("Change", &CVQTextView::OnTagMapChange);

    // Operations
    write_ = AddButton(TVQProjectView::kWritePanel, &CVQTextView::Write);
    read_ = AddButton(TVQProjectView::kReadPanel, &CVQTextView::Read);
    QPushButton* verify = AddButton("&Verify", &CVQTextView::Verify);
    // As tall as the two-line buttons beside and above it.
    verify->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QPushButton* exit = AddButton("E&xit", &CVQTextView::OnExit);
    QPushButton* help = AddButton("&Help", &CVQTextView::OnHelp);

    // The panel
    picture_ = new CPanelPictureView(this);
    // A hot spot runs the same handler as the button for that editor, so both ways in behave
    // alike.
    connect(picture_, &CPanelPictureView::SpotPressed, this, [this](CPanelPictureView::Spot spot) {
        switch (spot) {
            case CPanelPictureView::Spot::kDisplay:
                OnMessages();
                break;
            case CPanelPictureView::Spot::kKeys:
                OnLedButtons();
                break;
            case CPanelPictureView::Spot::kAnnunciator:
                OnAnnunciator();
                break;
        }
    });
    modelName_ = new QLabel(this);
    modelName_->setAlignment(Qt::AlignCenter);
    hint_ = new QLabel(Caption(kConfigureHint), this);
    QPushButton* panelType = AddButton("Select Pa&nel Type", &CVQTextView::OnSelectPanelType);
    messages_ = AddButton("&Messages", &CVQTextView::OnMessages);
    ledButtons_ = AddButton("&Buttons / LEDs", &CVQTextView::OnLedButtons);
    annunciator_ = AddButton("&Annunciator", &CVQTextView::OnAnnunciator);
    general_ = AddButton("&Configure Panel System PLC Addresses", &CVQTextView::OnGeneralSettings);
    addresses_ = AddButton("      Panel PLC \nA&ddress Database ", &CVQTextView::OnAddressDatabase);
    // What the panel does not offer is hidden in place: nothing else moves when the port
    // or the model changes.
    for (QWidget* shownByModel :
         std::initializer_list<QWidget*>{modelName_, hint_, messages_, ledButtons_, annunciator_, general_}) {
        // sizePolicy() returns a copy, so the changed policy has to be set back on the widget.
        QSizePolicy policy = shownByModel->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        shownByModel->setSizePolicy(policy);
    }
    // Without a panel the name is empty but the label stays visible; the minimum height keeps its
    // line free.
    modelName_->setMinimumHeight(modelName_->fontMetrics().height());

    multiplexer_ = new CMultiplexerView(this);
    // Ports count from 1 and the array from 0. The loop bound has to agree with
    // CMultiplexerView::kPorts, the array length SetLabels accepts.
    for (int port = 1; port <= TVQPortTable::kPortCount; ++port) {
        auto* label = new CPortStatic(port, *view_, multiplexer_);
        ports_[static_cast<std::size_t>(port - 1)] = label;
        // The label has already moved the view's selection, so the screen is only brought up to
        // date: no command runs and DocumentChanged is not emitted.
        connect(label, &CPortStatic::Selected, this, [this](int) { ShowState(); });
        // The port number can be ignored because the label selects its port before it emits this
        // signal.
        connect(label, &CPortStatic::DoubleClicked, this, [this](int) { OnSelectPanelType(); });
        connect(label, &CPortStatic::DeleteRequested, this, [this](int) { Run([](TVQProjectView& v) { v.DeleteKey(); }); });
        connect(label, &CPortStatic::MenuRequested, this, &CVQTextView::OnPortMenu);
    }
    // Comes after the loop because SetLabels uses every entry of the array.
    multiplexer_->SetLabels(ports_);

    auto* left = new QVBoxLayout;
    left->addWidget(system);
    left->addWidget(plcLabel);
    left->addWidget(plc_);
    left->addWidget(communication);
    auto* tagLine = new QHBoxLayout;
    tagLine->addWidget(tagMap_, 1);
    tagLine->addWidget(tagMapChange_);
    left->addLayout(tagLine);
    left->addSpacing(12);
    auto* operations = new QGridLayout;
    operations->addWidget(write_, 0, 0);
    operations->addWidget(read_, 0, 1);
    operations->addWidget(verify, 1, 0);
    operations->addWidget(addresses_, 1, 1);
    left->addLayout(operations);
    // The stretch takes the spare height and keeps Exit and Help at the bottom of the column.
    left->addStretch(1);
    auto* closing = new QHBoxLayout;
    closing->addWidget(exit);
    closing->addWidget(help);
    left->addLayout(closing);

    auto* editors = new QGridLayout;
    editors->addWidget(panelType, 0, 0);
    editors->addWidget(messages_, 0, 1);
    editors->addWidget(ledButtons_, 1, 0);
    editors->addWidget(annunciator_, 1, 1);
    editors->addWidget(general_, 2, 0, 1, 2);
    editors->addWidget(hint_, 3, 0, 1, 2, Qt::AlignCenter);

    auto* right = new QVBoxLayout;
    right->addWidget(multiplexer_);
    // The picture is the one item here with a stretch factor, so it gets the spare height of the
    // column.
    right->addWidget(picture_, 1);
    right->addWidget(modelName_);
    right->addLayout(editors);

    auto* columns = new QHBoxLayout;
    // Spare width is shared two to three between the columns.
    columns->addLayout(left, 2);
    columns->addSpacing(18);
    columns->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);

    // The keyboard goes down the left column, then through the panel.
    setTabOrder(single_, multi_);
    // Each call places its second widget right after its first, so the calls form one chain and
    // have to stay in this order. A new control needs the link it interrupts split into two.
    setTabOrder(multi_, plc_);
    setTabOrder(plc_, communication);
    setTabOrder(communication, tagMapChange_);
    setTabOrder(tagMapChange_, write_);
    setTabOrder(write_, read_);
    setTabOrder(read_, verify);
    setTabOrder(verify, addresses_);
    setTabOrder(addresses_, ports_[0]);
    for (std::size_t i = 0; i + 1 < ports_.size(); ++i) setTabOrder(ports_[i], ports_[i + 1]);
    setTabOrder(ports_.back(), panelType);
    setTabOrder(panelType, messages_);
    setTabOrder(messages_, ledButtons_);
    setTabOrder(ledButtons_, annunciator_);
    setTabOrder(annunciator_, general_);
    setTabOrder(general_, exit);
    setTabOrder(exit, help);
}

// Compares the whole caption, with its ampersand, spaces and line breaks. The write and read
// buttons change their captions with the state, so look them up by the current one. Gives null
// when no button matches.
QPushButton* CVQTextView::Button(const QString& caption) const {
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->text() == caption) return button;
    }
    return nullptr;
}

// Runs a command on the view. The screen is refreshed and the signal sent after every command,
// even one that changed nothing, so a receiver must not take DocumentChanged as proof of a change.
template <typename Command>
void CVQTextView::Run(Command command) {
    command(*view_);
    // Also puts controls back when the command did not take effect: a radio button the user
    // switched returns to the view's actual system type. Done before the signal, so receivers find
    // the screen current.
    ShowState();
    emit DocumentChanged();
}

void CVQTextView::ShowState() {
    // Initialize calls this with the flag already set. Restoring the earlier value, instead of
    // clearing it, keeps the guard up until the outer caller is done.
    const bool wasShowing = showing_;
    showing_ = true;
    const bool multiPanel = view_->IsMultiPanel();
    // Without the guard, toggling here would run OnSingle or OnMulti, whose Run calls ShowState
    // again. Qt does not let the checked button of an exclusive pair be unchecked directly, so the
    // call that passes true makes the switch.
    single_->setChecked(!multiPanel);
    multi_->setChecked(multiPanel);
    write_->setText(Caption(view_->WriteCaption()));
    read_->setText(Caption(view_->ReadCaption()));
    ShowPlcSelection();
    const TVQProjectView::TagMapLine line = view_->TagMap();
    tagMap_->SetFullText(QString::fromStdString(line.text));
    tagMap_->setVisible(line.visible);
    tagMapChange_->setVisible(line.visible);
    tagMapChange_->setEnabled(line.visible);

    const TVQProjectView::Buttons buttons = view_->PanelButtons();
    const int model = view_->ShownPanelType();
    // The hot spots get the same flags as the buttons below, so a spot acts exactly when its
    // button is shown.
    picture_->SetModel(model, buttons.messages, buttons.ledButtons, buttons.annunciator);
    // A model code that is no panel clears the name instead of asking for one.
    modelName_->setText(TVQPanelModel::IsPanel(model) ? QString::fromStdString(TVQPanelModel::Name(model))
                                                     : QString());
    messages_->setVisible(buttons.messages);
    ledButtons_->setVisible(buttons.ledButtons);
    annunciator_->setVisible(buttons.annunciator);
    general_->setVisible(buttons.generalSettings);
    hint_->setVisible(buttons.configureHint);
    // Unlike the panel's other editor buttons, this one stays visible and is greyed out.
    addresses_->setEnabled(buttons.addressDatabase);
    ShowPorts();
    showing_ = wasShowing;
}

// The view's index serves directly as the row, since Initialize adds the rows in catalogue order.
// An index of -1 leaves the box without a selection.
void CVQTextView::ShowPlcSelection() { plc_->setCurrentIndex(view_->ShownPlcIndex()); }

void CVQTextView::ShowPorts() {
    multiplexer_->SetActive(view_->IsMultiPanel());
    // Refreshes all labels, not just one: when the selection moves, the old port loses its marking
    // and the new one gains it.
    for (CPortStatic* label : ports_) label->Refresh();
}

void CVQTextView::OnSingle() {
    Run([](TVQProjectView& view) { view.SwitchToSingle(); });
}

void CVQTextView::OnMulti() {
    Run([](TVQProjectView& view) { view.SwitchToMulti(); });
}

void CVQTextView::OnPlcChosen(int row) {
    if (showing_) return;
    // The row is turned into a catalogue index before Run, and the command keeps its own copy of
    // it.
    const int index = plc_->itemData(row).toInt();
    Run([index](TVQProjectView& view) { view.ChangePlc(index); });
}

void CVQTextView::OnCommunication() {
    Run([](TVQProjectView& view) { view.EditCommunicationSettings(); });
}

void CVQTextView::OnTagMapChange() {
    Run([](TVQProjectView& view) { view.ChangeTagMap(); });
}

// Shared by the button and a double click on a port label.
void CVQTextView::OnSelectPanelType() {
    Run([](TVQProjectView& view) { view.SelectPanelType(); });
}

void CVQTextView::OnMessages() {
    Run([](TVQProjectView& view) { view.OpenEditor(TVQProjectView::Editor::kMessages); });
}

void CVQTextView::OnLedButtons() {
    Run([](TVQProjectView& view) { view.OpenEditor(TVQProjectView::Editor::kLedButtons); });
}

void CVQTextView::OnAnnunciator() {
    Run([](TVQProjectView& view) { view.OpenEditor(TVQProjectView::Editor::kAnnunciator); });
}

void CVQTextView::OnGeneralSettings() {
    Run([](TVQProjectView& view) { view.OpenEditor(TVQProjectView::Editor::kGeneralSettings); });
}

void CVQTextView::OnAddressDatabase() {
    Run([](TVQProjectView& view) { view.OpenEditor(TVQProjectView::Editor::kAddressDatabase); });
}

// Printing bypasses Run: the controls are not refreshed and DocumentChanged is not emitted. The
// file is proposed before Print, which is the call that uses the printer object.
void CVQTextView::Print() {
    CReportPrinter printer(view_->Project(), view_->Project().Name(), this);
    printer.ProposeFile(view_->Document().PrintoutPath());
    printer.Print();
}

// Returns a line for the user, such as "PATH: 1 page" or "PATH: 3 pages". A page count of zero or
// less gives an empty string, so callers can tell that there is nothing to report.
std::string CVQTextView::ExportPdf() {
    CReportPrinter printer(view_->Project(), view_->Project().Name(), this);
    printer.ProposeFile(view_->Document().PrintoutPath());
    std::string path;
    const int pages = printer.ExportPdf(&path);
    if (pages <= 0) return std::string();
    return path + ": " + std::to_string(pages) + (pages == 1 ? " page" : " pages");
}

// The temporary printer lives until Preview returns.
void CVQTextView::PrintPreview() { CReportPrinter(view_->Project(), view_->Project().Name(), this).Preview(); }

void CVQTextView::Write() {
    Run([](TVQProjectView& view) { view.Write(); });
}

void CVQTextView::Read() {
    Run([](TVQProjectView& view) { view.Read(); });
}

// Goes through Run like the writing and reading commands, so DocumentChanged follows a
// verification too.
void CVQTextView::Verify() {
    Run([](TVQProjectView& view) { view.Verify(); });
}

void CVQTextView::ClearMemory() {
    Run([](TVQProjectView& view) { view.Clear(); });
}

void CVQTextView::Information() {
    Run([](TVQProjectView& view) { view.Information(); });
}

void CVQTextView::UpgradeFirmware() {
    Run([](TVQProjectView& view) { view.UpgradeFirmware(); });
}

void CVQTextView::UpgradeMuxFirmware() {
    Run([](TVQProjectView& view) { view.UpgradeMuxFirmware(); });
}

std::unique_ptr<QMenu> CVQTextView::BuildPortMenu() {
    auto menu = std::make_unique<QMenu>(QStringLiteral("Port"), this);
    // Read once, for the port selected now; the menu does not follow later changes and is built
    // anew each time it opens.
    const bool panel = TVQPortLabel::PanelCommandsEnabled(view_->Project().PortTable(), view_->SelectedPort());
    const auto add = [&](const char* caption, bool enabled, auto command) {
        QAction* action = menu->addAction(Caption(caption));
        action->setEnabled(enabled);
        // The command is copied into the connection because it runs long after add has returned.
        // Going through Run, a menu choice refreshes the screen as a button does.
        connect(action, &QAction::triggered, this, [this, command] { Run(command); });
    };
    add(TVQPortLabel::kSelectPanel, true, [](TVQProjectView& view) { view.SelectPanelType(); });
    add(TVQPortLabel::kDeletePanel, panel, [](TVQProjectView& view) { view.DeletePanel(); });
    add(TVQPortLabel::kImport, true, [](TVQProjectView& view) { view.Import(); });
    add(TVQPortLabel::kExport, panel, [](TVQProjectView& view) { view.Export(); });
    add(TVQPortLabel::kInformation, true, [](TVQProjectView& view) { view.PortInformation(); });
    add(TVQPortLabel::kUpgradeFirmware, panel, [](TVQProjectView& view) { view.UpgradeFirmware(); });
    return menu;
}

// The port number is not needed: a label asks for the menu only while its port is the selected
// one, and the commands work on the view.
void CVQTextView::OnPortMenu(int /*port*/, const QPoint& where) {
    std::unique_ptr<QMenu> menu = BuildPortMenu();
    // exec returns when the menu closes, and the chosen action is triggered before that. The
    // pointer then deletes the menu, which also takes it off this widget's list of children.
    menu->exec(where);
}

// Closes nothing itself; the receiver of the signal decides what happens.
void CVQTextView::OnExit() { emit CloseRequested(); }

void CVQTextView::OnHelp() { emit HelpRequested(); }

}  // namespace vq
