/*
 * Shows rows of text in a table and turns the user's selection, keys and menu choices into
 * signals; it never changes a record itself. The owner reacts to a request, changes its data and
 * hands the rows back through SetLines and SelectLine. Both raise showing_ while they work, and
 * LineChosen is held back meanwhile, so only a change from outside them is announced. Column
 * widths come from the settings at construction and go back only when SaveWidths is called. The
 * header height follows the widths, because its headings wrap.
 */
#include "CListCtrlEx.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <algorithm>

namespace vq {

CListCtrlEx::CListCtrlEx(const QStringList& columns, TVQSettings& settings, const std::string& section,
                         QWidget* parent)
    : QTableWidget(0, static_cast<int>(columns.size()), parent),
      widths_(settings, section, static_cast<int>(columns.size())) {
    setHorizontalHeaderLabels(columns);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    // Long headings wrap at their spaces rather than being cut at the default widths.
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    // The widths are set before sectionResized is connected, so the header is fitted once below
    // instead of once per restored column.
    const std::vector<int> widths = widths_.Restore();
    for (std::size_t column = 0; column < widths.size(); ++column)
        setColumnWidth(static_cast<int>(column), widths[column]);
    FitHeaderHeight();
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { FitHeaderHeight(); });
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!showing_) emit LineChosen(SelectedLine());
    });
}

// Measures each heading wrapped into its column less 10 pixels, but never into less than 10: a
// column of 80 gives 70, one of 15 gives 10. The tallest result plus 8 becomes the height. Every
// column needs a header item, which setHorizontalHeaderLabels supplies.
void CListCtrlEx::FitHeaderHeight() {
    const QFontMetrics metrics(horizontalHeader()->font());
    int height = metrics.height();
    for (int column = 0; column < columnCount(); ++column) {
        const QRect text = metrics.boundingRect(QRect(0, 0, std::max(columnWidth(column) - 10, 10), 1000),
                                                Qt::AlignCenter | Qt::TextWordWrap,
                                                horizontalHeaderItem(column)->text());
        height = std::max(height, text.height());
    }
    horizontalHeader()->setFixedHeight(height + 8);
}

void CListCtrlEx::SetLines(const std::vector<std::vector<std::string>>& lines) {
    showing_ = true;
    // Removing rows can drop the selected one, hence showing_ is already set. lines_ is cut or
    // grown to the same length below, so a row added later starts with no cells and empty
    // remembered texts.
    setRowCount(static_cast<int>(lines.size()));
    // Only cells whose text changed are set again (the texts shown are kept beside the
    // list, so comparing costs no Qt call).
    lines_.resize(lines.size());
    for (std::size_t row = 0; row < lines.size(); ++row) {
        std::vector<std::string>& shown = lines_[row];
        shown.resize(static_cast<std::size_t>(columnCount()));
        // Texts beyond the last column are ignored. A line has to bring a text for each column,
        // since a cell without one is not touched.
        for (std::size_t column = 0; column < lines[row].size() && static_cast<int>(column) < columnCount();
             ++column) {
            QTableWidgetItem* cell = item(static_cast<int>(row), static_cast<int>(column));
            // The null test matters for a new row: its remembered text is empty, so an empty new
            // text would compare equal and the cell would never be created.
            if (cell != nullptr && shown[column] == lines[row][column]) continue;
            const QString text = QString::fromStdString(lines[row][column]);
            if (cell == nullptr) {
                setItem(static_cast<int>(row), static_cast<int>(column), new QTableWidgetItem(text));
            } else {
                cell->setText(text);
            }
            shown[column] = lines[row][column];
        }
    }
    showing_ = false;
}

void CListCtrlEx::SelectLine(int row) {
    showing_ = true;
    if (row < 0 || row >= rowCount()) {
        // Selection and current cell are separate in Qt, so both are dropped; otherwise the
        // keyboard would continue from the old cell.
        clearSelection();
        setCurrentItem(nullptr);
    } else {
        if (SelectedLine() != row) selectRow(row);
        // The line worked on is always in sight.
        scrollTo(model()->index(row, 0));
    }
    showing_ = false;
}

int CListCtrlEx::SelectedLine() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    // A selected line is one range that is one row high. No selection, or anything larger, gives
    // -1.
    return ranges.size() == 1 && ranges.front().rowCount() == 1 ? ranges.front().topRow() : -1;
}

bool CListCtrlEx::CanPaste() const {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // False until SetClipboardFormat has named a format.
    return !format_.isEmpty() && data != nullptr && data->hasFormat(format_);
}

std::vector<int> CListCtrlEx::ColumnWidths() const {
    std::vector<int> widths;
    for (int column = 0; column < columnCount(); ++column) widths.push_back(columnWidth(column));
    return widths;
}

void CListCtrlEx::SaveWidths() const { widths_.Save(ColumnWidths()); }

void CListCtrlEx::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cut)) {
        emit CutRequested();
    } else if (event->matches(QKeySequence::Copy)) {
        emit CopyRequested();
    } else if (event->matches(QKeySequence::Paste)) {
        // A paste key with nothing suitable on the clipboard is still consumed. Cut, copy and
        // delete are sent without looking at the selection, so their receivers must cope with no
        // selected line.
        if (CanPaste()) emit PasteRequested();
    } else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit DeleteRequested();
    } else {
        QTableWidget::keyPressEvent(event);
        // Returning here leaves the base class's own accept or ignore decision in force.
        return;
    }
    event->accept();
}

void CListCtrlEx::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // The entries are enabled for the state at the moment the menu opens; exec then blocks until a
    // choice is made, and the chosen entry emits the same signal as its key.
    const bool selected = SelectedLine() >= 0;
    menu.addAction(QStringLiteral("&Cut"), this, &CListCtrlEx::CutRequested)->setEnabled(selected);
    menu.addAction(QStringLiteral("C&opy"), this, &CListCtrlEx::CopyRequested)->setEnabled(selected);
    menu.addAction(QStringLiteral("&Paste"), this, &CListCtrlEx::PasteRequested)->setEnabled(CanPaste());
    menu.exec(event->globalPos());
}

}  // namespace vq
