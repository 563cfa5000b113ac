/*
 * Asks the user for a serial device and hands back its path. The path field holds the one result:
 * a chosen row and the file window both only write into it, and Device() reads it back. The
 * constructor builds the widgets, fills the list from the ports it is given, marks the row of the
 * stored device and only then connects the signals. Every change of the field passes through
 * UpdateButtons(), and closing with OK goes through accept(), which checks the form of the path.
 * Choose() wraps all this in one modal call.
 */
#include "COtherDeviceDlg.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/TVQPortChoices.h"
#include "platform/UiHost.h"

namespace vq {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The by-id names without their folder: the folder is the same for all.
QString ByIdNames(const SerialDeviceInfo& device) {
    QStringList names;
    for (const std::string& link : device.byId) names << QFileInfo(Text(link)).fileName();
    return names.join(QStringLiteral(", "));
}

// Each part may be missing, and a space is added only after something already written.
// Manufacturer "Maker", product "Cable" and ids "1234" and "5678" give "Maker Cable (1234:5678)";
// the ids alone give "(1234:5678)".
QString Product(const SerialDeviceInfo& device) {
    QString product = Text(device.manufacturer);
    if (!device.product.empty()) product += (product.isEmpty() ? "" : " ") + Text(device.product);
    if (!device.vendorId.empty()) {
        product += (product.isEmpty() ? "" : " ") +
                   QStringLiteral("(%1:%2)").arg(Text(device.vendorId), Text(device.productId));
    }
    return product;
}

// "yes", or why not: what keeps the device from a panel first, then the open's reason.
QString Access(const SerialDeviceInfo& device) {
    // The result is exactly kMayOpen only when neither reason applies. RowChosen() compares the
    // cell with that constant, so the two must stay the same text, untranslated.
    QStringList reasons;
    if (const std::string note = TVQSerialPortList::Note(device); !note.empty())
        reasons << Text("not for a panel: " + note);
    if (!device.access.empty()) reasons << Text(device.access);
    return reasons.isEmpty() ? QString::fromLatin1(COtherDeviceDlg::kMayOpen)
                             : reasons.join(QStringLiteral(" "));
}

}  // namespace

COtherDeviceDlg::COtherDeviceDlg(const TVQSerialPortList& ports, const std::string& current, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);

    auto* listCaption = new QLabel(tr(kListCaption), this);
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    // The captions must follow the order of the Column enum, which the cells are filled by.
    list_->setHeaderLabels({tr("Device"), tr("Port"), tr("May be opened"), tr("USB product"),
                            tr("Serial number"), tr("Name in /dev/serial/by-id")});
    list_->setMinimumSize(760, 150);
    list_->setAccessibleName(tr("Serial devices on this computer"));
    // The buddy lets the caption's "&" shortcut move the focus to the list.
    listCaption->setBuddy(list_);
    layout->addWidget(listCaption);
    layout->addWidget(list_, 1);

    details_ = new QLabel(this);
    details_->setWordWrap(true);
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(details_);

    auto* pathRow = new QHBoxLayout;
    auto* pathCaption = new QLabel(tr(kPathCaption), this);
    path_ = new QLineEdit(this);
    path_->setPlaceholderText(QStringLiteral("/dev/ttyUSB0"));
    pathCaption->setBuddy(path_);
    browse_ = new QPushButton(tr(kBrowse), this);
    pathRow->addWidget(pathCaption);
    pathRow->addWidget(path_, 1);
    pathRow->addWidget(browse_);
    layout->addLayout(pathRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &COtherDeviceDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    Fill(ports);
    // The internal name of the simulated panel is no device: the field stays empty then.
    if (TVQPortChoices::IsDevicePath(current)) path_->setText(Text(current));
    // Runs before the signals are connected, so marking the stored device's row does not call
    // RowChosen(). The match is on the exact device text; a path reached through another name
    // marks no row.
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list_->topLevelItem(row);
        if (!item->isDisabled() && item->text(kDevice) == path_->text()) list_->setCurrentItem(item);
    }

    connect(list_, &QTreeWidget::currentItemChanged, this, &COtherDeviceDlg::RowChosen);
    // Activating a row closes the window like OK, but accept() reads the path field, not the row.
    connect(list_, &QTreeWidget::itemActivated, this, [this] { accept(); });
    connect(path_, &QLineEdit::textChanged, this, &COtherDeviceDlg::UpdateButtons);
    connect(browse_, &QPushButton::clicked, this, &COtherDeviceDlg::Browse);
    setTabOrder(list_, path_);
    setTabOrder(path_, browse_);
    list_->setFocus();
    UpdateButtons();
    // Room for the list's columns, within a 1024-pixel screen.
    resize(900, 380);
}

void COtherDeviceDlg::Fill(const TVQSerialPortList& ports) {
    for (const TVQSerialPortList::Entry& entry : ports.Entries()) {
        const SerialDeviceInfo& device = entry.device;
        // A named port mapped to a device that is not there is in the Port menu already.
        if (!ports.IsPresent(entry)) continue;
        // The list given as parent appends the row and owns it.
        auto* item = new QTreeWidgetItem(list_);
        item->setText(kDevice, Text(device.device));
        item->setText(kPort, Text(entry.port));
        item->setText(kById, ByIdNames(device));
        item->setText(kProduct, Product(device));
        item->setText(kSerial, Text(device.serial));
        item->setText(kAccess, Access(device));
        for (int column = 0; column < kColumns; ++column) item->setToolTip(column, item->text(column));
        // The console and an empty UART slot can never take a panel.
        item->setDisabled(!device.IsUsable());
    }
    // Long texts are cut in the list; the tooltip and the line below it hold them whole.
    constexpr int kWidest[kColumns] = {140, 60, 220, 220, 120, 320};
    // Needs the rows in place, since the width comes from their contents. The caps are indexed by
    // Column: a device name needing 200 pixels is cut to 140, one needing 100 keeps 100.
    for (int column = 0; column < kColumns; ++column) {
        list_->resizeColumnToContents(column);
        list_->setColumnWidth(column, std::min(list_->columnWidth(column), kWidest[column]));
    }
    if (const std::string none = TVQSerialPortList::NoDeviceText(ports.Found()); !none.empty())
        details_->setText(Text(none));
}

void COtherDeviceDlg::RowChosen() {
    QTreeWidgetItem* item = list_->currentItem();
    // With no current row, or a disabled one, the field and the details keep what they show.
    if (item == nullptr || item->isDisabled()) return;
    // Setting the text emits textChanged, which brings the OK button up to date.
    path_->setText(item->text(kDevice));
    const QString access = item->text(kAccess);
    details_->setText(access == kMayOpen ? tr("You may open %1.").arg(item->text(kDevice)) : access);
}

void COtherDeviceDlg::Browse() {
    QFileDialog dialog(this, tr(kBrowseTitle));
    // Qt's own window: a path can be typed, and device files are listed (they are
    // "system" entries, which a file window hides by default).
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setFilter(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    const QString byId = QStringLiteral("/dev/serial/by-id");
    const QFileInfo current(path_->text());
    // Starts in the folder of the path already typed, even if the device itself is gone:
    // "/dev/ttyUSB0" opens /dev. An empty or relative path falls back to the by-id folder, and to
    // /dev where that does not exist.
    dialog.setDirectory(current.isAbsolute() && current.dir().exists() ? current.absolutePath()
                        : QFileInfo(byId).isDir()                      ? byId
                                                                       : QStringLiteral("/dev"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    path_->setText(dialog.selectedFiles().front());
}

// Only blank text disables OK; a path of the wrong form is left for accept() to explain.
void COtherDeviceDlg::UpdateButtons() { ok_->setEnabled(!path_->text().trimmed().isEmpty()); }

std::string COtherDeviceDlg::Device() const { return path_->text().trimmed().toStdString(); }

void COtherDeviceDlg::accept() {
    // Activating a row gets here without the OK button, so its disabled state alone does not rule
    // out an empty path.
    if (Device().empty()) return;
    if (!TVQPortChoices::IsDevicePath(Device())) {
        // The window stays open with the text kept, ready to be corrected.
        MessageBox(kNotDevicePath, kTitle, MB_OK | MB_ICONEXCLAMATION);
        path_->setFocus();
        return;
    }
    QDialog::accept();
}

std::optional<std::string> COtherDeviceDlg::Choose(const std::string& current, QWidget* parent) {
    // The temporary port list lives only until the constructor returns, which is enough because
    // Fill() copies the texts into the rows and no reference is kept.
    COtherDeviceDlg dialog(TVQSerialPortList(), current, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Device();
}

}  // namespace vq
