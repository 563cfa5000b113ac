// The message box of the utility class, its message switch and the object's defaults, run
// against both builds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ScriptedHost.h"
#include "platform/StringTable.h"
#include "plcutil/CSarvel.h"

namespace vq {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Members are built top to bottom, so host exists before scope takes it, and destruction in
// reverse order ends scope while host is still alive.
class CSarvelMessageTest : public ::testing::Test {
protected:
    ScriptedHost host;
    ScopedHost scope{host};
    CSarvel sarvel;
};

TEST_F(CSarvelMessageTest, ANewObjectHasApplicationTypeZeroAndMessagesOn) {
    EXPECT_EQ(sarvel.GetAppType(), 0);
    EXPECT_TRUE(sarvel.messageSwitch);
    EXPECT_EQ(sarvel.GetStringTable(), nullptr);
}

TEST_F(CSarvelMessageTest, CopiesTakeBothSettings) {
    StringTable strings{{1, "one"}};
    sarvel.SetAppType(2);
    sarvel.messageSwitch = false;
    // The table is handed over by address and the copy must hold that same address, so strings has
    // to outlive its use by either object.
    sarvel.SetStringTable(&strings);
    const CSarvel copy(sarvel);
    EXPECT_EQ(copy.GetAppType(), 2);
    EXPECT_FALSE(copy.messageSwitch);
    EXPECT_EQ(copy.GetStringTable(), &strings);
    CSarvel assigned;
    assigned = sarvel;
    EXPECT_EQ(assigned.GetAppType(), 2);
    EXPECT_FALSE(assigned.messageSwitch);
}

TEST_F(CSarvelMessageTest, TheBoxShowsTheTextWithItsFlagsAndReturnsTheButton) {
    // One answer is scripted and the first box uses it up. The two boxes after it have none and
    // come back as IDOK.
    host.AnswerBox(IDNO);
    EXPECT_EQ(sarvel.VqAfxMessageBox("Continue?", MB_YESNO | MB_ICONQUESTION, 0x30000), IDNO);
    EXPECT_EQ(sarvel.VqAfxMessageBox("Stop", MB_ICONSTOP), IDOK);
    // The cast fixes the argument type as text rather than a string id. Null text still opens a
    // box, and its text is empty.
    EXPECT_EQ(sarvel.VqAfxMessageBox(static_cast<const char*>(nullptr)), IDOK);
    const auto boxes = host.Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].flags, unsigned(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(boxes[1].flags, unsigned(MB_ICONSTOP));
    EXPECT_EQ(boxes[2].text, "");
    EXPECT_THAT(host.Failures(), IsEmpty());
}

TEST_F(CSarvelMessageTest, TheSwitchOffShowsNothingAndAnswersOk) {
    sarvel.messageSwitch = false;
    // IDOK comes back even though a yes/no box has no OK button, so a caller testing for IDYES
    // takes the other branch while messages are off.
    EXPECT_EQ(sarvel.VqAfxMessageBox("Continue?", MB_YESNO), IDOK);
    StringTable strings{{7, "seven"}};
    sarvel.SetStringTable(&strings);
    // Id 7 is in the table, so the missing box is due to the switch and not to a failed lookup.
    EXPECT_EQ(sarvel.VqAfxMessageBox(7u, MB_YESNO), IDOK);
    EXPECT_THAT(host.Boxes(), IsEmpty());
    EXPECT_THAT(host.Failures(), IsEmpty());
}

TEST_F(CSarvelMessageTest, TextIdsComeFromTheCallersStringTable) {
    const StringTable strings{{61585, "Panel(s) memory cleared"}, {2, "Error M03_7: Unable to write"}};
    // Zero is no button's value (IDOK is 1), which lets a caller tell that no text was found from
    // an answered box.
    EXPECT_EQ(sarvel.VqAfxMessageBox(61585u), 0) << "no table: nothing to show";
    sarvel.SetStringTable(&strings);
    EXPECT_EQ(sarvel.VqAfxMessageBox(61585u, MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(sarvel.VqAfxMessageBox(2u, MB_ICONSTOP), IDOK);
    EXPECT_EQ(sarvel.VqAfxMessageBox(3u), 0) << "an id the table does not hold shows nothing";
    EXPECT_THAT(host.Texts(), ElementsAre("Panel(s) memory cleared", "Error M03_7: Unable to write"));
    EXPECT_EQ(host.Boxes()[0].flags, unsigned(MB_ICONINFORMATION));
}

}  // namespace
}  // namespace vq
