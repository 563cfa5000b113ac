/*
 * Shows numbered message lines that are painted from item data instead of the item's text.
 * SetLines stores the stored bytes and the prefix under two roles, and also a plain text for
 * screen readers; Delegate::paint lets the style draw the row without text and then has
 * CParsedRichEdit::PaintLine draw prefix and message over it. Key presses go to HandOverKey first,
 * and only those it declines reach QListWidget.
 */
#include "CListBoxEx.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>

#include "CParsedRichEdit.h"
#include "editors/TVQMessageEditingText.h"

namespace vq {

void CListBoxEx::Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    // With its text emptied the style draws only background and selection; otherwise the plain
    // text would show beneath the coloured one.
    plain.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
    // A second option, with its text kept, because the style works out the text rectangle from the
    // item's content.
    QStyleOptionViewItem withText = option;
    initStyleOption(&withText, index);
    const QRect rect = style->subElementRect(QStyle::SE_ItemViewItemText, &withText, widget);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    CParsedRichEdit::PaintLine(*painter, rect, index.data(kPrefixRole).toString(),
                               index.data(kStoredRole).toByteArray().toStdString(), text, selected);
}

CListBoxEx::CListBoxEx(QWidget* parent) : QListWidget(parent) {
    setFont(CParsedRichEdit::FixedFont());
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new Delegate(this));
    setUniformItemSizes(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

// Three digits are a minimum, not a limit: 7 gives "007: " and 1234 gives "1234: ".
QString CListBoxEx::Prefix(int number) { return QString::asprintf("%03d: ", number); }

QString CListBoxEx::LineText(const Line& line) {
    return Prefix(line.number) + QString::fromLatin1(TVQMessageEditingText::Shown(line.stored));
}

void CListBoxEx::SetLines(const std::vector<Line>& lines, int row) {
    // Both are blocked because QListWidget's row signals originate in the selection model. The
    // view then misses those changes too, hence the explicit viewport update at the end.
    const QSignalBlocker blockView(this);
    const QSignalBlocker blockSelection(selectionModel());
    // The same number of lines is shown again in place: the list keeps its scroll position.
    if (count() != static_cast<int>(lines.size())) {
        clear();
        setCurrentRow(-1);
        for (std::size_t i = 0; i < lines.size(); ++i) addItem(QString());
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QListWidgetItem* line = item(static_cast<int>(i));
        line->setText(LineText(lines[i]));
        line->setData(kStoredRole, QByteArray::fromStdString(lines[i].stored));
        line->setData(kPrefixRole, Prefix(lines[i].number));
    }
    // Without a selection of its own the list keeps the line it highlights.
    if (row >= 0 && row < count()) setCurrentRow(row);
    viewport()->update();
}

std::string CListBoxEx::StoredText(int row) const {
    const QListWidgetItem* line = item(row);
    // A row outside the list has no item and yields an empty string.
    return line != nullptr ? line->data(kStoredRole).toByteArray().toStdString() : std::string();
}

void CListBoxEx::keyPressEvent(QKeyEvent* event) {
    if (!CListBoxEx::HandOverKey(*this, *event)) QListWidget::keyPressEvent(event);
}

}  // namespace vq
