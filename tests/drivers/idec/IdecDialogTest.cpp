// The attribute dialog of the IDEC module, opened through LaunchObject and
// LaunchObjectVqText and driven through the scripted host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "IdecFixture.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Button = ScriptedHost::Button;
using Kind = FormControl::Kind;

// The attribute bytes (file offsets 34-42) of a file.
std::vector<std::uint8_t> FileWith(const std::vector<std::uint8_t>& attributes) {
    std::vector<std::uint8_t> file = IdecDefaultFile();
    // The copy does not make the file longer, so callers pass at most the nine bytes of offsets 34
    // to 42.
    std::copy(attributes.begin(), attributes.end(), file.begin() + 34);
    return file;
}

// Runs each dialog test through both entries, named by the parameter, which must behave alike.
// Answers are queued in the host before the launch and used up one per closing attempt, so a
// dialog that is expected to stay open needs a second answer.
class IdecDialogTest : public IdecTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        IdecTest::SetUp();
        // Learn the control ids by their captions from one cancelled dialog.
        host_.AnswerForm(Button::Cancel);
        ASSERT_TRUE(Launch(folder_.File("scratch.atr")));
        const auto forms = host_.Forms();
        ASSERT_EQ(forms.size(), 1u);
        for (const FormControl& control : forms[0].controls) {
            // The caption "(in tenths of a second)" occurs twice, and the later control replaces
            // the earlier one here. Only captions that are unique may be passed to Id.
            ids_[control.label] = control.id;
        }
        // Drops the form recorded by this first launch along with any boxes, so a test starts with
        // an empty record.
        TakeBoxes();
    }

    bool Launch(const std::string& path) {
        return std::string(GetParam()) == "LaunchObject" ? module_.LaunchObject(path)
                                                         : module_.LaunchObjectVqText(path);
    }

    // An unknown caption fails the test and gives -1, and nothing is added to the map.
    int Id(const std::string& label) {
        const auto found = ids_.find(label);
        EXPECT_NE(found, ids_.end()) << label;
        return found == ids_.end() ? -1 : found->second;
    }

    // Forms() is held in a local copy, so the form is stored in last_ before a reference goes out.
    // The next call overwrites it, and TakeBoxes empties the record, so call this first.
    const ScriptedHost::Form& LastForm() {
        static const ScriptedHost::Form none;
        const auto forms = host_.Forms();
        EXPECT_FALSE(forms.empty());
        last_ = forms.empty() ? none : forms.back();
        return last_;
    }

    std::map<std::string, int> ids_;
    ScriptedHost::Form last_;
    std::string path_ = folder_.File("plc.atr");
};

// Compares the dialog of a default file with the full list of controls, in order. List positions
// count from 0, so selection 3 of the baud rates is "9600".
TEST_P(IdecDialogTest, ShowsEveryControlWithItsRangeAndList) {
    ASSERT_TRUE(module_.CreateAtrFileWithDefaultAttributes(path_));
    host_.AnswerForm(Button::Cancel);
    ASSERT_TRUE(Launch(path_));
    const ScriptedHost::Form& form = LastForm();
    EXPECT_EQ(form.title, "IDEC Computer Link Attributes");
    EXPECT_EQ(form.helpFile, "Brisco.hlp");
    EXPECT_EQ(form.helpTopic, 0x30000);

    struct Expected {
        Kind kind;
        const char* label;
        long min, max, value;            // number fields
        std::vector<std::string> items;  // lists
        int selection;
    };
    const Expected expected[] = {
        {Kind::StaticText, "Revision", 0, 0, 0, {}, -1},
        {Kind::StaticText, "B", 0, 0, 0, {}, -1},
        {Kind::Number, "Default Station Number", 0, 31, 0, {}, -1},
        {Kind::DropDown, "Baud Rate", 0, 0, 0, {"1200", "2400", "4800", "9600", "19200"}, 3},
        {Kind::DropDown, "Wiring", 0, 0, 0, {"RS 232C", "RS 485"}, 1},
        {Kind::DropDown, "Data Length", 0, 0, 0, {"7 Bit", "8 Bit"}, 0},
        {Kind::DropDown, "Parity", 0, 0, 0, {"None", "Odd", "Even"}, 2},
        {Kind::DropDown, "Stop Bits", 0, 0, 0, {"One", "Two"}, 0},
        {Kind::Number, "Time Out (1 - 255)", 1, 255, 30, {}, -1},
        {Kind::StaticText, "(in tenths of a second)", 0, 0, 0, {}, -1},
        {Kind::Number, "Poll Time (0 - 255)", 0, 255, 0, {}, -1},
        {Kind::StaticText, "(in tenths of a second)", 0, 0, 0, {}, -1},
        {Kind::DropDown, "PLC Model", 0, 0, 0, {"Micro3/3C", "MicroSmart"}, 0},
    };
    // Stops the test on a different count, since the loop below indexes both lists with the same
    // position.
    ASSERT_EQ(form.controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const FormControl& control = form.controls[i];
        const Expected& e = expected[i];
        EXPECT_EQ(control.kind, e.kind) << e.label;
        EXPECT_EQ(control.label, e.label);
        EXPECT_TRUE(control.enabled && control.visible) << e.label;
        // Ranges and values are compared for number fields only, and entries for lists only; the
        // zeros and -1 in the other rows are fillers.
        if (e.kind == Kind::Number) {
            EXPECT_EQ(control.min, e.min) << e.label;
            EXPECT_EQ(control.max, e.max) << e.label;
            EXPECT_EQ(control.text, std::to_string(e.value)) << e.label;
        }
        if (e.kind == Kind::DropDown) {
            EXPECT_THAT(control.list.Items(), ElementsAreArray(e.items)) << e.label;
            EXPECT_EQ(control.list.GetCurSel(), e.selection) << e.label;
        }
    }
}

// The files hold only codes that the dialog itself stores, such as 0 or 2 for the wiring at offset
// 35. Other codes would be rewritten on OK and could not come back unchanged.
TEST_P(IdecDialogTest, OkWithoutChangesWritesTheSameBytes) {
    const std::vector<std::vector<std::uint8_t>> files = {
        IdecDefaultFile(),
        FileWith({4, 0, 1, 1, 1, 255, 7, 31, 1}),
        FileWith({0, 2, 0, 0, 0, 1, 255, 0, 0}),
    };
    for (const auto& file : files) {
        ASSERT_TRUE(WriteFileBytes(path_, file));
        host_.AnswerForm(Button::OK);
        EXPECT_TRUE(Launch(path_));
        EXPECT_THAT(ReadFileBytes(path_), ElementsAreArray(file));
    }
    EXPECT_THAT(TakeBoxes(), IsEmpty());
}

TEST_P(IdecDialogTest, CancelWritesNothing) {
    const auto file = FileWith({1, 0, 1, 0, 1, 9, 9, 9, 0});
    ASSERT_TRUE(WriteFileBytes(path_, file));
    // One edit is a number and one is the PLC model, so the unchanged file shows that neither kind
    // of control writes before OK.
    host_.AnswerForm({ScriptedHost::SetNumber(Id("Default Station Number"), 12),
                      ScriptedHost::SetSelection(Id("PLC Model"), 1)},
                     Button::Cancel);
    EXPECT_TRUE(Launch(path_));
    EXPECT_THAT(ReadFileBytes(path_), ElementsAreArray(file));

    // Cancelling on a missing file still counts as success, but must not create the file. D2000
    // stays refused, so the model remains Micro3/3C.
    const std::string missing = folder_.File("missing.atr");
    host_.AnswerForm(Button::Cancel);
    EXPECT_TRUE(Launch(missing));
    EXPECT_FALSE(module_.IsAtrFileExist(missing));
    EXPECT_FALSE(module_.Validate("D2000", VQ_UNSIGNED_INT_16, true).valid);
    EXPECT_THAT(TakeBoxes(), IsEmpty());
}

TEST_P(IdecDialogTest, MissingFileStartsFromDefaultsAndIsCreatedOnOk) {
    host_.AnswerForm(Button::OK);
    EXPECT_TRUE(Launch(path_));
    EXPECT_THAT(ReadFileBytes(path_), ElementsAreArray(IdecDefaultFile()));
}

TEST_P(IdecDialogTest, ForeignFileIsReplacedByDefaultsBeforeTheDialog) {
    // The first two bytes identify the driver. 34 is not this module's 39, so the file is foreign
    // whatever its length or content.
    std::vector<std::uint8_t> thinkDo(46, 3);
    thinkDo[0] = 34;
    thinkDo[1] = 1;
    ASSERT_TRUE(WriteFileBytes(path_, thinkDo));
    host_.AnswerForm(Button::Cancel);
    EXPECT_TRUE(Launch(path_));
    // The defaults are on disk although the dialog was cancelled: the replacement happens on
    // opening and is not undone.
    EXPECT_THAT(ReadFileBytes(path_), ElementsAreArray(IdecDefaultFile()));
    // The foreign file holds 3 in all its other bytes, so a time-out of 30 can only come from the
    // defaults.
    EXPECT_EQ(LastForm().Control(Id("Time Out (1 - 255)")).text, "30");
}

// Changes one control at a time and compares the whole file, so a value stored at a wrong offset,
// or a second byte changed along with it, fails. The order of the controls is not the order of the
// bytes: the station number is the first field but lies at offset 41.
TEST_P(IdecDialogTest, EveryControlReachesItsByte) {
    using Edit = ScriptedHost::Edit;
    struct Case {
        const char* label;
        bool number;
        int value;  // number or list position
        std::size_t offset;
        std::uint8_t stored;
    };
    const Case cases[] = {
        {"Default Station Number", true, 31, 41, 31},
        {"Baud Rate", false, 0, 34, 0},
        {"Baud Rate", false, 4, 34, 4},
        {"Wiring", false, 0, 35, 0},
        {"Data Length", false, 1, 36, 1},
        {"Parity", false, 0, 37, 0},
        {"Parity", false, 1, 37, 1},
        {"Stop Bits", false, 1, 38, 1},
        {"Time Out (1 - 255)", true, 1, 39, 1},
        {"Time Out (1 - 255)", true, 255, 39, 255},
        {"Poll Time (0 - 255)", true, 255, 40, 255},
        {"PLC Model", false, 1, 42, 1},
    };
    for (const Case& c : cases) {
        // Each case starts again from the defaults, or the edit of the previous one would still be
        // in the file.
        ASSERT_TRUE(module_.CreateAtrFileWithDefaultAttributes(path_));
        const Edit edit = c.number ? ScriptedHost::SetNumber(Id(c.label), c.value)
                                   : ScriptedHost::SetSelection(Id(c.label), c.value);
        host_.AnswerForm({edit}, Button::OK);
        EXPECT_TRUE(Launch(path_));
        std::vector<std::uint8_t> expected = IdecDefaultFile();
        expected[c.offset] = c.stored;
        EXPECT_THAT(ReadFileBytes(path_), ElementsAreArray(expected)) << c.label << " " << c.value;
    }
    EXPECT_THAT(TakeBoxes(), IsEmpty());
}

TEST_P(IdecDialogTest, StoredBytesSelectTheirEntries) {
    // Wiring 1 is not a code of this module: any non-zero wiring shows "RS 485", and OK
    // stores its code 2. Unknown baud and parity codes show 9600 and None.
    ASSERT_TRUE(WriteFileBytes(path_, FileWith({9, 1, 1, 7, 1, 1, 255, 5, 1})));
    host_.AnswerForm(Button::OK);
    EXPECT_TRUE(Launch(path_));
    const ScriptedHost::Form& form = LastForm();
    EXPECT_EQ(form.Control(Id("Baud Rate")).list.GetCurSel(), 3);
    EXPECT_EQ(form.Control(Id("Wiring")).list.GetCurSel(), 1);
    EXPECT_EQ(form.Control(Id("Data Length")).list.GetCurSel(), 1);
    EXPECT_EQ(form.Control(Id("Parity")).list.GetCurSel(), 0);
    EXPECT_EQ(form.Control(Id("Stop Bits")).list.GetCurSel(), 1);
    EXPECT_EQ(form.Control(Id("Time Out (1 - 255)")).text, "1");
    EXPECT_EQ(form.Control(Id("Poll Time (0 - 255)")).text, "255");
    EXPECT_EQ(form.Control(Id("Default Station Number")).text, "5");
    EXPECT_EQ(form.Control(Id("PLC Model")).list.GetCurSel(), 1);
    // Baud 9 becomes 3, wiring 1 becomes 2 and parity 7 becomes 0. The other six bytes were valid
    // and stay as they were, so OK brings a file to known codes even without an edit.
    EXPECT_THAT(ReadFileBytes(path_), ElementsAreArray(FileWith({3, 2, 1, 0, 1, 1, 255, 5, 1})));
}

// Covers a value just past a limit, a negative number and text that is no number. 256 is the
// important one: stored in a byte it would turn into 0, which is below the minimum of the
// time-out.
TEST_P(IdecDialogTest, NumbersOutsideTheirRangesKeepTheDialogOpen) {
    struct Case {
        const char* label;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"Default Station Number", "32", "Please enter an integer between 0 and 31."},
        {"Time Out (1 - 255)", "0", "Please enter an integer between 1 and 255."},
        {"Time Out (1 - 255)", "256", "Please enter an integer between 1 and 255."},
        {"Poll Time (0 - 255)", "-1", "Please enter an integer between 0 and 255."},
        {"Poll Time (0 - 255)", "abc", "Please enter an integer."},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(module_.CreateAtrFileWithDefaultAttributes(path_));
        host_.AnswerForm({ScriptedHost::SetText(Id(c.label), c.text)}, Button::OK);
        // The refused OK leaves the same dialog open, and this second answer closes it.
        host_.AnswerForm(Button::Cancel);
        EXPECT_TRUE(Launch(path_));
        // The focus must be on the rejected field. It is read before TakeBoxes, which would drop
        // the form.
        EXPECT_EQ(LastForm().focusId, Id(c.label)) << c.label;
        EXPECT_THAT(TakeBoxes(), ElementsAre(ShownBox{c.message, MB_ICONEXCLAMATION})) << c.label;
        EXPECT_THAT(ReadFileBytes(path_), ElementsAreArray(IdecDefaultFile())) << c.label;
    }
}

// The flag cannot be read directly, so it is seen through addresses that only MicroSmart has:
// D2000 and M8157 are valid when byte 42 is 1.
TEST_P(IdecDialogTest, PlcModelFlagFollowsByte42) {
    host_.AnswerForm({ScriptedHost::SetSelection(Id("PLC Model"), 1)}, Button::OK);
    ASSERT_TRUE(Launch(path_));
    EXPECT_TRUE(module_.Validate("D2000", VQ_UNSIGNED_INT_16, true).valid);
    EXPECT_TRUE(module_.Validate("M8157", VQ_DISCRETE, true).valid);

    // Opening a Micro3/3C file is reading it: the flag follows even on Cancel.
    const std::string micro3 = folder_.File("micro3.atr");
    ASSERT_TRUE(WriteFileBytes(micro3, IdecDefaultFile()));
    host_.AnswerForm(Button::Cancel);
    ASSERT_TRUE(Launch(micro3));
    EXPECT_FALSE(module_.Validate("D2000", VQ_UNSIGNED_INT_16, true).valid);

    // The file saved first still holds 1, so merely opening it must switch the module back to
    // MicroSmart.
    host_.AnswerForm(Button::Cancel);
    ASSERT_TRUE(Launch(path_));
    EXPECT_TRUE(module_.Validate("D2000", VQ_UNSIGNED_INT_16, true).valid);

    host_.AnswerForm({ScriptedHost::SetSelection(Id("PLC Model"), 0)}, Button::OK);
    ASSERT_TRUE(Launch(path_));
    EXPECT_FALSE(module_.Validate("D2000", VQ_UNSIGNED_INT_16, true).valid);
    EXPECT_EQ(ReadFileBytes(path_)[42], 0);
}

TEST_P(IdecDialogTest, UnwritableFileShowsM03AndKeepsTheDialogOpen) {
    // The folder "missing" does not exist, so the file can be neither read nor created. Reading
    // shows no box, since an absent file just starts from defaults; the only box comes from the
    // failed write.
    const std::string unwritable = folder_.File("missing/plc.atr");
    host_.AnswerForm({ScriptedHost::SetSelection(Id("PLC Model"), 1)}, Button::OK);
    host_.AnswerForm(Button::Cancel);
    EXPECT_TRUE(Launch(unwritable));
    EXPECT_THAT(TakeBoxes(), ElementsAre(Plain(kM03)));
    // TakeBoxes has emptied the record, so no form is left.
    EXPECT_EQ(host_.Forms().size(), 0u);
    // The edit chose MicroSmart, but the model must not change when the file could not be written,
    // or the module would disagree with what is stored.
    EXPECT_FALSE(module_.Validate("D2000", VQ_UNSIGNED_INT_16, true).valid);
}

TEST_P(IdecDialogTest, UnreadableOwnFileShowsM02AndStartsFromDefaults) {
    // The two identifying bytes are this module's own, but no attribute bytes follow. Such a file
    // is reported, not replaced on opening as a foreign one is.
    ASSERT_TRUE(WriteFileBytes(path_, {39, 1}));
    host_.AnswerForm(Button::Cancel);
    EXPECT_TRUE(Launch(path_));
    EXPECT_THAT(TakeBoxes(), ElementsAre(Plain(kM02)));
    // After Cancel the two bytes are still there; only the OK below overwrites them with a full
    // default file.
    EXPECT_THAT(ReadFileBytes(path_), ElementsAre(39, 1));

    host_.AnswerForm(Button::OK);
    EXPECT_TRUE(Launch(path_));
    EXPECT_THAT(TakeBoxes(), ElementsAre(Plain(kM02)));
    EXPECT_THAT(ReadFileBytes(path_), ElementsAreArray(IdecDefaultFile()));
}

// Help does not close the dialog, so the Cancel queued after it is needed to end the launch. The
// file and topic must be the ones that the form itself names.
TEST_P(IdecDialogTest, HelpOpensTheModulesHelpFile) {
    host_.AnswerForm(Button::Help);
    host_.AnswerForm(Button::Cancel);
    EXPECT_TRUE(Launch(path_));
    ASSERT_EQ(host_.Helps().size(), 1u);
    EXPECT_EQ(host_.Helps()[0].file, "Brisco.hlp");
    EXPECT_EQ(host_.Helps()[0].topic, 0x30000);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

// The entry name doubles as the test name suffix, so a failure tells which export was used.
INSTANTIATE_TEST_SUITE_P(Entry, IdecDialogTest, ::testing::Values("LaunchObject", "LaunchObjectVqText"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace vq::test
