/*
 * Checks the surface that draws reports on a Qt paint device, here a PDF writer. The first tests
 * cover page size, text measuring in the units set, pages that stay empty, and a file that cannot
 * be opened. The last one prints whole reports through a subclass that records each text before
 * passing it on. It then measures the recorded texts with the same font and device, to find glyphs
 * cut at a column's edge, and joins the pieces to find characters lost or drawn twice. The page
 * layout is set on the writer before a surface is built on it.
 */
#include "print/QtPainterSurface.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>

#include "app/ReportTestSupport.h"
#include "app/TVQPagePrinter.h"
#include "app/TVQReport.h"
#include "app/TVQReportJob.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"

namespace vq {
namespace {

// With zero margins the printable area is the whole sheet, so the tests can work from the plain
// paper size.
void WholeLetterPage(QPdfWriter& writer, QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), orientation, QMarginsF(0, 0, 0, 0)));
}

TEST(QtPainterSurfaceTest, AWholeLetterPageIsEightAndAHalfByElevenInches) {
    QTemporaryDir folder;
    QPdfWriter writer(folder.path() + "/page.pdf");
    WholeLetterPage(writer);
    QtPainterSurface surface(writer, true);
    // 8.5 inches of 25400 micrometres are 215900, and 11 inches are 279400.
    EXPECT_EQ(surface.PrintableWidthMicrometres(), 215900);
    EXPECT_EQ(surface.PrintableHeightMicrometres(), 279400);
    EXPECT_FALSE(surface.IsLandscape());
    TVQProject project;
    project.AddPanel(1);
    const TVQReport report(project, "t", surface);
    // The report counts in hundredths of an inch, so 8.5 inches give 850; the page printer below
    // counts in thousandths and gets 8500 for the same sheet.
    EXPECT_EQ(report.PageWidth(), 850);
    EXPECT_EQ(report.PageHeight(), 1100);
    EXPECT_EQ(report.RowsPerPage(), 46);
    const TVQPagePrinter printer(surface);
    EXPECT_EQ(printer.PageWidth(), 8500);
    EXPECT_EQ(printer.PageHeight(), 11000);

    QPdfWriter wide(folder.path() + "/wide.pdf");
    WholeLetterPage(wide, QPageLayout::Landscape);
    QtPainterSurface landscape(wide, false);
    EXPECT_TRUE(landscape.IsLandscape());
    EXPECT_FALSE(landscape.IsColour());
    // Turning the sheet swaps its sides: the width is now the 11 inches that were the height.
    EXPECT_EQ(landscape.PrintableWidthMicrometres(), 279400);
}

TEST(QtPainterSurfaceTest, MeasuresInTheUnitsAskedForWithTheMetricCompatibleArial) {
    QTemporaryDir folder;
    QPdfWriter writer(folder.path() + "/metrics.pdf");
    WholeLetterPage(writer);
    QtPainterSurface surface(writer, true);
    TVQDrawSurface::Font font;
    font.tenthsOfPoint = 90;
    surface.SetUnitsPerInch(100);
    // Arial 9 pt: a line of about 0.14 inch; "Data 1 Reg" advances 5.058 em, 0.632 inch,
    // as Liberation Sans shares Arial's widths.
    EXPECT_NEAR(surface.TextHeight(font), 14, 2);
    const int hundredths = surface.TextWidth("Data 1 Reg", font);
    EXPECT_NEAR(hundredths, 63, 1);
    surface.SetUnitsPerInch(1000);
    // Ten times the units per inch give ten times the width. The first result was a whole number
    // of hundredths, and one hundredth is ten thousandths, hence the tolerance.
    EXPECT_NEAR(surface.TextWidth("Data 1 Reg", font), hundredths * 10, 10);
    // The widths expected above rest on this substitution; where Arial resolves to another font,
    // this check points to the cause.
    EXPECT_EQ(QFontInfo(QFont("Arial")).family(), "Liberation Sans") << "fontconfig maps Arial";
}

TEST(QtPainterSurfaceTest, APageBeginsWithItsFirstDrawing) {
    QTemporaryDir folder;
    QPdfWriter writer(folder.path() + "/pages.pdf");
    WholeLetterPage(writer);
    QtPainterSurface surface(writer, true);
    ASSERT_TRUE(surface.StartJob("pages"));
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(surface.StartPage());
        // The second page gets no drawing, and neither does the fourth one started after the loop.
        // Only the first and third count, which makes the two pages expected at the end.
        if (page != 1) surface.Frame({10, 10, 100, 100}, TVQDrawSurface::kBlack, 1);
        surface.EndPage();
    }
    ASSERT_TRUE(surface.StartPage());
    surface.EndPage();
    surface.EndJob();
    EXPECT_EQ(surface.PagesDrawn(), 2);
}

TEST(QtPainterSurfaceTest, AJobOnAFileThatCannotBeWrittenDoesNotStart) {
    QPdfWriter writer(QStringLiteral("/nonexistent-folder/x.pdf"));
    QtPainterSurface surface(writer, true);
    // The folder does not exist, so the failure has to come back as a false result here, before a
    // page is started.
    EXPECT_FALSE(surface.StartJob("x"));
}

// The Qt surface that also keeps every upright text it draws, with its page, so that
// where its glyphs land can be found out afterwards with the same font.
class KeepingSurface : public QtPainterSurface {
public:
    // The rectangle is in the units that were set when the text was drawn; the units themselves
    // are not kept with it.
    struct Drawn {
        int page = 0;
        Rect rect;
        std::string text;
        Font font;
        Align align = Align::kLeft;
        VAlign valign = VAlign::kTop;
    };
    using QtPainterSurface::QtPainterSurface;
    bool StartPage() override {
        // Counts started pages from one, including a page on which nothing is drawn afterwards.
        ++page_;
        return QtPainterSurface::StartPage();
    }
    void SetUnitsPerInch(int units) override {
        units_ = units;
        QtPainterSurface::SetUnitsPerInch(units);
    }
    void Text(Rect rect, const std::string& text, const Font& font, Colour colour, Align align,
              VAlign valign) override {
        drawn.push_back({page_, rect, text, font, align, valign});
        QtPainterSurface::Text(rect, text, font, colour, align, valign);
    }
    // Gives the latest setting only, so it suits all the kept texts just as long as the units do
    // not change between them.
    int Units() const { return units_; }
    std::vector<Drawn> drawn;

private:
    int page_ = 0;
    int units_ = 100;
};

// How far, in the surface's units, the glyphs of a text reach beyond the left or right
// edge of its rectangle, where the surface's clip cuts them off: measured with the font
// on the device it is drawn on, placed as the alignment places it.
double InkBeyond(const KeepingSurface::Drawn& drawn, QPaintDevice& device, int unitsPerInch) {
    if (drawn.text.empty()) return 0.0;
    // Read as Latin-1 so that each byte becomes one character; bytes such as 0xFF are not valid
    // UTF-8.
    const QString text = QString::fromLatin1(drawn.text.data(), static_cast<qsizetype>(drawn.text.size()));
    QFont font(QString::fromStdString(drawn.font.family));
    font.setPointSizeF(drawn.font.tenthsOfPoint / 10.0);
    font.setBold(drawn.font.bold);
    font.setUnderline(drawn.font.underline);
    const QFontMetricsF metrics(font, &device);
    // Device dots for one surface unit: at 1200 dots and 100 units per inch this is 12.
    const double scale = static_cast<double>(device.logicalDpiX()) / unitsPerInch;
    const double left = drawn.rect.left * scale;
    const double right = drawn.rect.right * scale;
    const double advance = metrics.horizontalAdvance(text);
    // Any alignment other than centre starts at the left edge. Centred, an advance of 100 dots
    // between 0 and 120 starts at 10.
    const double origin = drawn.align == TVQDrawSurface::Align::kCentre ? (left + right - advance) / 2 : left;
    // The ink is measured apart from the advance, since a glyph may reach left of its origin or
    // past its advance.
    const QRectF ink = metrics.boundingRect(text).translated(origin, 0.0);
    // The worse of the two sides counts, or zero if the ink stays inside. It is turned back into
    // units: 24 dots at a scale of 12 are 2.
    return std::max({0.0, left - ink.left(), ink.right() - right}) / scale;
}

// Twenty upper-case characters on every model, in both orientations: each character of a
// text and of an address lands on paper once, inside its column, and the row has the
// lines its pieces need.
TEST(QtPainterSurfaceTest, EveryCharacterOfALongTextIsDrawnInsideItsColumn) {
    const std::vector<std::string> texts = {
        "MMMMMMMMMMMMMMMMMMMM",
        "WWWWWWWWWWWWWWWWWWWW",
        "PUMP MOTOR OVERHEAT!",
        "TANK \xFF\xFF\xFF\xFF\xFF\xFC\xFE\xFE\xFD\xFD WWWW",
    };
    const std::string address = "WWWWWWWWWWWWWWWWWWWW";
    for (const std::int32_t model : {1, 2, 3, 4, 5}) {
        for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            SCOPED_TRACE("model " + std::to_string(model) +
                         (orientation == QPageLayout::Portrait ? " portrait" : " landscape"));
            TVQProject project;
            TVQPanel& panel = project.AddPanel(model);
            std::vector<TVQMessage> plc;
            std::string expectedText;
            std::string expectedAddresses;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const int number = static_cast<int>(i) + 1;
                plc.push_back(test::NumberedPlcMessage(panel, number, texts[i]));
                test::SetAddress(plc.back().Data1(), address, 9);
                char prefix[16];
                // "[001] " takes six characters and the closing null, well within the sixteen.
                std::snprintf(prefix, sizeof prefix, "[%03d] ", number);
                expectedText += prefix + texts[i];
                expectedAddresses += address;
            }
            std::vector<TVQMessage> local;
            // This model gets no local message, and its rows are committed through a different
            // call.
            if (model != TVQPanelModel::kVQS1) {
                local.push_back(test::LocalMessage(panel, "WWWWWWWWWWWWWWWWWWWW", 3));
                // A local message is expected with eleven spaces in front where a PLC message has
                // its number in brackets. Nothing is added to the expected addresses for it.
                expectedText += std::string(11, ' ') + "WWWWWWWWWWWWWWWWWWWW";
                panel.CommitMessages(plc, local);
            } else {
                panel.CommitSetPointRows(plc);
            }
            // The four special bytes are expected on paper as characters: the last text above
            // should read "TANK 11111.2233 WWWW".
            for (char& c : expectedText) {
                if (c == '\xFF') c = '1';
                if (c == '\xFE') c = '2';
                if (c == '\xFD') c = '3';
                if (c == '\xFC') c = '.';
            }

            // The PDF goes to memory. The buffer is declared before the writer, which holds a
            // pointer to it, and so outlives it.
            QBuffer pdf;
            pdf.open(QIODevice::WriteOnly);
            QPdfWriter writer(&pdf);
            WholeLetterPage(writer, orientation);
            KeepingSurface surface(writer, true);
            TVQReport report(project, "long.vqx", surface);
            TVQReportJob::Print(report, surface, "long.vqx");
            const std::vector<TVQReport::Column>& columns = report.Columns();
            const int textRight = columns.front().left + columns.front().width;
            const auto columnOf = [&](const TVQDrawSurface::Rect& rect) -> const TVQReport::Column* {
                for (const TVQReport::Column& column : columns) {
                    // The left edge belongs to the column and the right edge does not, so a text
                    // starting on a shared border counts for the column on its right.
                    if (rect.left >= column.left && rect.left < column.left + column.width) return &column;
                }
                return nullptr;
            };

            std::string drawnText;
            std::string drawnAddresses;
            for (const KeepingSurface::Drawn& drawn : surface.drawn) {
                // Keeps only texts in the row area: the first page, what stands above the first
                // row and the bottom 30 units are left out.
                const bool row = drawn.page >= 2 && drawn.rect.top >= TVQReport::kFirstRowTop &&
                                 drawn.rect.bottom <= report.PageHeight() - 30;
                if (!row) continue;
                EXPECT_LE(InkBeyond(drawn, writer, surface.Units()), 0.01)
                    << "cut: \"" << drawn.text << "\" on page " << drawn.page;
                const TVQReport::Column* column = columnOf(drawn.rect);
                ASSERT_NE(column, nullptr) << drawn.text;
                EXPECT_LE(drawn.rect.right, column->left + column->width) << drawn.text;
                // Pieces of the message text are known by ending exactly at the first column's
                // right edge. They are joined in drawing order, so a lost, repeated or misplaced
                // piece makes the comparison below fail.
                if (drawn.rect.right == textRight) drawnText += drawn.text;
                if (column->cell == TVQReport::Cell::kData1Address) drawnAddresses += drawn.text;
            }
            EXPECT_EQ(drawnText, expectedText);
            EXPECT_EQ(drawnAddresses, expectedAddresses);
        }
    }
}

}  // namespace
}  // namespace vq
