// The drawing surface of the printer, the print preview and PDF files: a QPainter on a
// paged device (QPrinter, QPdfWriter) whose origin is the top-left corner of the
// printable area. Fonts are sized in points on the device; coordinates are converted to
// device pixels by the device's resolution.
#pragma once

#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <optional>

#include "app/TVQDrawSurface.h"

class QFont;
class QPagedPaintDevice;

namespace vq {

class QtPainterSurface : public TVQDrawSurface {
public:
    // colour: the printer's colour setting (a PDF has none of its own).
    QtPainterSurface(QPagedPaintDevice& device, bool colour);
    ~QtPainterSurface() override;

    std::int64_t PrintableWidthMicrometres() const override;
    std::int64_t PrintableHeightMicrometres() const override;
    bool IsLandscape() const override;
    bool IsColour() const override { return colour_; }
    bool StartJob(const std::string& documentName) override;
    void EndJob() override;
    bool StartPage() override;
    void EndPage() override;
    void SetUnitsPerInch(int units) override { unitsPerInch_ = units; }
    void Line(int x1, int y1, int x2, int y2, Colour colour, int width) override;
    void Frame(Rect rect, Colour colour, int width) override;
    void Fill(Rect rect, Colour colour) override;
    void Text(Rect rect, const std::string& text, const Font& font, Colour colour, Align align,
              VAlign valign) override;
    void TextUpwards(int x, int y, const std::string& text, const Font& font, Colour colour) override;
    int TextWidth(const std::string& text, const Font& font) override;
    int TextHeight(const Font& font) override;

    // Pages that received something.
    int PagesDrawn() const { return pagesDrawn_; }

private:
    // The page the next drawing goes on: the device's next page, unless the current one
    // is still empty. False when the device refused a new page.
    bool EnsurePage();
    double X(int units) const;
    double Y(int units) const;
    QRectF DeviceRect(Rect rect) const;
    QFont DeviceFont(const Font& font) const;
    QPen DevicePen(Colour colour, int width) const;
    // The metrics of font on the device; the last font's are kept, as a report measures
    // many texts in one font.
    const QFontMetricsF& Metrics(const Font& font);
    static QString FromBytes(const std::string& text);

    QPagedPaintDevice& device_;
    QPainter painter_;
    bool colour_;
    int unitsPerInch_ = 100;
    bool pageOpen_ = false;
    int pagesDrawn_ = 0;
    Font metricsFont_;
    std::optional<QFontMetricsF> metrics_;
};

}  // namespace vq
