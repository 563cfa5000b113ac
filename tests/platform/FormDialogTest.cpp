/*
 * Checks how a form turns what was typed into accepted values. Controls are added and found by id,
 * and Accept converts the text of the number fields before it runs the validator. When it refuses,
 * it returns false and names the field to go back to through its focus argument. Messages and help
 * requests go to the scripted host that the fixture installs, and the tests read them from its
 * records.
 */
#include "platform/FormDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ScriptedHost.h"

namespace vq {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FormDialogTest : public ::testing::Test {
protected:
    // Declared before scope, so it is built first and destroyed last; the scope must not outlive
    // the host it installed.
    ScriptedHost host;
    ScopedHost scope{host};
};

// One text typed into a field with the range 1 to 247. value matters only in accepted rows,
// message only in refused ones.
struct NumberCase {
    const char* text;
    bool accepted;
    long value;
    const char* message;
};

TEST_F(FormDialogTest, NumberFieldsTakeIntegersWithinTheirRangeAndNothingElse) {
    // Blanks around the number and a plus sign are accepted. -3 is an integer and gets the range
    // message, while text that is not a decimal integer, or has too many digits to convert, gets
    // the message without a range.
    const NumberCase cases[] = {
        {"247", true, 247, nullptr},
        {"1", true, 1, nullptr},
        {"  12\t", true, 12, nullptr},
        {"+7", true, 7, nullptr},
        {"0", false, 0, "Please enter an integer between 1 and 247."},
        {"248", false, 0, "Please enter an integer between 1 and 247."},
        {"-3", false, 0, "Please enter an integer between 1 and 247."},
        {"", false, 0, "Please enter an integer."},
        {"   ", false, 0, "Please enter an integer."},
        {"12a", false, 0, "Please enter an integer."},
        {"1 2", false, 0, "Please enter an integer."},
        {"-", false, 0, "Please enter an integer."},
        {"0x10", false, 0, "Please enter an integer."},
        {"99999999999999999999999", false, 0, "Please enter an integer."},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The rows share one host; without this the box count of 1 would fail at the second
        // refused row.
        host.Clear();
        FormDialog form;
        // The field starts at 5, a value no accepted row expects, so a value that was not updated
        // cannot pass for a converted one.
        form.AddNumber(7, "Slave", 5, 1, 247).text = c.text;
        int focus = 0;
        EXPECT_EQ(form.Accept(focus), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(form.Control(7).value, c.value);
            EXPECT_THAT(host.Boxes(), IsEmpty());
        } else {
            EXPECT_EQ(form.Control(7).value, 5) << "a refused field keeps its value";
            EXPECT_EQ(focus, 7);
            ASSERT_EQ(host.Boxes().size(), 1u);
            EXPECT_EQ(host.Boxes()[0].text, c.message);
            EXPECT_EQ(host.Boxes()[0].Icon(), MB_ICONEXCLAMATION);
        }
        EXPECT_THAT(host.Failures(), IsEmpty());
    }
}

TEST_F(FormDialogTest, TheFirstBadFieldStopsTheChecksAndDisabledFieldsAreSkipped) {
    FormDialog form;
    // The disabled field holds bad text on purpose: if it were checked, focus would be 1. The next
    // field's 10 is above 9 and ends the checks, so the x in the third brings up no box.
    form.AddNumber(1, "Off", 0, 0, 9).text = "bad";
    form.controls.back().enabled = false;
    form.AddNumber(2, "First", 0, 0, 9).text = "10";
    form.AddNumber(3, "Second", 0, 0, 9).text = "x";
    bool validatorRan = false;
    form.validator = [&](FormDialog&, int&) { return validatorRan = true; };
    int focus = 0;
    EXPECT_FALSE(form.Accept(focus));
    EXPECT_EQ(focus, 2);
    EXPECT_THAT(host.Texts(), ElementsAre("Please enter an integer between 0 and 9."));
    EXPECT_FALSE(validatorRan);
}

TEST_F(FormDialogTest, TheValidatorRunsAfterTheNumberChecksAndCanKeepTheDialogOpen) {
    FormDialog form;
    form.AddNumber(1, "Low", 3, 0, 9);
    form.AddNumber(2, "High", 2, 0, 9);
    // The number checks have stored their values by now, so this compares 3 with 2 and refuses. It
    // shows no box of its own, which is why the host's list stays empty.
    form.validator = [](FormDialog& f, int& focusId) {
        if (f.Control(1).value > f.Control(2).value) {
            focusId = 2;
            return false;
        }
        return true;
    };
    int focus = 0;
    EXPECT_FALSE(form.Accept(focus));
    EXPECT_EQ(focus, 2);
    // Changing the text is enough, because Accept converts it again before the validator compares
    // 3 with 8.
    form.Control(2).text = "8";
    EXPECT_TRUE(form.Accept(focus));
    EXPECT_EQ(form.Control(2).value, 8);
    EXPECT_THAT(host.Boxes(), IsEmpty());
}

TEST_F(FormDialogTest, HelpOpensTheHelpFileOnlyWhenThereIsOne) {
    FormDialog form;
    // No help file has been set yet, so this call records nothing and the single entry below comes
    // from the second call.
    form.Help();
    form.helpFile = "Merrow.hlp";
    form.helpTopic = 0x30000;
    form.Help();
    ASSERT_EQ(host.Helps().size(), 1u);
    EXPECT_EQ(host.Helps()[0].file, "Merrow.hlp");
    EXPECT_EQ(host.Helps()[0].topic, 0x30000);
}

TEST_F(FormDialogTest, ControlsAreFoundByIdAndAMissingIdThrows) {
    FormDialog form;
    form.AddDropDown(4, "Parity").list.AddString("None");
    form.AddCheckBox(5, "RS 485", true);
    form.AddStatic(6, "Note");
    EXPECT_EQ(form.Control(4).kind, FormControl::Kind::DropDown);
    EXPECT_TRUE(form.Control(5).checked);
    EXPECT_EQ(form.Control(6).label, "Note");
    EXPECT_THROW(form.Control(9), std::out_of_range);
    // The const reference selects the const lookup, which must throw in the same way.
    const FormDialog& constant = form;
    EXPECT_THROW(constant.Control(9), std::out_of_range);
}

}  // namespace
}  // namespace vq
