// The attribute dialog, driven through the scripted host.
#include "CtAnsiResources.h"
#include "DanvikTestFixture.h"

namespace vq::test {
namespace {

using namespace vq::ctansi;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Button = ScriptedHost::Button;
using Edit = ScriptedHost::Edit;
using Kind = FormControl::Kind;

// Drives the module's attribute dialog end to end: tests put bytes in a temporary file, queue
// answers on the scripted host, launch the dialog, then check the forms, message boxes and bytes
// left on disk. Each answer serves one showing of the form, so a dialog that stays open after OK
// or Help needs a second one. The offsets used are 34 group, 35 unit, 36 baud rate, 37 parity, 38
// stop bits, 39 RS 485, 40 RTS, 41 CTS and 42 time-out in tenths of a second.
constexpr const char* kM02_5 = "Error M02_5:  Unable to open PLC attributes file (*.atr).";
constexpr const char* kM03_7 = "Error M03_7:  Unable to save PLC attributes file (*.atr).";
const std::vector<std::string> kShortRates = {"2400", "4800", "9600", "19200"};
// The stored baud code is an index into this list, not into the short one: 9600 is written as 3
// although it sits at index 2 of kShortRates.
const std::vector<std::string> kAllRates = {"1200", "2400", "4800", "9600", "19200", "38400"};

// Patches the default file at zero-based offsets, so {{36, 3}} means the defaults at 9600 baud.
// Offsets are not range-checked and must lie inside the 43 bytes; if one is repeated, the last
// value wins.
std::vector<std::uint8_t> AtrFileWith(std::initializer_list<std::pair<std::size_t, std::uint8_t>> changes) {
    std::vector<std::uint8_t> bytes = DefaultAtrFile();
    for (const auto& [offset, value] : changes) {
        bytes[offset] = value;
    }
    return bytes;
}

class DanvikDialogTest : public DanvikTest {
protected:
    void SetUp() override {
        DanvikTest::SetUp();
        // This type makes the dialog offer kShortRates. It lives in the loaded module, so a reload
        // loses it and the full list returns.
        module_.SetApplicationType(VQ_APP_TYPE_SCRIBON);
        path_ = folder_.File("temp.atr");
    }

    // Writes the file, answers the dialog with the edits and the button, and returns the
    // file's bytes afterwards.
    std::vector<std::uint8_t> Run(const std::vector<std::uint8_t>& file, std::vector<Edit> edits,
                                  Button button) {
        EXPECT_TRUE(WriteFileBytes(path_, file));
        // The answer must be queued before the launch, because the dialog has already been shown
        // and closed when the launch returns.
        host_.AnswerForm(std::move(edits), button);
        EXPECT_TRUE(module_.LaunchObjectVqText(path_));
        return ReadFileBytes(path_);
    }

    // Usable only when one form was shown since the last ResetHost. The count check does not stop
    // the test, so an empty list yields a blank form instead of calling front() on nothing.
    ScriptedHost::Form OnlyForm() {
        const auto forms = host_.Forms();
        EXPECT_EQ(forms.size(), 1u);
        return forms.empty() ? ScriptedHost::Form{} : forms.front();
    }

    // Only a name after SetUp; the file exists once a test or the module writes it.
    std::string path_;
};

// Pressing OK with no edits must give back the same bytes, which shows that loading and saving the
// defaults agree with each other.
TEST_F(DanvikDialogTest, ShowsEveryControlOfTheDefaultFile) {
    EXPECT_EQ(Run(DefaultAtrFile(), {}, Button::OK), DefaultAtrFile());
    const ScriptedHost::Form form = OnlyForm();
    EXPECT_EQ(form.title, "Control Techniques (ANSI) Unidrive");
    EXPECT_EQ(form.helpFile, "Danvik.hlp");
    EXPECT_EQ(form.helpTopic, 0x30000);
    // Stops the test on a wrong count, since the loop below indexes form.controls by the eight
    // rows of the layout.
    ASSERT_EQ(form.controls.size(), 8u);

    const struct {
        int id;
        Kind kind;
        const char* label;
        bool visible;
        bool enabled;
    } layout[] = {
        {kRevisionCaptionId, Kind::StaticText, "PLC Revision Number :", true, true},
        {kRevisionId, Kind::StaticText, "E", true, true},
        {kGroupId, Kind::Number, "Group Number (1-9)", true, true},
        {kUnitId, Kind::Number, "Unit Number (1-9)", true, true},
        {kBaudRateId, Kind::DropDown, "Baud Rate", true, true},
        {kTimeOutId, Kind::Number, "Data Timeout (1-40)\n(tenths of a second)", true, true},
        {kRs485Id, Kind::CheckBox, "Select RS 485 (2 wire)      ", true, true},
        {kParityId, Kind::DropDown, "Parity", false, false},
    };
    for (std::size_t i = 0; i < std::size(layout); ++i) {
        SCOPED_TRACE(layout[i].label);
        const FormControl& control = form.controls[i];
        EXPECT_EQ(control.id, layout[i].id);
        EXPECT_EQ(control.kind, layout[i].kind);
        EXPECT_EQ(control.label, layout[i].label);
        EXPECT_EQ(control.visible, layout[i].visible);
        EXPECT_EQ(control.enabled, layout[i].enabled);
    }
    // These limits are the ones entries are checked against, so 28 is the highest time-out
    // accepted.
    const struct {
        int id;
        const char* text;
        long min;
        long max;
    } numbers[] = {{kGroupId, "1", 1, 9}, {kUnitId, "1", 1, 9}, {kTimeOutId, "14", 0, 28}};
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.id);
        EXPECT_EQ(form.Control(n.id).text, n.text);
        EXPECT_EQ(form.Control(n.id).min, n.min);
        EXPECT_EQ(form.Control(n.id).max, n.max);
    }
    const ComboBox& rates = form.Control(kBaudRateId).list;
    EXPECT_EQ(rates.Items(), kShortRates);
    // The default file holds baud code 4. The selection is compared by text because 19200 is at
    // index 3 of the short list.
    EXPECT_EQ(rates.GetLBText(rates.GetCurSel()), "19200");
    // Parity is hidden and disabled, yet its list is still filled and set from byte 37; the
    // default code 2 selects Even.
    const ComboBox& parity = form.Control(kParityId).list;
    EXPECT_EQ(parity.Items(), (std::vector<std::string>{"None", "Odd", "Even"}));
    EXPECT_EQ(parity.GetCurSel(), 2);
    EXPECT_FALSE(form.Control(kRs485Id).checked);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

// Reloading drops the type chosen in SetUp, so the list grows from four rates to six, adding 1200
// and 38400.
TEST_F(DanvikDialogTest, ReloadedModuleStartsFromItsDefaultApplicationType) {
    module_.Reload();
    ASSERT_TRUE(module_.IsLoaded()) << module_.Error();
    Run(DefaultAtrFile(), {}, Button::Cancel);
    EXPECT_EQ(OnlyForm().Control(kBaudRateId).list.Items(), kAllRates);
}

// Each case starts again from the default file, so the expected bytes differ only where the edit
// reaches. Picking 9600 writes code 3, typed blanks around 28 are ignored, and the one RS 485
// check box sets both byte 39 and byte 40.
TEST_F(DanvikDialogTest, EditsAreWrittenOnOK) {
    const struct {
        const char* what;
        std::vector<Edit> edits;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {"group and unit",
         {ScriptedHost::SetNumber(kGroupId, 3), ScriptedHost::SetNumber(kUnitId, 9)},
         AtrFileWith({{34, 3}, {35, 9}})},
        {"baud rate", {ScriptedHost::SelectText(kBaudRateId, "9600")}, AtrFileWith({{36, 3}})},
        {"shortest time-out", {ScriptedHost::SetNumber(kTimeOutId, 0)}, AtrFileWith({{42, 0}})},
        {"longest time-out", {ScriptedHost::SetText(kTimeOutId, " 28 ")}, AtrFileWith({{42, 28}})},
        {"RS-485 two-wire sets RTS as well",
         {ScriptedHost::SetChecked(kRs485Id, true)},
         AtrFileWith({{39, 1}, {40, 1}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run(DefaultAtrFile(), c.edits, Button::OK), c.expected);
    }
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(DanvikDialogTest, StoredSettingsWithoutControlsPassThrough) {
    // Odd parity, two stop bits, CTS required, RS 485 wiring code without RTS.
    const auto stored = AtrFileWith({{37, 1}, {38, 1}, {39, 2}, {40, 0}, {41, 1}});
    // Parity, stop bits and CTS come back as stored. The wiring bytes do not: code 2 shows as a
    // checked box, and a checked box is saved as 1 in both 39 and 40.
    EXPECT_EQ(Run(stored, {}, Button::OK), AtrFileWith({{37, 1}, {38, 1}, {39, 1}, {40, 1}, {41, 1}}));
    EXPECT_TRUE(OnlyForm().Control(kRs485Id).checked);
    EXPECT_EQ(OnlyForm().Control(kParityId).list.GetCurSel(), 1);

    ResetHost();
    // Clearing the box must reset RTS along with the wiring code, which leaves exactly the default
    // file.
    const auto unchecked = AtrFileWith({{39, 1}, {40, 1}});
    EXPECT_EQ(Run(unchecked, {ScriptedHost::SetChecked(kRs485Id, false)}, Button::OK), DefaultAtrFile());
}

// The fallbacks for unknown codes are not the values of a new file: baud code 9 becomes 3 (9600)
// rather than 4, and parity 7 becomes 0 (None) rather than 2. Stop bits and CTS fall back to 0,
// which equals the default file and so needs no entry in the expected list.
TEST_F(DanvikDialogTest, CodesOutsideTheListsAreWrittenAsTheirDefaults) {
    const auto stored = AtrFileWith({{36, 9}, {37, 7}, {38, 5}, {39, 3}, {40, 4}, {41, 3}});
    EXPECT_EQ(Run(stored, {}, Button::OK), AtrFileWith({{36, 3}, {37, 0}, {39, 0}, {40, 0}}));
}

// The stored values differ from both the defaults and the edits, so a write of either kind would
// show.
TEST_F(DanvikDialogTest, CancelWritesNothing) {
    const auto stored = AtrFileWith({{34, 5}, {42, 20}});
    const std::vector<Edit> edits = {ScriptedHost::SetNumber(kGroupId, 2),
                                     ScriptedHost::SelectText(kBaudRateId, "2400"),
                                     ScriptedHost::SetChecked(kRs485Id, true)};
    EXPECT_EQ(Run(stored, edits, Button::Cancel), stored);
    // The same check through LaunchObject, the other way into the dialog.
    EXPECT_TRUE(WriteFileBytes(path_, stored));
    host_.AnswerForm(edits, Button::Cancel);
    EXPECT_TRUE(module_.LaunchObject(path_));
    EXPECT_EQ(ReadFileBytes(path_), stored);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

// A refused entry shows one message and brings the form back with the focus on that control. Whole
// numbers outside the limits get the message naming the range; empty text or trailing letters, as
// in "1x", get the plain integer message.
TEST_F(DanvikDialogTest, EntriesOutOfRangeKeepTheDialogOpen) {
    const struct {
        int id;
        const char* text;
        const char* message;
    } cases[] = {
        {kTimeOutId, "30", "Please enter an integer between 0 and 28."},
        {kTimeOutId, "40", "Please enter an integer between 0 and 28."},
        {kTimeOutId, "-1", "Please enter an integer between 0 and 28."},
        {kGroupId, "0", "Please enter an integer between 1 and 9."},
        {kGroupId, "10", "Please enter an integer between 1 and 9."},
        {kUnitId, "0", "Please enter an integer between 1 and 9."},
        {kUnitId, "", "Please enter an integer."},
        {kGroupId, "1x", "Please enter an integer."},
    };
    // A time-out of 20 tells an untouched file from one rewritten with the default 14.
    const auto stored = AtrFileWith({{42, 20}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " '" + c.text + "'");
        ResetHost();
        ASSERT_TRUE(WriteFileBytes(path_, stored));
        host_.AnswerForm({ScriptedHost::SetText(c.id, c.text)}, Button::OK);
        // Answers the second showing of the form, which follows the refused OK.
        host_.AnswerForm(Button::Cancel);
        EXPECT_TRUE(module_.LaunchObjectVqText(path_));
        EXPECT_THAT(TakeShown(), ElementsAre(Shown{c.message, MB_ICONEXCLAMATION}));
        const auto forms = host_.Forms();
        ASSERT_EQ(forms.size(), 2u);
        EXPECT_EQ(forms[1].focusId, c.id);
        EXPECT_EQ(ReadFileBytes(path_), stored);
    }
}

// After 30 is refused, the second OK with 28 must save, so an earlier failure does not block a
// later write.
TEST_F(DanvikDialogTest, CorrectedEntryIsWritten) {
    ASSERT_TRUE(WriteFileBytes(path_, DefaultAtrFile()));
    host_.AnswerForm({ScriptedHost::SetNumber(kTimeOutId, 30)}, Button::OK);
    host_.AnswerForm({ScriptedHost::SetNumber(kTimeOutId, 28)}, Button::OK);
    EXPECT_TRUE(module_.LaunchObjectVqText(path_));
    EXPECT_THAT(TakeShown(),
                ElementsAre(Shown{"Please enter an integer between 0 and 28.", MB_ICONEXCLAMATION}));
    EXPECT_EQ(ReadFileBytes(path_), AtrFileWith({{42, 28}}));
}

// Help does not end the dialog: the Cancel queued after it is what closes it, and the file stays
// unchanged.
TEST_F(DanvikDialogTest, HelpOpensTheModulesHelpFileAtTheDialogTopic) {
    const auto stored = DefaultAtrFile();
    ASSERT_TRUE(WriteFileBytes(path_, stored));
    host_.AnswerForm(Button::Help);
    host_.AnswerForm(Button::Cancel);
    EXPECT_TRUE(module_.LaunchObjectVqText(path_));
    const auto helps = host_.Helps();
    ASSERT_EQ(helps.size(), 1u);
    EXPECT_EQ(helps[0].file, "Danvik.hlp");
    EXPECT_EQ(helps[0].topic, 0x30000);
    EXPECT_EQ(ReadFileBytes(path_), stored);
}

TEST_F(DanvikDialogTest, ForeignOrMissingFilesStartFromTheDefaults) {
    // Full length with another manufacturer id, so it is the ids and not the size that make the
    // module replace it.
    std::vector<std::uint8_t> idec(43, 7);
    idec[0] = 39;
    idec[1] = 1;
    std::vector<std::uint8_t> otherModel = DefaultAtrFile();
    // Right manufacturer but another model; group 5 would appear in the dialog if these bytes were
    // read.
    otherModel[1] = 2;
    otherModel[34] = 5;
    for (const auto& foreign : {idec, otherModel}) {
        ResetHost();
        // The defaults are on disk even though Cancel was pressed, so the replacement happens at
        // launch and not on saving.
        EXPECT_EQ(Run(foreign, {}, Button::Cancel), DefaultAtrFile());
        EXPECT_EQ(OnlyForm().Control(kGroupId).text, "1");
    }

    ResetHost();
    const std::string missing = folder_.File("missing.atr");
    // A missing file is likewise created before the dialog is answered, and without any message.
    host_.AnswerForm(Button::Cancel);
    EXPECT_TRUE(module_.LaunchObject(missing));
    EXPECT_EQ(ReadFileBytes(missing), DefaultAtrFile());
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(DanvikDialogTest, UnreadableFileIsReportedAndLeavesTheControlsEmpty) {
    // This module's ids, but too short to hold the attributes.
    const std::vector<std::uint8_t> truncated = {35, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    // Matching ids keep the file from being replaced with defaults, so the short read is reported
    // and Cancel leaves the ten bytes alone.
    EXPECT_EQ(Run(truncated, {}, Button::Cancel), truncated);
    EXPECT_THAT(TakeShown(), ElementsAre(Shown{kM02_5, 0}));
    const ScriptedHost::Form form = OnlyForm();
    for (int id : {kGroupId, kUnitId, kTimeOutId}) {
        EXPECT_EQ(form.Control(id).text, "") << id;
    }
    // The lists are empty too, not merely without a selection, which is why the second run below
    // edits only the number controls.
    EXPECT_EQ(form.Control(kBaudRateId).list.GetCount(), 0);
    EXPECT_EQ(form.Control(kParityId).list.GetCount(), 0);
    EXPECT_FALSE(form.Control(kRs485Id).checked);

    // Entries typed after the message give a whole file; what has no control keeps its default.
    ResetHost();
    const auto written = Run(truncated,
                             {ScriptedHost::SetNumber(kGroupId, 2), ScriptedHost::SetNumber(kUnitId, 3),
                              ScriptedHost::SetNumber(kTimeOutId, 10)},
                             Button::OK);
    // Bytes 36 to 41 hold the defaults, including 19200 and even parity, although both lists were
    // empty when OK was pressed.
    EXPECT_EQ(written, AtrFileWith({{34, 2}, {35, 3}, {42, 10}}));
    EXPECT_THAT(TakeShown(), ElementsAre(Shown{kM02_5, 0}));
}

// Covers a path inside a folder that does not exist and a path that is itself a folder.
TEST_F(DanvikDialogTest, FileThatCannotBeWrittenKeepsTheDialogOpen) {
    for (const std::string& path : {folder_.File("no/such/folder/temp.atr"), folder_.Path()}) {
        SCOPED_TRACE(path);
        ResetHost();
        host_.AnswerForm(Button::OK);
        host_.AnswerForm(Button::Cancel);
        EXPECT_TRUE(module_.LaunchObjectVqText(path));
        // Exactly one message, from the save on OK: failing to create the default file at launch
        // stays silent.
        EXPECT_THAT(TakeShown(), ElementsAre(Shown{kM03_7, 0}));
        EXPECT_EQ(host_.Forms().size(), 2u);
    }
}

// No OK is pressed here, so the save message comes from the attempt to create the default file at
// launch. An empty path is reported at that point, unlike a path that cannot be opened.
TEST_F(DanvikDialogTest, EmptyPathGivesTheSaveMessageFirst) {
    host_.AnswerForm(Button::Cancel);
    EXPECT_TRUE(module_.LaunchObject(""));
    EXPECT_THAT(TakeShown(), ElementsAre(Shown{kM03_7, 0}));
    // The dialog still opens with the default values after the message.
    EXPECT_EQ(OnlyForm().Control(kTimeOutId).text, "14");
}

}  // namespace
}  // namespace vq::test
