/*
 * Lays out and draws a project's printout: page 1 sums up the panel's settings, and the message
 * table follows from page 2. The constructor fixes the page size and the columns, then PrintPage
 * draws one page per call. PlanPage only decides which lines of which messages fit, while
 * PlaceRows draws that plan and records where the next page begins. Pages therefore build on each
 * other, and one whose start is recorded can be drawn again with the same rows. Row layouts and
 * line counts are cached, because planning and drawing both need them.
 */
#include "TVQReport.h"

#include <algorithm>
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

// The size is in tenths of a point: 90 gives 9 point type.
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
// Differs from the row font only by the underline. DrawnWidth measures a marker in this font and
// DrawTextLine draws it in the same one; if they disagreed, lines would break in the wrong place.
const Font kMarkerFont = ArialFont(90, false, true);
const Font kBoldFont = ArialFont(90, true);
const Font kSectionFont = ArialFont(100);

// One column of a model's table: what it shows, its caption, its portrait and landscape
// shares in tenths of a percent, and the data item whose colour its caption takes.
struct ColumnShare {
    // Decides how the column is filled: the text and the addresses may run over several lines, the
    // other cells show one line from CellText.
    Cell cell;
    const char* caption;
    int portrait;
    int landscape;
    // Passed to ItemColour: 1 to 3 have their own colours, another value gives black.
    int item;
};

// The text column has to stay first in each table: TextLines, DrawTextLine and DrawSectionBox take
// columns_.front() for it, and DrawCells and DrawContinuation start at column 1. The portrait
// shares of each table add up to 1000, the landscape shares of the first two to 1120. BuildColumns
// divides by these totals, so widening one column means narrowing another.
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

// The cells that LayoutOf cuts to the column width and that can make a row taller. An address
// column added to the tables has to be listed here and in AddressText.
bool IsAddressCell(Cell cell) {
    return cell == Cell::kData1Address || cell == Cell::kDecimalPointRegister || cell == Cell::kData2Address ||
           cell == Cell::kData3Address;
}

// The format must take exactly one int. The result is cut to 31 characters, so the fixed words
// around the number have to stay short.
std::string Formatted(const char* format, int number) {
    char text[32];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

std::string ModelName(std::int32_t model) {
    return TVQPanelModel::IsPanel(model) ? TVQPanelModel::Name(model) : std::string();
}

// Where the text column's first line starts.
constexpr int kTextLeft = 20;

// The end of the longest run of characters from `from` whose drawn width (width(from,
// end)) is at most available; at least one character, even one wider than that. Widths
// grow with the length, so the search starts from guess (the piece before's length, which
// the next piece mostly shares), widens in doubling steps and then halves in: a piece
// costs a few measurements of about its own length, whatever follows it.
template <typename Width>
std::size_t FitEnd(std::size_t from, std::size_t size, int available, std::size_t guess, const Width& width) {
    // Callers pass a from below size; with nothing left, the bounds of the clamp below would be
    // reversed.
    const std::size_t rest = size - from;
    const auto fits = [&](std::size_t length) { return width(from, from + length) <= available; };
    // From here on good is a length taken as fitting and bad one that does not. Length 1 is taken
    // without measuring, so each piece moves the caller on; rest + 1 stands for the end of the
    // text and is never measured.
    std::size_t good = 1;
    std::size_t bad = rest + 1;
    const std::size_t start = std::clamp<std::size_t>(guess, 1, rest);
    if (start > 1 && !fits(start)) bad = start;
    if (bad > rest) {
        good = start;
        // The guess fits, so the search goes up. With 20 characters left, a guess of 1 and room
        // for 7, it tries 2, 4 and 8; 8 fails, which leaves good at 4 and bad at 8.
        for (std::size_t step = 1; good < rest; step *= 2) {
            const std::size_t probe = std::min(good + step, rest);
            if (!fits(probe)) {
                bad = probe;
                break;
            }
            good = probe;
        }
    } else {
        // The guess is too long, so the search goes down. With room for 7 and a guess of 10 it
        // tries 9, then 7, which fits. The loop condition keeps each probe above good, so the
        // subtraction cannot wrap.
        for (std::size_t step = 1; step < bad - good; step *= 2) {
            const std::size_t probe = bad - step;
            if (fits(probe)) {
                good = probe;
                break;
            }
            bad = probe;
        }
    }
    // Halves the gap until good and bad are neighbours. From 4 and 8 it tries 6 and then 7, both
    // fit, and the piece is 7 characters long. If everything fitted, bad is still rest + 1 and the
    // loop does not run.
    while (bad - good > 1) {
        const std::size_t middle = good + (bad - good) / 2;
        if (fits(middle)) {
            good = middle;
        } else {
            bad = middle;
        }
    }
    return from + good;
}

}  // namespace

TVQReport::TVQReport(const TVQProject& project, const std::string& documentTitle, TVQDrawSurface& surface)
    : project_(project),
      panel_(project.CurrentPanel()),
      title_(documentTitle),
      surface_(surface),
      landscape_(surface.IsLandscape()),
      colour_(surface.IsColour()) {
    // Millimetres x 100 / 25.4, truncated: whole micrometres / 254.
    width_ = static_cast<int>(surface.PrintableWidthMicrometres() / 254);
    // The unit is a hundredth of an inch: letter paper of 215900 by 279400 micrometres becomes 850
    // by 1100.
    height_ = static_cast<int>(surface.PrintableHeightMicrometres() / 254);
    // Comes last because it reads width_ and landscape_.
    BuildColumns();
}

// A value without a name leaves its place in the button table blank; LedModeName does the same.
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

void TVQReport::BuildColumns() {
    // Without a panel there are no columns, and PrintPage draws nothing beyond the summary page.
    if (panel_ == nullptr) return;
    const std::int32_t model = panel_->Model();
    const std::vector<ColumnShare>& shares = SharesOf(model);
    const int shared = width_ - 2 * kMargin;
    // Landscape widens some columns so that the shares add up to 112%: they are scaled to
    // fill the width exactly, the last column taking what the truncation leaves.
    const bool widened = landscape_ && model != TVQPanelModel::kVQS1;
    // The running left edge: each column starts where the one before it ends, so the truncated
    // widths leave no gaps between columns.
    int left = kMargin;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        Column column;
        column.cell = shares[i].cell;
        column.caption = shares[i].caption;
        column.item = shares[i].item;
        column.left = left;
        if (!widened) {
            column.width = shared * shares[i].portrait / 1000;
        } else if (i + 1 < shares.size()) {
            column.width = shared * shares[i].landscape / 1120;
        } else {
            // With 1000 units to share, the text models' first eight landscape columns get 267,
            // 107, 89, 35, 107, 107, 89 and 107, together 908. The last one takes the remaining 92
            // instead of its computed 89.
            column.width = kMargin + shared - left;
        }
        left += column.width;
        columns_.push_back(column);
    }
}

// ---- pages -----------------------------------------------------------------------------

bool TVQReport::PrintPage(TVQPrintState& state) {
    // The result tells whether the page was drawn. state.continuePrinting is cleared separately,
    // on the page that shows the last message.
    const int page = state.currentPage;
    if (page > state.toPage) return false;
    // A range that starts after the summary page needs the start of its first page, although the
    // pages before it are not drawn. This is worked out once per report.
    if (state.fromPage >= 2 && !startComputed_) ComputeStartOf(state.fromPage, state);
    // When printing, the end of the messages ends the job. A preview may go back to earlier pages
    // after that, so it carries on.
    if (!state.preview && finished_) return false;
    surface_.SetUnitsPerInch(kUnitsPerInch);
    if (page == 1) {
        DrawSummaryPage();
        // Only the first drawing of the summary opens page 2. A preview that returns to page 1
        // later must not reset the pages found since.
        if (knownPages_ == 1) {
            knownPages_ = 2;
            state.maxPage = 2;
            cursor_ = 0;
        }
    } else {
        // Until the messages are finished, a page can be drawn only once its start is known, and
        // that comes from laying out the page before it. New pages therefore have to be requested
        // in ascending order.
        if (!(page == knownPages_ || finished_ || page < knownPages_)) return false;
        if (panel_ == nullptr || panel_->Messages().empty()) return false;
        DrawMessagePage(state);
    }
    // A message split over two pages keeps cursor_ on its own index, so the report is not finished
    // before its last lines are drawn. With an empty message list this already holds after the
    // summary page.
    if (panel_ == nullptr || cursor_ == panel_->Messages().size()) {
        finished_ = true;
        state.continuePrinting = false;
    }
    return true;
}

// Sets the paging state as if the pages before this one had been printed, so that PlaceRows can go
// on from there.
void TVQReport::ComputeStartOf(int page, TVQPrintState& state) {
    startComputed_ = true;
    y_ = kFirstRowTop;
    knownPages_ = page;
    // The pages before it are planned as they would be printed, without drawing.
    bool pending = true;
    // Entry 0 is the start of page 2, the first message page, so page p is found at p - 2. For
    // page 4 the loop plans pages 2 and 3 and ends with three starts.
    std::vector<RowStart> starts{RowStart{}};
    while (static_cast<int>(starts.size()) < page - 1) {
        const PagePlan plan = PlanPage(starts.back(), nullptr, &pending);
        if (!plan.full) {
            // The messages run out before that page: there is nothing to print.
            const std::size_t count = panel_ == nullptr ? 0 : panel_->Messages().size();
            // With finished_ set, PrintPage returns false on a real print, so a range beyond the
            // last page prints nothing.
            finished_ = true;
            nextStart_ = count;
            nextLine_ = 0;
            cursor_ = count;
            state.continuePrinting = false;
            return;
        }
        starts.push_back(plan.next);
    }
    pageStarts_ = starts;
    nextStart_ = starts.back().index;
    nextLine_ = starts.back().line;
    cursor_ = nextStart_;
    // Tells the drawn pages whether the break before the first local message is still to come.
    // Without it, a range starting among the local messages could break a second time.
    firstLocalPending_ = pending;
}

void TVQReport::DrawBorder() {
    // The bottom edge, height_ - 30, is also the limit PlanPage fills rows to and the end of the
    // grid lines. The page number stands in the strip below, so these places have to change
    // together.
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
    surface_.Fill(band, kGrey);
    surface_.Text(band, project_.IsMultiPanel() ? kMultiTitle : kSingleTitle, kTitleFont, kBlack, Align::kCentre,
                  VAlign::kCentre);
    // The button table starts on the first line the summary leaves free, and that depends on the
    // model and its number of display lines.
    const int lines = DrawSummaryLines();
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

// Returns the number of the next free line.
int TVQReport::DrawSummaryLines() {
    int line = 0;
    SummaryLine(line++, "FileName : ", title_);
    SummaryLine(line++, "SystemType : ", project_.IsMultiPanel() ? "Multiple Panel System" : "Single Panel System");
    // A multi-panel system leaves the panel type's line empty.
    if (!project_.IsMultiPanel() && panel_ != nullptr) SummaryLine(line, "PanelType : ", ModelName(panel_->Model()));
    // Moves on even when nothing was written, so the lines below keep their places in a
    // multi-panel system.
    ++line;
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
    // Drawn with or without a panel; without one, this line follows directly after the place of
    // the panel type.
    SummaryLine(line++, "PLC TYPE : ", project_.Attributes().PlcName());
    if (TVQPanelModel::HasPasswords(model)) {
        SummaryLine(line++, "PLC Password Register:", panel_->PlcPasswordRegister().Address());
        SummaryLine(line++, "Annunciator Word: ", panel_->Annunciator().Address());
    }
    return line;
}

void TVQReport::DrawButtonLedTable(int line) {
    const auto centreOf = [](int k) { return 160 + 30 * k; };
    int centre = centreOf(line);
    surface_.Text({40, centre - 15, width_ - 40, centre + 15}, "BUTTON/ LED Information", kBoldFont, kBlack,
                  Align::kLeft, VAlign::kCentre);
    const TVQLedButtonSet& set = panel_->LedButtons();
    // Buttons and LEDs are numbered from 1, which also leaves line itself for the heading.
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
    // The rows come before the grid lines, because the grey fill of every second row would cover
    // them. They also come before the section box, whose caption depends on localSection_, set
    // while the rows are drawn.
    PlaceRows(state);
    DrawGridLines();
    DrawSectionBox();
    DrawPageNumber(state.currentPage);
}

void TVQReport::PlaceRows(TVQPrintState& state) {
    const int page = state.currentPage;
    // The page was laid out before and a later one is known, so it is drawn from its recorded
    // start and the paging state stays as it is.
    const bool again = page < knownPages_;
    RowStart start{nextStart_, nextLine_};
    const RowStart* stop = nullptr;
    if (again) {
        start = pageStarts_.at(static_cast<std::size_t>(page - 2));
        const auto next = static_cast<std::size_t>(page - 1);
        // Ending exactly where the next page starts also repeats the break before the first local
        // message. That is why a repeated page passes no pending flag below.
        if (next < pageStarts_.size()) stop = &pageStarts_[next];
    }
    const PagePlan plan = PlanPage(start, stop, again ? nullptr : &firstLocalPending_);
    y_ = kFirstRowTop;
    localSection_ = false;
    for (const Segment& segment : plan.segments) DrawRow(segment);
    // Set for a repeated page too, since PrintPage compares it with the number of messages.
    cursor_ = plan.next.index;
    if (again) return;
    // A full page is the only sign that another one follows, so the page count grows by one with
    // each new page.
    if (plan.full && !finished_) {
        pageStarts_.push_back(plan.next);
        knownPages_ = page + 1;
        state.maxPage = page + 1;
        nextStart_ = plan.next.index;
        nextLine_ = plan.next.line;
    } else if (!state.preview) {
        // A preview may ask for this page again: it keeps its start.
        nextStart_ = plan.next.index;
        nextLine_ = plan.next.line;
    }
}

// Draws nothing and changes no paging state except the flag it is given, which lets ComputeStartOf
// use it for pages that are skipped. A null stop means the page is limited by its height alone.
TVQReport::PagePlan TVQReport::PlanPage(RowStart start, const RowStart* stop, bool* firstLocalPending) const {
    PagePlan plan;
    const std::size_t count = panel_ == nullptr ? 0 : panel_->Messages().size();
    const int bottom = height_ - 30;
    int y = kFirstRowTop;
    RowStart at = start;
    while (at.index < count) {
        if (stop != nullptr && at == *stop) break;
        const TVQMessage& message = panel_->Messages()[at.index];
        if (at.line == 0 && firstLocalPending != nullptr && *firstLocalPending && !message.IsPlcMessage()) {
            *firstLocalPending = false;
            // Local messages begin on a page of their own. If the first one is already at the top,
            // a break here would leave an empty page.
            if (y != kFirstRowTop) {
                plan.full = true;
                break;
            }
        }
        const int lines = LinesFor(at.index);
        // A row that does not fit below the others moves to the next page whole; one
        // taller than a page begins at the top of one and goes on over the next ones.
        const int room = (bottom - y) / kRowHeight;
        if (room <= 0 || (at.line == 0 && lines > room && y != kFirstRowTop)) {
            plan.full = true;
            break;
        }
        const int to = std::min(lines, at.line + room);
        plan.segments.push_back({at.index, at.line, to});
        y += kRowHeight * (to - at.line);
        // The next page continues inside the same message, so the index stays and only the line
        // moves on.
        if (to < lines) {
            at.line = to;
            plan.full = true;
            break;
        }
        at = {at.index + 1, 0};
    }
    plan.next = at;
    return plan;
}

void TVQReport::DrawCaptions() {
    const int height = surface_.TextHeight(kCaptionFont);
    for (const Column& column : columns_) {
        // The text column has no caption; DrawSectionBox fills its heading.
        if (column.caption.empty()) continue;
        // Text running upwards is as wide as its font is high, so half the height centres it. A
        // column at 200, 60 wide, with a height of 16 gives 200 + 30 - 8 = 222.
        const int x = column.left + column.width / 2 - height / 2;
        surface_.TextUpwards(x, 135, column.caption, kCaptionFont, ItemColour(column.item));
    }
}

void TVQReport::DrawGridLines() {
    // Lines are drawn only between columns, as the border closes the last one. Writing i + 1 keeps
    // the unsigned size from wrapping when there are no columns.
    for (std::size_t i = 0; i + 1 < columns_.size(); ++i) {
        const int x = columns_[i].left + columns_[i].width;
        surface_.Line(x, kMargin, x, height_ - 30, kBlack, 1);
    }
}

void TVQReport::DrawSectionBox() {
    // Ends 3 units before the first grid line, so the grey box does not cover it.
    const int right = kMargin + columns_.front().width - 3;
    surface_.Fill({13, 13, right, 69}, kGrey);
    if (!project_.IsMultiPanel()) {
        surface_.Text({18, 13, right, 34}, "Single Panel System", kSectionFont, kBlack, Align::kLeft, VAlign::kCentre);
    }
    surface_.Text({18, 34, right, 69}, ModelName(panel_->Model()), kSectionFont, kBlack, Align::kLeft,
                  VAlign::kCentre);
    // Shows the kind of the last row drawn on this page, or PLC messages if no row was drawn.
    surface_.Text({18, 72, right, kFirstRowTop}, localSection_ ? "Local Messages" : "PLC Messages", kBoldFont, kBlack,
                  Align::kCentre, VAlign::kCentre);
}

TVQDrawSurface::Colour TVQReport::ItemColour(int item) const {
    // On a surface without colour everything is black, and markers stand out by their underline
    // alone.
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
    std::vector<std::string> pieces;
    const auto measure = [&](std::size_t from, std::size_t to) {
        return surface_.TextWidth(text.substr(from, to - from), kRowFont);
    };
    std::size_t guess = 1;
    // Each piece holds at least one character, so the loop ends even in a column narrower than a
    // character.
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = FitEnd(from, text.size(), width, guess, measure);
        guess = end - from;
        pieces.push_back(text.substr(from, end - from));
        from = end;
    }
    // An empty address still gives one empty piece, because DrawCells takes the first piece
    // without checking.
    if (pieces.empty()) pieces.emplace_back();
    return pieces;
}

// Replaces byte by byte, so the length stays the same; TextLines relies on this when it converts
// one character at a time.
std::string TVQReport::ShownText(const std::string& stored) {
    std::string shown = stored;
    for (char& c : shown) {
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

int TVQReport::LinesFor(std::size_t index) const {
    // A count of 0 means not measured yet, which works because a row has at least one line of
    // text. The counts are thrown away only when the number of messages changes, so the messages
    // must not be edited while a report is in use.
    if (lineCounts_.size() != panel_->Messages().size()) lineCounts_.assign(panel_->Messages().size(), 0);
    int& lines = lineCounts_[index];
    // LayoutOf does not touch lineCounts_, so the reference stays valid during the call.
    if (lines == 0) lines = LayoutOf(index).lines;
    return lines;
}

const TVQReport::RowLayout& TVQReport::LayoutOf(std::size_t index) const {
    // Only the last layout is kept, and the returned reference refers to it. Asking for another
    // message overwrites it, so a caller has to finish with one row before asking for the next.
    if (layout_ && layout_->index == index) return *layout_;
    const TVQMessage& message = panel_->Messages()[index];
    RowLayout layout;
    layout.index = index;
    layout.text = TextLines(message);
    layout.cells.resize(columns_.size());
    // On the set-point panel the text, data 1 and decimal point columns count.
    const int counting = panel_->Model() == TVQPanelModel::kVQS1 ? 3 : static_cast<int>(columns_.size());
    int counted = 0;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& column = columns_[i];
        int pieces = 0;
        if (column.cell == Cell::kText) {
            pieces = static_cast<int>(layout.text.size());
        } else if (IsAddressCell(column.cell)) {
            layout.cells[i] = CutToFit(AddressText(message, column.cell), column.width);
            pieces = static_cast<int>(layout.cells[i].size());
        } else {
            // One-line cells have no pieces here; CellText supplies them when the row is drawn.
            continue;
        }
        if (++counted <= counting) layout.lines = std::max(layout.lines, pieces);
    }
    layout_ = std::move(layout);
    return *layout_;
}

// Decides whether the type and access cells are filled. A set-point message may use data 1 without
// a marker in its text.
bool TVQReport::Data1Present(const TVQMessage& message) const {
    return message.HasMarker(TVQMessage::kData1Marker) ||
           (panel_->Model() == TVQPanelModel::kVQS1 && message.SetPointEnabled());
}

std::string TVQReport::Prefix(const TVQMessage& message) {
    // The number is padded to three digits: message 5 starts with "[005] ".
    if (message.IsPlcMessage()) return Formatted("[%03d] ", message.Number());
    // Three spaces per level: a folder at level 2 gets six spaces and then "[+] ". A negative
    // level counts as 0.
    std::string prefix(3 * static_cast<std::size_t>(std::max<int>(0, message.Level())), ' ');
    prefix += message.IsFolder() ? "[+] " : "  ";
    return prefix;
}

// Joins plain characters into runs and gives each marker a piece of its own. "AB", a data 1 marker
// and "C" become three pieces: "AB", an underlined "1" and "C".
std::vector<TVQReport::Piece> TVQReport::PiecesOf(const std::vector<Glyph>& glyphs, std::size_t from,
                                                  std::size_t to) const {
    std::vector<Piece> pieces;
    for (std::size_t i = from; i < to; ++i) {
        const Glyph& glyph = glyphs[i];
        if (glyph.item != 0) {
            pieces.push_back({std::string(1, glyph.shown), ItemColour(glyph.item), true});
            continue;
        }
        if (pieces.empty() || pieces.back().marker) pieces.push_back({std::string(), kBlack, false});
        pieces.back().text += glyph.shown;
    }
    return pieces;
}

int TVQReport::DrawnWidth(const std::vector<Piece>& pieces) const {
    int width = 0;
    for (const Piece& piece : pieces) width += surface_.TextWidth(piece.text, piece.marker ? kMarkerFont : kRowFont);
    return width;
}

std::vector<TVQReport::TextLine> TVQReport::TextLines(const TVQMessage& message) const {
    const std::string prefix = Prefix(message);
    std::vector<Glyph> glyphs;
    glyphs.reserve(prefix.size() + message.Text().size());
    for (const char c : prefix) glyphs.push_back({c, 0});
    for (const char c : message.Text()) {
        const unsigned char byte = static_cast<unsigned char>(c);
        int item = 0;
        // The decimal point belongs to data 1 and shares its colour.
        if (byte == TVQMessage::kData1Marker || byte == TVQMessage::kDecimalPointMarker) item = 1;
        if (byte == TVQMessage::kData2Marker) item = 2;
        if (byte == TVQMessage::kData3Marker) item = 3;
        glyphs.push_back({item == 0 ? c : ShownText(std::string(1, c)).front(), item});
    }
    const Column& column = columns_.front();
    const int right = column.left + column.width;
    // Later lines hang under the text's first character, unless the prefix takes more
    // than half the column.
    const int indent = surface_.TextWidth(prefix, kRowFont);
    // With 180 units to use, a prefix of 60 lets later lines start at 20 + 60 = 80. A prefix of
    // 100 is more than half, so they start at 20 again.
    const int hanging = 2 * indent <= right - kTextLeft ? kTextLeft + indent : kTextLeft;
    // Measures the same pieces that DrawTextLine draws, so the fonts of markers and plain text are
    // both counted.
    const auto measure = [&](std::size_t from, std::size_t to) { return DrawnWidth(PiecesOf(glyphs, from, to)); };
    std::vector<TextLine> lines;
    std::size_t guess = 1;
    for (std::size_t from = 0; from < glyphs.size();) {
        const int x = lines.empty() ? kTextLeft : hanging;
        const std::size_t end = FitEnd(from, glyphs.size(), right - x, guess, measure);
        guess = end - from;
        lines.push_back({x, PiecesOf(glyphs, from, end)});
        from = end;
    }
    if (lines.empty()) lines.push_back({kTextLeft, {}});
    return lines;
}

void TVQReport::DrawTextLine(const TextLine& line) {
    const Column& column = columns_.front();
    const int right = column.left + column.width;
    int x = line.x;
    for (const Piece& piece : line.pieces) {
        // Nothing starts beyond the text column, where it would run into the next one.
        if (x >= right) break;
        const Font& font = piece.marker ? kMarkerFont : kRowFont;
        surface_.Text({x, y_, right, y_ + kRowHeight}, piece.text, font, piece.colour, Align::kLeft, VAlign::kCentre);
        x += surface_.TextWidth(piece.text, font);
    }
}

std::string TVQReport::CellText(const TVQMessage& message, Cell cell) const {
    const TVQReadWriteTag& data1 = message.Data1();
    switch (cell) {
        case Cell::kData1Type:
            return Data1Present(message) ? TVQTag::ValueTypeName(data1.ValueType()) : std::string();
        case Cell::kData1Access:
            return Data1Present(message) ? data1.AccessText() : std::string();
        case Cell::kPassword:
            // Blank without password protection, otherwise L for a local password and R for the
            // other kind.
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

void TVQReport::DrawCells(const TVQMessage& message, const RowLayout& layout) {
    for (std::size_t i = 1; i < columns_.size(); ++i) {
        const Column& column = columns_[i];
        if (IsAddressCell(column.cell)) {
            // Only the first piece of an address; DrawContinuation adds the rest on the lines
            // below.
            DrawCentred(column, layout.cells[i].front());
        } else {
            DrawCentred(column, CellText(message, column.cell));
        }
    }
}

void TVQReport::DrawContinuation(const RowLayout& layout, int line) {
    for (std::size_t i = 1; i < columns_.size(); ++i) {
        const std::vector<std::string>& pieces = layout.cells[i];
        const auto piece = static_cast<std::size_t>(line);
        // One-line cells have no pieces in the layout, so their columns stay blank on continued
        // lines.
        if (piece < pieces.size()) DrawCentred(columns_[i], pieces[piece]);
    }
}

void TVQReport::DrawRow(const Segment& segment) {
    const TVQMessage& message = panel_->Messages()[segment.index];
    const RowLayout& layout = LayoutOf(segment.index);
    // Shading follows the message's place in the list, not on the page, so a row that goes on over
    // the next page keeps its shade.
    const bool shaded = (segment.index + 1) % 2 == 0;
    localSection_ = !message.IsPlcMessage();
    for (int line = segment.from; line < segment.to; ++line) {
        // Filled before the text of the same line, which it would otherwise cover.
        if (shaded) surface_.Fill({12, y_, width_ - kMargin, y_ + kRowHeight}, kGrey);
        const auto textLine = static_cast<std::size_t>(line);
        // A long address can make the row taller than its text, so there may be no text for this
        // line.
        if (textLine < layout.text.size()) DrawTextLine(layout.text[textLine]);
        // The line counts from the start of the message, not of the page: a row continued on a new
        // page does not repeat its type and access cells.
        if (line == 0) {
            DrawCells(message, layout);
        } else {
            DrawContinuation(layout, line);
        }
        // y_ is shared by the drawing methods, so it moves on only when the line is complete.
        y_ += kRowHeight;
    }
}

}  // namespace vq
