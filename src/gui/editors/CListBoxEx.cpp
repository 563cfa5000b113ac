#include "CListBoxEx.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>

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
    // The view's own signals are held back; its selection model still tells the view, so
    // it repaints the lines whose selection changed and scrolls to the current one.
    const QSignalBlocker blockView(this);
    const bool sameCount = count() == static_cast<int>(lines.size());
    // Only the lines between the unchanged beginning and end are touched: an added,
    // removed or edited message costs the same in a long list as in a short one.
    const auto same = [](const Line& a, const Line& b) {
        return a.number == b.number && a.stored == b.stored;
    };
    const std::size_t common = std::min(lines.size(), lines_.size());
    std::size_t head = 0;
    while (head < common && same(lines[head], lines_[head])) ++head;
    std::size_t tail = 0;
    while (tail < common - head && same(lines[lines.size() - 1 - tail], lines_[lines_.size() - 1 - tail]))
        ++tail;
    for (std::size_t gone = lines_.size() - head - tail; gone > 0; --gone)
        delete takeItem(static_cast<int>(head));
    for (std::size_t i = head; i < lines.size() - tail; ++i) {
        auto* line = new QListWidgetItem;
        line->setText(LineText(lines[i]));
        line->setData(kStoredRole, QByteArray::fromStdString(lines[i].stored));
        line->setData(kPrefixRole, Prefix(lines[i].number));
        insertItem(static_cast<int>(i), line);
    }
    lines_ = lines;
    // Without a selection of its own the list keeps the line it highlights, unless the
    // number of lines changed.
    if (row >= 0 && row < count()) {
        if (currentRow() != row || !item(row)->isSelected()) setCurrentRow(row);
        scrollToItem(item(row));
    } else if (!sameCount) {
        setCurrentRow(-1);
    }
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
