/*
 * Checks the address list of a panel at three levels: the labelled panel items, the numbered rows
 * of its message data, and the tab-separated text that joins both. Each test builds a small
 * project in memory and compares the result with literal values, so labels, order and spacing are
 * all part of what is fixed. The local password gets a test of its own, because only its masked
 * form may appear.
 */
#include "app/TVQAddressOverview.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AppTestSupport.h"

namespace vq {
namespace {

using test::Markers;
using testing::IsEmpty;

// Reduces the items to their labels, so that a whole panel can be compared as one list, in order
// and without the values.
std::vector<std::string> Labels(const std::vector<TVQAddressOverview::Item>& items) {
    std::vector<std::string> labels;
    for (const auto& item : items) labels.push_back(item.label);
    return labels;
}

TEST(TVQAddressOverviewTest, PanelItemsFollowTheModel) {
    struct Case {
        std::int32_t model;
        std::vector<std::string> labels;
    };
    // The panels are empty, so these labels depend on the model alone: an item is listed even when
    // it has no address yet.
    const Case cases[] = {
        {1, {"Line one", "Line two", "Bit Read (LED's)", "Bit Write (Buttons)"}},
        {2, {"Line one", "Line two", "Bit Read (LED's)", "Bit Write (Buttons)"}},
        {3,
         {"Line one", "Line two", "Bit Read (LED's)", "Bit Write (Buttons)", "Bit Read (Annunciator Lights)",
          "PLC Password Register:", "Local password:"}},
        {4, {"Line one", "Line two", "Line three", "Line four", "Bit Read (LED's)", "Bit Write (Buttons)"}},
        {5, {"Line one"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        TVQProject project;
        const TVQPanel& panel = project.AddPanel(c.model);
        EXPECT_EQ(Labels(TVQAddressOverview::PanelItems(panel)), c.labels);
    }
}

TEST(TVQAddressOverviewTest, LocalPasswordIsMaskedDigitForDigit) {
    // Zero still has one digit and gives one star. The last value is the largest that fits 32
    // unsigned bits and has ten digits.
    EXPECT_EQ(TVQAddressOverview::MaskedPassword(0), "*");
    EXPECT_EQ(TVQAddressOverview::MaskedPassword(1234), "****");
    EXPECT_EQ(TVQAddressOverview::MaskedPassword(4294967295u), "**********");

    TVQProject project;
    TVQPanel& panel = project.AddPanel(3);
    panel.SetLocalPassword(4012345678u);
    const auto items = TVQAddressOverview::PanelItems(panel);
    // The local password is the last item of model 3, as the label table above shows, so back()
    // reaches it.
    EXPECT_EQ(items.back().value, "**********");
    EXPECT_EQ(TVQAddressOverview::Text(project, panel).find("4012345678"), std::string::npos);
}

TEST(TVQAddressOverviewTest, RowsPerDataItemInMessageOrder) {
    TVQProject project;
    TVQPanel& panel = project.AddPanel(3);
    TVQMessage plc(&panel);
    plc.SetNumber(7);
    plc.SetPlcMessage(1);
    // The markers stand for data item 1 (0xFF), its decimal point (0xFC), data item 2 (0xFE) and
    // data item 3 (0xFD).
    plc.SetText(Markers(0xFF, 3) + Markers(0xFC, 1) + " " + Markers(0xFE, 2) + Markers(0xFD, 2));
    plc.Data1().SetAddress("D10");
    plc.Data1().SetAccessType(TVQReadWriteTag::kReadWrite);
    plc.Data1().SetPasswordProtected(true);
    plc.Data1().SetLocalPassword(false);
    plc.Data1().SetPlcDecimalPoint(true);
    plc.Data1().DecimalPointRegister().SetAddress("D11");
    plc.Data2().SetAddress("D12");
    // No address for data item 3 although its marker is in the text: no row.
    TVQMessage local(&panel);
    local.SetPlcMessage(0);
    local.SetText("Set " + Markers(0xFF, 4));
    local.Data1().SetAddress("D20");
    local.Data1().SetAccessType(TVQReadWriteTag::kWriteOnly);
    // The kind of password is not set here, and the row is still expected to say LOCAL, so that is
    // the default for a protected item.
    local.Data1().SetPasswordProtected(true);
    TVQMessage folder(&panel);
    folder.SetPlcMessage(0);
    folder.SetFolder(1);
    folder.SetText("Folder");
    panel.CommitMessages({plc}, {local, folder});

    const auto rows = TVQAddressOverview::Rows(panel);
    // This must stop the test on failure, since the loop below indexes expected by the size of
    // rows.
    ASSERT_EQ(rows.size(), 4u);
    const auto row = [](int item, const char* address, const char* message, const char* function,
                        const char* access, const char* password) {
        return TVQAddressOverview::Row{item, address, message, function, access, password};
    };
    // Item numbers run on across messages. The decimal point register gets its own row right after
    // data item 1 and reads R and N/A, although that item is R/W and protected. The folder adds no
    // row.
    const TVQAddressOverview::Row expected[] = {
        row(1, "D10", "7", "Data 1", "R/W", "PLC"),
        row(2, "D11", "7", "Decimal Point", "R", "N/A"),
        row(3, "D12", "7", "Data 2", "R", "N/A"),
        row(4, "D20", "Local", "Data 1", "W", "LOCAL"),
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].item, expected[i].item);
        EXPECT_EQ(rows[i].address, expected[i].address);
        EXPECT_EQ(rows[i].message, expected[i].message);
        EXPECT_EQ(rows[i].function, expected[i].function);
        EXPECT_EQ(rows[i].access, expected[i].access);
        EXPECT_EQ(rows[i].password, expected[i].password);
    }
}

TEST(TVQAddressOverviewTest, TextIsTabSeparatedWithThePasswordColumnOnlyOnModelThree) {
    TVQProject project;
    project.SetName("plant.vqx");
    project.Attributes().SetPlcName("IDEC  Computer Link - Rev B");
    // The helper adds one PLC message with D100 and one local message without data. The total
    // below is therefore 2, padded to three places, but there is only one row.
    TVQPanel& panel = test::AddTextPanel(project, 1);
    panel.LineRegister(1).SetAddress("D1");
    // Line two and the button word stay without an address, so their lines are expected to end
    // right after the tab.
    panel.LedButtons().LedWord().SetAddress("D2");
    EXPECT_EQ(TVQAddressOverview::Text(project, panel),
              "Project\tplant.vqx\n"
              "PLC\tIDEC  Computer Link - Rev B\n"
              "Line one\tD1\n"
              "Line two\t\n"
              "Bit Read (LED's)\tD2\n"
              "Bit Write (Buttons)\t\n"
              "Total Number of messages (OUT OF 256)\t  2\n"
              "ITEM No.\tAddress\tUsed in Message #\tFunction\tAccess Type\n"
              "1\tD100\t1\tData 1\tR/W\n");
    EXPECT_THAT(TVQAddressOverview::Columns(3).back(), "Password");
    EXPECT_EQ(TVQAddressOverview::Columns(1).size(), 5u);
}

TEST(TVQAddressOverviewTest, SetPointRowsListTheirDataItemOne) {
    TVQProject project;
    TVQPanel& panel = project.AddPanel(5);
    TVQMessage row(&panel);
    row.SetNumber(3);
    row.SetPlcMessage(1);
    row.SetSetPointEnabled(true);
    // The text has no marker cell, and the row is expected all the same: on a set-point panel data
    // item 1 does not depend on one.
    row.SetText("Oven temp");
    row.Data1().SetAddress("D300");
    panel.CommitSetPointRows({row});
    const auto rows = TVQAddressOverview::Rows(panel);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].function, "Data 1");
    EXPECT_EQ(rows[0].message, "3");
    // A panel without messages gives an empty list, even in a project whose other panel has rows.
    EXPECT_THAT(TVQAddressOverview::Rows(project.AddPanel(1)), IsEmpty());
}

}  // namespace
}  // namespace vq
