/*
 * Prints panel reports onto a recording surface and checks the drawing operations it kept, so
 * text, positions, fonts and colours are tested without a printer. A test fills a TVQProject and
 * then either hands it to PrintReport and searches the recorded pages, or builds a TVQReport
 * itself to read its columns and line counts or to drive PrintPage. In a full run index 0 is the
 * summary page and the message pages follow, so index p carries page number p + 1. Coordinates are
 * in hundredths of an inch, with rows 20 high from y = 145 and characters 6 wide; a change to that
 * layout moves many expectations at once.
 */
#include "app/TVQReport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "model/TVQPanelModel.h"

namespace vq {
namespace {

using test::Markers;
using test::PrintReport;
using test::ReportRun;
using test::RowStarts;
using testing::ElementsAre;
using testing::ElementsAreArray;
using Kind = TVQRecordingSurface::Kind;
using Op = TVQRecordingSurface::Op;

// "[001] Message 1" ... as the rows of messages first to last show them.
std::vector<std::string> PlcRows(int first, int last) {
    std::vector<std::string> rows;
    char prefix[16];
    for (int i = first; i <= last; ++i) {
        // A number of up to three digits gives a prefix of six characters, well within the 16
        // bytes. Only the prefix is padded: 7 becomes "[007] Message 7".
        std::snprintf(prefix, sizeof prefix, "[%03d] ", i);
        rows.push_back(prefix + std::string("Message ") + std::to_string(i));
    }
    return rows;
}

// Finds the caption by position alone: the text whose box starts at left 18, top 72, just below
// the model's box, which ends at 69. If the report moves that box, the two constants must move
// with it, or callers get "(none)".
std::string SectionCaption(const TVQRecordingSurface& surface, std::size_t page) {
    for (const Op* op : surface.Texts(page)) {
        if (op->rect.top == 72 && op->rect.left == 18) return op->text;
    }
    return "(none)";
}

// Relies on the page number being the last text drawn on a page; anything the report draws after
// it would be returned instead. A page without text gives an empty string.
std::string PageNumber(const TVQRecordingSurface& surface, std::size_t page) {
    const auto texts = surface.Texts(page);
    return texts.empty() ? std::string() : texts.back()->text;
}

// The summary page's lines: label and value by line, read from the label column.
std::vector<std::pair<std::string, std::string>> SummaryLines(const TVQRecordingSurface& surface) {
    std::vector<std::pair<std::string, std::string>> lines;
    const auto texts = surface.Texts(0);
    // A label counts only if the very next text stands at x = 310 on the same top, so the report
    // has to draw each value straight after its label, even an empty one. Button rows such as
    // "F3:" also start at 40 but have their value at 120, so they drop out. Writing i + 1 < size
    // rather than i < size - 1 avoids an unsigned wrap when there is no text.
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        if (texts[i]->rect.left == 40 && texts[i + 1]->rect.left == 310 && texts[i]->rect.top == texts[i + 1]->rect.top) {
            lines.emplace_back(texts[i]->text, texts[i + 1]->text);
        }
    }
    return lines;
}

TEST(TVQReportTest, APanelWithoutMessagesPrintsTheSummaryPageAlone) {
    TVQProject project;
    TVQPanel& panel = project.AddPanel(1);
    project.Attributes().SetPlcName("IDEC  Computer Link - Rev B");
    // The LED and button words get different addresses, so that swapping their two lines would
    // show. Line register 2 gets none: its label must still print, with an empty value.
    test::SetAddress(panel.LedButtons().LedWord(), "D10", 1);
    test::SetAddress(panel.LedButtons().ButtonWord(), "D11", 2);
    test::SetAddress(panel.LineRegister(1), "D20", 3);
    panel.LedButtons().SetButtonAction(3, TVQLedButtonSet::kPanelSetPlcRelease);
    panel.LedButtons().SetLedMode(4, TVQLedButtonSet::kByPlc);
    panel.LedButtons().SetLedMode(5, TVQLedButtonSet::kByButtonFlash);

    const auto surface = PrintReport(project);
    // The size is asserted, not just expected, because the lines below index page 0 and must not
    // run if it is missing.
    ASSERT_EQ(surface->Pages().size(), 1u);
    EXPECT_EQ(surface->DocumentName(), "plant.vqx");
    EXPECT_EQ(surface->JobsEnded(), 1);
    const auto& ops = surface->Pages()[0].ops;
    EXPECT_EQ(surface->Pages()[0].unitsPerInch, 100);
    // The border first, then the grey title band with the title centred in it.
    ASSERT_GE(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, Kind::kFrame);
    EXPECT_EQ(ops[0].rect, (TVQDrawSurface::Rect{10, 10, 840, 1070}));
    EXPECT_EQ(ops[1].kind, Kind::kFill);
    EXPECT_EQ(ops[1].rect, (TVQDrawSurface::Rect{40, 40, 810, 110}));
    EXPECT_EQ(ops[1].colour, TVQReport::kGrey);
    EXPECT_EQ(ops[2].text, TVQReport::kSingleTitle);
    // The title uses the same box as the band, so its centring follows the band's width.
    EXPECT_EQ(ops[2].rect, ops[1].rect);
    EXPECT_EQ(ops[2].font.tenthsOfPoint, 120);
    EXPECT_TRUE(ops[2].font.bold);
    EXPECT_EQ(ops[2].align, TVQDrawSurface::Align::kCentre);

    EXPECT_THAT(SummaryLines(*surface),
                ElementsAre(std::pair<std::string, std::string>("FileName : ", "plant.vqx"),
                            std::pair<std::string, std::string>("SystemType : ", "Single Panel System"),
                            std::pair<std::string, std::string>("PanelType : ", "VQ-M1/VQ-M1V"),
                            std::pair<std::string, std::string>("Button(Bit Write)PLC Word : ", "D11"),
                            std::pair<std::string, std::string>("LED(Bit Read)PLC Word : ", "D10"),
                            std::pair<std::string, std::string>("Line 1 PLC :", "D20"),
                            std::pair<std::string, std::string>("Line 2 PLC :", ""),
                            std::pair<std::string, std::string>("PLC TYPE : ", "IDEC  Computer Link - Rev B")));
    // Line k is centred on 160 + 30k: FileName on 160, the PLC on line 7.
    EXPECT_EQ(surface->FindText(0, "FileName : ")->rect, (TVQDrawSurface::Rect{40, 145, 810, 175}));
    EXPECT_EQ(surface->FindText(0, "PLC TYPE : ")->rect.top, 160 + 30 * 7 - 15);

    // The button and LED table on the next line, at its x positions.
    const Op* heading = surface->FindText(0, "BUTTON/ LED Information");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->rect.top, 160 + 30 * 8 - 15);
    EXPECT_TRUE(heading->font.bold);
    const Op* f3 = surface->FindText(0, "F3:");
    ASSERT_NE(f3, nullptr);
    EXPECT_EQ(f3->rect, (TVQDrawSurface::Rect{40, 160 + 30 * 11 - 15, 120, 160 + 30 * 11 + 15}));
    EXPECT_EQ(surface->FindText(0, "Panel set and PLC release")->rect.left, 120);
    EXPECT_EQ(surface->FindText(0, "Panel set and PLC release")->rect.top, f3->rect.top);
    EXPECT_EQ(surface->FindText(0, "LED 4:")->rect.left, 380);
    EXPECT_EQ(surface->FindText(0, "By PLC")->rect, (TVQDrawSurface::Rect{460, 160 + 30 * 12 - 15, 600, 160 + 30 * 12 + 15}));
    EXPECT_NE(surface->FindText(0, "By Button and Flash"), nullptr);
    // Neither "ByButton" nor "Momentary" was asked for above; they come from the LEDs and buttons
    // that were left as created.
    EXPECT_NE(surface->FindText(0, "ByButton"), nullptr);
    EXPECT_NE(surface->FindText(0, "Momentary"), nullptr);

    const Op* number = surface->Texts(0).back();
    EXPECT_EQ(number->text, "1");
    // The number's box begins at 1070, where the frame ends, so it is printed below the border and
    // not inside it.
    EXPECT_EQ(number->rect, (TVQDrawSurface::Rect{10, 1070, 840, 1090}));
    EXPECT_EQ(number->align, TVQDrawSurface::Align::kCentre);
}

// Each block builds its own project, so no address or setting carries over from one model to the
// next. The trace text names the block when an expectation fails.
TEST(TVQReportTest, SummaryPageFollowsModelAndSystem) {
    {
        SCOPED_TRACE("model 3: password register and annunciator word");
        TVQProject project;
        TVQPanel& panel = project.AddPanel(3);
        test::SetAddress(panel.PlcPasswordRegister(), "D30", 1);
        test::SetAddress(panel.Annunciator(), "D31", 2);
        // SummaryLines copies the strings into its pairs, so the result does not depend on the
        // printed surface after this statement.
        const auto lines = SummaryLines(*PrintReport(project));
        // The size is checked before the indexing below. The two registers of this model come
        // last, at 8 and 9, after eight other lines.
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[8], (std::pair<std::string, std::string>("PLC Password Register:", "D30")));
        EXPECT_EQ(lines[9], (std::pair<std::string, std::string>("Annunciator Word: ", "D31")));
    }
    {
        SCOPED_TRACE("model 5: one line register, no buttons and LEDs");
        TVQProject project;
        TVQPanel& panel = project.AddPanel(5);
        test::SetAddress(panel.LineRegister(1), "D40", 1);
        const auto surface = PrintReport(project);
        EXPECT_THAT(SummaryLines(*surface),
                    ElementsAre(std::pair<std::string, std::string>("FileName : ", "plant.vqx"),
                                std::pair<std::string, std::string>("SystemType : ", "Single Panel System"),
                                std::pair<std::string, std::string>("PanelType : ", "VQ-S1"),
                                std::pair<std::string, std::string>("Line 1 PLC :", "D40"),
                                std::pair<std::string, std::string>("PLC TYPE : ", "")));
        // Heading and rows must both be gone: a model without buttons leaves out the whole table,
        // not just its entries.
        EXPECT_EQ(surface->FindText(0, "BUTTON/ LED Information"), nullptr);
        EXPECT_EQ(surface->FindText(0, "F1:"), nullptr);
    }
    {
        SCOPED_TRACE("multi-panel: the panel type's line stays empty");
        TVQProject project;
        project.SetSystemType(TVQProject::kMultiPanel);
        project.PortTable().SetCurrentPort(2);
        TVQPanel& panel = project.AddPanel(4);
        // The panel's port has to equal the current port of the port table. Otherwise the report
        // finds no panel and prints neither the word addresses nor the line registers checked
        // below.
        panel.SetPort(2);
        const auto surface = PrintReport(project);
        EXPECT_EQ(surface->FindText(0, TVQReport::kMultiTitle)->rect.top, 40);
        EXPECT_EQ(surface->FindText(0, "PanelType : "), nullptr);
        EXPECT_EQ(surface->FindText(0, "SystemType : ")->rect.top, 175);
        // The LED word is on line 3 (centre 250): line 2 is left empty.
        EXPECT_EQ(surface->FindText(0, "Button(Bit Write)PLC Word : ")->rect.top, 160 + 30 * 3 - 15);
        EXPECT_NE(surface->FindText(0, "Line 4 PLC :"), nullptr);
    }
}

// Each width is a share of 830 cut to a whole number: for model 1, 10% is 83 and 4% is 33.2, so
// 33. The fractions are dropped, so the nine widths add up to 829 and the last column ends one
// unit short of the frame. Models 3 and 5 add up to 827 and 828.
TEST(TVQReportTest, PortraitColumnsTakeTheirSharesOfTheWidth) {
    struct Case {
        std::int32_t model;
        std::vector<std::string> captions;
        std::vector<int> widths;
    };
    // W - 20 = 830 on Letter portrait.
    const Case cases[] = {
        {1,
         {"", "Data 1 Reg", "Data Type", "R / W", "Dec Pt Reg ", "Data 2 Reg", "Data Type", "Data 3 Reg", "Data Type"},
         {199, 87, 83, 33, 87, 87, 83, 87, 83}},
        {3,
         {"", "Data 1 Reg", "Data Type", "R / W", "L / R Password", "Dec Pt Reg ", "Data 2 Reg", "Data Type",
          "Data 3 Reg", "Data Type"},
         {232, 66, 83, 41, 41, 66, 66, 83, 66, 83}},
        {5, {"", "Data 1 Reg", "Data Type", "R / W", "Dec Pt Reg ", "Fixed DP Pos"}, {323, 141, 91, 49, 141, 83}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        TVQProject project;
        project.AddPanel(c.model);
        // The default surface is Letter portrait. Nothing is printed here: the columns are already
        // there once the report is constructed.
        TVQRecordingSurface surface;
        const TVQReport report(project, "t", surface);
        std::vector<std::string> captions;
        std::vector<int> widths;
        int left = 10;
        for (const auto& column : report.Columns()) {
            captions.push_back(column.caption);
            widths.push_back(column.width);
            // The first column starts at the frame's left edge, 10, and each later one exactly
            // where the one before it ended, so there are neither gaps nor overlaps.
            EXPECT_EQ(column.left, left);
            left += column.width;
        }
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(widths, c.widths);
    }
}

// The set-point panel keeps its portrait shares, truncated as in portrait.
TEST(TVQReportTest, LandscapeColumnsFillTheWidthExactly) {
    for (const std::int32_t model : {1, 3, 5}) {
        SCOPED_TRACE(model);
        TVQProject project;
        project.AddPanel(model);
        // Landscape is Letter with height and width exchanged, plus the flag. The page is then
        // 1100 wide, which leaves 1080 between the borders.
        TVQRecordingSurface surface(TVQRecordingSurface::kLetterHeight, TVQRecordingSurface::kLetterWidth, true);
        const TVQReport report(project, "t", surface);
        ASSERT_EQ(report.PageWidth(), 1100);
        const auto& columns = report.Columns();
        if (model != 5) {
            // The right edge is 10 + 1080 = 1090, with no units lost to truncation as in portrait.
            // Model 5 is left out because its truncated portrait shares need not reach the edge.
            EXPECT_EQ(columns.back().left + columns.back().width, 1090);
        }
        if (model == 1) {
            // 30% of 112 for the text, 12% for a data address.
            EXPECT_EQ(columns[0].width, 1080 * 300 / 1120);
            // Integer division truncates: the text column is 289 wide, a data address 115 and the
            // access column 38.
            EXPECT_EQ(columns[1].width, 1080 * 120 / 1120);
            EXPECT_EQ(columns[3].width, 1080 * 40 / 1120);
        }
        if (model == 5) {
            // 1080 * 390 / 1000 gives 421, the same 39% that makes 323 of 830 in portrait.
            EXPECT_EQ(columns[0].width, 1080 * 390 / 1000) << "the set-point panel keeps portrait shares";
        }
    }
}

// On Letter, 46 rows of 20 from 145 end at 1065, above the border at 1070; a 47th would end at
// 1085. The 100 messages thus split into 46, 46 and 8, and with the summary page that makes four
// pages.
TEST(TVQReportTest, LettersHoldFortySixRowsAndTenAndAHalfInchesFortyThree) {
    TVQProject project;
    test::PanelWithMessages(project, 1, 100, 0);
    {
        const auto surface = PrintReport(project);
        ASSERT_EQ(surface->Pages().size(), 4u);
        EXPECT_EQ(RowStarts(*surface, 1), PlcRows(1, 46));
        EXPECT_EQ(RowStarts(*surface, 2), PlcRows(47, 92));
        EXPECT_EQ(RowStarts(*surface, 3), PlcRows(93, 100));
        EXPECT_EQ(PageNumber(*surface, 3), "4");
    }
    {
        ReportRun run;
        // 1050 hundredths of an inch at 254 thousandths of a millimetre each, so 266.7 mm. At 43
        // rows a page the messages split into 43, 43 and 14, which is again four pages.
        run.height = 1050 * 254;
        const auto surface = PrintReport(project, run);
        TVQRecordingSurface probe(run.width, run.height);
        // RowsPerPage is read from a second report on a probe surface of the same size, because
        // PrintReport gives back only the surface and not its report.
        EXPECT_EQ(TVQReport(project, "t", probe).RowsPerPage(), 43);
        ASSERT_EQ(surface->Pages().size(), 4u);
        EXPECT_EQ(RowStarts(*surface, 1), PlcRows(1, 43));
        EXPECT_EQ(RowStarts(*surface, 3), PlcRows(87, 100));
    }
}

TEST(TVQReportTest, MessagePageLayout) {
    TVQProject project;
    TVQPanel& panel = test::PanelWithMessages(project, 1, 1, 0);
    TVQMessage& message = panel.Messages()[0];
    // The text holds two data 1 markers, the decimal point marker, a space, and one marker each
    // for data 2 and data 3, so each of the three items appears in the row and its colour can be
    // checked.
    message.SetText("T" + Markers(TVQMessage::kData1Marker, 2) + std::string(1, char(TVQMessage::kDecimalPointMarker)) +
                    " " + Markers(TVQMessage::kData2Marker, 1) + Markers(TVQMessage::kData3Marker, 1));
    test::SetAddress(message.Data1(), "D100", 1, TVQTag::kBcd32);
    message.Data1().SetAccessType(TVQReadWriteTag::kReadOnly);
    message.Data1().SetPlcDecimalPoint(true);
    test::SetAddress(message.Data1().DecimalPointRegister(), "D101", 2, TVQTag::kBcd16);
    test::SetAddress(message.Data2(), "D102", 3, TVQTag::kBinary16);
    test::SetAddress(message.Data3(), "D103", 4, TVQTag::kBinary32);

    const auto surface = PrintReport(project);
    ASSERT_EQ(surface->Pages().size(), 2u);
    const auto& ops = surface->Pages()[1].ops;
    EXPECT_EQ(ops.front().kind, Kind::kFrame);

    // Captions read upwards from y = 135, centred in their columns, coloured per item.
    std::vector<std::string> captions;
    for (const Op& op : ops) {
        if (op.kind != Kind::kTextUpwards) continue;
        // The first column's caption is empty and draws nothing, so nine columns give eight
        // captions.
        captions.push_back(op.text);
        EXPECT_EQ(op.rect.top, 135);
        EXPECT_TRUE(op.font.bold);
        EXPECT_EQ(op.font.tenthsOfPoint, 120);
    }
    EXPECT_THAT(captions, ElementsAre("Data 1 Reg", "Data Type", "R / W", "Dec Pt Reg ", "Data 2 Reg", "Data Type",
                                      "Data 3 Reg", "Data Type"));
    const Op* data1 = surface->FindText(1, "Data 1 Reg");
    // Column 2 runs from 209, 87 wide; a 12-point line is 16 high.
    EXPECT_EQ(data1->rect.left, 209 + 87 / 2 - 16 / 2);
    EXPECT_EQ(data1->colour, TVQReport::kRed);
    EXPECT_EQ(surface->FindText(1, "Dec Pt Reg ")->colour, TVQReport::kRed);
    EXPECT_EQ(surface->FindText(1, "Data 2 Reg")->colour, TVQReport::kBlue);
    EXPECT_EQ(surface->FindText(1, "Data 3 Reg")->colour, TVQReport::kGreen);

    // The header rule and the eight vertical lines at the columns' right edges.
    std::vector<int> verticals;
    bool rule = false;
    for (const Op& op : ops) {
        if (op.kind != Kind::kLine) continue;
        if (op.rect == TVQDrawSurface::Rect{10, 145, 840, 145}) rule = true;
        // Equal left and right mark a vertical line. There are eight for nine columns: the last
        // column ends at 839, next to the frame's side at 840, and gets none of its own.
        if (op.rect.left == op.rect.right) {
            verticals.push_back(op.rect.left);
            EXPECT_EQ(op.rect.top, 10);
            EXPECT_EQ(op.rect.bottom, 1070);
        }
    }
    EXPECT_TRUE(rule);
    EXPECT_THAT(verticals, ElementsAre(209, 296, 379, 412, 499, 586, 669, 756));

    // The text in pieces: the prefix and characters black, every marker an underlined digit.
    std::vector<std::pair<std::string, int>> pieces;
    for (const Op& op : ops) {
        // Picks the pieces of the first row's text: they end at the text column's right edge, 209,
        // and start at 20 or later. The section box ends at 206 and the cells start at 209, so
        // neither gets in.
        if (op.kind == Kind::kText && op.rect.top == 145 && op.rect.right == 209 && op.rect.left >= 20) {
            pieces.emplace_back(op.text, op.rect.left);
            const bool marker = op.text != "[001] T" && op.text != " ";
            EXPECT_EQ(op.font.underline, marker) << op.text;
        }
    }
    // Each piece starts where the one before it ended. "[001] T" is seven characters of 6, so the
    // first marker is at 20 + 42 = 62. The two data 1 markers are drawn one by one and not as a
    // single "11".
    EXPECT_THAT(pieces, ElementsAre(std::pair<std::string, int>("[001] T", 20), std::pair<std::string, int>("1", 62),
                                    std::pair<std::string, int>("1", 68), std::pair<std::string, int>(".", 74),
                                    std::pair<std::string, int>(" ", 80), std::pair<std::string, int>("2", 86),
                                    std::pair<std::string, int>("3", 92)));
    EXPECT_EQ(surface->FindText(1, ".")->colour, TVQReport::kRed);
    // The page number is also "2", but it is drawn last, so the first match on the page is the
    // marker. The check depends on that order.
    EXPECT_EQ(surface->FindText(1, "2")->colour, TVQReport::kBlue);
    EXPECT_EQ(surface->FindText(1, "3")->colour, TVQReport::kGreen);

    // The cells, centred in their columns on the row's line.
    const auto cell = [&](const std::string& text) { return surface->FindText(1, text); };
    ASSERT_NE(cell("D100"), nullptr);
    EXPECT_EQ(cell("D100")->rect, (TVQDrawSurface::Rect{209, 145, 296, 165}));
    EXPECT_EQ(cell("D100")->align, TVQDrawSurface::Align::kCentre);
    EXPECT_EQ(cell("BCD 32")->rect.left, 296);
    EXPECT_EQ(cell("R")->rect.left, 379);
    EXPECT_EQ(cell("D101")->rect.left, 412);
    EXPECT_EQ(cell("D102")->rect.left, 499);
    EXPECT_EQ(cell("Binary 16")->rect.left, 586);
    EXPECT_EQ(cell("D103")->rect.left, 669);
    EXPECT_EQ(cell("Binary 32")->rect.left, 756);

    // The section box in the head of the text column.
    EXPECT_EQ(surface->FindText(1, "Single Panel System")->rect, (TVQDrawSurface::Rect{18, 13, 206, 34}));
    EXPECT_EQ(surface->FindText(1, "VQ-M1/VQ-M1V")->rect, (TVQDrawSurface::Rect{18, 34, 206, 69}));
    EXPECT_EQ(surface->FindText(1, "VQ-M1/VQ-M1V")->font.tenthsOfPoint, 100);
    EXPECT_EQ(SectionCaption(*surface, 1), "PLC Messages");
    EXPECT_EQ(PageNumber(*surface, 1), "2");
}

TEST(TVQReportTest, LocalMessagesShowTheirTreeAndBeginAFreshPage) {
    {
        // With no PLC messages there is no empty PLC page before the local ones; they start
        // directly after the summary.
        SCOPED_TRACE("only local messages: page 2 from its top");
        TVQProject project;
        TVQPanel& panel = project.AddPanel(1);
        panel.CommitMessages({}, {test::LocalMessage(panel, "Setup", 0, true), test::LocalMessage(panel, "Speed", 1),
                                  test::LocalMessage(panel, "Deep", 2, true)});
        const auto surface = PrintReport(project);
        ASSERT_EQ(surface->Pages().size(), 2u);
        // The rows fit an indent of three spaces a level, then "[+] " for a group or two more
        // spaces for a plain message. Speed, on level 1, gets 3 + 2 = 5 spaces; Deep, a group on
        // level 2, gets six before its box.
        EXPECT_THAT(RowStarts(*surface, 1), ElementsAre("[+] Setup", "     Speed", "      [+] Deep"));
        EXPECT_EQ(surface->FindText(1, "[+] Setup")->rect.top, 145);
        EXPECT_EQ(SectionCaption(*surface, 1), "Local Messages");
    }
    {
        SCOPED_TRACE("PLC, then local messages: the first local one starts page 3");
        TVQProject project;
        test::PanelWithMessages(project, 2, 3, 2);
        const auto surface = PrintReport(project);
        ASSERT_EQ(surface->Pages().size(), 3u);
        EXPECT_EQ(RowStarts(*surface, 1), PlcRows(1, 3));
        EXPECT_EQ(SectionCaption(*surface, 1), "PLC Messages");
        // Page 2 has 43 free lines after three PLC messages, yet the local ones do not use them:
        // the change of section forces the new page.
        EXPECT_THAT(RowStarts(*surface, 2), ElementsAre("  Local 1", "  Local 2"));
        EXPECT_EQ(surface->FindText(2, "  Local 1")->rect.top, 145);
        EXPECT_EQ(SectionCaption(*surface, 2), "Local Messages");
        EXPECT_EQ(PageNumber(*surface, 2), "3");
    }
}

TEST(TVQReportTest, EvenRowsOfTheListAreShadedAcrossPageBreaks) {
    TVQProject project;
    // 47 messages: the 47th, odd, starts page 3; 46 on page 2.
    test::PanelWithMessages(project, 1, 49, 0);
    const auto surface = PrintReport(project);
    ASSERT_EQ(surface->Pages().size(), 3u);
    for (std::size_t page : {1u, 2u}) {
        std::vector<int> shadedTops;
        for (const Op& op : surface->Pages()[page].ops) {
            // The left edge of 12 tells row shading from other fills.
            if (op.kind == Kind::kFill && op.rect.left == 12) {
                shadedTops.push_back(op.rect.top);
                EXPECT_EQ(op.rect.right, 840);
                EXPECT_EQ(op.rect.bottom, op.rect.top + 20);
                EXPECT_EQ(op.colour, TVQReport::kGrey);
            }
        }
        std::vector<int> expected;
        const int first = page == 1 ? 1 : 47;
        const int last = page == 1 ? 46 : 49;
        for (int number = first; number <= last; ++number) {
            // Parity goes by the number in the list, not by the row on the page. Page 3 starts
            // with 47, so only 48 is shaded there, at 145 + 20 = 165. Starting the count anew on
            // each page would shade 47 and 49.
            if (number % 2 == 0) expected.push_back(145 + 20 * (number - first));
        }
        EXPECT_EQ(shadedTops, expected) << "page " << page + 1;
    }
}

TEST(TVQReportTest, AWideAddressTakesLinesAndMovesWholeToTheNextPage) {
    TVQProject project;
    TVQPanel& panel = test::PanelWithMessages(project, 1, 46, 0);
    // 14 characters of 6 fit the 87 of the data 1 column: 30 characters are 3 pieces.
    const std::string wide = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    TVQMessage& last = panel.Messages()[45];
    last.SetText("Wide " + Markers(TVQMessage::kData1Marker, 3));
    test::SetAddress(last.Data1(), wide, 9);
    {
        // The probe is never printed on; it only gives the report a page size to measure against.
        TVQRecordingSurface probe;
        const TVQReport report(project, "t", probe);
        EXPECT_THAT(report.CutToFit(wide, 87), ElementsAre("ABCDEFGHIJKLMN", "OPQRSTUVWXYZ01", "23"));
        // LinesFor counts from 0, so 45 is message 46. The address needs three lines although the
        // text needs one: the tallest cell sets the row's height.
        EXPECT_EQ(report.LinesFor(45), 3);
        EXPECT_EQ(report.LinesFor(44), 1);
    }
    const auto surface = PrintReport(project);
    ASSERT_EQ(surface->Pages().size(), 3u);
    // Forty-five single lines leave room for one more, but the row needs three. A row that would
    // fit on a page of its own is moved whole, not split.
    EXPECT_EQ(RowStarts(*surface, 1), PlcRows(1, 45)) << "the three lines do not fit below row 45";
    // The text column's first piece ends before the first marker, which is why the trailing space
    // belongs to the expected string.
    EXPECT_EQ(RowStarts(*surface, 2).front(), "[046] Wide ");
    const Op* first = surface->FindText(2, "ABCDEFGHIJKLMN");
    const Op* second = surface->FindText(2, "OPQRSTUVWXYZ01");
    const Op* third = surface->FindText(2, "23");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(first->rect.top, 145);
    EXPECT_EQ(second->rect.top, 165);
    EXPECT_EQ(third->rect.top, 185);
    EXPECT_EQ(second->rect.left, 209);
    // Message 46 is even: all three lines shaded.
    int shaded = 0;
    // Counts one grey fill for each line of the row; the comparison adds 1 or 0.
    for (const Op& op : surface->Pages()[2].ops) shaded += op.kind == Kind::kFill && op.rect.left == 12;
    EXPECT_EQ(shaded, 3);
}

// A row of 100 lines runs over three pages: each page holds what fits above its border,
// the next one goes on where it stopped, and every piece lands once, in order.
TEST(TVQReportTest, ARowTallerThanAPageContinuesOnTheNextPages) {
    TVQProject project;
    TVQPanel& panel = test::PanelWithMessages(project, 1, 3, 0);
    std::string address;
    // At 14 characters a line, 1400 characters make exactly 100 lines, more than two pages of 46
    // can hold.
    for (int i = 0; address.size() < 1400; ++i) address += static_cast<char>('A' + i % 26);
    // 71 characters with the prefix: 31 fit the first line, 25 each later one.
    const std::string text =
        "0123456789012345678901234567890123456789" + Markers(TVQMessage::kData1Marker, 5) + "ABCDEFGHIJKLMNOPQRST";
    TVQMessage& tall = panel.Messages()[1];
    tall.SetText(text);
    test::SetAddress(tall.Data1(), address, 9);
    {
        TVQRecordingSurface probe;
        const TVQReport report(project, "t", probe);
        // The text alone takes three lines, 31 + 25 + 15 = 71 characters, so the 100 come from the
        // address.
        ASSERT_EQ(report.LinesFor(1), 100);
    }

    const auto whole = PrintReport(project);
    ASSERT_EQ(whole->Pages().size(), 5u);
    EXPECT_EQ(RowStarts(*whole, 1), PlcRows(1, 1)) << "the tall row starts a fresh page";
    EXPECT_EQ(RowStarts(*whole, 2), (std::vector<std::string>{"[002] 0123456789012345678901234"}));
    // The text column has nothing to draw on this page: the text ended after three lines and only
    // the address goes on.
    EXPECT_THAT(RowStarts(*whole, 3), testing::IsEmpty());
    EXPECT_EQ(RowStarts(*whole, 4), PlcRows(3, 3));
    // Two full pages take 92 of the 100 lines. The last eight fill the top of page 5, and message
    // 3 follows straight below at 145 + 160 = 305.
    EXPECT_EQ(whole->FindText(4, "[003] Message 3")->rect.top, 145 + 20 * (100 - 2 * 46));

    std::string addressDrawn;
    std::string textDrawn;
    for (std::size_t page = 1; page < whole->Pages().size(); ++page) {
        int shaded = 0;
        for (const Op& op : whole->Pages()[page].ops) {
            const bool pageNumber = op.kind == Kind::kText && op.rect.top == 1070 && op.rect.bottom == 1090;
            if (!pageNumber) {
                // Takes the larger of the two ends, so the limit holds whichever way round a box
                // was given. The page number is exempt because it belongs below the border.
                EXPECT_LE(std::max(op.rect.top, op.rect.bottom), 1070) << op.text << " page " << page + 1;
            }
            if (op.kind == Kind::kFill && op.rect.left == 12) ++shaded;
            // Keeps only row text from page 3 on: the header lies above 145, and skipping page 2
            // leaves message 1 out of the joined strings.
            if (op.kind != Kind::kText || op.rect.top < 145 || pageNumber || page < 2) continue;
            if (op.rect.left == 209) addressDrawn += op.text;
            if (op.rect.right == 209) textDrawn += op.text;
        }
        EXPECT_EQ(shaded, page == 1 ? 0 : page == 4 ? 8 : 46) << "page " << page + 1 << ": message 2 is even";
    }
    EXPECT_EQ(addressDrawn, address);
    // Joining the pieces in drawing order shows any that is lost, repeated or out of place.
    // Markers read as the digit 1, and message 3 follows because its text ends at 209 too.
    EXPECT_EQ(textDrawn, "[002] 0123456789012345678901234567890123456789" + std::string(5, '1') +
                             "ABCDEFGHIJKLMNOPQRST[003] Message 3");
    // The text's later lines hang under its first character.
    const Op* second = whole->FindText(2, "567890123456789");
    const Op* third = whole->FindText(2, "FGHIJKLMNOPQRST");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(second->rect.left, 20 + 6 * 6);
    EXPECT_EQ(second->rect.top, 165);
    // The second line holds 15 digits, the five markers and "ABCDE", 25 characters in all. The
    // third starts with the next letter, F.
    EXPECT_NE(whole->FindText(2, "ABCDE"), nullptr) << "the second line ends 25 characters on";
    EXPECT_EQ(third->rect.left, 20 + 6 * 6);
    EXPECT_EQ(third->rect.top, 185);

    // Asked for alone, or again in a preview in any order, every page is the same.
    const auto same = [](const TVQRecordingSurface::Page& a, const TVQRecordingSurface::Page& b) {
        // Compares the number of operations, their texts and their boxes; fonts and colours are
        // not compared.
        if (a.ops.size() != b.ops.size()) return false;
        for (std::size_t i = 0; i < a.ops.size(); ++i) {
            if (a.ops[i].text != b.ops[i].text || !(a.ops[i].rect == b.ops[i].rect)) return false;
        }
        return true;
    };
    for (const int page : {3, 4, 5}) {
        ReportRun run;
        run.from = page;
        run.to = page;
        // The pages before this one are not printed, so the report has to work out by itself how
        // far into the tall row the page begins.
        const auto one = PrintReport(project, run);
        ASSERT_EQ(one->Pages().size(), 1u) << page;
        EXPECT_TRUE(same(one->Pages()[0], whole->Pages()[static_cast<std::size_t>(page - 1)])) << page;
    }
    TVQRecordingSurface preview;
    // The name must match the one PrintReport uses, because the summary page prints it and page 1
    // is compared too.
    TVQReport report(project, "plant.vqx", preview);
    TVQPrintState state;
    state.preview = true;
    preview.StartJob("plant.vqx");
    for (const int page : {1, 2, 3, 4, 5, 4, 2, 5, 3}) {
        state.currentPage = page;
        preview.StartPage();
        EXPECT_TRUE(report.PrintPage(state)) << page;
        preview.EndPage();
    }
    ASSERT_EQ(preview.Pages().size(), 9u);
    EXPECT_EQ(state.maxPage, 5);
    std::size_t drawn = 0;
    for (const int page : {1, 2, 3, 4, 5, 4, 2, 5, 3}) {
        // The preview surface keeps the pages in the order they were asked for, while the whole
        // report is indexed by page number. The list here must therefore repeat the one in the
        // loop above.
        EXPECT_TRUE(same(preview.Pages()[drawn++], whole->Pages()[static_cast<std::size_t>(page - 1)])) << page;
    }
}

TEST(TVQReportTest, SetPointPanelPrintsSixColumns) {
    TVQProject project;
    TVQPanel& panel = project.AddPanel(5);
    TVQMessage row = test::NumberedPlcMessage(panel, 4, "Oven temp");
    row.SetSetPointEnabled(true);
    test::SetAddress(row.Data1(), "D500", 1, TVQTag::kBcd32);
    row.Data1().SetFixedDecimalPoint(2);
    TVQMessage off = test::NumberedPlcMessage(panel, 5, "Spare");
    // Set-point panels take their rows through this call instead of CommitMessages. The second row
    // is not enabled, which the checks on "none" and on the types depend on.
    panel.CommitSetPointRows({row, off});
    const auto surface = PrintReport(project);
    ASSERT_EQ(surface->Pages().size(), 2u);
    int verticals = 0;
    for (const Op& op : surface->Pages()[1].ops) verticals += op.kind == Kind::kLine && op.rect.left == op.rect.right;
    EXPECT_EQ(verticals, 5);
    EXPECT_EQ(surface->FindText(1, "Fixed DP Pos")->colour, TVQReport::kBlue);
    EXPECT_THAT(RowStarts(*surface, 1), ElementsAre("[004] Oven temp", "[005] Spare"));
    // Columns: text 323, data 1 at 333 (141), type at 474 (91), access at 565 (49),
    // decimal point register at 614 (141), fixed position at 755.
    EXPECT_EQ(surface->FindText(1, "D500")->rect.left, 333);
    EXPECT_EQ(surface->FindText(1, "BCD 32")->rect.left, 474);
    EXPECT_EQ(surface->FindText(1, "R/W")->rect.left, 565);
    // The page number is "2" as well, at the left border. The cell is found because it is drawn
    // first.
    EXPECT_EQ(surface->FindText(1, "2")->rect.left, 755);
    const Op* none = surface->FindText(1, "none");
    ASSERT_NE(none, nullptr);
    // The first "none" is on the second row, 145 + 20, so the row with a fixed position of 2 does
    // not print it.
    EXPECT_EQ(none->rect.top, 165);
    // The disabled row has no type or access.
    int types = 0;
    // Empty cells are skipped, so the disabled row adds nothing and the enabled row's "BCD 32" is
    // the one counted.
    for (const Op* op : surface->Texts(1)) types += op->rect.left == 474 && !op->text.empty();
    EXPECT_EQ(types, 1);
    EXPECT_EQ(surface->FindText(1, "VQ-S1")->rect.top, 34);
}

TEST(TVQReportTest, PasswordPanelPrintsThePasswordColumn) {
    TVQProject project;
    TVQPanel& panel = project.AddPanel(3);
    const std::string item = "P" + Markers(TVQMessage::kData1Marker, 2);
    TVQMessage local = test::NumberedPlcMessage(panel, 1, item);
    local.Data1().SetPasswordProtected(true);
    TVQMessage plc = test::NumberedPlcMessage(panel, 2, item);
    plc.Data1().SetPasswordProtected(true);
    // Turning the local password off gives "R". The first message is protected too but leaves this
    // setting alone, and prints "L".
    plc.Data1().SetLocalPassword(false);
    TVQMessage open = test::NumberedPlcMessage(panel, 3, item);
    panel.CommitMessages({local, plc, open}, {});
    const auto surface = PrintReport(project);
    ASSERT_EQ(surface->Pages().size(), 2u);
    // The password column: 41 wide from 10 + 232 + 66 + 83 + 41 = 432.
    std::vector<std::string> passwords;
    for (const Op* op : surface->Texts(1)) {
        // Testing the kind keeps the upright caption out. The unprotected message still draws its
        // cell, as an empty text, so the list has three entries.
        if (op->rect.left == 432 && op->kind == Kind::kText) passwords.push_back(op->text);
    }
    EXPECT_THAT(passwords, ElementsAre("L", "R", ""));
    EXPECT_EQ(surface->FindText(1, "L / R Password")->colour, TVQReport::kRed);
    int verticals = 0;
    for (const Op& op : surface->Pages()[1].ops) verticals += op.kind == Kind::kLine && op.rect.left == op.rect.right;
    EXPECT_EQ(verticals, 9);
}

TEST(TVQReportTest, MultiPanelSectionBoxShowsTheModelAlone) {
    TVQProject project;
    project.SetSystemType(TVQProject::kMultiPanel);
    project.PortTable().SetCurrentPort(3);
    // The panel on another port is added first and has two messages. If the report took the first
    // panel it found, two rows and another model name would show.
    TVQPanel& other = test::PanelWithMessages(project, 1, 2, 0);
    other.SetPort(1);
    TVQPanel& shown = test::PanelWithMessages(project, 4, 1, 0);
    shown.SetPort(3);
    const auto surface = PrintReport(project);
    ASSERT_EQ(surface->Pages().size(), 2u);
    EXPECT_EQ(surface->FindText(1, "Single Panel System"), nullptr);
    EXPECT_NE(surface->FindText(1, "VQ-M2"), nullptr);
    EXPECT_EQ(RowStarts(*surface, 1), PlcRows(1, 1)) << "the panel on the current port";
}

TEST(TVQReportTest, MonochromePrintersGetBlackCaptionsAndMarkers) {
    TVQProject project;
    TVQPanel& panel = test::PanelWithMessages(project, 1, 1, 0);
    panel.Messages()[0].SetText(Markers(TVQMessage::kData1Marker, 1) + Markers(TVQMessage::kData2Marker, 1) +
                                Markers(TVQMessage::kData3Marker, 1));
    ReportRun run;
    run.colour = false;
    const auto surface = PrintReport(project, run);
    ASSERT_EQ(surface->Pages().size(), 2u);
    int markers = 0;
    for (const Op* op : surface->Texts(1)) {
        EXPECT_EQ(op->colour, TVQDrawSurface::kBlack) << op->text;
        // The underline remains without colour, and it is what tells a marker from ordinary text
        // here.
        markers += op->font.underline;
    }
    EXPECT_EQ(markers, 3);
}

TEST(TVQReportTest, PagesThreeToThreeEqualPageThreeOfTheWholeReport) {
    TVQProject project;
    TVQPanel& panel = test::PanelWithMessages(project, 1, 60, 30);
    // A three-line row on page 2 so that the start of page 3 depends on it.
    panel.Messages()[10].SetText("X" + Markers(TVQMessage::kData1Marker, 1));
    // Forty characters cut at 14 make three lines, so page 2 holds 43 single rows and this one: 44
    // rows on 46 lines. Page 3 then starts at message 45, not 47.
    test::SetAddress(panel.Messages()[10].Data1(), std::string(40, 'A'), 5);
    const auto whole = PrintReport(project);
    ASSERT_EQ(whole->Pages().size(), 4u);
    EXPECT_EQ(RowStarts(*whole, 1).size(), 44u);
    EXPECT_EQ(RowStarts(*whole, 2), PlcRows(45, 60)) << "the local messages start a fresh page";
    EXPECT_EQ(SectionCaption(*whole, 3), "Local Messages");

    for (const int page : {2, 3, 4}) {
        SCOPED_TRACE(page);
        ReportRun run;
        run.from = page;
        run.to = page;
        const auto one = PrintReport(project, run);
        // Pages outside the range are not recorded at all, so the single page sits at index 0
        // whatever its number is.
        ASSERT_EQ(one->Pages().size(), 1u);
        const auto& expected = whole->Pages()[static_cast<std::size_t>(page - 1)].ops;
        const auto& actual = one->Pages()[0].ops;
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].text, expected[i].text);
            EXPECT_EQ(actual[i].rect, expected[i].rect);
        }
    }
    ReportRun beyond;
    beyond.from = 9;
    beyond.to = 9;
    EXPECT_TRUE(PrintReport(project, beyond)->Pages().empty()) << "no page 9: nothing printed";
    ReportRun tail;
    // Only the start is set, so the run goes on to the end of the report: pages 3 and 4. Page
    // numbers keep counting from the whole report, hence "4" on the second one.
    tail.from = 3;
    const auto rest = PrintReport(project, tail);
    ASSERT_EQ(rest->Pages().size(), 2u);
    EXPECT_EQ(PageNumber(*rest, 1), "4");
}

TEST(TVQReportTest, APreviewDrawsKnownPagesAgainInAnyOrder) {
    TVQProject project;
    test::PanelWithMessages(project, 1, 100, 5);
    TVQRecordingSurface surface;
    TVQReport report(project, "t", surface);
    TVQPrintState state;
    state.preview = true;
    surface.StartJob("t");
    // Does what a preview window does: sets the page wanted, then wraps PrintPage in its own
    // StartPage and EndPage. The state is kept between calls, as is the report.
    const auto ask = [&](int page) {
        state.currentPage = page;
        surface.StartPage();
        const bool drawn = report.PrintPage(state);
        surface.EndPage();
        return drawn;
    };
    // 100 PLC messages take three pages and the five local ones a fourth, so with the summary
    // there are five. Going through them in order first lets the preview learn the last page.
    for (int page = 1; page <= 5; ++page) EXPECT_TRUE(ask(page)) << page;
    EXPECT_FALSE(state.continuePrinting);
    EXPECT_EQ(state.maxPage, 5);
    ASSERT_EQ(surface.Pages().size(), 5u);
    const std::vector<int> again = {3, 1, 5, 2, 4};
    for (const int page : again) EXPECT_TRUE(ask(page)) << page;
    ASSERT_EQ(surface.Pages().size(), 10u);
    for (std::size_t i = 0; i < again.size(); ++i) {
        const auto& first = surface.Pages()[static_cast<std::size_t>(again[i] - 1)].ops;
        // The second round was recorded after the first five pages, so its i-th page is at 5 + i.
        const auto& second = surface.Pages()[5 + i].ops;
        ASSERT_EQ(first.size(), second.size()) << again[i];
        for (std::size_t k = 0; k < first.size(); ++k) EXPECT_EQ(first[k].text, second[k].text);
    }
    // Page 5 came third the second time round.
    EXPECT_EQ(RowStarts(surface, 7), (std::vector<std::string>{"  Local 1", "  Local 2", "  Local 3", "  Local 4", "  Local 5"}));
}

// The only panel is on port 1 while port 4 is current, so its three messages must not print. What
// remains on the summary belongs to the project and not to a panel: file name, system type and PLC
// name.
TEST(TVQReportTest, WithoutAPanelOnTheCurrentPortOnlyTheSummaryPrints) {
    TVQProject project;
    project.SetSystemType(TVQProject::kMultiPanel);
    project.PortTable().SetCurrentPort(4);
    TVQPanel& panel = test::PanelWithMessages(project, 1, 3, 0);
    panel.SetPort(1);
    project.Attributes().SetPlcName("IDEC");
    const auto surface = PrintReport(project);
    ASSERT_EQ(surface->Pages().size(), 1u);
    EXPECT_THAT(SummaryLines(*surface),
                ElementsAre(std::pair<std::string, std::string>("FileName : ", "plant.vqx"),
                            std::pair<std::string, std::string>("SystemType : ", "Multiple Panel System"),
                            std::pair<std::string, std::string>("PLC TYPE : ", "IDEC")));
}

}  // namespace
}  // namespace vq
