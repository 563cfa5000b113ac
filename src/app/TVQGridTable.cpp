/*
 * Draws a table's grid a page at a time and puts the cell texts into it. BeginTable must come
 * first, then Cell and NextRow for each row in order, since the printer's y position is the top of
 * the current row. The page change waits for the first cell past the rows gridded on the page, so
 * a table that ends at the foot of a page starts no new one.
 */
#include "TVQGridTable.h"

#include <algorithm>

#include "TVQPagePrinter.h"

namespace vq {

// 6 * 1000 / 72 gives 83 in whole numbers.
int TVQGridTable::FontTenthsOfPoint() { return 6 * TVQPagePrinter::kUnitsPerInch / 72; }

TVQGridTable::TVQGridTable(TVQPagePrinter& printer) : printer_(printer) {
    bold_.family = regular_.family = "Arial";
    bold_.tenthsOfPoint = regular_.tenthsOfPoint = FontTenthsOfPoint();
    bold_.bold = true;
    tableRight_ = printer.PageWidth() - printer.RightMargin() - 200;
    tableLeft_ = printer.LeftMargin() + 200;
}

void TVQGridTable::BeginTable(int rows, int columns) {
    rows_ = rows;
    rowsOnThisPage_ = rows;
    columns_ = columns;
    DrawGrid();
}

void TVQGridTable::DrawGrid() {
    const int y = printer_.Y();
    int n = rowsOnThisPage_;
    // Rows that would cross the margin wait for a later page: with Bottom at 10500 and y at 9950,
    // 550 / 200 leaves room for two.
    if (y + rowHeight_ * n > printer_.Bottom()) n = std::max(0, (printer_.Bottom() - y) / rowHeight_);
    rowsOnThisPage_ = n;
    columnWidth_ = (tableRight_ - tableLeft_) / std::max(1, columns_);
    if (n == 0) return;
    rowsGridded_ += n;
    TVQDrawSurface& surface = printer_.Surface();
    const auto colour = TVQPagePrinter::kGridColour;
    const int width = TVQPagePrinter::kGridWidth;
    for (int i = 0; i < n; ++i) surface.Line(tableLeft_, y + rowHeight_ * i, tableRight_, y + rowHeight_ * i, colour, width);
    const int bottom = y + rowHeight_ * n;
    for (int k = 1; k < columns_; ++k) {
        const int x = tableLeft_ + columnWidth_ * k;
        surface.Line(x, y, x, bottom, colour, width);
    }
    surface.Line(tableLeft_, y, tableLeft_, bottom, colour, width);
    surface.Line(tableLeft_, bottom, tableRight_, bottom, colour, width);
    surface.Line(tableRight_, y, tableRight_, bottom, colour, width);
}

void TVQGridTable::Cell(int column, const std::string& text, int format, bool bold) {
    if (rowOnPage_ > rowsOnThisPage_) {
        printer_.NewPage();
        rowOnPage_ = 1;
        rowsOnThisPage_ = rows_ - rowsGridded_;
        DrawGrid();
    }
    // Columns count from 1; the text is inset by 25 units on each side of its cell.
    const int left = tableLeft_ + (column - 1) * columnWidth_ + 25;
    const int top = printer_.Y() + 25;
    const TVQDrawSurface::Rect rect{left, top, left + columnWidth_ - 50, printer_.Y() + 175};
    // Format 0 is the only one the printouts use.
    (void)format;
    printer_.Surface().Text(rect, text, bold ? bold_ : regular_, TVQDrawSurface::kBlack, TVQDrawSurface::Align::kLeft,
                            TVQDrawSurface::VAlign::kTop);
}

void TVQGridTable::NextRow() {
    ++rowOnPage_;
    printer_.MoveDown(rowHeight_);
}

}  // namespace vq
