// The documentation report of the project's current panel: a summary page with the
// panel-wide settings, then the table of its messages with the addresses, value types and
// access of their data items. The print framework asks for one page at a time (a preview
// in any order); the report draws it and finds out itself how many pages there are.
// Positions are hundredths of an inch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TVQDrawSurface.h"
#include "TVQPrintState.h"

namespace vq {

class TVQMessage;
class TVQPanel;
class TVQProject;

class TVQReport {
public:
    static constexpr int kUnitsPerInch = 100;
    static constexpr int kMargin = 10;
    static constexpr int kRowHeight = 20;
    static constexpr int kFirstRowTop = 145;
    static constexpr TVQDrawSurface::Colour kGrey{224, 224, 224};
    static constexpr TVQDrawSurface::Colour kRed{255, 0, 0};
    static constexpr TVQDrawSurface::Colour kBlue{0, 0, 255};
    static constexpr TVQDrawSurface::Colour kGreen{0, 128, 0};

    static constexpr const char* kSingleTitle = "VQSeries Text Operator Interface Panel Project Documentation";
    static constexpr const char* kMultiTitle = "VQSeries Text Operator Interface Panel(s) Project Documentation";

    // What a column of the message table shows.
    enum class Cell {
        kText,
        kData1Address,
        kData1Type,
        kData1Access,
        kPassword,
        kDecimalPointRegister,
        kFixedDecimalPoint,
        kData2Address,
        kData2Type,
        kData3Address,
        kData3Type,
    };
    struct Column {
        Cell cell = Cell::kText;
        std::string caption;
        int left = 0;
        int width = 0;
        // 1, 2 or 3: the data item whose colour the caption takes.
        int item = 1;
    };

    // The sizes come from the surface's printable area, the orientation and the colour
    // setting from its printer.
    TVQReport(const TVQProject& project, const std::string& documentTitle, TVQDrawSurface& surface);
    virtual ~TVQReport() = default;

    // Draws page state.currentPage, or nothing; raises state.maxPage as it finds more
    // pages and clears state.continuePrinting after the last one. True when it drew.
    bool PrintPage(TVQPrintState& state);

    // The names of the button and LED table; empty for an unknown value.
    static std::string ButtonActionName(std::int32_t action);
    static std::string LedModeName(std::int32_t mode);

    int PageWidth() const { return width_; }
    int PageHeight() const { return height_; }
    int KnownPageCount() const { return knownPages_; }
    bool Finished() const { return finished_; }
    // The message table's columns for the panel's model and the orientation.
    const std::vector<Column>& Columns() const { return columns_; }
    // Single-line rows a message page holds.
    int RowsPerPage() const { return (height_ - 175) / kRowHeight; }
    // A text cut into the pieces that fit width, drawn in the row font.
    std::vector<std::string> CutToFit(const std::string& text, int width) const;
    // Lines the row of message index needs.
    int LinesFor(std::size_t index) const;

private:
    struct Piece {
        std::string text;
        TVQDrawSurface::Colour colour;
        bool marker = false;
    };

    void BuildColumns();
    void ComputeStartOf(int page, TVQPrintState& state);
    void DrawBorder();
    void DrawPageNumber(int page);
    void DrawSummaryPage();
    int DrawSummaryLines();
    void DrawButtonLedTable(int line);
    void DrawMessagePage(TVQPrintState& state);
    void PlaceRows(TVQPrintState& state);
    void DrawCaptions();
    void DrawGridLines();
    void DrawSectionBox();
    void DrawRow(std::size_t index, int lines);
    void DrawTextCell(const TVQMessage& message);
    void DrawCells(const TVQMessage& message);
    void DrawContinuation(const TVQMessage& message, int line);
    void DrawCentred(const Column& column, const std::string& text);
    // The text column's pieces: the prefix, the characters and the coloured markers.
    std::vector<Piece> TextPieces(const TVQMessage& message) const;
    // The stored text with every marker shown as its character.
    static std::string ShownText(const std::string& stored);
    std::string CellText(const TVQMessage& message, Cell cell) const;
    // The text of an address column, to be cut into pieces; empty for other columns.
    std::string AddressText(const TVQMessage& message, Cell cell) const;
    bool Data1Present(const TVQMessage& message) const;
    TVQDrawSurface::Colour ItemColour(int item) const;
    void SummaryLine(int line, const std::string& label, const std::string& value);

    const TVQProject& project_;
    const TVQPanel* panel_;
    std::string title_;
    TVQDrawSurface& surface_;
    int width_ = 0;
    int height_ = 0;
    int y_ = kFirstRowTop;
    int knownPages_ = 1;
    std::size_t nextStart_ = 0;
    std::vector<std::size_t> pageStarts_{0};
    bool finished_ = false;
    bool firstLocalPending_ = true;
    bool startComputed_ = false;
    bool landscape_ = false;
    bool colour_ = true;
    bool localSection_ = false;
    std::size_t cursor_ = 0;
    std::vector<Column> columns_;
};

}  // namespace vq
