// A table with a grey grid printed through a page printer, row by row from the printer's
// y position, flowing onto as many pages as it needs.
#pragma once

#include <string>

#include "TVQDrawSurface.h"

namespace vq {

class TVQPagePrinter;

class TVQGridTable {
public:
    static constexpr int kRowHeight = 200;
    // Text format 0: left-aligned, top-aligned.
    static constexpr int kLeftTop = 0;

    explicit TVQGridTable(TVQPagePrinter& printer);

    // A table of rows x columns; its grid is drawn for the rows that fit on this page.
    void BeginTable(int rows, int columns);
    // The text in column (1-based) of the current row; a full page goes on to the next.
    void Cell(int column, const std::string& text, int format, bool bold);
    void NextRow();

    int RowOnPage() const { return rowOnPage_; }
    int RowsOnThisPage() const { return rowsOnThisPage_; }
    int RowsGridded() const { return rowsGridded_; }
    int ColumnWidth() const { return columnWidth_; }
    int TableLeft() const { return tableLeft_; }
    int TableRight() const { return tableRight_; }
    // The height of a 6-point Arial font in thousandths of an inch, read as tenths of a
    // point: 8.3 points.
    static int FontTenthsOfPoint();

private:
    void DrawGrid();

    int rowOnPage_ = 1;
    TVQPagePrinter& printer_;
    TVQDrawSurface::Font bold_;
    TVQDrawSurface::Font regular_;
    int rows_ = 1;
    int columns_ = 1;
    int rowsOnThisPage_ = 0;
    int rowsGridded_ = 0;
    int rowHeight_ = kRowHeight;
    int columnWidth_ = 0;
    int tableRight_ = 0;
    int tableLeft_ = 0;
};

}  // namespace vq
