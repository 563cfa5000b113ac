/*
 * Drives the painter surface over PDF writers in temporary folders and checks page geometry, text
 * measurement, page counting and the start of a job. The page layout is set on the writer before
 * the surface is built on it, and the surface is then handed to the report and the page printer,
 * which derive their own page sizes from it. The PDF content is not read back; the checks go by
 * what the surface and its users report.
 */
#include "print/QtPainterSurface.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "app/TVQPagePrinter.h"
#include "app/TVQReport.h"
#include "model/TVQProject.h"

namespace vq {
namespace {

// With zero margins the printable area is the full sheet: 8.5 × 25400 = 215900 and 11 × 25400 =
// 279400 micrometres upright, swapped in landscape.
void WholeLetterPage(QPdfWriter& writer, QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), orientation, QMarginsF(0, 0, 0, 0)));
}

TEST(QtPainterSurfaceTest, AWholeLetterPageIsEightAndAHalfByElevenInches) {
    QTemporaryDir folder;
    QPdfWriter writer(folder.path() + "/page.pdf");
    WholeLetterPage(writer);
    QtPainterSurface surface(writer, true);
    EXPECT_EQ(surface.PrintableWidthMicrometres(), 215900);
    EXPECT_EQ(surface.PrintableHeightMicrometres(), 279400);
    EXPECT_FALSE(surface.IsLandscape());
    TVQProject project;
    project.AddPanel(1);
    const TVQReport report(project, "t", surface);
    // The report counts in hundredths of an inch, the page printer below in thousandths, so 8.5
    // inches is 850 here and 8500 there.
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
    // The first width is a whole number of hundredths, so scaling it by ten can be off by up to
    // one hundredth, which is 10 of the finer units.
    EXPECT_NEAR(surface.TextWidth("Data 1 Reg", font), hundredths * 10, 10);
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
        // Pages 0 and 2 get a frame; page 1 and the one after the loop stay empty. StartPage
        // succeeds for those too, but they do not count, which leaves 2.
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
    EXPECT_FALSE(surface.StartJob("x"));
}

}  // namespace
}  // namespace vq
