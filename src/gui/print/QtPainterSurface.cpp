/*
 * Puts drawing calls made in logical units onto the pages of a paged Qt device through one
 * QPainter. StartJob opens the painter; drawing then happens between StartPage and EndPage.
 * Neither of these asks the device for a page: EnsurePage does, at the first drawing that needs
 * one, so an empty page adds nothing to the output. Measuring and drawing share the scale of
 * SetUnitsPerInch, so a change of it in mid-page rescales what follows.
 */
#include "QtPainterSurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPen>
#include <cmath>

namespace vq {

namespace {

QColor ToQColor(TVQDrawSurface::Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace

QtPainterSurface::QtPainterSurface(QPagedPaintDevice& device, bool colour) : device_(device), colour_(colour) {}

// The device is held by reference and must outlive the surface, since a painter still active is
// ended on it here.
QtPainterSurface::~QtPainterSurface() {
    if (painter_.isActive()) painter_.end();
}

std::int64_t QtPainterSurface::PrintableWidthMicrometres() const {
    // Rounded, not cut: 215.9 mm gives 215900 even when the product lands a hair below the whole
    // number.
    return std::llround(device_.pageLayout().paintRect(QPageLayout::Millimeter).width() * 1000.0);
}

std::int64_t QtPainterSurface::PrintableHeightMicrometres() const {
    return std::llround(device_.pageLayout().paintRect(QPageLayout::Millimeter).height() * 1000.0);
}

bool QtPainterSurface::IsLandscape() const {
    return device_.pageLayout().orientation() == QPageLayout::Landscape;
}

bool QtPainterSurface::StartJob(const std::string& documentName) {
    // A printer's document name is set with the printer, in the print dialog's code.
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&device_)) pdf->setTitle(FromBytes(documentName));
    // With the count at zero, EnsurePage uses the page that begin() opened instead of asking for
    // another.
    pagesDrawn_ = 0;
    pageOpen_ = false;
    return painter_.begin(&device_);
}

void QtPainterSurface::EndJob() {
    if (painter_.isActive()) painter_.end();
}

bool QtPainterSurface::StartPage() {
    pageOpen_ = false;
    return painter_.isActive();
}

void QtPainterSurface::EndPage() { pageOpen_ = false; }

// A refused page changes neither the count nor the flag: this drawing is dropped and the next one
// asks again.
bool QtPainterSurface::EnsurePage() {
    if (pageOpen_) return true;
    // The painter begins on the first page; every later page is asked for.
    if (pagesDrawn_ > 0 && !device_.newPage()) return false;
    ++pagesDrawn_;
    pageOpen_ = true;
    return true;
}

// At 100 units per inch on a 1200 dpi device, 250 units become 250 * 1200 / 100 = 3000 pixels.
double QtPainterSurface::X(int units) const { return units * static_cast<double>(device_.logicalDpiX()) / unitsPerInch_; }

double QtPainterSurface::Y(int units) const { return units * static_cast<double>(device_.logicalDpiY()) / unitsPerInch_; }

QRectF QtPainterSurface::DeviceRect(Rect rect) const {
    return QRectF(QPointF(X(rect.left), Y(rect.top)), QPointF(X(rect.right), Y(rect.bottom)));
}

QFont QtPainterSurface::DeviceFont(const Font& font) const {
    QFont qfont(QString::fromStdString(font.family));
    qfont.setPointSizeF(font.tenthsOfPoint / 10.0);
    qfont.setBold(font.bold);
    qfont.setUnderline(font.underline);
    return qfont;
}

QPen QtPainterSurface::DevicePen(Colour colour, int width) const {
    QPen pen(ToQColor(colour));
    // Widths use the horizontal scale for lines in both directions. Width 0 gives Qt's cosmetic
    // pen, one device pixel wide.
    pen.setWidthF(X(width));
    // A flat cap ends a line exactly at its end points; Qt's default cap would add half the pen
    // width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QString QtPainterSurface::FromBytes(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void QtPainterSurface::Line(int x1, int y1, int x2, int y2, Colour colour, int width) {
    if (!EnsurePage()) return;
    painter_.setPen(DevicePen(colour, width));
    painter_.drawLine(QPointF(X(x1), Y(y1)), QPointF(X(x2), Y(y2)));
}

void QtPainterSurface::Frame(Rect rect, Colour colour, int width) {
    if (!EnsurePage()) return;
    painter_.setPen(DevicePen(colour, width));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(DeviceRect(rect));
}

void QtPainterSurface::Fill(Rect rect, Colour colour) {
    if (!EnsurePage()) return;
    painter_.fillRect(DeviceRect(rect), ToQColor(colour));
}

void QtPainterSurface::Text(Rect rect, const std::string& text, const Font& font, Colour colour, Align align,
                            VAlign valign) {
    // Empty text is turned away before EnsurePage, so it cannot start a page.
    if (text.empty() || !EnsurePage()) return;
    const QRectF area = DeviceRect(rect);
    int flags = Qt::TextSingleLine;
    flags |= align == Align::kCentre ? Qt::AlignHCenter : Qt::AlignLeft;
    flags |= valign == VAlign::kCentre ? Qt::AlignVCenter : Qt::AlignTop;
    // The clip, font and pen set below end with restore() and do not reach later drawings.
    painter_.save();
    painter_.setClipRect(area);
    painter_.setFont(DeviceFont(font));
    painter_.setPen(ToQColor(colour));
    painter_.drawText(area, flags, FromBytes(text));
    painter_.restore();
}

void QtPainterSurface::TextUpwards(int x, int y, const std::string& text, const Font& font, Colour colour) {
    if (text.empty() || !EnsurePage()) return;
    painter_.save();
    painter_.translate(X(x), Y(y));
    // After the turn, x runs up the page and y runs to the right. A baseline one ascent along y
    // therefore puts the top of the letters at x, with the text starting at y.
    painter_.rotate(-90.0);
    painter_.setFont(DeviceFont(font));
    painter_.setPen(ToQColor(colour));
    const QFontMetricsF metrics(painter_.font(), &device_);
    painter_.drawText(QPointF(0.0, metrics.ascent()), FromBytes(text));
    painter_.restore();
}

// The reference holds until a call with another font replaces the metrics. They are in device
// pixels, so a new units-per-inch value does not make them stale.
const QFontMetricsF& QtPainterSurface::Metrics(const Font& font) {
    if (!metrics_ || !(metricsFont_ == font)) {
        metrics_.emplace(DeviceFont(font), &device_);
        metricsFont_ = font;
    }
    return *metrics_;
}

// At 100 units and 1200 dpi, an advance of 3000 pixels gives 250 units and one of 3001 gives 251.
int QtPainterSurface::TextWidth(const std::string& text, const Font& font) {
    // Rounded up: a text measured to fit a width is never cut by the clip of that width.
    // The small allowance keeps an exact whole number of units from becoming one more.
    const double units = Metrics(font).horizontalAdvance(FromBytes(text)) * unitsPerInch_ / device_.logicalDpiX();
    return static_cast<int>(std::ceil(units - 1e-6));
}

int QtPainterSurface::TextHeight(const Font& font) {
    return static_cast<int>(std::lround(Metrics(font).height() * unitsPerInch_ / device_.logicalDpiY()));
}

}  // namespace vq
