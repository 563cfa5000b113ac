/*
 * Builds the start screen as one centred column and reports the user's choice only through
 * signals. The constructor stacks the texts, the panel picture and a two-by-two grid of buttons.
 * AddButton ties a button to one of the view's signals, so the actions themselves belong to
 * whoever connects to them.
 */
#include "CWelcomView.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/TVQPanelModel.h"
#include "pictures/PanelPictureWidget.h"

namespace vq {

namespace {

// Scales the label's default font instead of setting a fixed size: a default of 10 points gives a
// 19 point heading at 1.9.
QLabel* Text(const QString& text, double scale, bool bold, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

CWelcomView::CWelcomView(const std::string& versionText, QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    // Spare height is shared 2 to 3 with the stretch at the end, which puts the content slightly
    // above the middle.
    layout->addStretch(2);
    layout->addWidget(Text(kHeading, 1.9, true, this));
    layout->addWidget(Text(kWelcome, 1.3, false, this));
    layout->addWidget(Text(QString("Version %1").arg(QString::fromStdString(versionText)), 1.0, false, this));
    layout->addSpacing(18);
    auto* picture = new PanelPictureWidget(this);
    picture->SetModel(TVQPanelModel::kVQM2);
    picture->setMaximumWidth(420);
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addStretch(1);
    pictureRow->addWidget(picture, 2);
    pictureRow->addStretch(1);
    layout->addLayout(pictureRow);
    layout->addSpacing(18);
    auto* buttons = new QGridLayout;
    buttons->addWidget(AddButton(kNewSystem, &CWelcomView::NewSystem), 0, 0);
    buttons->addWidget(AddButton(kExistingSystem, &CWelcomView::ExistingSystem), 0, 1);
    buttons->addWidget(AddButton(kConnect, &CWelcomView::ConnectToPanel), 1, 0);
    buttons->addWidget(AddButton(kExit, &CWelcomView::ExitProgram), 1, 1);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(buttons);
    centred->addStretch(1);
    layout->addLayout(centred);
    layout->addStretch(3);
}

// The click is forwarded from signal to signal, with no slot between. The view is the button's
// parent and deletes it.
QPushButton* CWelcomView::AddButton(const char* caption, void (CWelcomView::*signal)()) {
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setMinimumSize(230, 64);
    connect(button, &QPushButton::clicked, this, signal);
    return button;
}

void CWelcomView::paintEvent(QPaintEvent*) {
    // A calm band behind the texts, in the colours of the panels' displays.
    QPainter painter(this);
    // The gradient spans the current height, so the full colour range shows at whatever size the
    // view has.
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, QColor(236, 240, 244));
    band.setColorAt(1, QColor(208, 218, 228));
    painter.fillRect(rect(), band);
}

}  // namespace vq
