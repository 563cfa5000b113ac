/*
 * Builds a read-only view of one device status: the picture chosen by model code on top, then a
 * two-column grid with one row for each entry of info.Fields(). Everything is filled in once by
 * the constructor, and the dialog keeps no reference to info. The trimmed caption becomes the
 * object name of its value label, and ValueOf finds the label again by that name.
 */
#include "CPanelStatusDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "model/TVQPanelModel.h"
#include "operations/TVQPanelInfo.h"
#include "pictures/PanelPictureWidget.h"

namespace vq {

namespace {

// A value as a label shows it: multi-line texts without their closing line break.
QString Shown(const std::string& value) {
    QString text = QString::fromStdString(value);
    while (text.endsWith('\n')) text.chop(1);
    return text;
}

}  // namespace

CPanelStatusDlg::CPanelStatusDlg(const TVQPanelInfo& info, QWidget* parent) : QDialog(parent) {
    const bool multiplexer = info.modelCode == TVQPanelModel::kMultiplexer;
    setWindowTitle(multiplexer ? kMultiplexerTitle : kPanelTitle);
    auto* layout = new QVBoxLayout(this);

    auto* picture = new PanelPictureWidget(this);
    picture->SetModel(info.modelCode);
    picture->setAccessibleName(multiplexer ? tr("Multiplexer picture") : tr("Panel picture"));
    picture->setAccessibleDescription(QString::fromStdString(info.model));
    picture->setMinimumSize(picture->sizeHint());
    // A device that was not recognised has no picture.
    picture->setVisible(TVQPanelModel::IsPanel(info.modelCode) || multiplexer);
    layout->addWidget(picture);

    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(6);
    int row = 0;
    for (const auto& [caption, value] : info.Fields()) {
        auto* name = new QLabel(QString::fromStdString(caption), this);
        auto* shown = new QLabel(Shown(value), this);
        // Values are shown literally; the default automatic format could take text with angle
        // brackets for rich text.
        shown->setTextFormat(Qt::PlainText);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        shown->setAccessibleDescription(QString::fromStdString(caption).trimmed());
        shown->setObjectName(QString::fromStdString(caption).trimmed());
        grid->addWidget(name, row, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(shown, row, 1, Qt::AlignLeft | Qt::AlignTop);
        ++row;
    }
    layout->addLayout(grid);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QLabel* CPanelStatusDlg::ValueOf(const QString& caption) const {
    // Trimming matches the names set in the constructor, so "Firmware Revision:" and the same text
    // with spaces around it find one label. The search stays with direct children, which works
    // because each value label has the dialog as its parent.
    return findChild<QLabel*>(caption.trimmed(), Qt::FindDirectChildrenOnly);
}

}  // namespace vq
