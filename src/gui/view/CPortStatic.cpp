/*
 * Shows one port as a button and turns mouse, keyboard and menu input into signals. The label
 * stores just its port number; selection and panel data are read from the shared TVQProjectView,
 * when Refresh sets the text and again at each painting. After a change of the project or the
 * selection the owner therefore has to call Refresh on the labels. Selecting goes through Select,
 * whichever input asked for it.
 */
#include "CPortStatic.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "editors/TVQPortLabel.h"
#include "editors/TVQProjectView.h"
#include "model/TVQProject.h"

namespace vq {

namespace {

QColor ColourOf(const TVQPortLabel::Colour& colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace

CPortStatic::CPortStatic(int port, TVQProjectView& view, QWidget* parent)
    : QAbstractButton(parent), port_(port), view_(view) {
    // A left click takes the focus itself, when it selects; a right click on another
    // label must leave it where it is, so the Delete key stays with the selected port.
    setFocusPolicy(Qt::TabFocus);
    // Serves the keyboard and assistive technology. A left mouse press calls Select itself and
    // bypasses the base class, so it does not arrive here a second time.
    connect(this, &QAbstractButton::clicked, this, [this] { Select(); });
    Refresh();
}

void CPortStatic::Refresh() {
    setText(QString::fromStdString(TVQPortLabel::Text(view_.Project().PortTable(), port_)));
    // In a single-panel system the label is disabled, and Qt then delivers it no mouse or key
    // input.
    setEnabled(view_.IsMultiPanel());
    // The marking can change while the text stays the same, so a repaint is requested in any case.
    update();
}

QSize CPortStatic::sizeHint() const {
    const QFontMetrics metrics(font());
    // Two text lines high, for the model and the port below it.
    return {metrics.horizontalAdvance("VQ-M1P/VQ-M1PV") + 14, metrics.height() * 2 + 14};
}

QSize CPortStatic::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance("VQ-M1P/VQ-M1PV") + 6, sizeHint().height()};
}

void CPortStatic::Select() {
    // A click on the label already selected changes nothing but the focus.
    const bool moved = view_.SelectPort(port_);
    setFocus();
    if (moved) emit Selected(port_);
}

void CPortStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TVQPortLabel::Marking marking =
        TVQPortLabel::MarkingOf(view_.Project().PortTable(), port_, view_.SelectedPort());
    // A one-pixel outline is drawn on the right and bottom edges of its rectangle, which would
    // fall outside the widget without this reduction.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    if (isEnabled() && marking == TVQPortLabel::Marking::kSelected) {
        painter.fillRect(frame, ColourOf(TVQPortLabel::kSelectedColour));
    } else if (isEnabled() && marking == TVQPortLabel::Marking::kConfigured) {
        painter.fillRect(frame, ColourOf(TVQPortLabel::kConfiguredColour));
    }
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawRect(frame);
    painter.drawText(frame, Qt::AlignCenter, text());
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(frame.adjusted(2, 2, -2, -2));
    }
}

void CPortStatic::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Select();
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

// Qt sends the second press of a double click here instead of to mousePressEvent. The port is
// selected before the signal, so receivers can act on the view's selection.
void CPortStatic::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    Select();
    emit DoubleClicked(port_);
}

void CPortStatic::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        emit DeleteRequested(port_);
        return;
    }
    // Other keys keep their button behaviour, such as Space pressing the label.
    QAbstractButton::keyPressEvent(event);
}

void CPortStatic::contextMenuEvent(QContextMenuEvent* event) {
    // Only the selected port's label has a menu.
    if (port_ != view_.SelectedPort()) return;
    // The position is global because the menu opens as a window of its own.
    emit MenuRequested(port_, event->globalPos());
}

}  // namespace vq
