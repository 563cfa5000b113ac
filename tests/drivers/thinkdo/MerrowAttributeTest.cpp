// The attribute file and the "Think & Do Attributes" dialog, through the exports and the
// scripted host.
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "DriverDataBuilder.h"
#include "MerrowFixture.h"
#include "TTndDialogIds.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Button = ScriptedHost::Button;
namespace id = vq::tnd;

// Wraps the settings in this module's header: 34, 1, zeros up to offset 32, then the 16-bit
// length. The settings begin at offset 34, so setting n sits at byte 34 + n of the file.
std::vector<std::uint8_t> AtrFile(const std::vector<std::uint8_t>& settings) {
    return DriverDataBuilder::AttributeFile(34, 1, settings);
}

// In order: slave number, baud rate, parity, stop bits, RS485, RTS, CTS, registers per message,
// coils per message, timeout, poll time, protocol. List settings are stored as the index of the
// choice, so 3 for the baud rate is 9600 and 2 for parity is Even.
const std::vector<std::uint8_t> kDefaults{1, 3, 2, 0, 0, 0, 0, 3, 3, 30, 0, 0};

class MerrowAttributes : public MerrowFixture {
protected:
    // Must stay declared before path_, whose initializer asks the folder for the file name.
    TempFolder folder_;
    std::string path_ = folder_.File("plc.atr");
};

// The length at offset 32 is 14: twelve settings plus its own two bytes, which gives 32 + 14 = 46
// bytes.
TEST_F(MerrowAttributes, DefaultFileIsFortySixBytes) {
    ASSERT_TRUE(module_.CreateAtrFileWithDefaultAttributes(path_));
    const std::vector<std::uint8_t> expected{34, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,
                                             0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,
                                             14, 0, 1, 3, 2, 0, 0, 0, 0, 3, 3, 30, 0, 0};
    EXPECT_EQ(ReadFileBytes(path_), expected);
    EXPECT_THAT(host_.Boxes(), IsEmpty());

    // Truncates what was there.
    ASSERT_TRUE(WriteFileBytes(path_, std::vector<std::uint8_t>(100, 0xEE)));
    ASSERT_TRUE(module_.CreateAtrFileWithDefaultAttributes(path_));
    EXPECT_EQ(ReadFileBytes(path_), expected);
}

// The empty path gets the save message. A file in a missing folder and the path of a folder itself
// fail without a box.
TEST_F(MerrowAttributes, DefaultFileFailures) {
    EXPECT_FALSE(module_.CreateAtrFileWithDefaultAttributes(""));
    EXPECT_THAT(Shown(),
                ElementsAre(ShownBox{"Error M03_7:  Unable to save PLC attributes file (*.atr).", 0}));
    host_.Clear();
    EXPECT_FALSE(module_.CreateAtrFileWithDefaultAttributes(folder_.File("no/such/folder.atr")));
    EXPECT_FALSE(module_.CreateAtrFileWithDefaultAttributes(folder_.Path()));
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(MerrowAttributes, ExistenceAndMatching) {
    EXPECT_FALSE(module_.IsAtrFileExist(path_));
    EXPECT_FALSE(module_.IsAtrFileMatchingWithPLCDll(path_));
    struct Case {
        std::vector<std::uint8_t> bytes;
        bool matches;
    };
    // The first two bytes alone decide: a file of just 34, 1 matches, though it has no settings to
    // read. A file of one byte or none exists but cannot match.
    const Case cases[] = {
        {AtrFile(kDefaults), true}, {{34, 1}, true}, {{39, 1, 0, 0}, false},  // IDEC
        {{34, 2, 0}, false},        {{34}, false},   {{}, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileBytes(path_, c.bytes));
        EXPECT_TRUE(module_.IsAtrFileExist(path_));
        EXPECT_EQ(module_.IsAtrFileMatchingWithPLCDll(path_), c.matches) << c.bytes.size();
    }
}

TEST_F(MerrowAttributes, DialogShowsEveryControlOfTheFile) {
    ASSERT_TRUE(WriteFileBytes(path_, AtrFile({17, 4, 1, 1, 1, 0, 1, 2, 1, 25, 7, 0})));
    // Neighbouring controls get different values where their ranges allow it, to expose a control
    // filled from the wrong byte. Cancel is queued before the launch because the scripted host
    // needs its answer when the form opens.
    host_.AnswerForm(Button::Cancel);
    EXPECT_TRUE(module_.LaunchObjectVqText(path_));
    ASSERT_EQ(host_.Forms().size(), 1u);
    const ScriptedHost::Form form = host_.Forms()[0];
    EXPECT_EQ(form.title, "Think & Do Attributes");
    EXPECT_EQ(form.helpFile, "Merrow.hlp");
    EXPECT_EQ(form.helpTopic, 0x30000);

    EXPECT_EQ(form.Control(id::kRevision).label, "PLC Editor Revision");
    EXPECT_EQ(form.Control(id::kRevision).text, "D");
    EXPECT_FALSE(form.Control(id::kRevision).enabled);
    EXPECT_EQ(form.Control(id::kCommunicationsGroup).label, "Communications Parameters");
    EXPECT_EQ(form.Control(id::kOtherGroup).label, "Other Parameters");

    struct ListCase {
        int id;
        const char* label;
        std::vector<std::string> items;
        int selection;
    };
    // The selection is the stored byte itself: 4 selects "19200" in the baud rate list and 2
    // selects "32" registers. The protocol comes from the last setting, although it is shown
    // second here.
    const ListCase lists[] = {
        {id::kBaudRate, "Baud Rate", {"1200", "2400", "4800", "9600", "19200", "38400"}, 4},
        {id::kProtocol, "Protocol", {"RTU"}, 0},
        {id::kParity, "Parity", {"None", "Odd", "Even"}, 1},
        {id::kStopBits, "Stop Bits", {"One", "Two"}, 1},
        {id::kRs485, "Select RS485", {"No", "Yes"}, 1},
        {id::kControlRts, "Control RTS", {"No", "Yes"}, 0},
        {id::kRequireCts, "Require CTS", {"No", "Yes"}, 1},
        {id::kRegistersPerMessage, "Registers per Message", {"4", "16", "32", "64"}, 2},
        {id::kCoilsPerMessage, "Coils per Message", {"8", "16", "32", "64"}, 1},
    };
    for (const ListCase& c : lists) {
        const FormControl& control = form.Control(c.id);
        EXPECT_EQ(control.label, c.label);
        EXPECT_EQ(control.list.Items(), c.items) << c.label;
        EXPECT_EQ(control.list.GetCurSel(), c.selection) << c.label;
    }

    struct NumberCase {
        int id;
        const char* label;
        long value;
        long min;
        long max;
    };
    const NumberCase numbers[] = {
        {id::kSlaveNumber, "Default PLC Slave No. ( 1-247 )", 17, 1, 247},
        {id::kTimeOut, "TimeOut time ( 1-255 ) tenths of Second.", 25, 1, 255},
        {id::kPollTime, "Poll Time ( 0-255 ) tenths of Second.", 7, 0, 255},
    };
    for (const NumberCase& c : numbers) {
        const FormControl& control = form.Control(c.id);
        EXPECT_EQ(control.label, c.label);
        EXPECT_EQ(control.text, std::to_string(c.value)) << c.label;
        EXPECT_EQ(control.min, c.min) << c.label;
        EXPECT_EQ(control.max, c.max) << c.label;
    }
}

TEST_F(MerrowAttributes, OkUnchangedWritesTheSameBytesAndCancelWritesNothing) {
    // Most of these values differ from the defaults, so a dialog that fell back to them would
    // change the file. Slave 200 and the two 255s also show that bytes above 127 survive the way
    // through the number fields.
    const std::vector<std::uint8_t> stored = AtrFile({200, 0, 0, 1, 1, 1, 0, 0, 2, 255, 255, 0});
    ASSERT_TRUE(WriteFileBytes(path_, stored));
    module_.SetApplicationType(0);

    host_.AnswerForm(Button::OK);
    EXPECT_TRUE(module_.LaunchObject(path_));
    EXPECT_EQ(ReadFileBytes(path_), stored);

    // A file the dialog must not touch on Cancel, even though its edits differ.
    ASSERT_TRUE(WriteFileBytes(path_, stored));
    host_.AnswerForm(
        {ScriptedHost::SelectText(id::kParity, "Even"), ScriptedHost::SetNumber(id::kSlaveNumber, 3)},
        Button::Cancel);
    EXPECT_TRUE(module_.LaunchObject(path_));
    EXPECT_EQ(ReadFileBytes(path_), stored);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
    // Both queued answers were used up, so each launch really opened its dialog.
    EXPECT_EQ(host_.PendingAnswers(), 0u);
}

// The offsets are positions in the whole file: "32" is index 2 of the registers list, setting 7,
// so byte 34 + 7 = 41 becomes 2.
TEST_F(MerrowAttributes, EditsLandInTheirBytes) {
    struct Case {
        ScriptedHost::Edit edit;
        std::size_t offset;
        std::uint8_t value;
    };
    const Case cases[] = {
        {ScriptedHost::SetNumber(id::kSlaveNumber, 247), 34, 247},
        {ScriptedHost::SelectText(id::kBaudRate, "19200"), 35, 4},
        {ScriptedHost::SelectText(id::kBaudRate, "38400"), 35, 5},
        {ScriptedHost::SelectText(id::kParity, "Odd"), 36, 1},
        {ScriptedHost::SelectText(id::kStopBits, "Two"), 37, 1},
        {ScriptedHost::SelectText(id::kRs485, "Yes"), 38, 1},
        {ScriptedHost::SelectText(id::kControlRts, "Yes"), 39, 1},
        {ScriptedHost::SelectText(id::kRequireCts, "Yes"), 40, 1},
        {ScriptedHost::SelectText(id::kRegistersPerMessage, "32"), 41, 2},
        {ScriptedHost::SelectText(id::kCoilsPerMessage, "8"), 42, 0},
        {ScriptedHost::SetNumber(id::kTimeOut, 1), 43, 1},
        {ScriptedHost::SetNumber(id::kPollTime, 255), 44, 255},
        {ScriptedHost::SetSelection(id::kParity, -1), 36, 0},  // no selection stores 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // Each case starts from a fresh default file, so edits do not add up from one case to the
        // next.
        ASSERT_TRUE(module_.CreateAtrFileWithDefaultAttributes(path_));
        host_.AnswerForm({c.edit}, Button::OK);
        EXPECT_TRUE(module_.LaunchObject(path_));
        std::vector<std::uint8_t> expected = AtrFile(kDefaults);
        // The whole file is compared with one byte changed, so an edit that spills into a
        // neighbouring setting fails too.
        expected[c.offset] = c.value;
        EXPECT_EQ(ReadFileBytes(path_), expected);
    }

    // Two edits of one session: "Yes" for RS485 and 32 registers per message.
    ASSERT_TRUE(module_.CreateAtrFileWithDefaultAttributes(path_));
    host_.AnswerForm({ScriptedHost::SelectText(id::kRs485, "Yes"),
                      ScriptedHost::SelectText(id::kRegistersPerMessage, "32")},
                     Button::OK);
    EXPECT_TRUE(module_.LaunchObject(path_));
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path_);
    ASSERT_EQ(bytes.size(), 46u);
    EXPECT_EQ(bytes[38], 1);
    EXPECT_EQ(bytes[41], 2);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

// An unknown registers or coils code falls back to the first entry, while an unknown protocol
// leaves nothing selected. OK stores 0 either way, so confirming without an edit does change such
// a file, unlike one with known codes.
TEST_F(MerrowAttributes, StoredCodesTheListsDoNotOfferAreWrittenAsZero) {
    // Registers 7, coils 9, protocol 1, RS485 2: the lists show what they can.
    ASSERT_TRUE(WriteFileBytes(path_, AtrFile({1, 3, 2, 0, 2, 0, 0, 7, 9, 30, 0, 1})));
    host_.AnswerForm(Button::OK);
    EXPECT_TRUE(module_.LaunchObject(path_));
    const ScriptedHost::Form form = host_.Forms()[0];
    EXPECT_EQ(form.Control(id::kRegistersPerMessage).list.GetCurSel(), 0);
    EXPECT_EQ(form.Control(id::kCoilsPerMessage).list.GetCurSel(), 0);
    EXPECT_EQ(form.Control(id::kProtocol).list.GetCurSel(), -1);
    EXPECT_EQ(ReadFileBytes(path_), AtrFile({1, 3, 2, 0, 0, 0, 0, 0, 0, 30, 0, 0}));
}

// The defaults are written before the dialog is answered, so even Cancel leaves a complete default
// file and a foreign file's content is lost. Cancel keeps the bytes only of a file that matches
// this module.
TEST_F(MerrowAttributes, MissingOrForeignFilesStartFromTheDefaults) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> before;  // empty: no file
    };
    const std::vector<std::uint8_t> idec =
        DriverDataBuilder::AttributeFile(39, 1, std::vector<std::uint8_t>(9, 0));
    const Case cases[] = {{"missing", {}}, {"IDEC file", idec}, {"other model", {34, 2, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous case left behind, so that "missing" and the shorter contents
        // start clean.
        std::remove(path_.c_str());
        if (!c.before.empty()) {
            ASSERT_TRUE(WriteFileBytes(path_, c.before));
        }
        host_.Clear();
        host_.AnswerForm(Button::Cancel);
        EXPECT_TRUE(module_.LaunchObject(path_));
        EXPECT_EQ(ReadFileBytes(path_), AtrFile(kDefaults));
        ASSERT_EQ(host_.Forms().size(), 1u);
        EXPECT_EQ(host_.Forms()[0].Control(id::kSlaveNumber).text, "1");
        EXPECT_THAT(host_.Boxes(), IsEmpty());
    }
}

TEST_F(MerrowAttributes, ShortOwnFileShowsWhatItHoldsAndOkCompletesIt) {
    // The whole header and length, then only the first two settings.
    std::vector<std::uint8_t> cut = AtrFile({9, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // 34 bytes of header and length plus two settings make 36. The start still matches, so the
    // file is not replaced: slave 9 and baud index 1 are kept. The ten settings cut off come from
    // the defaults, not as zeros, and OK writes all 46 bytes.
    cut.resize(36);
    ASSERT_TRUE(WriteFileBytes(path_, cut));
    host_.AnswerForm(Button::OK);
    EXPECT_TRUE(module_.LaunchObject(path_));
    EXPECT_EQ(host_.Forms()[0].Control(id::kSlaveNumber).text, "9");
    std::vector<std::uint8_t> expected = kDefaults;
    expected[0] = 9;
    expected[1] = 1;
    EXPECT_EQ(ReadFileBytes(path_), AtrFile(expected));
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

// A refused OK shows one message and brings the form up again with the focus on the offending
// control. That is why every case queues a second answer, Cancel, and counts two forms. The values
// lie just outside the limits; 0 is refused for the timeout but is within range for the poll time.
TEST_F(MerrowAttributes, NumbersOutOfRangeKeepTheDialogOpen) {
    struct Case {
        int id;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {id::kSlaveNumber, "0", "Please enter an integer between 1 and 247."},
        {id::kSlaveNumber, "248", "Please enter an integer between 1 and 247."},
        {id::kTimeOut, "0", "Please enter an integer between 1 and 255."},
        {id::kPollTime, "256", "Please enter an integer between 0 and 255."},
        {id::kTimeOut, "", "Please enter an integer."},
        {id::kPollTime, "x", "Please enter an integer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + " for '" + c.text + "'");
        ASSERT_TRUE(module_.CreateAtrFileWithDefaultAttributes(path_));
        host_.Clear();
        host_.AnswerForm({ScriptedHost::SetText(c.id, c.text)}, Button::OK);
        host_.AnswerForm(Button::Cancel);
        EXPECT_TRUE(module_.LaunchObject(path_));
        EXPECT_EQ(host_.Texts(), std::vector<std::string>{c.message});
        ASSERT_EQ(host_.Forms().size(), 2u);
        EXPECT_EQ(host_.Forms()[1].focusId, c.id);
        EXPECT_EQ(ReadFileBytes(path_), AtrFile(kDefaults));
    }
}

// Help does not end the dialog, so a Cancel has to follow it. Application type 2 selects
// MerrowX.hlp, where the dialog test above sees Merrow.hlp, and the topic stays the same.
TEST_F(MerrowAttributes, HelpOpensTheModuleHelpFileAtTheDialogTopic) {
    ASSERT_TRUE(module_.CreateAtrFileWithDefaultAttributes(path_));
    module_.SetApplicationType(2);
    host_.AnswerForm(Button::Help);
    host_.AnswerForm(Button::Cancel);
    EXPECT_TRUE(module_.LaunchObject(path_));
    ASSERT_EQ(host_.Helps().size(), 1u);
    EXPECT_EQ(host_.Helps()[0].file, "MerrowX.hlp");
    EXPECT_EQ(host_.Helps()[0].topic, 0x30000);
    module_.SetApplicationType(0);
}

// Lets no file grow for a scope, so a write fails the way a full disk makes it fail.
class NoFileGrowth {
public:
    // SIGXFSZ would end the process by default; once it is ignored, the write returns an error
    // instead, so the handler is set before the limit. Both settings hold for the whole process,
    // and other writes to regular files fail as well while an instance lives.
    NoFileGrowth() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        // Only the soft limit drops. The hard limit stays, because an unprivileged process could
        // not raise it again in the destructor.
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    // The limit goes back first and the handler second; the other way round, a write in between
    // could still end the process.
    ~NoFileGrowth() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    sighandler_t previousHandler_;
};

// LaunchObject returns true although nothing could be saved, so a caller learns of the failure
// from the box alone. The form is not opened again, unlike after a number out of range.
TEST_F(MerrowAttributes, FailedWriteShowsItsMessageAndTheDialogClosesAllTheSame) {
    ASSERT_TRUE(module_.CreateAtrFileWithDefaultAttributes(path_));
    host_.AnswerForm({ScriptedHost::SetNumber(id::kSlaveNumber, 5)}, Button::OK);
    bool result = false;
    {
        // The scope covers the launch alone; the checks come after it, so that test output going
        // to a file can be written again.
        NoFileGrowth full;
        result = module_.LaunchObject(path_);
    }
    EXPECT_TRUE(result);
    EXPECT_THAT(
        Shown(),
        ElementsAre(ShownBox{
            "Error M03_7:  Unable to save PLC attributes file (*.atr).Unable to save the attributes", 0}));
    EXPECT_EQ(host_.Forms().size(), 1u);
    EXPECT_EQ(host_.PendingAnswers(), 0u);
}

TEST_F(MerrowAttributes, UnreadableFileShowsItsMessageAndTheDefaults) {
    // A regular file that opens but fails every read and write: this process's memory
    // at offset 0, which is never mapped.
    host_.AnswerForm(Button::Cancel);
    // The launch still succeeds, and the box about opening the file is the only one: no save
    // message joins it.
    EXPECT_TRUE(module_.LaunchObject("/proc/self/mem"));
    EXPECT_THAT(Shown(),
                ElementsAre(ShownBox{"Error M02_5:  Unable to open PLC attributes file (*.atr).", 0}));
    ASSERT_EQ(host_.Forms().size(), 1u);
    const ScriptedHost::Form form = host_.Forms()[0];
    EXPECT_EQ(form.Control(id::kSlaveNumber).text, "1");
    EXPECT_EQ(form.Control(id::kTimeOut).text, "30");
    // The default baud rate is stored as index 3, which the list turns into "9600".
    EXPECT_EQ(form.Control(id::kBaudRate).list.GetLBText(form.Control(id::kBaudRate).list.GetCurSel()),
              "9600");
}

// An empty path fails with the save message before any form is shown, through both launch exports.
// A null path is refused without a box, so the raw export is called for it.
TEST_F(MerrowAttributes, WithoutAPathNoDialogOpens) {
    EXPECT_FALSE(module_.LaunchObject(""));
    EXPECT_THAT(host_.Texts(), ElementsAre("Error M03_7:  Unable to save PLC attributes file (*.atr)."));
    EXPECT_TRUE(host_.Forms().empty());
    host_.Clear();
    EXPECT_FALSE(module_.LaunchObjectVqText(""));
    EXPECT_EQ(host_.Texts().size(), 1u);
    host_.Clear();
    auto launch = module_.Function<VqLaunchObjectFn>("LaunchObject");
    ASSERT_NE(launch, nullptr);
    EXPECT_FALSE(launch(nullptr));
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

}  // namespace
}  // namespace vq::test
