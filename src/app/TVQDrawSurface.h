// What the printouts draw on: a printer, a print preview, a PDF file, or a recording for
// the tests. Coordinates are whole units of 1/UnitsPerInch inch from the top-left corner
// of the printable area, x to the right and y downwards. Texts are the program's bytes
// (Latin-1).
#pragma once

#include <cstdint>
#include <string>

namespace vq {

class TVQDrawSurface {
public:
    struct Colour {
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        bool operator==(const Colour&) const = default;
    };
    struct Font {
        std::string family = "Arial";
        int tenthsOfPoint = 90;
        bool bold = false;
        bool underline = false;
        bool operator==(const Font&) const = default;
    };
    struct Rect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool operator==(const Rect&) const = default;
    };
    enum class Align { kLeft, kCentre };
    enum class VAlign { kTop, kCentre };

    static constexpr Colour kBlack{0, 0, 0};

    virtual ~TVQDrawSurface() = default;

    // The printable area in micrometres (whole numbers, so that the page sizes the
    // printouts work out from it are exact).
    virtual std::int64_t PrintableWidthMicrometres() const = 0;
    virtual std::int64_t PrintableHeightMicrometres() const = 0;
    // The orientation and colour settings of the chosen printer.
    virtual bool IsLandscape() const = 0;
    virtual bool IsColour() const = 0;

    // A print job; false when it cannot start.
    virtual bool StartJob(const std::string& documentName) = 0;
    virtual void EndJob() = 0;
    // A page begins with the first thing drawn after StartPage, so a page on which
    // nothing is drawn leaves no blank sheet behind. False when it cannot start.
    virtual bool StartPage() = 0;
    virtual void EndPage() = 0;
    // The units of every coordinate and length that follows.
    virtual void SetUnitsPerInch(int units) = 0;

    virtual void Line(int x1, int y1, int x2, int y2, Colour colour, int width) = 0;
    // The outline of a rectangle with a pen of that width.
    virtual void Frame(Rect rect, Colour colour, int width) = 0;
    virtual void Fill(Rect rect, Colour colour) = 0;
    // One line of text in rect, aligned as asked and clipped to rect; transparent
    // background.
    virtual void Text(Rect rect, const std::string& text, const Font& font, Colour colour, Align align,
                      VAlign valign) = 0;
    // One line of text turned a quarter counter-clockwise so that it reads upwards:
    // it starts at y and occupies x to x + TextHeight(font) across.
    virtual void TextUpwards(int x, int y, const std::string& text, const Font& font, Colour colour) = 0;
    // The drawn width of one line of text, and the height of the font's line.
    virtual int TextWidth(const std::string& text, const Font& font) = 0;
    virtual int TextHeight(const Font& font) = 0;
};

}  // namespace vq
