// A drawing surface that keeps what is drawn, page by page, with fixed font metrics: a
// font's line is its point size in units, and every character is half that wide. The
// printout tests read the pages back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TVQDrawSurface.h"

namespace vq {

class TVQRecordingSurface : public TVQDrawSurface {
public:
    enum class Kind { kLine, kFrame, kFill, kText, kTextUpwards };
    struct Op {
        Kind kind = Kind::kText;
        // A line's two ends are (left, top) and (right, bottom); upward text starts at
        // (left, top).
        Rect rect;
        std::string text;
        Font font;
        Colour colour;
        int width = 0;
        Align align = Align::kLeft;
        VAlign valign = VAlign::kTop;
    };
    struct Page {
        int unitsPerInch = 0;
        std::vector<Op> ops;
    };

    // Letter portrait, colour.
    static constexpr std::int64_t kLetterWidth = 215900;
    static constexpr std::int64_t kLetterHeight = 279400;

    TVQRecordingSurface(std::int64_t widthMicrometres = kLetterWidth, std::int64_t heightMicrometres = kLetterHeight,
                        bool landscape = false, bool colour = true);

    // The job refuses to start; the page with that 1-based number refuses to start.
    void FailJob() { failJob_ = true; }
    void FailPage(int number) { failPage_ = number; }

    std::int64_t PrintableWidthMicrometres() const override { return width_; }
    std::int64_t PrintableHeightMicrometres() const override { return height_; }
    bool IsLandscape() const override { return landscape_; }
    bool IsColour() const override { return colour_; }
    bool StartJob(const std::string& documentName) override;
    void EndJob() override;
    bool StartPage() override;
    void EndPage() override;
    void SetUnitsPerInch(int units) override;
    void Line(int x1, int y1, int x2, int y2, Colour colour, int width) override;
    void Frame(Rect rect, Colour colour, int width) override;
    void Fill(Rect rect, Colour colour) override;
    void Text(Rect rect, const std::string& text, const Font& font, Colour colour, Align align,
              VAlign valign) override;
    void TextUpwards(int x, int y, const std::string& text, const Font& font, Colour colour) override;
    int TextWidth(const std::string& text, const Font& font) override;
    int TextHeight(const Font& font) override;

    const std::vector<Page>& Pages() const { return pages_; }
    const std::string& DocumentName() const { return documentName_; }
    int JobsStarted() const { return jobsStarted_; }
    int JobsEnded() const { return jobsEnded_; }
    // The texts of page index (0-based), upright and upward, in drawing order.
    std::vector<const Op*> Texts(std::size_t index) const;
    // The first text op on that page with exactly that text; null when there is none.
    const Op* FindText(std::size_t index, const std::string& text) const;

private:
    void Record(Op op);

    std::int64_t width_;
    std::int64_t height_;
    bool landscape_;
    bool colour_;
    bool failJob_ = false;
    int failPage_ = 0;
    int unitsPerInch_ = 100;
    bool pageOpen_ = false;
    int pagesStarted_ = 0;
    int jobsStarted_ = 0;
    int jobsEnded_ = 0;
    std::string documentName_;
    std::vector<Page> pages_;
};

}  // namespace vq
