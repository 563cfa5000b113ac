/*
 * Prints a panel's addresses onto a recording surface and compares the texts, rectangles and lines
 * that come out. The tests build a project in memory, hand it with its panel to the printout, and
 * read the pages back through a helper that regroups the texts into table rows. Expected positions
 * come from a grid with margins of 500 at top and bottom, rows 200 high and a table width of 7100.
 * A scripted host takes the place of message boxes, so an answer has to be queued before a print
 * that is meant to fail. The last test drives the grid table directly, without a project.
 */
#include "app/TVQAddressPrintout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "app/TVQGridTable.h"
#include "app/TVQPagePrinter.h"
#include "platform/ScriptedHost.h"

namespace vq {
namespace {

using test::Markers;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using Kind = TVQRecordingSurface::Kind;
using Op = TVQRecordingSurface::Op;

class TVQAddressPrintoutTest : public testing::Test {
protected:
    // The host member is declared before the scope that refers to it, so it is built first and
    // destroyed last. Swapping the two declarations would leave the scope with a host that does
    // not yet exist.
    TVQAddressPrintoutTest() : scoped_(host_) {}

    // The cells of a page, row by row (rows by their top), left to right.
    static std::vector<std::vector<std::string>> Cells(const TVQRecordingSurface& surface, std::size_t page) {
        std::vector<std::vector<std::string>> rows;
        // No printed row has a top of -1, so the first text opens a row. Without that, the call to
        // back() below would run on an empty vector.
        int top = -1;
        for (const Op* op : surface.Texts(page)) {
            // A row ends where the top changes from one text to the next. Nothing is sorted here,
            // so the result relies on the order in which the surface returns its texts.
            if (op->rect.top != top) {
                rows.emplace_back();
                top = op->rect.top;
            }
            rows.back().push_back(op->text);
        }
        return rows;
    }

    ScriptedHost host_;

private:
    ScopedHost scoped_;
};

// A model 3 panel: a PLC message with a PLC-controlled decimal point behind the PLC
// password, a local message with two data items behind the local password.
TVQPanel& PasswordPanel(TVQProject& project) {
    // Line registers 3 and 4 get no address on purpose, and their rows are expected with an empty
    // value. The panel returned belongs to the project, so the project must outlive it.
    project.SetName("line3.vqx");
    project.Attributes().SetPlcName("IDEC  Computer Link - Rev B");
    TVQPanel& panel = project.AddPanel(3);
    test::SetAddress(panel.LineRegister(1), "D1", 1);
    test::SetAddress(panel.LineRegister(2), "D2", 2);
    test::SetAddress(panel.LedButtons().LedWord(), "D3", 3);
    test::SetAddress(panel.LedButtons().ButtonWord(), "D4", 4);
    test::SetAddress(panel.Annunciator(), "D5", 5);
    test::SetAddress(panel.PlcPasswordRegister(), "D6", 6);
    // Ten digits, which the printout shows as ten asterisks. The value is above 2147483647, so it
    // also needs the full unsigned 32-bit range.
    panel.SetLocalPassword(4012345678u);
    TVQMessage plc = test::NumberedPlcMessage(panel, 7, "T" + Markers(TVQMessage::kData1Marker, 3) +
                                                           std::string(1, char(TVQMessage::kDecimalPointMarker)));
    test::SetAddress(plc.Data1(), "D100", 7);
    // This gives the message a second row: D100 is listed as Data 1 and D101 as Decimal Point,
    // both under message 7.
    plc.Data1().SetPlcDecimalPoint(true);
    plc.Data1().SetPasswordProtected(true);
    // Protected but not by the local password, which is what makes the Password column read PLC
    // instead of LOCAL.
    plc.Data1().SetLocalPassword(false);
    plc.Data1().SetAccessType(TVQReadWriteTag::kWriteOnly);
    test::SetAddress(plc.Data1().DecimalPointRegister(), "D101", 8);
    TVQMessage local = test::LocalMessage(panel, "L" + Markers(TVQMessage::kData1Marker, 2) +
                                                     Markers(TVQMessage::kData3Marker, 2));
    test::SetAddress(local.Data1(), "D200", 9);
    local.Data1().SetPasswordProtected(true);
    // Data 3 stays unprotected, so its row shows N/A beside the LOCAL of Data 1 in the same
    // message.
    test::SetAddress(local.Data3(), "D201", 10);
    panel.CommitMessages({plc}, {local});
    return panel;
}

TEST_F(TVQAddressPrintoutTest, PrintsTheThreeTablesOnePageForAFewRows) {
    TVQProject project;
    const TVQPanel& panel = PasswordPanel(project);
    TVQRecordingSurface surface;
    ASSERT_TRUE(TVQAddressPrintout::Print(surface, project, panel));
    EXPECT_EQ(surface.DocumentName(), "VQText");
    EXPECT_EQ(surface.JobsEnded(), 1);
    ASSERT_EQ(surface.Pages().size(), 1u);
    EXPECT_EQ(surface.Pages()[0].unitsPerInch, 1000);
    // Sixteen rows in all: two for the project, nine for the panel, one header and four addresses.
    // The button word D4 comes before the LED word D3, although the panel was filled the other way
    // round.
    EXPECT_THAT(Cells(surface, 0),
                ElementsAre(ElementsAre("Project Name : ", "line3.vqx"),
                            ElementsAre("Project PLC(s)/Controller(s) : ", "IDEC  Computer Link - Rev B"),
                            ElementsAre("Line 1 :", "D1"), ElementsAre("Line 2 :", "D2"), ElementsAre("Line 3 :", ""),
                            ElementsAre("Line 4 :", ""), ElementsAre("Bit Write(Button's) :", "D4"),
                            ElementsAre("Bit Read(LED's) :", "D3"), ElementsAre("Bit Read (Annunciator Lights) :", "D5"),
                            ElementsAre("PLC Register :", "D6"), ElementsAre("Local Password :", "**********"),
                            ElementsAre("Item", "Address", "Used in Message #", "Function", "Access Type", "Password"),
                            ElementsAre("1", "D100", "7", "Data 1", "W", "PLC"),
                            ElementsAre("2", "D101", "7", "Decimal Point", "R", "N/A"),
                            ElementsAre("3", "D200", "Local", "Data 1", "R/W", "LOCAL"),
                            ElementsAre("4", "D201", "Local", "Data 3", "R", "N/A")));

    // Table 1 from y = 700, table 2 from 1500, table 3 from 3700; cells inset by 25.
    const Op* name = surface.FindText(0, "Project Name : ");
    // The cell runs from 700 to 4250 and from 700 to 900. Taking 25 off each side gives 725, 725,
    // 4225 and 875.
    EXPECT_EQ(name->rect, (TVQDrawSurface::Rect{725, 725, 725 + 3550 - 50, 875}));
    EXPECT_TRUE(name->font.bold);
    EXPECT_EQ(name->font.tenthsOfPoint, 83);
    EXPECT_EQ(name->align, TVQDrawSurface::Align::kLeft);
    EXPECT_EQ(name->valign, TVQDrawSurface::VAlign::kTop);
    EXPECT_FALSE(surface.FindText(0, "line3.vqx")->font.bold);
    EXPECT_EQ(surface.FindText(0, "line3.vqx")->rect.left, 700 + 3550 + 25);
    // Table 1 ends at 700 + 2 * 200 = 1100 and table 2 starts 400 below it, at 1500. Its nine rows
    // end at 3300, and the same gap puts table 3 at 3700.
    EXPECT_EQ(surface.FindText(0, "Line 1 :")->rect.top, 1525);
    const Op* item = surface.FindText(0, "Item");
    EXPECT_EQ(item->rect.top, 3725);
    EXPECT_TRUE(item->font.bold);
    EXPECT_FALSE(surface.FindText(0, "D100")->font.bold);
    // Six columns of 7100 / 6.
    EXPECT_EQ(surface.FindText(0, "Used in Message #")->rect.left, 700 + 2 * 1183 + 25);
    EXPECT_EQ(host_.Boxes().size(), 0u);
}

TEST_F(TVQAddressPrintoutTest, GridsAreGreyLinesOverTheRowsThatFit) {
    TVQProject project;
    const TVQPanel& panel = PasswordPanel(project);
    TVQRecordingSurface surface;
    ASSERT_TRUE(TVQAddressPrintout::Print(surface, project, panel));
    std::vector<TVQDrawSurface::Rect> lines;
    for (const Op& op : surface.Pages()[0].ops) {
        // Texts share the list of operations with the lines and are skipped, which leaves the
        // lines in drawing order.
        if (op.kind != Kind::kLine) continue;
        EXPECT_EQ(op.colour, TVQPagePrinter::kGridColour);
        EXPECT_EQ(op.width, 10);
        lines.push_back(op.rect);
    }
    // Table 1: two rows, one inner column line, left, bottom and right edges.
    ASSERT_GE(lines.size(), 6u);
    // Each row draws the line at its top, here 700 and 900, and the bottom edge at 1100 closes the
    // table. The size check above keeps the range of six inside the vector.
    EXPECT_THAT(std::vector<TVQDrawSurface::Rect>(lines.begin(), lines.begin() + 6),
                ElementsAre(TVQDrawSurface::Rect{700, 700, 7800, 700}, TVQDrawSurface::Rect{700, 900, 7800, 900},
                            TVQDrawSurface::Rect{4250, 700, 4250, 1100}, TVQDrawSurface::Rect{700, 700, 700, 1100},
                            TVQDrawSurface::Rect{700, 1100, 7800, 1100}, TVQDrawSurface::Rect{7800, 700, 7800, 1100}));
    // Table 2: nine rows and one inner line, table 3: five rows and five inner lines.
    EXPECT_EQ(lines.size(), 6u + (9 + 1 + 3) + (5 + 5 + 3));
}

TEST_F(TVQAddressPrintoutTest, PanelTableHasNineRowsOnEveryModel) {
    // Two models go through the same checks, so a row that a panel has no value for must still be
    // present with its label.
    for (const std::int32_t model : {1, 5}) {
        SCOPED_TRACE(model);
        TVQProject project;
        TVQPanel& panel = project.AddPanel(model);
        test::SetAddress(panel.LineRegister(1), "V1", 1);
        const auto lines = TVQAddressPrintout::PanelLines(panel);
        std::vector<std::string> labels;
        for (const auto& line : lines) labels.push_back(line.label);
        EXPECT_THAT(labels, ElementsAre("Line 1 :", "Line 2 :", "Line 3 :", "Line 4 :", "Bit Write(Button's) :",
                                        "Bit Read(LED's) :", "Bit Read (Annunciator Lights) :", "PLC Register :",
                                        "Local Password :"));
        EXPECT_EQ(lines[0].value, "V1");
        EXPECT_EQ(lines[6].value, "");
        EXPECT_EQ(lines[7].value, "");
        // No local password was set on this panel, and the row then shows a single asterisk.
        EXPECT_EQ(lines[8].value, "*");
    }
}

TEST_F(TVQAddressPrintoutTest, SetPointRowsListTheirDataItemOne) {
    TVQProject project;
    TVQPanel& panel = project.AddPanel(5);
    // The text holds no data marker, yet the row is expected in table 3 because the set point is
    // enabled and Data 1 has an address.
    TVQMessage row = test::NumberedPlcMessage(panel, 12, "Speed");
    row.SetSetPointEnabled(true);
    test::SetAddress(row.Data1(), "D12", 1);
    panel.CommitSetPointRows({row});
    TVQRecordingSurface surface;
    ASSERT_TRUE(TVQAddressPrintout::Print(surface, project, panel));
    const auto cells = Cells(surface, 0);
    // The set point row is the only address in the project, so it is the last row of the page and
    // carries number 1.
    EXPECT_THAT(cells.back(), ElementsAre("1", "D12", "12", "Data 1", "R/W", "N/A"));
}

TEST_F(TVQAddressPrintoutTest, TableThreeFlowsAcrossPagesWithAFreshGridAtTheTop) {
    TVQProject project;
    TVQPanel& panel = project.AddPanel(1);
    std::vector<TVQMessage> messages;
    for (int i = 1; i <= 100; ++i) {
        TVQMessage message = test::NumberedPlcMessage(panel, i, "M" + Markers(TVQMessage::kData1Marker, 2));
        // The cast to eight bits loses nothing, since the loop stops at 100.
        test::SetAddress(message.Data1(), "D" + std::to_string(i), static_cast<std::uint8_t>(i));
        messages.push_back(message);
    }
    panel.CommitMessages(messages, {});
    TVQRecordingSurface surface;
    ASSERT_TRUE(TVQAddressPrintout::Print(surface, project, panel));
    // 101 rows: 34 fit below y = 3700 (to 10500), 50 on a whole page, 17 on the last.
    ASSERT_EQ(surface.Pages().size(), 3u);
    const auto first = Cells(surface, 0);
    // The header takes one of the 34 rows on the first page, which leaves 33 numbered ones.
    EXPECT_EQ(first.back().front(), "33");
    const auto second = Cells(surface, 1);
    ASSERT_EQ(second.size(), 50u);
    // The header is not repeated: page two begins straight away with the next number.
    EXPECT_EQ(second.front().front(), "34");
    EXPECT_EQ(surface.FindText(1, "34")->rect.top, 525);
    const auto third = Cells(surface, 2);
    ASSERT_EQ(third.size(), 17u);
    EXPECT_EQ(third.back().front(), "100");
    for (std::size_t page : {1u, 2u}) {
        // The first operation on a continued page is a grid line, so the grid is drawn before the
        // texts of that page.
        const Op& line = surface.Pages()[page].ops.front();
        EXPECT_EQ(line.kind, Kind::kLine);
        EXPECT_EQ(line.rect, (TVQDrawSurface::Rect{700, 500, 7800, 500}));
    }
    int horizontals = 0;
    // A line is horizontal when its top equals its bottom. Counting them shows that the last grid
    // covers only the 17 rows left, not the 50 that a page could hold.
    for (const Op& op : surface.Pages()[2].ops) horizontals += op.kind == Kind::kLine && op.rect.top == op.rect.bottom;
    EXPECT_EQ(horizontals, 17 + 1);
}

TEST_F(TVQAddressPrintoutTest, PrintingTwiceNumbersFromOneBothTimes) {
    TVQProject project;
    const TVQPanel& panel = PasswordPanel(project);
    for (int run = 0; run < 2; ++run) {
        // A new surface for each run means that only state kept by the printout itself could carry
        // over into the second numbering.
        TVQRecordingSurface surface;
        ASSERT_TRUE(TVQAddressPrintout::Print(surface, project, panel));
        // Index 12 skips two project rows, nine panel rows and the header of table 3.
        EXPECT_EQ(Cells(surface, 0)[12].front(), "1");
        EXPECT_EQ(Cells(surface, 0)[2].front(), "Line 1 :");
    }
}

TEST_F(TVQAddressPrintoutTest, AJobThatCannotStartShowsZ001) {
    TVQProject project;
    const TVQPanel& panel = PasswordPanel(project);
    {
        TVQRecordingSurface surface;
        surface.FailJob();
        // The box text is given along with its answer, so the host can check that the expected
        // error is the one being answered.
        host_.AnswerBox(IDOK, TVQPagePrinter::kPrintError);
        EXPECT_FALSE(TVQAddressPrintout::Print(surface, project, panel));
        EXPECT_TRUE(surface.Pages().empty());
    }
    {
        TVQRecordingSurface surface;
        surface.FailPage(1);
        host_.AnswerBox(IDOK, TVQPagePrinter::kPrintError);
        EXPECT_FALSE(TVQAddressPrintout::Print(surface, project, panel));
        EXPECT_TRUE(surface.Pages().empty());
        // Here the job did start and only its first page failed, so the job still has to be ended.
        EXPECT_EQ(surface.JobsEnded(), 1);
    }
    // Two failed prints give two boxes: each failure is reported once.
    EXPECT_THAT(host_.Texts(), ElementsAre("Error Z001: Error in printing page. ", "Error Z001: Error in printing page. "));
    EXPECT_EQ(host_.Boxes()[0].Icon(), MB_ICONSTOP);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(TVQAddressPrintoutTest, GridTableLimitsItsGridToThePage) {
    // A 2-inch page: 2000 - 500 leaves 1000 below the top margin, five rows.
    TVQRecordingSurface surface(TVQRecordingSurface::kLetterWidth, 2 * 25400);
    TVQPagePrinter printer(surface);
    ASSERT_TRUE(printer.Start());
    TVQGridTable table(printer);
    table.BeginTable(12, 3);
    // (1500 - 500) / 200 gives five rows. The table has twelve, so the first grid must stop at the
    // page edge.
    EXPECT_EQ(table.RowsOnThisPage(), 5);
    EXPECT_EQ(table.RowsGridded(), 5);
    // The integer division gives 2366, so three columns cover 7098 of the 7100.
    EXPECT_EQ(table.ColumnWidth(), 7100 / 3);
    for (int row = 1; row <= 12; ++row) {
        table.Cell(1, std::to_string(row), TVQGridTable::kLeftTop, false);
        // Moving past the last row of a page brings the next page and its grid. Twelve rows split
        // into 5, 5 and 2, which is why three pages and two texts on the last are expected.
        table.NextRow();
    }
    printer.End();
    ASSERT_EQ(surface.Pages().size(), 3u);
    EXPECT_EQ(surface.Texts(2).size(), 2u);
    EXPECT_EQ(table.RowsGridded(), 12);
}

}  // namespace
}  // namespace vq
