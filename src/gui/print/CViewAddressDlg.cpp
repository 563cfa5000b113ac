/*
 * Builds a modal window that shows a panel's addresses in two parts: fixed item rows, filled by
 * matching labels, and a table with one row for each address used by messages. The constructor's
 * order matters: the controls must exist before they are filled, and the column widths can be
 * restored once FillList has created the columns. The panel is looked up anew through Panel()
 * wherever it is needed, and a project without a current panel gives greyed items and an empty
 * table. Editing refreshes the items but not the table, printing and PDF export take the data from
 * the project and not from the controls, and OK saves the column widths.
 */
#include "CViewAddressDlg.h"

#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "CReportPrinter.h"
#include "QtPainterSurface.h"
#include "QtPdfPrintout.h"
#include "app/AppHelp.h"
#include "app/TVQAddressOverview.h"
#include "app/TVQAddressPrintout.h"
#include "app/TVQPagePrinter.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"
#include "platform/TVQSettings.h"
#include "platform/UiHost.h"

namespace vq {

// ShowItems finds an item's row by comparing its label with these texts, so a label that differs
// from the one TVQAddressOverview gives leaves its row grey and empty. The order counts too: the
// two password rows must stay last, at indexes 7 and 8. The texts also serve as object names of
// the value labels.
const std::array<const char*, CViewAddressDlg::kItemCount> CViewAddressDlg::kItemLabels = {
    "Line one",
    "Line two",
    "Line three",
    "Line four",
    "Bit Read (LED's)",
    "Bit Write (Buttons)",
    "Bit Read (Annunciator Lights)",
    "PLC Password Register:",
    "Local password:",
};

// Empty until it is assigned, so OnEdit tests it before calling.
CViewAddressDlg::GeneralSettingsEditor CViewAddressDlg::generalSettingsEditor;

namespace {

constexpr int kPlcPasswordItem = 7;
constexpr int kLocalPasswordItem = 8;
// The least width of the address list, whatever its columns.
constexpr int kListWidth = 620;

// A name in blue on white, as the program shows the project's own names.
QLabel* BlueOnWhite(QWidget* parent) {
    auto* label = new QLabel(parent);
    // Plain text, so that a name containing something like "<b>" is shown as typed and not read as
    // markup.
    label->setTextFormat(Qt::PlainText);
    // A QLabel does not paint its own background by default; without this the white below would
    // not show.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMargin(2);
    label->setMinimumWidth(220);
    return label;
}

}  // namespace

CViewAddressDlg::CViewAddressDlg(TVQProject& project, QWidget* parent) : QDialog(parent), project_(project) {
    setWindowTitle(QString::fromLatin1(kTitle));
    BuildControls();
    ShowItems();
    FillList();
    RestoreWidths();
}

// Null when the project has no current panel; callers check for that.
const TVQPanel* CViewAddressDlg::Panel() const { return project_.CurrentPanel(); }

// Makes the label and value pairs and returns their layout for BuildControls to place. Items 0 to
// 6 go straight into the grid, items 7 and 8 into the framed grid as its rows 0 and 1, so that
// ShowItems can hide the frame as a whole.
QLayout* CViewAddressDlg::BuildItems() {
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(4);
    passwordFrame_ = new QFrame(this);
    passwordFrame_->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* passwords = new QGridLayout(passwordFrame_);
    passwords->setColumnStretch(1, 1);
    for (int i = 0; i < kItemCount; ++i) {
        const bool password = i >= kPlcPasswordItem;
        QWidget* owner = password ? static_cast<QWidget*>(passwordFrame_) : this;
        auto* label = new QLabel(QString::fromLatin1(kItemLabels[static_cast<std::size_t>(i)]), owner);
        auto* value = new QLabel(owner);
        value->setTextFormat(Qt::PlainText);
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setMinimumWidth(160);
        value->setObjectName(QString::fromLatin1(kItemLabels[static_cast<std::size_t>(i)]));
        labels_[static_cast<std::size_t>(i)] = label;
        values_[static_cast<std::size_t>(i)] = value;
        if (password) {
            passwords->addWidget(label, i - kPlcPasswordItem, 0);
            passwords->addWidget(value, i - kPlcPasswordItem, 1);
        } else {
            grid->addWidget(label, i, 0);
            grid->addWidget(value, i, 1);
        }
    }
    // Row 9 is past every item row, so the frame lies below them; it spans both columns, and the
    // unused rows 7 and 8 take no labels.
    grid->addWidget(passwordFrame_, kItemCount, 0, 1, 2);
    // The values line up in one column, inside the frame as outside it.
    int widest = 0;
    for (QLabel* label : labels_) widest = std::max(widest, label->sizeHint().width());
    // Labels in the frame start further right by the frame's line and its layout margin, so they
    // get that much less width. If the widest label needs 200 and the inset is 12, labels outside
    // get 200 and those inside 188, and both value columns begin at the same place.
    const int inset = passwords->contentsMargins().left() + passwordFrame_->frameWidth();
    for (int i = 0; i < kItemCount; ++i) {
        labels_[static_cast<std::size_t>(i)]->setMinimumWidth(i >= kPlcPasswordItem ? widest - inset : widest);
    }
    return grid;
}

void CViewAddressDlg::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addLayout(BuildItems(), 1);
    auto* side = new QVBoxLayout;
    edit_ = new QPushButton(QString::fromLatin1(kEditCaption), this);
    edit_->setMinimumHeight(edit_->sizeHint().height());
    connect(edit_, &QPushButton::clicked, this, &CViewAddressDlg::OnEdit);
    side->addWidget(edit_);
    side->addStretch(1);
    top->addLayout(side);
    layout->addLayout(top);

    auto* names = new QGridLayout;
    names->setColumnStretch(1, 1);
    names->addWidget(new QLabel(tr("PLC:"), this), 0, 0);
    plcName_ = BlueOnWhite(this);
    names->addWidget(plcName_, 0, 1);
    names->addWidget(new QLabel(tr("Project:"), this), 1, 0);
    projectName_ = BlueOnWhite(this);
    names->addWidget(projectName_, 1, 1);
    names->addWidget(new QLabel(QString::fromLatin1(kCountCaption), this), 2, 0);
    count_ = new QLabel(this);
    count_->setTextFormat(Qt::PlainText);
    names->addWidget(count_, 2, 1);
    layout->addLayout(names);

    list_ = new QTableWidget(this);
    list_->setAccessibleName(QString::fromLatin1(kListName));
    list_->setShowGrid(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setHighlightSections(false);
    list_->setMinimumSize(kListWidth, 220);
    layout->addWidget(list_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    print_ = new QPushButton(tr("&Print"), this);
    exportPdf_ = new QPushButton(tr("E&xport PDF..."), this);
    ok_ = new QPushButton(tr("OK"), this);
    ok_->setDefault(true);
    help_ = new QPushButton(tr("Help"), this);
    connect(print_, &QPushButton::clicked, this, &CViewAddressDlg::OnPrint);
    connect(exportPdf_, &QPushButton::clicked, this, &CViewAddressDlg::OnExportPdf);
    connect(ok_, &QPushButton::clicked, this, &CViewAddressDlg::OnOk);
    connect(help_, &QPushButton::clicked, this, [] { AppHelp::Show(AppHelp::kAddressOverview); });
    buttons->addWidget(print_);
    buttons->addWidget(exportPdf_);
    buttons->addWidget(ok_);
    buttons->addWidget(help_);
    layout->addLayout(buttons);
}

// Can be called again at any time: it first greys and clears every row, so nothing remains of an
// earlier panel or model, and then enables the rows for which the current panel supplies an item.
void CViewAddressDlg::ShowItems() {
    for (int i = 0; i < kItemCount; ++i) {
        labels_[static_cast<std::size_t>(i)]->setEnabled(false);
        values_[static_cast<std::size_t>(i)]->setEnabled(false);
        values_[static_cast<std::size_t>(i)]->clear();
    }
    const TVQPanel* panel = Panel();
    const std::int32_t model = panel != nullptr ? panel->Model() : TVQPanelModel::kNone;
    if (panel != nullptr) {
        for (const TVQAddressOverview::Item& item : TVQAddressOverview::PanelItems(*panel)) {
            for (int i = 0; i < kItemCount; ++i) {
                if (item.label != kItemLabels[static_cast<std::size_t>(i)]) continue;
                labels_[static_cast<std::size_t>(i)]->setEnabled(true);
                values_[static_cast<std::size_t>(i)]->setEnabled(true);
                // The value's bytes are read as Latin-1, one character for each byte, whereas the
                // PLC and project names below are read as UTF-8.
                values_[static_cast<std::size_t>(i)]->setText(QString::fromLatin1(item.value.data(), static_cast<qsizetype>(item.value.size())));
            }
        }
    }
    // Visibility depends on the model alone, greying on the items found: a row can be visible but
    // grey. Without a panel the model is kNone.
    edit_->setVisible(model != TVQPanelModel::kVQS1);
    const bool passwords = TVQPanelModel::HasPasswords(model);
    labels_[kPlcPasswordItem]->setVisible(passwords);
    labels_[kLocalPasswordItem]->setVisible(passwords);
    values_[kLocalPasswordItem]->setVisible(passwords);
    passwordFrame_->setVisible(passwords);
    plcName_->setText(QString::fromStdString(project_.Attributes().PlcName()));
    projectName_->setText(QString::fromStdString(project_.Name()));
}

void CViewAddressDlg::FillList() {
    const TVQPanel* panel = Panel();
    const std::int32_t model = panel != nullptr ? panel->Model() : TVQPanelModel::kNone;
    QStringList headings;
    for (const std::string& column : TVQAddressOverview::Columns(model)) headings << QString::fromStdString(column);
    // The column count must be set before the headings, because setHorizontalHeaderLabels skips
    // labels for columns that do not exist.
    list_->setColumnCount(static_cast<int>(headings.size()));
    list_->setHorizontalHeaderLabels(headings);
    const std::vector<TVQAddressOverview::Row> rows =
        panel != nullptr ? TVQAddressOverview::Rows(*panel) : std::vector<TVQAddressOverview::Row>();
    list_->setRowCount(static_cast<int>(rows.size()));
    rowCount_ = 0;
    for (const TVQAddressOverview::Row& row : rows) {
        // The cells stand in the order of the headings from TVQAddressOverview::Columns, the first
        // being a row number counted from 1. A model with fewer headings shows that many cells
        // from the left, so five headings would leave out the password. There must be no more than
        // six headings, since the loop below indexes this array by column.
        const std::string cells[] = {std::to_string(rowCount_ + 1), row.address, row.message, row.function, row.access,
                                     row.password};
        for (int c = 0; c < list_->columnCount(); ++c) {
            const std::string& cell = cells[c];
            // The table takes ownership of the item.
            list_->setItem(rowCount_, c, new QTableWidgetItem(QString::fromLatin1(cell.data(), static_cast<qsizetype>(cell.size()))));
        }
        ++rowCount_;
    }
    char count[16];
    // Counts the panel's messages, not the table's rows. The number is padded to three places, so
    // 7 becomes two spaces and "7", while 256 fills the field.
    std::snprintf(count, sizeof count, "%3d", panel != nullptr ? static_cast<int>(panel->Messages().size()) : 0);
    count_->setText(QString::fromLatin1(count));
}

// Must run after FillList, as it goes by the table's columns and measures their headings.
void CViewAddressDlg::RestoreWidths() {
    const TVQSettings& settings = TVQSettings::Process();
    for (int c = 0; c < list_->columnCount(); ++c) {
        // Never stored: wide enough for the heading, whatever the font.
        const QTableWidgetItem* heading = list_->horizontalHeaderItem(c);
        const int headingWidth =
            heading != nullptr ? list_->horizontalHeader()->fontMetrics().horizontalAdvance(heading->text()) + 16 : 0;
        // A heading 120 pixels wide gives 120 + 16 = 136, one of 60 gives the default 100. A
        // stored width is used instead of either, even if it is narrower than the heading.
        const int fallback = std::max(kDefaultWidth, headingWidth);
        list_->setColumnWidth(c, settings.UserInt(kWidthSection, "Width " + std::to_string(c), fallback));
    }
    // The window opens wide enough for every column beside a vertical scroll bar.
    int columns = 0;
    for (int c = 0; c < list_->columnCount(); ++c) columns += list_->columnWidth(c);
    const int scrollBar = list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_);
    // Six columns of 100 with a frame of 1 and a scroll bar of 15 need 617, so kListWidth (620)
    // applies; if one of them is 136 wide, the sum of 653 does. This is worked out once, and
    // columns dragged wider later do not change it.
    list_->setMinimumWidth(std::max(kListWidth, columns + 2 * list_->frameWidth() + scrollBar));
}

// Keys go by column position ("Width 0", "Width 1" and so on), not by heading, so models with
// different columns share the stored widths.
void CViewAddressDlg::StoreWidths() {
    TVQSettings& settings = TVQSettings::Process();
    for (int c = 0; c < list_->columnCount(); ++c) {
        settings.SetUserInt(kWidthSection, "Width " + std::to_string(c), list_->columnWidth(c));
    }
}

void CViewAddressDlg::OnEdit() {
    // The editor's result is not used: the rows are read again in any case, which costs little and
    // also covers changes made before a cancel. Without an editor set, the button just refreshes
    // them.
    if (generalSettingsEditor) generalSettingsEditor(project_, project_.TagNameMode(), this);
    // Whatever the editor did, the items show the panel as it is now; the list stays.
    ShowItems();
}

// Draws on a printer that is already set up and shows no dialog, so it can be called without
// OnPrint. Without a current panel it returns false before touching the printer.
bool CViewAddressDlg::PrintOn(QPrinter& printer) const {
    const TVQPanel* panel = Panel();
    if (panel == nullptr) return false;
    printer.setDocName(QString::fromLatin1(TVQPagePrinter::kDocumentName));
    QtPainterSurface surface(printer, printer.colorMode() == QPrinter::Color);
    return TVQAddressPrintout::Print(surface, project_, *panel);
}

void CViewAddressDlg::OnPrint() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // The address printout is run as a whole, so the dialog offers neither a page range nor a
    // selection. Printing to a file is switched off as well; OnExportPdf covers that.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted) return;
    PrintOn(printer);
}

void CViewAddressDlg::OnExportPdf() {
    const TVQPanel* panel = Panel();
    if (panel == nullptr) return;
    FileDialogRequest request;
    request.save = true;
    request.title = kExportTitle;
    request.filter = CReportPrinter::kPdfFilter;
    request.defaultExtension = ".pdf";
    request.initialPath = ProposedFile();
    request.overwritePrompt = true;
    std::string path;
    // Cancelling the window and an empty path both end here, with nothing written.
    if (!ChooseFile(request, path) || path.empty()) return;
    const QtPdfPrintout::Result result = QtPdfPrintout::WriteAddresses(project_, *panel, path);
    // A job that could not start has said so itself.
    if (!result.written && !result.error.empty()) QtPdfPrintout::TellFailure(result);
}

std::string CViewAddressDlg::ProposedFile() const {
    QString name = QString::fromStdString(project_.Name());
    const int dot = name.lastIndexOf('.');
    // Cuts the extension at the last dot: "press.vqp" proposes "press addresses.pdf", and
    // "line.2.vqp" keeps "line.2". A dot at the very start is not treated as an extension, so
    // ".press" stays whole. An empty name falls back to "vqtext".
    if (dot > 0) name.truncate(dot);
    if (name.isEmpty()) name = QStringLiteral("vqtext");
    return QDir::current().absoluteFilePath(name + QStringLiteral(" addresses.pdf")).toStdString();
}

// Widths are stored here and nowhere else, so closing the window in another way discards any
// columns the user has resized.
void CViewAddressDlg::OnOk() {
    StoreWidths();
    accept();
}

}  // namespace vq
