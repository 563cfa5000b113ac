/*
 * Lays out a project's printout in hundredths of an inch: a summary page first, then pages with
 * one table row per message. PrintPage is the entry point for a page. Message pages are found as
 * they are drawn: PlaceRows walks the panel's messages with cursor_, and where a page is full it
 * stores the next page's first message in pageStarts_ and raises maxPage. A run that begins past
 * page 1 gets those starts from ComputeStartOf, which must break pages by the same rules as
 * PlaceRows. The columns are built once, in the constructor, and shared by captions, grid lines
 * and cells.
 */
#include "TVQReport.h"

#include <cstdio>

#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"

namespace vq {

namespace {

using Font = TVQDrawSurface::Font;
using Rect = TVQDrawSurface::Rect;
using Align = TVQDrawSurface::Align;
using VAlign = TVQDrawSurface::VAlign;
using Cell = TVQReport::Cell;
constexpr TVQDrawSurface::Colour kBlack = TVQDrawSurface::kBlack;

// Sizes are in tenths of a point, so 120 is 12 point.
Font ArialFont(int tenths, bool bold = false, bool underline = false) {
    Font font;
    font.family = "Arial";
    font.tenthsOfPoint = tenths;
    font.bold = bold;
    font.underline = underline;
    return font;
}

const Font kTitleFont = ArialFont(120, true);
const Font kCaptionFont = ArialFont(120, true);
const Font kRowFont = ArialFont(90);
const Font kMarkerFont = ArialFont(90, false, true);
const Font kBoldFont = ArialFont(90, true);
const Font kSectionFont = ArialFont(100);

// One column of a model's table: what it shows, its caption, its portrait and landscape
// shares in tenths of a percent, and the data item whose colour its caption takes.
struct ColumnShare {
    Cell cell;
    const char* caption;
    int portrait;
    int landscape;
    int item;
};

// Portrait shares add up to 1000. Landscape shares add up to 1120, except on the set-point panel,
// and BuildColumns divides by these totals, so changing one share means adjusting another. A model
// without a table gets an empty list and so no columns.
const std::vector<ColumnShare>& SharesOf(std::int32_t model) {
    static const std::vector<ColumnShare> kTextModels = {
        {Cell::kText, "", 240, 300, 1},
        {Cell::kData1Address, "Data 1 Reg", 105, 120, 1},
        {Cell::kData1Type, "Data Type", 100, 100, 1},
        {Cell::kData1Access, "R / W", 40, 40, 1},
        {Cell::kDecimalPointRegister, "Dec Pt Reg ", 105, 120, 1},
        {Cell::kData2Address, "Data 2 Reg", 105, 120, 2},
        {Cell::kData2Type, "Data Type", 100, 100, 2},
        {Cell::kData3Address, "Data 3 Reg", 105, 120, 3},
        {Cell::kData3Type, "Data Type", 100, 100, 3},
    };
    static const std::vector<ColumnShare> kPasswordModel = {
        {Cell::kText, "", 280, 320, 1},
        {Cell::kData1Address, "Data 1 Reg", 80, 100, 1},
        {Cell::kData1Type, "Data Type", 100, 100, 1},
        {Cell::kData1Access, "R / W", 50, 50, 1},
        {Cell::kPassword, "L / R Password", 50, 50, 1},
        {Cell::kDecimalPointRegister, "Dec Pt Reg ", 80, 100, 1},
        {Cell::kData2Address, "Data 2 Reg", 80, 100, 2},
        {Cell::kData2Type, "Data Type", 100, 100, 2},
        {Cell::kData3Address, "Data 3 Reg", 80, 100, 3},
        {Cell::kData3Type, "Data Type", 100, 100, 3},
    };
    // The set-point panel keeps its portrait shares in landscape.
    static const std::vector<ColumnShare> kSetPointModel = {
        {Cell::kText, "", 390, 390, 1},
        {Cell::kData1Address, "Data 1 Reg", 170, 170, 1},
        {Cell::kData1Type, "Data Type", 110, 110, 1},
        {Cell::kData1Access, "R / W", 60, 60, 1},
        {Cell::kDecimalPointRegister, "Dec Pt Reg ", 170, 170, 1},
        {Cell::kFixedDecimalPoint, "Fixed DP Pos", 100, 100, 2},
    };
    static const std::vector<ColumnShare> kNone;
    switch (model) {
        case TVQPanelModel::kVQM1:
        case TVQPanelModel::kVQM1L:
        case TVQPanelModel::kVQM2:
            return kTextModels;
        case TVQPanelModel::kVQM1P:
            return kPasswordModel;
        case TVQPanelModel::kVQS1:
            return kSetPointModel;
        default:
            return kNone;
    }
}

// Address cells are cut to the column's width and continue on a row's further lines; the other
// cells are drawn on its first line alone.
bool IsAddressCell(Cell cell) {
    return cell == Cell::kData1Address || cell == Cell::kDecimalPointRegister || cell == Cell::kData2Address ||
           cell == Cell::kData3Address;
}

// The format must hold exactly one int conversion; a result longer than 31 characters is cut.
std::string Formatted(const char* format, int number) {
    char text[32];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

std::string ModelName(std::int32_t model) {
    return TVQPanelModel::IsPanel(model) ? TVQPanelModel::Name(model) : std::string();
}

}  // namespace

// The current panel is picked once, here, so a later change of panel does not reach this report.
// It may be null, and then only the summary page is printed.
TVQReport::TVQReport(const TVQProject& project, const std::string& documentTitle, TVQDrawSurface& surface)
    : project_(project),
      panel_(project.CurrentPanel()),
      title_(documentTitle),
      surface_(surface),
      landscape_(surface.IsLandscape()),
      colour_(surface.IsColour()) {
    // Millimetres x 100 / 25.4, truncated: whole micrometres / 254.
    width_ = static_cast<int>(surface.PrintableWidthMicrometres() / 254);
    // Letter portrait, 215900 by 279400 micrometres, gives 850 by 1100.
    height_ = static_cast<int>(surface.PrintableHeightMicrometres() / 254);
    // Uses panel_, width_ and landscape_, so it comes after all of them are set.
    BuildColumns();
}

// An action other than these three gives an empty text, which leaves its place in the button table
// blank.
std::string TVQReport::ButtonActionName(std::int32_t action) {
    switch (action) {
        case TVQLedButtonSet::kMomentary:
            return "Momentary";
        case TVQLedButtonSet::kAlternate:
            return "Alternate";
        case TVQLedButtonSet::kPanelSetPlcRelease:
            return "Panel set and PLC release";
        default:
            return {};
    }
}

std::string TVQReport::LedModeName(std::int32_t mode) {
    switch (mode) {
        case TVQLedButtonSet::kByButton:
            return "ByButton";
        case TVQLedButtonSet::kByButtonFlash:
            return "By Button and Flash";
        case TVQLedButtonSet::kByPlc:
            return "By PLC";
        default:
            return {};
    }
}

// Each column starts where the one before it ended, so truncated widths leave no gaps between
// columns.
void TVQReport::BuildColumns() {
    if (panel_ == nullptr) return;
    const std::int32_t model = panel_->Model();
    const std::vector<ColumnShare>& shares = SharesOf(model);
    const int shared = width_ - 2 * kMargin;
    // Landscape widens some columns so that the shares add up to 112%: they are scaled to
    // fill the width exactly, the last column taking what the truncation leaves.
    const bool widened = landscape_ && model != TVQPanelModel::kVQS1;
    int left = kMargin;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        Column column;
        column.cell = shares[i].cell;
        column.caption = shares[i].caption;
        column.item = shares[i].item;
        column.left = left;
        if (!widened) {
            // Truncation may leave the last portrait column a few units short of the right margin.
            column.width = shared * shares[i].portrait / 1000;
        } else if (i + 1 < shares.size()) {
            column.width = shared * shares[i].landscape / 1120;
        } else {
            // With shared = 1000 on a text model the first eight columns take 908, so the last
            // gets 92 rather than the 89 of its own share.
            column.width = kMargin + shared - left;
        }
        left += column.width;
        columns_.push_back(column);
    }
}

// ---- pages -----------------------------------------------------------------------------

bool TVQReport::PrintPage(TVQPrintState& state) {
    // The result is true only when the page was drawn.
    const int page = state.currentPage;
    if (page > state.toPage) return false;
    // Done once per report, and before the finished_ test, because it may find that the messages
    // end before fromPage.
    if (state.fromPage >= 2 && !startComputed_) ComputeStartOf(state.fromPage, state);
    // A preview may go back to pages already shown, so only a print run stops here.
    if (!state.preview && finished_) return false;
    surface_.SetUnitsPerInch(kUnitsPerInch);
    if (page == 1) {
        DrawSummaryPage();
        // Just the first drawing of page 1 opens page 2; repainting it in a preview must not undo
        // the pages found since.
        if (knownPages_ == 1) {
            knownPages_ = 2;
            state.maxPage = 2;
            cursor_ = 0;
        }
    } else {
        // Until the messages are finished, a page past knownPages_ has no known first message: the
        // pages before it must be laid out first.
        if (!(page == knownPages_ || finished_ || page < knownPages_)) return false;
        if (panel_ == nullptr || panel_->Messages().empty()) return false;
        DrawMessagePage(state);
    }
    // PlaceRows leaves cursor_ on the message it could not place, so reaching the count means that
    // none is left. A panel without messages finishes on page 1, where cursor_ is set to 0.
    if (panel_ == nullptr || cursor_ == panel_->Messages().size()) {
        finished_ = true;
        state.continuePrinting = false;
    }
    return true;
}

// Walks the messages without drawing to find the first message of each page up to the wanted one.
// starts[0] belongs to page 2, so page p needs p - 1 entries. With 10 rows a page and twelve
// one-line PLC messages followed by local ones, page 4 is found so: message index 10 no longer
// fits, index 12 is the first local one, starts becomes 0, 10, 12 and the page begins at 12.
void TVQReport::ComputeStartOf(int page, TVQPrintState& state) {
    startComputed_ = true;
    y_ = kFirstRowTop;
    knownPages_ = page;
    const std::size_t count = panel_ == nullptr ? 0 : panel_->Messages().size();
    const int rows = RowsPerPage();
    std::vector<std::size_t> starts{0};
    std::size_t firstLocal = count;
    int used = 0;
    for (std::size_t i = 0; i < count && static_cast<int>(starts.size()) < page - 1; ++i) {
        const TVQMessage& message = panel_->Messages()[i];
        const int lines = LinesFor(i);
        bool breakBefore = false;
        // Local entries start on a new page unless the current one is still empty. firstLocal
        // equal to count means that none has been met yet.
        if (!message.IsPlcMessage() && firstLocal == count) {
            firstLocal = i;
            breakBefore = used > 0;
        }
        // A row taller than a whole page still takes a page of its own.
        if (lines > rows - used && used > 0) breakBefore = true;
        if (breakBefore) {
            starts.push_back(i);
            used = 0;
            if (static_cast<int>(starts.size()) == page - 1) break;
        }
        used += lines;
    }
    if (static_cast<int>(starts.size()) < page - 1) {
        // The messages run out before that page: there is nothing to print.
        finished_ = true;
        nextStart_ = count;
        cursor_ = count;
        state.continuePrinting = false;
        return;
    }
    pageStarts_ = starts;
    nextStart_ = starts.back();
    cursor_ = nextStart_;
    // Still pending when the first local entry lies on this page or later, or was not reached;
    // PlaceRows then makes the break.
    firstLocalPending_ = firstLocal >= nextStart_;
}

void TVQReport::DrawBorder() {
    // The 30 units below the frame are left for the page number.
    surface_.Frame({kMargin, kMargin, width_ - kMargin, height_ - 30}, kBlack, 1);
}

void TVQReport::DrawPageNumber(int page) {
    surface_.Text({kMargin, height_ - 30, width_ - kMargin, height_ - 10}, std::to_string(page), kRowFont, kBlack,
                  Align::kCentre, VAlign::kCentre);
}

// ---- the summary page ------------------------------------------------------------------

void TVQReport::DrawSummaryPage() {
    DrawBorder();
    const Rect band{40, 40, width_ - 40, 110};
    // Filled before the title is drawn, or the grey would cover it.
    surface_.Fill(band, kGrey);
    surface_.Text(band, project_.IsMultiPanel() ? kMultiTitle : kSingleTitle, kTitleFont, kBlack, Align::kCentre,
                  VAlign::kCentre);
    const int lines = DrawSummaryLines();
    // The table begins on the first line the summary left free, which depends on the model.
    if (panel_ != nullptr && TVQPanelModel::HasLedButtonSet(panel_->Model())) DrawButtonLedTable(lines);
    DrawPageNumber(1);
}

void TVQReport::SummaryLine(int line, const std::string& label, const std::string& value) {
    const int centre = 160 + 30 * line;
    surface_.Text({40, centre - 15, width_ - 40, centre + 15}, label, kRowFont, kBlack, Align::kLeft,
                  VAlign::kCentre);
    surface_.Text({310, centre - 15, width_ - 40, centre + 15}, value, kRowFont, kBlack, Align::kLeft,
                  VAlign::kCentre);
}

int TVQReport::DrawSummaryLines() {
    int line = 0;
    SummaryLine(line++, "FileName : ", title_);
    SummaryLine(line++, "SystemType : ", project_.IsMultiPanel() ? "Multiple Panel System" : "Single Panel System");
    // A multi-panel system leaves the panel type's line empty.
    if (!project_.IsMultiPanel() && panel_ != nullptr) SummaryLine(line, "PanelType : ", ModelName(panel_->Model()));
    ++line;
    // kNone stands for a missing panel. The model tests below must refuse it, as the lines they
    // guard use panel_ without a null test.
    const std::int32_t model = panel_ != nullptr ? panel_->Model() : TVQPanelModel::kNone;
    if (TVQPanelModel::HasLedButtonSet(model)) {
        SummaryLine(line++, "Button(Bit Write)PLC Word : ", panel_->LedButtons().ButtonWord().Address());
        SummaryLine(line++, "LED(Bit Read)PLC Word : ", panel_->LedButtons().LedWord().Address());
    }
    if (panel_ != nullptr) {
        for (int d = 1; d <= panel_->DisplayLineCount(); ++d) {
            SummaryLine(line++, Formatted("Line %d PLC :", d), panel_->LineRegister(d).Address());
        }
    }
    SummaryLine(line++, "PLC TYPE : ", project_.Attributes().PlcName());
    if (TVQPanelModel::HasPasswords(model)) {
        SummaryLine(line++, "PLC Password Register:", panel_->PlcPasswordRegister().Address());
        SummaryLine(line++, "Annunciator Word: ", panel_->Annunciator().Address());
    }
    return line;
}

void TVQReport::DrawButtonLedTable(int line) {
    // The same grid as SummaryLine: with line = 7 the heading is centred on 370 and the F1 row on
    // 400.
    const auto centreOf = [](int k) { return 160 + 30 * k; };
    int centre = centreOf(line);
    surface_.Text({40, centre - 15, width_ - 40, centre + 15}, "BUTTON/ LED Information", kBoldFont, kBlack,
                  Align::kLeft, VAlign::kCentre);
    const TVQLedButtonSet& set = panel_->LedButtons();
    for (int i = 1; i <= TVQLedButtonSet::kCount; ++i) {
        centre = centreOf(line + i);
        const int top = centre - 15;
        const int bottom = centre + 15;
        surface_.Text({40, top, 120, bottom}, Formatted("F%d:", i), kRowFont, kBlack, Align::kLeft, VAlign::kCentre);
        surface_.Text({120, top, 340, bottom}, ButtonActionName(set.ButtonAction(i)), kRowFont, kBlack, Align::kLeft,
                      VAlign::kCentre);
        surface_.Text({380, top, 460, bottom}, Formatted("LED %d:", i), kRowFont, kBlack, Align::kLeft,
                      VAlign::kCentre);
        surface_.Text({460, top, 600, bottom}, LedModeName(set.LedMode(i)), kRowFont, kBlack, Align::kLeft,
                      VAlign::kCentre);
    }
}

// ---- the message pages -----------------------------------------------------------------

void TVQReport::DrawMessagePage(TVQPrintState& state) {
    DrawBorder();
    DrawCaptions();
    surface_.Line(kMargin, kFirstRowTop, width_ - kMargin, kFirstRowTop, kBlack, 1);
    // The rows come before the grid lines, which their grey fills would cover, and before the
    // section box, which reads the localSection_ they set.
    PlaceRows(state);
    DrawGridLines();
    DrawSectionBox();
    DrawPageNumber(state.currentPage);
}

void TVQReport::PlaceRows(TVQPrintState& state) {
    const int page = state.currentPage;
    // A page below knownPages_ has been laid out before and is redrawn from its recorded start up
    // to the next page's. Page 3 begins at pageStarts_[1] and ends before pageStarts_[2].
    const bool again = page < knownPages_;
    const std::size_t count = panel_->Messages().size();
    std::size_t end = count;
    if (again) {
        cursor_ = pageStarts_.at(static_cast<std::size_t>(page - 2));
        if (static_cast<std::size_t>(page - 1) < pageStarts_.size()) end = pageStarts_[static_cast<std::size_t>(page - 1)];
    } else {
        cursor_ = nextStart_;
    }
    y_ = kFirstRowTop;
    localSection_ = false;
    const int bottom = height_ - 30;
    for (; cursor_ < end; ++cursor_) {
        const TVQMessage& message = panel_->Messages()[cursor_];
        // The first local entry forces a page break by moving y_ to the bottom, which the height
        // test below turns into a new page. At the top of an empty page there is nothing to break
        // from, so only the flag is cleared.
        if (!message.IsPlcMessage() && firstLocalPending_ && !again) {
            firstLocalPending_ = false;
            if (y_ != kFirstRowTop) y_ = bottom;
        }
        const int lines = LinesFor(cursor_);
        // A row taller than a whole page is drawn on a page of its own rather than never.
        if (lines > 1 && y_ + kRowHeight * lines > bottom && y_ != kFirstRowTop) y_ = bottom;
        // The row at cursor_ does not fit. On a page laid out for the first time it is recorded as
        // the first row of the next page, and the page count grows by one.
        if (y_ + kRowHeight > bottom) {
            if (!finished_ && !again) {
                pageStarts_.push_back(cursor_);
                knownPages_ = page + 1;
                state.maxPage = page + 1;
                nextStart_ = cursor_;
            }
            return;
        }
        DrawRow(cursor_, lines);
        // A preview may paint the newest page again, so there nextStart_ has to stay on that
        // page's first row; in a print run it follows the rows.
        if (!state.preview) ++nextStart_;
    }
}

void TVQReport::DrawCaptions() {
    const int height = surface_.TextHeight(kCaptionFont);
    for (const Column& column : columns_) {
        // The text column has no caption; the section box stands at its head instead.
        if (column.caption.empty()) continue;
        // Upward text is as wide as its line is high, so half the height centres it: left 200,
        // width 80 and height 16 give x = 232.
        const int x = column.left + column.width / 2 - height / 2;
        surface_.TextUpwards(x, 135, column.caption, kCaptionFont, ItemColour(column.item));
    }
}

void TVQReport::DrawGridLines() {
    // The last column gets no line of its own, as the frame closes the table.
    for (std::size_t i = 0; i + 1 < columns_.size(); ++i) {
        const int x = columns_[i].left + columns_[i].width;
        surface_.Line(x, kMargin, x, height_ - 30, kBlack, 1);
    }
}

void TVQReport::DrawSectionBox() {
    // Stops three units short of the first column's right edge, so that the fill leaves the grid
    // line already drawn there visible.
    const int right = kMargin + columns_.front().width - 3;
    surface_.Fill({13, 13, right, 69}, kGrey);
    if (!project_.IsMultiPanel()) {
        surface_.Text({18, 13, right, 34}, "Single Panel System", kSectionFont, kBlack, Align::kLeft, VAlign::kCentre);
    }
    surface_.Text({18, 34, right, 69}, ModelName(panel_->Model()), kSectionFont, kBlack, Align::kLeft,
                  VAlign::kCentre);
    // Names the kind of the last row drawn. The page break before the first local entry keeps the
    // PLC messages ahead of it off that page.
    surface_.Text({18, 72, right, kFirstRowTop}, localSection_ ? "Local Messages" : "PLC Messages", kBoldFont, kBlack,
                  Align::kCentre, VAlign::kCentre);
}

TVQDrawSurface::Colour TVQReport::ItemColour(int item) const {
    // Without colour every item is black, and markers in the text still stand out by their
    // underline.
    if (!colour_) return kBlack;
    switch (item) {
        case 1:
            return kRed;
        case 2:
            return kBlue;
        case 3:
            return kGreen;
        default:
            return kBlack;
    }
}

// ---- a row -----------------------------------------------------------------------------

std::vector<std::string> TVQReport::CutToFit(const std::string& text, int width) const {
    // Takes the longest piece that fits, then goes on with the rest: at 6 units a character and a
    // width of 40, nine characters become pieces of six and three. A piece holds at least one
    // character, even one wider than the column, or the loop would never end. Empty text gives one
    // empty piece, so callers may rely on front().
    std::vector<std::string> pieces;
    std::string rest = text;
    while (!rest.empty()) {
        std::size_t length = rest.size();
        while (length > 1 && surface_.TextWidth(rest.substr(0, length), kRowFont) > width) --length;
        pieces.push_back(rest.substr(0, length));
        rest.erase(0, length);
    }
    if (pieces.empty()) pieces.emplace_back();
    return pieces;
}

// Each marker byte turns into one visible character, so the length stays the same.
std::string TVQReport::ShownText(const std::string& stored) {
    std::string shown = stored;
    for (char& c : shown) {
        // The cast matters where char is signed: a byte above 127 would otherwise compare as
        // negative.
        switch (static_cast<unsigned char>(c)) {
            case TVQMessage::kData1Marker:
                c = '1';
                break;
            case TVQMessage::kData2Marker:
                c = '2';
                break;
            case TVQMessage::kData3Marker:
                c = '3';
                break;
            case TVQMessage::kDecimalPointMarker:
                c = '.';
                break;
            default:
                break;
        }
    }
    return shown;
}

std::string TVQReport::AddressText(const TVQMessage& message, Cell cell) const {
    switch (cell) {
        case Cell::kData1Address:
            return message.Data1().Address();
        case Cell::kDecimalPointRegister:
            return message.Data1().DecimalPointRegister().Address();
        case Cell::kData2Address:
            return message.Data2().Address();
        case Cell::kData3Address:
            return message.Data3().Address();
        default:
            return {};
    }
}

// The height of a row in lines is the largest number of pieces that its text or one of its
// addresses needs. ComputeStartOf and PlaceRows both break pages by it, so they agree on where a
// page ends.
int TVQReport::LinesFor(std::size_t index) const {
    const TVQMessage& message = panel_->Messages()[index];
    const bool setPoint = panel_->Model() == TVQPanelModel::kVQS1;
    int lines = 1;
    int counted = 0;
    for (const Column& column : columns_) {
        const bool counts = column.cell == Cell::kText || IsAddressCell(column.cell);
        if (!counts) continue;
        // On the set-point panel the text, data 1 and decimal point columns count.
        if (setPoint && ++counted > 3) break;
        const std::string text = column.cell == Cell::kText ? ShownText(message.Text()) : AddressText(message, column.cell);
        lines = std::max(lines, static_cast<int>(CutToFit(text, column.width).size()));
    }
    return lines;
}

// On the set-point panel an enabled set point counts as data 1 even when the text has no marker
// for it.
bool TVQReport::Data1Present(const TVQMessage& message) const {
    return message.HasMarker(TVQMessage::kData1Marker) ||
           (panel_->Model() == TVQPanelModel::kVQS1 && message.SetPointEnabled());
}

// Splits the text into runs of one look. PLC message 7 with "Temp ", a data 1 marker and " C"
// gives the pieces "[007] Temp ", "1" and " C".
std::vector<TVQReport::Piece> TVQReport::TextPieces(const TVQMessage& message) const {
    std::string prefix;
    if (message.IsPlcMessage()) {
        prefix = Formatted("[%03d] ", message.Number());
    } else {
        // Three spaces a level: a folder at level 2 gets six spaces and "[+] ". A negative level
        // counts as 0, since the cast to size_t would make it huge.
        prefix = std::string(3 * static_cast<std::size_t>(std::max<int>(0, message.Level())), ' ');
        prefix += message.IsFolder() ? "[+] " : "  ";
    }
    // With the prefix as first piece, pieces.back() is valid from the start and plain text is
    // joined to it.
    std::vector<Piece> pieces{{prefix, kBlack, false}};
    for (const char c : message.Text()) {
        const unsigned char byte = static_cast<unsigned char>(c);
        int item = 0;
        // The decimal point belongs to data 1 and takes its colour.
        if (byte == TVQMessage::kData1Marker || byte == TVQMessage::kDecimalPointMarker) item = 1;
        if (byte == TVQMessage::kData2Marker) item = 2;
        if (byte == TVQMessage::kData3Marker) item = 3;
        if (item == 0) {
            // A marker piece holds its one character only, so plain text after it starts a new
            // piece.
            if (pieces.back().marker) pieces.push_back({std::string(), kBlack, false});
            pieces.back().text += c;
        } else {
            pieces.push_back({ShownText(std::string(1, c)), ItemColour(item), true});
        }
    }
    return pieces;
}

void TVQReport::DrawTextCell(const TVQMessage& message) {
    const Column& column = columns_.front();
    const int right = column.left + column.width;
    int x = 20;
    for (const Piece& piece : TextPieces(message)) {
        // Pieces follow one another by their measured width; one that would begin at or past the
        // column's right edge is left out with all that follow.
        if (x >= right) break;
        const Font& font = piece.marker ? kMarkerFont : kRowFont;
        surface_.Text({x, y_, right, y_ + kRowHeight}, piece.text, font, piece.colour, Align::kLeft, VAlign::kCentre);
        x += surface_.TextWidth(piece.text, font);
    }
}

// Type and access stay blank when the message does not use the item. Text and address cells are
// drawn elsewhere and come out empty here.
std::string TVQReport::CellText(const TVQMessage& message, Cell cell) const {
    const TVQReadWriteTag& data1 = message.Data1();
    switch (cell) {
        case Cell::kData1Type:
            return Data1Present(message) ? TVQTag::ValueTypeName(data1.ValueType()) : std::string();
        case Cell::kData1Access:
            return Data1Present(message) ? data1.AccessText() : std::string();
        case Cell::kPassword:
            if (!data1.PasswordProtected()) return {};
            return data1.LocalPassword() ? "L" : "R";
        case Cell::kFixedDecimalPoint:
            return data1.FixedDecimalPoint() == TVQReadWriteTag::kNoDecimalPoint
                       ? std::string("none")
                       : Formatted("%d", data1.FixedDecimalPoint());
        case Cell::kData2Type:
            return message.HasData2() ? TVQTag::ValueTypeName(message.Data2().ValueType()) : std::string();
        case Cell::kData3Type:
            return message.HasData3() ? TVQTag::ValueTypeName(message.Data3().ValueType()) : std::string();
        default:
            return {};
    }
}

void TVQReport::DrawCentred(const Column& column, const std::string& text) {
    surface_.Text({column.left, y_, column.left + column.width, y_ + kRowHeight}, text, kRowFont, kBlack,
                  Align::kCentre, VAlign::kCentre);
}

void TVQReport::DrawCells(const TVQMessage& message) {
    for (std::size_t i = 1; i < columns_.size(); ++i) {
        const Column& column = columns_[i];
        if (IsAddressCell(column.cell)) {
            // CutToFit gives at least one piece, so front() exists; DrawContinuation draws the
            // others.
            DrawCentred(column, CutToFit(AddressText(message, column.cell), column.width).front());
        } else {
            DrawCentred(column, CellText(message, column.cell));
        }
    }
}

void TVQReport::DrawContinuation(const TVQMessage& message, int line) {
    for (std::size_t i = 1; i < columns_.size(); ++i) {
        const Column& column = columns_[i];
        if (!IsAddressCell(column.cell)) continue;
        const std::vector<std::string> pieces = CutToFit(AddressText(message, column.cell), column.width);
        // An address with fewer pieces than the row has lines leaves its cell blank here.
        if (static_cast<std::size_t>(line) < pieces.size()) DrawCentred(column, pieces[static_cast<std::size_t>(line)]);
    }
}

void TVQReport::DrawRow(std::size_t index, int lines) {
    const TVQMessage& message = panel_->Messages()[index];
    // Goes by the place in the whole message list, not on the page, so the grey alternates across
    // page breaks: indexes 1, 3, 5.
    const bool shaded = (index + 1) % 2 == 0;
    localSection_ = !message.IsPlcMessage();
    for (int line = 0; line < lines; ++line) {
        // Filled first, line by line, so that the texts lie on top and the whole height of a tall
        // row is shaded.
        if (shaded) surface_.Fill({12, y_, width_ - kMargin, y_ + kRowHeight}, kGrey);
        if (line == 0) {
            DrawTextCell(message);
            DrawCells(message);
        } else {
            DrawContinuation(message, line);
        }
        // Ends at the top of the next row, where PlaceRows goes on.
        y_ += kRowHeight;
    }
}

}  // namespace vq
