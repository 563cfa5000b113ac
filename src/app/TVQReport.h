// The documentation report of the project's current panel: a summary page with the
// panel-wide settings, then the table of its messages with the addresses, value types and
// access of their data items. The print framework asks for one page at a time (a preview
// in any order); the report draws it and finds out itself how many pages there are.
// Positions are hundredths of an inch.
#pragma once

#include <cstdint>
#include <optional>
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
    // Lines the row of message index needs: the most pieces among its text (with the
    // prefix, from x = 20) and its addresses.
    int LinesFor(std::size_t index) const;

private:
    struct Piece {
        std::string text;
        TVQDrawSurface::Colour colour;
        bool marker = false;
    };
    // One character of the text column: as shown, and the data item of a marker (0 for
    // the others).
    struct Glyph {
        char shown = ' ';
        int item = 0;
    };
    // One line of the text column: where it starts and its pieces.
    struct TextLine {
        int x = 0;
        std::vector<Piece> pieces;
    };
    // A row cut into its lines: the text column's and every address column's pieces.
    struct RowLayout {
        std::size_t index = 0;
        std::vector<TextLine> text;
        // By column; empty for the columns that are not addresses.
        std::vector<std::vector<std::string>> cells;
        int lines = 1;
    };
    // Where a page's rows begin: a message and its first line there, as a row taller
    // than a page goes on over the next ones.
    struct RowStart {
        std::size_t index = 0;
        int line = 0;
        bool operator==(const RowStart&) const = default;
    };
    // Lines from to to (not included) of the row of message index.
    struct Segment {
        std::size_t index = 0;
        int from = 0;
        int to = 0;
    };
    // What one message page holds, where the next one begins, and whether anything is
    // left for it.
    struct PagePlan {
        std::vector<Segment> segments;
        RowStart next;
        bool full = false;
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
    // The rows of a page that begins at start: until the page is full, the messages run
    // out, or stop is reached. With firstLocalPending the first local message begins a
    // fresh page (and clears it).
    PagePlan PlanPage(RowStart start, const RowStart* stop, bool* firstLocalPending) const;
    void DrawCaptions();
    void DrawGridLines();
    void DrawSectionBox();
    void DrawRow(const Segment& segment);
    void DrawTextLine(const TextLine& line);
    void DrawCells(const TVQMessage& message, const RowLayout& layout);
    void DrawContinuation(const RowLayout& layout, int line);
    void DrawCentred(const Column& column, const std::string& text);
    // The row of message index cut into lines; the last one asked for is kept, as a page
    // draws a row right after planning it and a tall row goes on over several pages.
    const RowLayout& LayoutOf(std::size_t index) const;
    // The text column's lines: the prefix and the text from x = 20, the later lines under
    // the text's first character.
    std::vector<TextLine> TextLines(const TVQMessage& message) const;
    // The prefix, the characters and the coloured markers of glyphs from to to.
    std::vector<Piece> PiecesOf(const std::vector<Glyph>& glyphs, std::size_t from, std::size_t to) const;
    int DrawnWidth(const std::vector<Piece>& pieces) const;
    static std::string Prefix(const TVQMessage& message);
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
    // The line of next start's row the page begins with.
    int nextLine_ = 0;
    std::vector<RowStart> pageStarts_{RowStart{}};
    bool finished_ = false;
    bool firstLocalPending_ = true;
    bool startComputed_ = false;
    bool landscape_ = false;
    bool colour_ = true;
    bool localSection_ = false;
    std::size_t cursor_ = 0;
    std::vector<Column> columns_;
    // Lines each message's row needs (0: not worked out yet), and the last row laid out.
    mutable std::vector<int> lineCounts_;
    mutable std::optional<RowLayout> layout_;
};

}  // namespace vq
