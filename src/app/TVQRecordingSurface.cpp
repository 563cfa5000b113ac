/*
 * Records drawing calls as ops grouped into pages, so that a printout can be read back afterwards.
 * The drawing methods build an Op and hand it to Record, which opens a page at the first op after
 * StartPage; a page on which nothing is drawn leaves no entry in pages_.
 */
#include "TVQRecordingSurface.h"

#include <algorithm>
#include <utility>

namespace vq {

TVQRecordingSurface::TVQRecordingSurface(std::int64_t widthMicrometres, std::int64_t heightMicrometres,
                                         bool landscape, bool colour)
    : width_(widthMicrometres), height_(heightMicrometres), landscape_(landscape), colour_(colour) {}

// A refused job changes nothing. Pages and page counts are kept between jobs, so a second job adds
// to the first one's pages.
bool TVQRecordingSurface::StartJob(const std::string& documentName) {
    if (failJob_) return false;
    documentName_ = documentName;
    ++jobsStarted_;
    pageOpen_ = false;
    return true;
}

void TVQRecordingSurface::EndJob() { ++jobsEnded_; }

bool TVQRecordingSurface::StartPage() {
    // 0 means that no page fails. A refused page is not counted, so asking again is refused too.
    if (failPage_ != 0 && pagesStarted_ + 1 == failPage_) return false;
    ++pagesStarted_;
    pageOpen_ = false;
    return true;
}

void TVQRecordingSurface::EndPage() { pageOpen_ = false; }

void TVQRecordingSurface::SetUnitsPerInch(int units) {
    unitsPerInch_ = units;
    // An open page takes the new scale at once; otherwise Record gives it to the next page.
    if (pageOpen_) pages_.back().unitsPerInch = units;
}

void TVQRecordingSurface::Record(Op op) {
    if (!pageOpen_) {
        pages_.push_back(Page{unitsPerInch_, {}});
        pageOpen_ = true;
    }
    pages_.back().ops.push_back(std::move(op));
}

void TVQRecordingSurface::Line(int x1, int y1, int x2, int y2, Colour colour, int width) {
    Op op;
    op.kind = Kind::kLine;
    op.rect = {x1, y1, x2, y2};
    op.colour = colour;
    op.width = width;
    Record(std::move(op));
}

void TVQRecordingSurface::Frame(Rect rect, Colour colour, int width) {
    Op op;
    op.kind = Kind::kFrame;
    op.rect = rect;
    op.colour = colour;
    op.width = width;
    Record(std::move(op));
}

void TVQRecordingSurface::Fill(Rect rect, Colour colour) {
    Op op;
    op.kind = Kind::kFill;
    op.rect = rect;
    op.colour = colour;
    Record(std::move(op));
}

void TVQRecordingSurface::Text(Rect rect, const std::string& text, const Font& font, Colour colour, Align align,
                               VAlign valign) {
    Op op;
    op.kind = Kind::kText;
    op.rect = rect;
    op.text = text;
    op.font = font;
    op.colour = colour;
    op.align = align;
    op.valign = valign;
    Record(std::move(op));
}

void TVQRecordingSurface::TextUpwards(int x, int y, const std::string& text, const Font& font, Colour colour) {
    Op op;
    op.kind = Kind::kTextUpwards;
    // The text runs towards smaller y, so bottom is less than top.
    op.rect = {x, y, x + TextHeight(font), y - TextWidth(text, font)};
    op.text = text;
    op.font = font;
    op.colour = colour;
    Record(std::move(op));
}

// A point is 1/72 inch, hence 720 for tenths: 90 at 100 units per inch gives 12.
int TVQRecordingSurface::TextHeight(const Font& font) { return font.tenthsOfPoint * unitsPerInch_ / 720; }

int TVQRecordingSurface::TextWidth(const std::string& text, const Font& font) {
    // Counts bytes, at least one unit each: five bytes at height 12 take 5 * 6 = 30.
    return static_cast<int>(text.size()) * std::max(1, TextHeight(font) / 2);
}

// The pointers lead into pages_ and may stop being valid once more ops are recorded.
std::vector<const TVQRecordingSurface::Op*> TVQRecordingSurface::Texts(std::size_t index) const {
    std::vector<const Op*> texts;
    if (index >= pages_.size()) return texts;
    for (const Op& op : pages_[index].ops) {
        if (op.kind == Kind::kText || op.kind == Kind::kTextUpwards) texts.push_back(&op);
    }
    return texts;
}

const TVQRecordingSurface::Op* TVQRecordingSurface::FindText(std::size_t index, const std::string& text) const {
    for (const Op* op : Texts(index)) {
        if (op->text == text) return op;
    }
    return nullptr;
}

}  // namespace vq
