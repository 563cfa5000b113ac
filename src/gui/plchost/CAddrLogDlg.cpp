/*
 * Shows a conversion log as a read-only table and lets the user save it. The dialog holds its own
 * log object, so the table and the save button work from the same rows. The constructor sets up
 * the columns before Fill reads the rows, once; nothing refreshes the table later.
 */
#include "CAddrLogDlg.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "widgets/LogButtonBox.h"

namespace vq {

CAddrLogDlg::CAddrLogDlg(TVQConversionLog log, QWidget* parent) : QDialog(parent), log_(std::move(log)) {
    setWindowTitle(TVQConversionLog::kTitle);
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(0, static_cast<int>(TVQConversionLog::kColumns.size()), this);
    // The screen shows no caption over the list.
    table_->setAccessibleName(tr("Converted addresses"));
    QStringList headings;
    for (const char* heading : TVQConversionLog::kColumns) headings << QString::fromLatin1(heading);
    table_->setHorizontalHeaderLabels(headings);
    // Each column a third of the list, whatever the window's width.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->hide();
    table_->setShowGrid(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    layout->addWidget(table_);

    layout->addWidget(new LogButtonBox(this, [this] { return log_.SaveInteractively(); }));
    Fill();
    // Wide enough for the remark of an address the new PLC refused.
    resize(900, 360);
}

void CAddrLogDlg::Fill() {
    const std::vector<TVQConversionLog::Row> rows = log_.Rows();
    // The rows must exist before setItem is called, because the table does not grow to take an
    // item. Each item then belongs to the table.
    table_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const QString text = QString::fromStdString(rows[row][column]);
            auto* item = new QTableWidgetItem(text);
            // Cells do not wrap, so the tooltip is where a text cut off by its column can be read
            // whole.
            item->setToolTip(text);
            table_->setItem(static_cast<int>(row), static_cast<int>(column), item);
        }
    }
}

}  // namespace vq
