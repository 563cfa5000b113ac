// The message editor's rules on real projects, bound to the staged driver modules, with
// the scripted host answering the questions and a scripted form holding the fields.
#include "editors/TVQMessageEditing.h"

#include <filesystem>

#include "ProjectViewFixture.h"
#include "app/TVQAddressCheck.h"
#include "app/TVQProjectOpener.h"
#include "editors/TVQMessageEditingText.h"
#include "model/TVQPanelModel.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Field = TVQMessageEditing::Field;
using Fields = TVQMessageEditing::Fields;
using TreeCommand = TVQMessageEditing::TreeCommand;
using ListCommand = TVQMessageEditing::ListCommand;

// One byte of a message text stands for one position of a data item: \xFF for item 1, \xFE for
// item 2, \xFD for item 3, and \xFC for the decimal point of item 1. The text "T " + kOne + kPoint
// + kTwo + kThree is thus six characters long and is shown as "T 1.23".
const std::string kOne(1, '\xFF');
const std::string kTwo(1, '\xFE');
const std::string kThree(1, '\xFD');
const std::string kPoint(1, '\xFC');

// Zero gives an empty string; the address limit test relies on that when no address is left over.
std::string Positions(const std::string& marker, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += marker;
    return text;
}

// The tests compare box texts exactly, so the space at the end belongs to the message.
std::string M001() {
    return "Error M001: Unable to add a new Message/Folder.\n\nPossible cause: All the available 256 messages have "
           "been programmed ";
}

// The fields of the window: what a test puts there is what the editor reads.
class ScriptedForm : public TVQMessageEditing::Form {
public:
    // Filled by the test itself, or by Show() from the editor. The editor writes here through
    // PutBackNumber() alone, so after a selection without Show() these are still the fields of the
    // message shown before.
    Fields fields;
    // Keeps the Focus() calls in order, so that a test can tell one refusal from two. Loops clear
    // it between cases.
    std::vector<Field> focus;
    std::vector<std::int32_t> putBack;
    // What is typed into the insert prompt, one answer per OK; "" presses Cancel.
    std::deque<std::string> typed;
    std::vector<TVQMessageEditing::InsertPrompt> prompts;

    Fields ReadFields() const override { return fields; }
    void Focus(Field field) override { focus.push_back(field); }
    // Writes the number into the fields as well as recording it. The number test compares the
    // edited message with fields.number afterwards, where a refused 247 would otherwise still
    // stand.
    void PutBackNumber(std::int32_t number) override {
        putBack.push_back(number);
        fields.number = std::to_string(number);
    }
    // Feeds the typed answers to the prompt until one is accepted, the way a prompt stays open
    // after a refusal. With 1, 5, x, 3 typed for the gap between 1 and 5, Accept() turns down the
    // first three and the call returns 3.
    std::optional<int> AskInsertNumber(const TVQMessageEditing::InsertPrompt& prompt) override {
        prompts.push_back(prompt);
        while (!typed.empty()) {
            const std::string text = typed.front();
            typed.pop_front();
            if (text.empty()) return std::nullopt;
            if (const std::optional<int> number = prompt.Accept(text)) return number;
        }
        // Reached when the answers run out before one is accepted or a cancel comes; the test
        // fails here instead of waiting for more input.
        ADD_FAILURE() << "the insert prompt stayed open";
        return std::nullopt;
    }
};

// The usual course of a test is to open a project, commit messages to the panel, call Edit(),
// select a message, change form_.fields and then call Apply() or a command. Commits come before
// Edit(), and a later commit needs a new Edit(), because the editor works on its own copy of the
// lists.
class MessageEditingTest : public ProjectViewFixture {
protected:
    // A project of the IDEC module with an empty panel of the model.
    void OpenIdec(int model = TVQPanelModel::kVQM1) {
        OpenFile(Example("single-m1.vqx"));
        // The example supplies the driver, but its model is replaced and its messages are dropped,
        // so that the numbers and totals in the tests start from an empty panel.
        Panel().SetModel(model);
        Panel().CommitMessages({}, {});
    }
    // A new project of the catalogue entry whose name begins with prefix.
    void OpenNewFor(const std::string& prefix) {
        OpenNew();
        for (std::size_t i = 0; i < View().Catalogue().size(); ++i) {
            // With position 0, rfind can match at the start alone, which makes this a test for the
            // prefix.
            if (View().Catalogue()[i].name.rfind(prefix, 0) == 0) {
                if (static_cast<int>(i) != View().ShownPlcIndex()) {
                    // A failing ASSERT leaves this helper but not the test that called it.
                    ASSERT_TRUE(View().ChangePlc(static_cast<int>(i)));
                }
                return;
            }
        }
        FAIL() << "no PLC " << prefix;
    }
    TVQPanel& Panel() { return *Project().CurrentPanel(); }

    // The default text "Msg" is what several tests look for after a refused Apply(), as proof that
    // the message was not touched.
    TVQMessage Plc(std::int32_t number, const std::string& text = "Msg") {
        TVQMessage message(&Panel());
        message.SetNumber(number);
        message.SetPlcMessage(1);
        message.SetText(text);
        return message;
    }
    // level is the stored level, which is 0 for an entry right under the root. The tree reports
    // the same entry one deeper, at level 1.
    TVQMessage Local(int level, bool folder, const std::string& text) {
        TVQMessage entry(&Panel());
        entry.SetLevel(static_cast<std::int16_t>(level));
        entry.SetFolder(folder ? 1 : 0);
        entry.SetText(text);
        return entry;
    }
    std::vector<TVQMessage> Locals(int n) {
        std::vector<TVQMessage> entries;
        for (int i = 0; i < n; ++i) entries.push_back(Local(0, false, "L" + std::to_string(i)));
        return entries;
    }
    std::vector<TVQMessage> PlcNumbers(std::initializer_list<int> numbers) {
        std::vector<TVQMessage> messages;
        for (const int n : numbers) messages.push_back(Plc(n));
        return messages;
    }

    // Replaces the editor, so references into the lists of the one before end here. form_ is kept
    // as it is: fields, focus and prompts carry over until a test clears them or calls Show().
    TVQMessageEditing& Edit(bool tagNames = false) {
        editing_ = std::make_unique<TVQMessageEditing>(Project(), tagNames, form_);
        return *editing_;
    }
    // The form shows what the editor shows.
    void Show() { form_.fields = editing_->ShownFields(); }
    // index is the position in the sorted list, not the message number. As in the other helpers, a
    // failing ASSERT ends this function and the test goes on.
    void SelectPlc(int index) {
        ASSERT_TRUE(editing_->SelectPlc(index));
        Show();
    }
    // Index 0 is the root, which puts no message up for editing; the entries count from 1 in tree
    // order.
    void SelectLocal(int treeIndex) {
        ASSERT_TRUE(editing_->SelectLocal(treeIndex));
        Show();
    }
    std::vector<int> Numbers() const {
        std::vector<int> numbers;
        for (const TVQMessage& m : editing_->PlcMessages()) numbers.push_back(m.Number());
        return numbers;
    }
    // One leading space per tree level, so that a single list shows order and nesting together: "
    // Speed" is Speed at level 2.
    std::vector<std::string> TreeTexts() const {
        std::vector<std::string> texts;
        for (int i = 1; i <= editing_->LocalCount(); ++i) {
            texts.push_back(std::string(static_cast<std::size_t>(editing_->TreeLevel(i)), ' ') +
                            editing_->LocalEntry(i).Text());
        }
        return texts;
    }

    ScriptedForm form_;
    // Declared after form_ and therefore destroyed before it; the editor was handed form_ and must
    // not outlast it.
    std::unique_ptr<TVQMessageEditing> editing_;
};

// ---- opening and showing --------------------------------------------------------------------

TEST_F(MessageEditingTest, OpensWithThePlcListSortedAndTheTreeByLevelsOnACopy) {
    OpenIdec();
    Panel().CommitMessages(PlcNumbers({10, 1, 2}), {Local(0, true, "Setup"), Local(1, false, "Speed"),
                                                     Local(1, true, "Deep"), Local(3, false, "Jump"),
                                                     Local(0, false, "Run")});
    // Something to compare with at the end, as opening and selecting must leave the project as it
    // was.
    const TVQProject before(Project());
    Edit();
    EXPECT_THAT(Numbers(), ElementsAre(1, 2, 10));
    // A stored level may only grow by one: the entry hangs under the nearest one above.
    EXPECT_THAT(TreeTexts(), ElementsAre(" Setup", "  Speed", "  Deep", "   Jump", " Run"));
    // Jump is stored at level 3 right behind Deep at level 1, so it becomes a child of Deep, entry
    // 3, at tree level 3. Parent 0 is the root.
    EXPECT_EQ(editing_->TreeParent(4), 3);
    EXPECT_EQ(editing_->TreeParent(5), 0);
    // The total is the highest PLC number plus the count of local entries, here 10 + 5, although
    // there are just three PLC messages. The text form is padded to three characters.
    EXPECT_EQ(editing_->Total(), 15);
    EXPECT_EQ(editing_->TotalText(), " 15");
    EXPECT_EQ(editing_->Edited(), nullptr) << "nothing is edited until selected";
    EXPECT_EQ(editing_->ListSelection(), -1);
    EXPECT_FALSE(editing_->ListCommandEnabled(ListCommand::kInsert, false));
    EXPECT_FALSE(editing_->ListCommandEnabled(ListCommand::kDelete, false));

    SelectPlc(0);
    SelectLocal(0);
    EXPECT_EQ(editing_->Edited(), nullptr) << "the root selects none";
    EXPECT_TRUE(Project() == before);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(MessageEditingTest, ShowingAMessageFillsTheFieldsTheLimitsAndTheNumberField) {
    OpenIdec(TVQPanelModel::kVQM1P);
    TVQMessage plc = Plc(7, "T " + Positions(kOne, 3) + kPoint + kTwo);
    plc.Data1().SetAddress("D100");
    plc.Data1().SetValueType(TVQTag::kBinary32);
    // The stored limit is signed, so the largest Binary 32 value is held as -1 and has to be shown
    // as the unsigned 4294967295.
    plc.Data1().SetMaximum(-1);
    plc.Data1().SetMinimum(3);
    plc.Data1().SetAccessType(TVQReadWriteTag::kReadOnly);
    plc.Data1().SetPlcDecimalPoint(true);
    plc.Data1().DecimalPointRegister().SetAddress("D101");
    plc.Data2().SetAddress("D200");
    plc.Data2().SetValueType(TVQTag::kBinary16);
    plc.SetLeadingZeroes(2, true);
    Panel().CommitMessages({plc}, {Local(0, true, "Folder")});
    Edit();
    EXPECT_TRUE(editing_->PasswordAvailable());

    // With nothing selected the editor still returns a complete set of fields. The maximum 9999 is
    // the largest value of data type 0, BCD 16.
    const Fields none = editing_->ShownFields();
    EXPECT_EQ(none.number, "0");
    EXPECT_EQ(none.maximum, "9999");
    EXPECT_EQ(none.minimum, "0");
    EXPECT_EQ(none.items[0].dataType, 0);
    EXPECT_EQ(none.access, 0);

    SelectPlc(0);
    EXPECT_TRUE(editing_->NumberEnabled());
    EXPECT_EQ(editing_->TextLimit(), 20);
    EXPECT_TRUE(editing_->MarkersAllowed());
    // A reference into the form, so it would follow the next Show(); these checks have to come
    // before SelectLocal(1).
    const Fields& shown = form_.fields;
    EXPECT_EQ(shown.number, "7");
    EXPECT_EQ(shown.items[0].address, "D100");
    EXPECT_EQ(shown.items[0].dataType, TVQTag::kBinary32);
    EXPECT_EQ(shown.maximum, "4294967295");
    EXPECT_EQ(shown.minimum, "3");
    EXPECT_EQ(shown.access, 1);
    EXPECT_TRUE(shown.decimalPoint);
    EXPECT_EQ(shown.decimalPointAddress, "D101");
    EXPECT_EQ(editing_->ShownDecimalPointTag().Address(), "D101");
    EXPECT_EQ(shown.items[1].address, "D200");
    EXPECT_TRUE(shown.items[1].leadingZeroes);

    SelectLocal(1);
    // The number of a local entry follows from its place in the tree, so the field is closed for
    // it and shows 0.
    EXPECT_FALSE(editing_->NumberEnabled());
    EXPECT_EQ(form_.fields.number, "0");
    EXPECT_EQ(editing_->TextLimit(), 19) << "a folder's name";
    EXPECT_FALSE(editing_->MarkersAllowed());
    EXPECT_TRUE(editing_->ShownDecimalPointTag().IsEmpty());
}

// ---- applying ----------------------------------------------------------------------------

TEST_F(MessageEditingTest, ApplyTakesTheFieldsWithCanonicalAddressesAndTheDecimalPointRegister) {
    OpenIdec();
    Panel().CommitMessages(PlcNumbers({1}), {});
    Edit();
    SelectPlc(0);
    // The markers decide which items the message has: here item 1 with four positions and a
    // decimal point, item 2 with two positions and item 3 with one. The fields below are filled to
    // match.
    form_.fields.text = "Lvl " + Positions(kOne, 4) + kPoint + " " + Positions(kTwo, 2) + kThree;
    form_.fields.items[0] = {"d100", TVQTag::kBcd16, true};
    form_.fields.minimum = "5";
    form_.fields.maximum = "500";
    form_.fields.access = 1;
    form_.fields.decimalPoint = true;
    // Stored in upper case and without the extra zero: d0101 becomes D101, just as d100 becomes
    // D100.
    form_.fields.decimalPointAddress = "d0101";
    form_.fields.items[1] = {"D200", TVQTag::kBinary16, false};
    form_.fields.items[2] = {"", TVQTag::kBcd32, true};
    editing_->SetDirty();
    ASSERT_TRUE(editing_->Apply());
    EXPECT_FALSE(editing_->IsDirty());
    EXPECT_TRUE(editing_->IsChanged());
    const TVQMessage& m = editing_->PlcMessages()[0];
    EXPECT_EQ(m.Text(), form_.fields.text);
    EXPECT_EQ(m.Data1().Address(), "D100");
    EXPECT_TRUE(m.Data1().AddressInfo().HasEncoded());
    EXPECT_EQ(m.Data1().Minimum(), 5);
    EXPECT_EQ(m.Data1().Maximum(), 500);
    EXPECT_TRUE(m.Data1().LimitsPresent());
    EXPECT_EQ(m.Data1().AccessType(), TVQReadWriteTag::kReadOnly);
    EXPECT_TRUE(m.Data1().PlcDecimalPoint());
    EXPECT_EQ(m.Data1().DecimalPointRegister().Address(), "D101");
    EXPECT_EQ(m.Data1().DecimalPointRegister().ValueType(), TVQTag::kBcd16);
    EXPECT_EQ(m.Data2().Address(), "D200");
    EXPECT_EQ(m.Data2().ValueType(), TVQTag::kBinary16);
    EXPECT_TRUE(m.Data3().IsEmpty()) << "an empty address passes";
    EXPECT_EQ(m.Data3().ValueType(), TVQTag::kBcd32);
    EXPECT_TRUE(m.LeadingZeroes(1));
    EXPECT_TRUE(m.LeadingZeroes(3));
    // Three items and the decimal point register; item 3 counts although its address is empty.
    EXPECT_EQ(m.TagCount(), 4);

    // Without the decimal point its register goes; without the markers the items go.
    form_.fields.decimalPoint = false;
    form_.fields.text = "Lvl " + Positions(kOne, 4);
    ASSERT_TRUE(editing_->Apply());
    // Fetched anew instead of reusing m, so that the checks do not depend on Apply() keeping the
    // message in its old place in memory.
    const TVQMessage& after = editing_->PlcMessages()[0];
    EXPECT_FALSE(after.Data1().PlcDecimalPoint());
    EXPECT_TRUE(after.Data1().DecimalPointRegister().IsEmpty());
    EXPECT_TRUE(after.Data2().IsEmpty());
    form_.fields.text = "Plain";
    // The address fields are still filled at this point. With no marker left in the text they are
    // not taken, and the tag count falls to 0.
    ASSERT_TRUE(editing_->Apply());
    EXPECT_TRUE(editing_->PlcMessages()[0].Data1().IsEmpty());
    EXPECT_EQ(editing_->PlcMessages()[0].TagCount(), 0);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

struct LimitCase {
    const char* what;
    // 0 is BCD 16, 1 Binary 16, 2 BCD 32 and 3 Binary 32, with the largest values 9999, 65535,
    // 99999999 and 4294967295.
    int dataType;
    const char* minimum;
    const char* maximum;
    const char* message;  // nullptr: accepted
    Field focus;
};

TEST_F(MessageEditingTest, MinimumAndMaximumAreCheckedAgainstTheDataTypeMinimumFirst) {
    const char* const kT003 = TVQMessageEditing::kT003;
    const char* const kNaN = TVQMessageEditing::kNotANumber;
    // Both limits may be equal, as the 99999999 case shows. If both are too large, one box appears
    // and the focus goes to the minimum. 65536 for Binary 16 is a number out of range, whereas
    // 4294967296 does not fit into 32 bits and is answered as if it were no number.
    const LimitCase cases[] = {
        {"within BCD 16", 0, "0", "9999", nullptr, Field::kNone},
        {"minimum above BCD 16, maximum too: minimum first", 0, "10000", "10001", kT003, Field::kMinimum},
        {"maximum above BCD 16", 0, "0", "10000", kT003, Field::kMaximum},
        {"maximum below minimum", 0, "50", "49", kT003, Field::kMaximum},
        {"Binary 16 takes 65535", 1, "0", "65535", nullptr, Field::kNone},
        {"Binary 16 refuses 65536", 1, "0", "65536", kT003, Field::kMaximum},
        {"BCD 32 takes 99999999", 2, "99999999", "99999999", nullptr, Field::kNone},
        {"Binary 32 takes 4294967295", 3, "0", "4294967295", nullptr, Field::kNone},
        {"not a number", 0, "abc", "10", kNaN, Field::kMinimum},
        {"beyond 32 bits", 3, "0", "4294967296", kNaN, Field::kMaximum},
    };
    OpenIdec();
    Panel().CommitMessages(PlcNumbers({1}), {});
    Edit();
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        SelectPlc(0);
        host_.Clear();
        form_.focus.clear();
        // The marker of item 1 makes the limits count. Without it they would be ignored, and the
        // bad values would pass.
        form_.fields.text = "V " + kOne;
        form_.fields.items[0].dataType = c.dataType;
        form_.fields.minimum = c.minimum;
        form_.fields.maximum = c.maximum;
        const bool applied = editing_->Apply();
        EXPECT_EQ(applied, c.message == nullptr);
        if (c.message != nullptr) {
            EXPECT_THAT(host_.Texts(), ElementsAre(c.message));
            EXPECT_THAT(form_.focus, ElementsAre(c.focus));
            EXPECT_NE(editing_->PlcMessages()[0].Text(), form_.fields.text) << "the message stays as it was";
        }
        // Back to a message without the item, for the next case.
        form_.fields = editing_->ShownFields();
        form_.fields.text = "Msg";
        ASSERT_TRUE(editing_->Apply());
    }
    // Without data item 1 the limit fields are not taken.
    form_.fields.minimum = "99999";
    EXPECT_TRUE(editing_->Apply());
}

struct NumberCase {
    const char* what;
    const char* number;
    int answer;  // to the caution question; 0: not asked
    bool applied;
    // The whole list after the case, sorted. A case starts from the list that the one before it
    // left.
    std::vector<int> numbers;
};

TEST_F(MessageEditingTest, TheNumberMustBeFreeAndInRangeAndEveryChangeAsksTheCaution) {
    const char* const kM002 = TVQMessageEditing::kM002;
    // The cases build on one another, with the same message selected all along: 9 stays, becomes
    // 20, then 3, keeps 3 after No, is refused 5, 0 and 247, and at last becomes 246. With ten
    // local messages the highest number is 256 - 10 = 246.
    const NumberCase cases[] = {
        {"unchanged: no question", "9", 0, true, {5, 9}},
        {"raised, Yes", "20", IDYES, true, {5, 20}},
        {"lowered, still asked; Yes", "3", IDYES, true, {3, 5}},
        {"lowered, No: the old number stays and the rest is taken", "1", IDNO, true, {3, 5}},
        {"used by another message", "5", 0, false, {3, 5}},
        {"zero", "0", 0, false, {3, 5}},
        {"above 256 less the local messages", "247", 0, false, {3, 5}},
        {"the highest allowed", "246", IDYES, true, {5, 246}},
    };
    OpenIdec();
    Panel().CommitMessages(PlcNumbers({5, 9}), Locals(10));
    Edit();
    SelectPlc(1);
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.what);
        host_.Clear();
        form_.putBack.clear();
        form_.focus.clear();
        const std::string old = form_.fields.number;
        form_.fields.number = c.number;
        form_.fields.text = std::string("Text ") + c.number;
        // An answer is queued just for the cases that expect the question; the count of boxes
        // further down catches a question that should not have come.
        if (c.answer != 0) host_.AnswerBox(c.answer, TVQMessageEditing::kCaution);
        EXPECT_EQ(editing_->Apply(), c.applied);
        EXPECT_EQ(Numbers(), c.numbers);
        if (!c.applied) {
            EXPECT_THAT(host_.Texts(), ElementsAre(kM002));
            EXPECT_THAT(form_.putBack, ElementsAre(std::stoi(old)));
            EXPECT_THAT(form_.focus, ElementsAre(Field::kNumber));
        } else if (c.answer == IDNO) {
            // No to the caution is not a refusal: Apply() succeeds and stores the new text, while
            // the field gets the old number back.
            EXPECT_THAT(form_.putBack, ElementsAre(std::stoi(old)));
            EXPECT_EQ(editing_->Edited()->Text(), form_.fields.text);
        } else {
            EXPECT_EQ(host_.Boxes().size(), c.answer != 0 ? 1u : 0u);
        }
        // Sorting may move the message, as from second to first place when 20 becomes 3, and
        // Edited() must still give this one. The comparison also holds after a refusal, because
        // the form has put the old number back.
        EXPECT_EQ(editing_->Edited()->Number(), std::stoi(form_.fields.number)) << "the selection follows";
        EXPECT_THAT(host_.Failures(), IsEmpty());
    }
}

struct PositionsCase {
    int item;
    int dataType;
    int positions;
    const char* message;  // nullptr: accepted
};

TEST_F(MessageEditingTest, AnItemMayNotHaveMorePositionsThanItsDataType) {
    // The most positions allowed are 5 for both 16-bit types, 8 for BCD 32 and 10 for Binary 32.
    // That is the length of the largest value for all but BCD 16, where 9999 has four digits and
    // five positions still pass.
    const PositionsCase cases[] = {
        {1, 0, 5, nullptr},
        {1, 0, 6, "Maximum 5  \"DATA SET 1\" can be defined with selected data type"},
        {1, 1, 6, "Maximum 5  \"DATA SET 1\" can be defined with selected data type"},
        {1, 2, 9, "Maximum 8  \"DATA SET 1\" can be defined with selected data type"},
        {1, 3, 10, nullptr},
        {2, 0, 6, "Maximum 5  \"DATA SET 2\" can be defined with selected data type"},
        {2, 2, 8, nullptr},
        {3, 1, 7, "Maximum 5  \"DATA SET 3\" can be defined with selected data type"},
        {3, 3, 10, nullptr},
    };
    OpenIdec();
    Panel().CommitMessages(PlcNumbers({1}), {});
    Edit();
    for (const PositionsCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " type " + std::to_string(c.dataType) + " x" +
                     std::to_string(c.positions));
        SelectPlc(0);
        host_.Clear();
        form_.focus.clear();
        // Marker() gives the byte for item 1, 2 or 3, so the text consists of nothing but
        // positions of the item under test.
        const std::string marker(1, static_cast<char>(TVQMessageEditingText::Marker(c.item)));
        form_.fields.text = Positions(marker, c.positions);
        form_.fields.items[static_cast<std::size_t>(c.item - 1)].dataType = c.dataType;
        // 9999 lies within the range of all four data types, so the limit check cannot be what
        // refuses the text.
        form_.fields.maximum = "9999";
        EXPECT_EQ(editing_->Apply(), c.message == nullptr);
        if (c.message != nullptr) {
            EXPECT_THAT(host_.Texts(), ElementsAre(c.message));
            EXPECT_THAT(form_.focus, ElementsAre(Field::kText));
        } else {
            EXPECT_THAT(host_.Texts(), IsEmpty());
        }
    }
}

struct AddressCase {
    const char* what;
    int item;  // 4: the decimal point register
    const char* entered;
    int access;  // data item 1's "Access:" choice
    bool applied;
    const char* stored;
};

TEST_F(MessageEditingTest, AddressesAreCheckedByTheDriverWithTheItemsAccessAndDataType) {
    // TC5 can be read but not written. Item 1 is checked for reading and writing unless its access
    // is 1, Read Only, while item 2 and the decimal point register are checked for reading. TC5
    // therefore passes for item 2 with the access still at 0.
    const AddressCase cases[] = {
        {"read/write address, read/write access", 1, "D7", 0, true, "D7"},
        {"read-only address refused for read/write", 1, "TC5", 0, false, ""},
        {"read-only address accepted for Read Only", 1, "tc5", 1, true, "TC5"},
        {"a data item 2 is read", 2, "TC5", 0, true, "TC5"},
        {"a data item 3 refused by the driver", 3, "X100", 0, false, ""},
        {"the decimal point register is read", 4, "d0102", 0, true, "D102"},
        {"the decimal point register refused", 4, "D100/5", 0, false, ""},
    };
    OpenIdec();
    Panel().CommitMessages(PlcNumbers({1}), {});
    Edit();
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.what);
        SelectPlc(0);
        host_.Clear();
        form_.focus.clear();
        // All three items and the decimal point are in the text, so that all four addresses are
        // taken and checked. Valid ones go in first and then one is replaced, which leaves that
        // one as the cause of a refusal.
        form_.fields.text = kOne + kPoint + kTwo + kThree;
        form_.fields.items[0].address = "D1";
        form_.fields.items[1].address = "D2";
        form_.fields.items[2].address = "D3";
        form_.fields.decimalPoint = true;
        form_.fields.decimalPointAddress = "D4";
        form_.fields.access = c.access;
        for (auto& item : form_.fields.items) item.dataType = TVQTag::kBinary16;
        // In the order of AddressCase::item, so that item - 1 finds the field the focus should go
        // to, with the decimal point register last.
        const Field fields[] = {Field::kData1Address, Field::kData2Address, Field::kData3Address,
                                Field::kDecimalPointAddress};
        (c.item == 4 ? form_.fields.decimalPointAddress : form_.fields.items[static_cast<std::size_t>(c.item - 1)].address) =
            c.entered;
        EXPECT_EQ(editing_->Apply(), c.applied);
        const TVQMessage& m = editing_->PlcMessages()[0];
        if (c.applied) {
            // The cast brings data item 1 to the type TVQTag that the branches share, so that one
            // reference serves all four places.
            const TVQTag& tag = c.item == 1   ? static_cast<const TVQTag&>(m.Data1())
                                : c.item == 2 ? m.Data2()
                                : c.item == 3 ? m.Data3()
                                              : m.Data1().DecimalPointRegister();
            EXPECT_EQ(tag.Address(), c.stored);
            EXPECT_THAT(host_.Boxes(), IsEmpty());
        } else {
            EXPECT_FALSE(host_.Boxes().empty()) << "the driver or the access rule says why";
            EXPECT_THAT(form_.focus, ElementsAre(fields[c.item - 1]));
            EXPECT_EQ(m.Text(), "Msg") << "the message stays as it was";
        }
        form_.fields = editing_->ShownFields();
        form_.fields.text = "Msg";
        // Applying plain text takes the items out again, so an address stored by one case cannot
        // pass for the result of the next.
        ASSERT_TRUE(editing_->Apply());
    }
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

struct CountCase {
    int model;
    const char* change;
    bool applied;
};

// 300 addresses in the panel; one more is refused. The fixed addresses differ by model,
// and only the VQ-M1P counts a PLC password register.
TEST_F(MessageEditingTest, TheThreeHundredAddressLimitCountsTheModelsFixedAddresses) {
    // A marker or a decimal point costs one address with the models tried here; a local password
    // costs none.
    const CountCase cases[] = {
        {1, "marker", false}, {2, "marker", false}, {3, "marker", false}, {4, "marker", false},
        {1, "decimal point", false}, {4, "decimal point", false},
        {3, "PLC password", false}, {1, "PLC password", true}, {3, "local password", true},
    };
    OpenIdec();
    for (const CountCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + " " + c.change);
        Panel().SetModel(c.model);
        // The messages with data item 1 carry one address each beyond the model's fixed ones.
        const int free = TVQPanel::kMaxPlcAddresses - TVQPanelModel::FixedPlcAddressCount(c.model);
        std::vector<TVQMessage> plc;
        for (int n = 1; n <= free / 3; ++n) plc.push_back(Plc(n, kOne + kTwo + kThree));
        // Takes the rest of the division by three: no address, item 2 alone, or items 2 and 3.
        plc.push_back(Plc(free / 3 + 1, Positions(kTwo, free % 3 > 0 ? 1 : 0) + (free % 3 > 1 ? kThree : "")));
        plc.push_back(Plc(free / 3 + 2, "A" + kOne));
        plc.back().Data1().SetPlcDecimalPoint(false);
        Panel().CommitMessages(plc, {});
        // Counted with the last marker and again without it, so that the panel is known to stand
        // exactly at the limit before the editor opens.
        ASSERT_EQ(Panel().CountPlcAddresses(), TVQPanel::kMaxPlcAddresses + 1) << "the last message adds one";
        plc.back().SetText("A");
        Panel().CommitMessages(plc, {});
        ASSERT_EQ(Panel().CountPlcAddresses(), TVQPanel::kMaxPlcAddresses);
        Edit();
        SelectPlc(static_cast<int>(plc.size()) - 1);
        host_.Clear();
        form_.focus.clear();
        const std::string change = c.change;
        if (change == "marker") {
            form_.fields.text = "A" + kOne;
        } else {
            // The first message's data item 1 takes the extra address.
            SelectPlc(0);
            if (change == "decimal point") {
                // All three items stay in the text, since losing one would free an address and
                // hide the refusal. The register of the decimal point is the one address too many.
                form_.fields.text = kOne + kPoint + kTwo + kThree;
                form_.fields.decimalPoint = true;
            } else {
                // Protection with localPassword false means the password held in the PLC, and its
                // register is the extra address on the model that counts one.
                form_.fields.passwordProtected = true;
                form_.fields.localPassword = change == "local password";
            }
        }
        EXPECT_EQ(editing_->Apply(), c.applied);
        if (!c.applied) {
            EXPECT_THAT(host_.Texts(), ElementsAre(TVQMessageEditing::kT001));
            EXPECT_THAT(form_.focus, ElementsAre(Field::kText));
        }
        // Adding a message without addresses is still allowed at 300.
        EXPECT_TRUE(editing_->AddLocal(false)) << "the panel is at 300, not beyond";
    }
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(MessageEditingTest, AddingIsRefusedOnceThePanelHoldsMoreThanThreeHundredAddresses) {
    OpenIdec();
    std::vector<TVQMessage> plc;
    for (int n = 1; n <= 99; ++n) plc.push_back(Plc(n, kOne + kTwo + kThree));
    Panel().CommitMessages(plc, {});
    // 99 messages with three items make 297, plus the 4 fixed addresses. CommitMessages() does not
    // enforce the limit itself, which is how the panel gets beyond it here.
    ASSERT_EQ(Panel().CountPlcAddresses(), 301);
    Edit();
    EXPECT_FALSE(editing_->AddNextPlc());
    // A folder is refused as well, although it would bring no address of its own.
    EXPECT_FALSE(editing_->AddLocal(true));
    EXPECT_THAT(host_.Texts(), ElementsAre(TVQMessageEditing::kT001, TVQMessageEditing::kT001));
    EXPECT_FALSE(editing_->IsChanged());
}

// ---- leaving a message -----------------------------------------------------------------------

TEST_F(MessageEditingTest, LeavingAChangedMessageAsksYesAppliesNoDiscardsCancelStays) {
    OpenIdec();
    Panel().CommitMessages(PlcNumbers({1, 2}), {Local(0, false, "Menu")});
    Edit();
    SelectPlc(0);
    form_.fields.text = "Edited";

    editing_->SetDirty();
    // AnswerBox() queues an answer for the box with this text, and the command right after it has
    // to ask the question that uses it up.
    host_.AnswerBox(IDCANCEL, TVQMessageEditing::kLeaveQuestion);
    EXPECT_FALSE(editing_->SelectLocal(1));
    // Pointers are compared, so it has to be the very same message and not one with equal
    // contents.
    EXPECT_EQ(editing_->Edited(), &editing_->PlcMessages()[0]) << "Cancel: the selection returns";
    EXPECT_TRUE(editing_->IsDirty());
    host_.AnswerBox(IDCANCEL, TVQMessageEditing::kLeaveQuestion);
    EXPECT_FALSE(editing_->AddNextPlc()) << "a command is dropped too";
    EXPECT_THAT(Numbers(), ElementsAre(1, 2));

    host_.AnswerBox(IDNO, TVQMessageEditing::kLeaveQuestion);
    EXPECT_TRUE(editing_->SelectPlc(1));
    EXPECT_EQ(editing_->PlcMessages()[0].Text(), "Msg") << "No discards";
    Show();

    form_.fields.text = "Second";
    editing_->SetDirty();
    host_.AnswerBox(IDYES, TVQMessageEditing::kLeaveQuestion);
    EXPECT_TRUE(editing_->SelectLocal(1));
    EXPECT_EQ(editing_->PlcMessages()[1].Text(), "Second") << "Yes applies";
    Show();

    // A refused apply keeps the selection.
    form_.fields.text = "Menu " + kOne;
    // A local message may hold data items too, so its address goes to the driver like that of a
    // PLC message, and X1 is refused.
    form_.fields.items[0].address = "X1";
    editing_->SetDirty();
    host_.AnswerBox(IDYES, TVQMessageEditing::kLeaveQuestion);
    EXPECT_FALSE(editing_->SelectPlc(0));
    EXPECT_EQ(editing_->Edited(), &editing_->LocalEntry(1));
    // The refused edit is still pending, so leaving asks once more; No drops it and lets the
    // selection go.
    host_.AnswerBox(IDNO, TVQMessageEditing::kLeaveQuestion);
    EXPECT_TRUE(editing_->SelectPlc(0));

    // Not dirty: no question.
    editing_->SelectLocal(1);
    Show();
    host_.Clear();
    EXPECT_TRUE(editing_->SelectPlc(0));
    EXPECT_THAT(host_.Boxes(), IsEmpty());
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

// Delete and Cut in one list while a message of the other is being edited ask the leave
// question first: Cancel drops the command, No discards the edit, Yes applies it.
TEST_F(MessageEditingTest, DeleteOrCutInTheOtherListAsksTheLeaveQuestionFirst) {
    struct Case {
        const char* name;
        bool inList;  // the command in the PLC list while a local message is edited
        bool cut;
    };
    const Case cases[] = {
        {"Delete in the list", true, false},
        {"Cut in the list", true, true},
        {"Delete in the tree", false, false},
        {"Cut in the tree", false, true},
    };
    OpenIdec();
    Panel().CommitMessages(PlcNumbers({1, 2}), {Local(0, false, "Menu"), Local(0, false, "Other")});
    for (const Case& c : cases) {
        // Four commands with three answers make twelve runs. Nothing is written back to the
        // project, so Edit() starts each run from the same two messages per list.
        for (const int answer : {IDCANCEL, IDNO, IDYES}) {
            SCOPED_TRACE(std::string(c.name) + ", answer " + std::to_string(answer));
            Edit();
            // The command's list has a selection; the other list's message is edited.
            if (c.inList) {
                // The order matters: the message selected last is the edited one, while the other
                // list keeps its selection for the command to act on.
                SelectPlc(1);
                SelectLocal(1);
            } else {
                SelectLocal(2);
                SelectPlc(0);
            }
            // Looks the message up at each use instead of holding a reference across the command.
            // The command removes from the other list, so this position stays right.
            const auto edited = [&]() -> const TVQMessage& {
                return c.inList ? editing_->LocalEntry(1) : editing_->PlcMessages()[0];
            };
            const std::string before = edited().Text();
            form_.fields.text = "Edited";
            editing_->SetDirty();
            host_.Clear();
            host_.AnswerBox(answer, TVQMessageEditing::kLeaveQuestion);
            // Cut asks no delete question, and after Cancel the command ends before it could come
            // to one.
            if (answer != IDCANCEL && !c.cut) host_.AnswerBox(IDYES, TVQMessageEditing::kDeleteQuestion);

            bool done = false;
            if (c.inList) {
                done = c.cut ? editing_->CutPlc().has_value() : editing_->DeletePlc();
            } else {
                done = c.cut ? editing_->CutLocal().has_value() : editing_->DeleteLocal();
            }
            const int left = c.inList ? static_cast<int>(editing_->PlcMessages().size()) : editing_->LocalCount();
            if (answer == IDCANCEL) {
                EXPECT_FALSE(done);
                EXPECT_EQ(left, 2) << "the command is dropped";
                EXPECT_EQ(editing_->Edited(), &edited()) << "the edit goes on";
                EXPECT_TRUE(editing_->IsDirty());
            } else {
                EXPECT_TRUE(done);
                EXPECT_EQ(left, 1);
                EXPECT_EQ(edited().Text(), answer == IDYES ? "Edited" : before);
            }
            // An answer left over would mean that an expected question was never asked.
            EXPECT_EQ(host_.PendingAnswers(), 0u);
            EXPECT_THAT(host_.Failures(), IsEmpty());
        }
    }
}

// Deleting the edited message takes its edit with it after the one delete question; a
// cut puts the message on the clipboard, so it asks first whether the edit goes along.
TEST_F(MessageEditingTest, DeletingTheEditedMessageAsksOnlyTheDeleteQuestionCuttingItAsksTheLeaveQuestion) {
    OpenIdec();
    Panel().CommitMessages(PlcNumbers({1, 2}), {Local(0, false, "Menu")});
    Edit();
    SelectPlc(0);
    form_.fields.text = "Edited";
    editing_->SetDirty();
    host_.AnswerBox(IDYES, TVQMessageEditing::kDeleteQuestion);
    EXPECT_TRUE(editing_->DeletePlc());
    EXPECT_THAT(Numbers(), ElementsAre(2));
    // One box in all: the leave question did not come up although the message was dirty.
    EXPECT_THAT(host_.Texts(), ElementsAre(TVQMessageEditing::kDeleteQuestion));
    SelectPlc(0);

    // No to the edit, then No to the delete: the fields show the message as it is.
    SelectLocal(1);
    form_.fields.text = "Edited";
    editing_->SetDirty();
    // After No to the leave question the form still holds "Edited" while the message says "Menu".
    // The rising revision is the sign that the fields have to be shown again, even though the
    // delete itself was then declined.
    const int revision = editing_->ShownRevision();
    host_.AnswerBox(IDNO, TVQMessageEditing::kLeaveQuestion);
    host_.AnswerBox(IDNO, TVQMessageEditing::kDeleteQuestion);
    EXPECT_FALSE(editing_->DeletePlc());
    EXPECT_GT(editing_->ShownRevision(), revision);
    EXPECT_EQ(editing_->ShownFields().text, "Menu");
    EXPECT_FALSE(editing_->IsDirty());

    form_.fields.text = "Edited";
    editing_->SetDirty();
    host_.AnswerBox(IDYES, TVQMessageEditing::kLeaveQuestion);
    const std::optional<std::string> cut = editing_->CutLocal();
    ASSERT_TRUE(cut.has_value());
    // Takes the clipboard text up to its second line break, which leaves the number and the text.
    // The inner find gives the first break and the outer one searches on behind it.
    EXPECT_EQ(cut->substr(0, cut->find('\n', cut->find('\n') + 1)), "256\nEdited") << "the edit went along";
    EXPECT_EQ(editing_->LocalCount(), 0);
    EXPECT_EQ(host_.PendingAnswers(), 0u);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(MessageEditingTest, ADataTypeChangeRaisesAMaximumThatWasAtTheOldLargestValue) {
    OpenIdec();
    Edit();
    // The arguments are the old type, the new type and the maximum as text. A value at or above
    // the old type's largest moves to the new type's largest, which can also go down, as from
    // 4294967295 to 9999. Text that is no number comes back unchanged.
    EXPECT_EQ(editing_->MaximumAfterTypeChange(0, 3, "9999"), "4294967295");
    EXPECT_EQ(editing_->MaximumAfterTypeChange(0, 1, "12000"), "65535") << "above the old largest";
    EXPECT_EQ(editing_->MaximumAfterTypeChange(0, 2, "500"), "500") << "below it: kept";
    EXPECT_EQ(editing_->MaximumAfterTypeChange(3, 0, "4294967295"), "9999");
    EXPECT_EQ(editing_->MaximumAfterTypeChange(1, 2, "x"), "x");
}

// ---- the tree --------------------------------------------------------------------------------

struct TreeRow {
    int treeIndex;
    // Cut and Copy share one column because they are enabled together: for messages, but not for
    // folders or the root.
    bool addFolder, addMessage, insertFolder, insertMessage, del, cutCopy;
};

TEST_F(MessageEditingTest, TheTreeCommandsFollowTheSelectedItemsKindAndLevel) {
    OpenIdec();
    // F1, F2 and F3 stand at tree levels 1 to 3, and M4 inside F3 at level 4. A folder may stand
    // at level 3 at the deepest and a message at level 4, which is why F3 takes messages but no
    // further folder.
    Panel().CommitMessages({}, {Local(0, true, "F1"), Local(1, true, "F2"), Local(2, true, "F3"),
                                Local(3, false, "M4"), Local(2, false, "M3"), Local(0, false, "M1")});
    Edit();
    const TreeRow rows[] = {
        {0, true, true, false, false, false, false},   // the root
        {1, true, true, true, true, true, false},      // a folder at level 1
        {2, true, true, true, true, true, false},      // level 2: a folder inside still fits
        {3, false, true, true, true, true, false},     // level 3: no folder inside
        {4, false, false, false, true, true, true},    // a message at the deepest level
        {5, false, false, true, true, true, true},     // a message at level 3
        {6, false, false, true, true, true, true},     // a message at level 1
    };
    for (const TreeRow& row : rows) {
        SCOPED_TRACE(row.treeIndex);
        ASSERT_TRUE(editing_->SelectLocal(row.treeIndex));
        EXPECT_EQ(editing_->TreeCommandEnabled(TreeCommand::kAddFolder, false), row.addFolder);
        EXPECT_EQ(editing_->TreeCommandEnabled(TreeCommand::kAddMessage, false), row.addMessage);
        EXPECT_EQ(editing_->TreeCommandEnabled(TreeCommand::kInsertFolder, false), row.insertFolder);
        EXPECT_EQ(editing_->TreeCommandEnabled(TreeCommand::kInsertMessage, false), row.insertMessage);
        EXPECT_EQ(editing_->TreeCommandEnabled(TreeCommand::kDelete, false), row.del);
        EXPECT_EQ(editing_->TreeCommandEnabled(TreeCommand::kCut, false), row.cutCopy);
        EXPECT_EQ(editing_->TreeCommandEnabled(TreeCommand::kCopy, false), row.cutCopy);
        // For Paste the second argument decides on all the rows, the root included. The other
        // commands are tried with false.
        EXPECT_FALSE(editing_->TreeCommandEnabled(TreeCommand::kPaste, false));
        EXPECT_TRUE(editing_->TreeCommandEnabled(TreeCommand::kPaste, true));
    }
}

TEST_F(MessageEditingTest, AddGoesLastIntoTheFolderInsertBeforeTheItemAndLocalNumbersCountDown) {
    OpenIdec();
    Panel().CommitMessages({}, {Local(0, true, "F1"), Local(1, false, "A"), Local(0, false, "B")});
    Edit();
    SelectLocal(1);
    // F1 is a folder, so the new message goes behind its last child A and before B, which makes it
    // entry 3.
    ASSERT_TRUE(editing_->AddLocal(false));
    EXPECT_THAT(TreeTexts(), ElementsAre(" F1", "  A", "  New", " B"));
    EXPECT_EQ(editing_->Edited(), &editing_->LocalEntry(3)) << "the new item is selected";
    EXPECT_FALSE(editing_->Edited()->IsFolder());
    SelectLocal(4);
    ASSERT_TRUE(editing_->InsertLocal(true));
    EXPECT_THAT(TreeTexts(), ElementsAre(" F1", "  A", "  New", " New", " B"));
    EXPECT_TRUE(editing_->LocalEntry(4).IsFolder());
    // With the root selected, the new folder goes to the end of the top level.
    SelectLocal(0);
    ASSERT_TRUE(editing_->AddLocal(true));
    EXPECT_THAT(TreeTexts(), ElementsAre(" F1", "  A", "  New", " New", " B", " New"));
    std::vector<int> numbers;
    // The numbers follow the tree order: entry i has 257 - i, so an insertion shifts the numbers
    // of the entries behind it.
    for (int i = 1; i <= editing_->LocalCount(); ++i) numbers.push_back(editing_->LocalEntry(i).Number());
    EXPECT_THAT(numbers, ElementsAre(256, 255, 254, 253, 252, 251));
    EXPECT_TRUE(editing_->IsChanged());
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(MessageEditingTest, DeletingAFolderTakesItsWholeSubtreeAfterOneQuestion) {
    OpenIdec();
    Panel().CommitMessages({}, {Local(0, true, "F1"), Local(1, true, "F2"), Local(2, false, "X"),
                                Local(1, false, "Y"), Local(0, false, "Z")});
    Edit();
    SelectLocal(1);
    // A folder has a question of its own, as its contents go with it; the single message further
    // down gets kDeleteQuestion.
    host_.AnswerBox(IDNO, TVQMessageEditing::kDeleteTreeQuestion);
    EXPECT_FALSE(editing_->DeleteLocal());
    EXPECT_EQ(editing_->LocalCount(), 5);
    host_.AnswerBox(IDYES, TVQMessageEditing::kDeleteTreeQuestion);
    EXPECT_TRUE(editing_->DeleteLocal());
    EXPECT_THAT(TreeTexts(), ElementsAre(" Z"));
    // Z was entry 5 with number 252 and moves up to 256 when the four entries before it go.
    EXPECT_EQ(editing_->LocalEntry(1).Number(), 256);
    EXPECT_EQ(editing_->Edited(), nullptr);
    SelectLocal(1);
    host_.AnswerBox(IDYES, TVQMessageEditing::kDeleteQuestion);
    EXPECT_TRUE(editing_->DeleteLocal());
    EXPECT_EQ(editing_->LocalCount(), 0);
    EXPECT_EQ(host_.Boxes().size(), 3u);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(MessageEditingTest, LocalMessagesMayBeAddedUntilHighestPlcNumberPlusLocalCountReaches256) {
    OpenIdec();
    // There are three PLC messages, but the highest number is 10, so the total is 10 + 245 = 255
    // and one place is left. The free numbers 3 to 9 do not help a local message.
    Panel().CommitMessages(PlcNumbers({1, 2, 10}), Locals(245));
    Edit();
    EXPECT_EQ(editing_->Total(), 255);
    ASSERT_TRUE(editing_->AddLocal(false));
    EXPECT_EQ(editing_->TotalText(), "256");
    SelectLocal(0);
    EXPECT_FALSE(editing_->AddLocal(false));
    // Inserting has to meet the same limit as adding, since both raise the local count by one.
    SelectLocal(1);
    EXPECT_FALSE(editing_->InsertLocal(false));
    EXPECT_THAT(host_.Texts(), ElementsAre(M001(), M001()));
}

// ---- the PLC list -----------------------------------------------------------------------------

TEST_F(MessageEditingTest, AddNextTakesTheFirstFreeNumberAboveTheSelectedOne) {
    OpenIdec();
    Edit();
    ASSERT_TRUE(editing_->AddNextPlc());
    EXPECT_THAT(Numbers(), ElementsAre(1)) << "an empty list starts at 1";
    EXPECT_EQ(editing_->PlcMessages()[0].Text(), "New");
    EXPECT_EQ(editing_->Edited(), &editing_->PlcMessages()[0]);
    // The open editor keeps its own lists, so the new set in the panel needs a new editor.
    Panel().CommitMessages(PlcNumbers({1, 2, 3, 7}), {});
    Edit();
    ASSERT_TRUE(editing_->AddNextPlc());
    EXPECT_THAT(Numbers(), ElementsAre(1, 2, 3, 7, 8)) << "nothing selected: after the last";
    // 2 and 3 are taken, so the search upwards from 1 ends at 4, which is sorted in at position 3.
    SelectPlc(0);
    ASSERT_TRUE(editing_->AddNextPlc());
    EXPECT_THAT(Numbers(), ElementsAre(1, 2, 3, 4, 7, 8));
    EXPECT_EQ(editing_->ListSelection(), 3);
    EXPECT_EQ(editing_->Total(), 8);
}

TEST_F(MessageEditingTest, AddNextIsRefusedAt256MessagesAndAboveTheLastFreeNumber) {
    OpenIdec();
    Panel().CommitMessages(PlcNumbers({1, 246}), Locals(10));
    Edit();
    // The number is the obstacle here, not the count, as there are just twelve messages. With
    // message 1 selected the search finds 2 free, and the same command works.
    EXPECT_FALSE(editing_->AddNextPlc()) << "247 would be above 256 - 10";
    EXPECT_THAT(host_.Texts(), ElementsAre(TVQMessageEditing::kM003));
    SelectPlc(0);
    EXPECT_TRUE(editing_->AddNextPlc());

    std::vector<TVQMessage> plc;
    // Now 6 PLC and 250 local messages make 256. Number 7 would be above 256 - 250 as well, yet
    // the box is M001 and not kM003, so the count is looked at before the number.
    for (int n = 1; n <= 6; ++n) plc.push_back(Plc(n));
    Panel().CommitMessages(plc, Locals(250));
    Edit();
    host_.Clear();
    EXPECT_FALSE(editing_->AddNextPlc());
    EXPECT_THAT(host_.Texts(), ElementsAre(M001()));
}

struct InsertCase {
    const char* what;
    std::vector<int> numbers;
    // Position in the list. The range for the new number comes from this message and the one
    // before it.
    int selected;
    bool offered;
    std::vector<std::string> typed;  // into the prompt; empty: no prompt
    std::vector<int> after;
    std::vector<std::string> messages;
};

TEST_F(MessageEditingTest, InsertOffersOnlyTheGapBelowTheSelectedMessage) {
    const std::string kM005 = TVQMessageEditing::kM005;
    // The new number lies between the number before the selected one, or 1 for the first message,
    // and the selected number. {1, 5} leaves 2, 3 and 4, so the prompt asks; {1, 3} leaves 2,
    // which is taken without asking. A first message 3 gives 2 although 1 is free too, and a first
    // message 2 gives 1.
    const InsertCase cases[] = {
        {"1 and 5, before 5: 2, 3 or 4", {1, 5}, 1, true, {"1", "5", "x", "3"}, {1, 3, 5},
         {kM005, kM005, TVQMessageEditing::kNotANumber}},
        {"cancelled", {1, 5}, 1, true, {""}, {1, 5}, {}},
        {"1 and 2, before 2: none", {1, 2}, 1, false, {}, {1, 2}, {}},
        {"first message 1: none", {1, 2}, 0, false, {}, {1, 2}, {}},
        {"first message 2: 1 at once", {2, 5}, 0, true, {}, {1, 2, 5}, {}},
        {"a gap of one: the number below", {1, 3}, 1, true, {}, {1, 2, 3}, {}},
        {"first message 3: 2, the low end is 1", {3}, 0, true, {}, {2, 3}, {}},
        {"first message 4: asks between 1 and 4", {4}, 0, true, {"2"}, {2, 4}, {}},
    };
    OpenIdec();
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TVQMessage> plc;
        for (const int n : c.numbers) plc.push_back(Plc(n));
        Panel().CommitMessages(plc, {});
        Edit();
        SelectPlc(c.selected);
        host_.Clear();
        form_.prompts.clear();
        form_.typed.assign(c.typed.begin(), c.typed.end());
        EXPECT_EQ(editing_->ListCommandEnabled(ListCommand::kInsert, false), c.offered);
        // Called even in the cases where the command is not offered, to show that it then changes
        // nothing and shows no box.
        editing_->InsertPlc();
        EXPECT_EQ(Numbers(), c.after);
        EXPECT_EQ(host_.Texts(), c.messages);
        EXPECT_EQ(form_.prompts.size(), c.typed.empty() ? 0u : 1u);
        if (!form_.prompts.empty()) {
            // The same bounds as the editor should use, worked out from the case itself: for {1,
            // 5} with the second message selected, 1 and 5.
            const int high = c.numbers[static_cast<std::size_t>(c.selected)];
            const int low = c.selected == 0 ? 1 : c.numbers[static_cast<std::size_t>(c.selected - 1)];
            EXPECT_EQ(form_.prompts[0].Caption(), "&Enter a message number between " + std::to_string(low) +
                                                      " and " + std::to_string(high) + ":");
            // The prompt starts with the number just below the selected one, which is 4 for {1,
            // 5}.
            EXPECT_EQ(form_.prompts[0].proposed, high - 1);
        }
        if (c.after.size() > c.numbers.size()) {
            EXPECT_EQ(editing_->Edited()->Text(), "New") << "the new message is selected";
        }
    }
}

TEST_F(MessageEditingTest, DeletingAPlcMessageSelectsTheOneBeforeAndEditsNone) {
    OpenIdec();
    Panel().CommitMessages(PlcNumbers({1, 4, 9}), {});
    Edit();
    SelectPlc(2);
    host_.AnswerBox(IDNO, TVQMessageEditing::kDeleteQuestion);
    EXPECT_FALSE(editing_->DeletePlc());
    host_.AnswerBox(IDYES, TVQMessageEditing::kDeleteQuestion);
    EXPECT_TRUE(editing_->DeletePlc());
    EXPECT_THAT(Numbers(), ElementsAre(1, 4));
    // The list selection moves to message 4 while no message is being edited, so after a delete
    // the two do not go together. Edited() is null until something is selected again.
    EXPECT_EQ(editing_->ListSelection(), 1);
    EXPECT_EQ(editing_->Edited(), nullptr);
    EXPECT_EQ(editing_->Total(), 4);
    SelectPlc(0);
    host_.AnswerBox(IDYES, TVQMessageEditing::kDeleteQuestion);
    EXPECT_TRUE(editing_->DeletePlc());
    EXPECT_EQ(editing_->ListSelection(), 0) << "the first one when none is before";
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

// ---- the clipboard ----------------------------------------------------------------------------

TEST_F(MessageEditingTest, CopyGivesTheRecordsLinesAndPasteAddsItLikeANewMessage) {
    OpenIdec();
    TVQMessage plc = Plc(3, "Run " + Positions(kOne, 2));
    plc.Data1().SetAddress("D100");
    plc.Data1().SetMaximum(50);
    plc.Data1().SetLimitsPresent(true);
    plc.SetLeadingZeroes(1, true);
    Panel().CommitMessages({plc}, {Local(0, true, "F"), Local(1, false, "Hello")});
    Edit();
    SelectPlc(0);
    const std::optional<std::string> text = editing_->CopyPlc();
    ASSERT_TRUE(text.has_value());
    // The record is written line by line, beginning with the number and the text, with the markers
    // as raw bytes. The maximum 50 and the address D100, which is followed by a tab, are the
    // values set above.
    EXPECT_EQ(*text, "3\nRun \xFF\xFF\n1\n0\n0\n65535\n1\n50\n0\n0\nnot used\n0\nD100\t\n1\n0\n0\n");

    // Into the tree: inside a selected folder as its last child, before a selected message.
    SelectLocal(1);
    ASSERT_TRUE(editing_->PasteLocal(*text));
    EXPECT_THAT(TreeTexts(), ElementsAre(" F", "  Hello", "  Run \xFF\xFF"));
    const TVQMessage& pasted = editing_->LocalEntry(3);
    // The text was copied from a PLC message, but the place decides: what is pasted into the tree
    // becomes a local message.
    EXPECT_FALSE(pasted.IsPlcMessage());
    EXPECT_EQ(pasted.Data1().Address(), "D100");
    EXPECT_TRUE(pasted.Data1().AddressInfo().HasEncoded()) << "checked again";
    EXPECT_TRUE(pasted.LeadingZeroes(1));
    // With a message selected, the entry goes in before it at the same level, unlike the paste
    // above, which went to the end of the folder.
    SelectLocal(2);
    ASSERT_TRUE(editing_->PasteLocal(*text));
    EXPECT_THAT(TreeTexts(), ElementsAre(" F", "  Run \xFF\xFF", "  Hello", "  Run \xFF\xFF"));

    // A local message copied into the list gets the next free number.
    SelectLocal(2);
    const std::optional<std::string> local = editing_->CopyLocal();
    ASSERT_TRUE(local.has_value());
    SelectPlc(0);
    // The search starts from the selected message 3 and gives 4, in the same way as for a message
    // added by AddNextPlc().
    ASSERT_TRUE(editing_->PastePlc(*local));
    EXPECT_THAT(Numbers(), ElementsAre(3, 4));
    EXPECT_TRUE(editing_->PlcMessages()[1].IsPlcMessage());

    // Cut deletes without a question.
    const std::optional<std::string> cut = editing_->CutPlc();
    // The message cut is the one pasted just before, number 4, since pasting selects it.
    ASSERT_TRUE(cut.has_value());
    EXPECT_THAT(Numbers(), ElementsAre(3));
    SelectLocal(1);
    EXPECT_FALSE(editing_->CopyLocal().has_value()) << "a folder is not copied";
    SelectLocal(2);
    ASSERT_TRUE(editing_->CutLocal().has_value());
    // Two entries and two pastes made four, and the cut took one.
    EXPECT_EQ(editing_->LocalCount(), 3);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(MessageEditingTest, PasteFromAProjectOfAnotherPlcEmptiesTheAddressesThisPlcRefuses) {
    OpenNewFor("Control Techniques");
    // What the IDEC project's editor put on the clipboard: one IDEC address, one that the
    // Control Techniques drive takes too.
    TVQMessage copied = Plc(1, kOne + kPoint + kTwo + kThree);
    copied.Data1().SetAddress("D100");
    copied.Data1().SetValueType(TVQTag::kBinary16);
    copied.Data1().SetPlcDecimalPoint(true);
    copied.Data1().DecimalPointRegister().SetAddress("12-0105");
    // The same address as the decimal point register. This one is accepted as Binary 16 and the
    // register is not, so the answer of the driver hangs on the data type and not just on the
    // address.
    copied.Data2().SetAddress("12-0105");
    copied.Data2().SetValueType(TVQTag::kBinary16);
    copied.Data3().SetAddress("12-0106");
    copied.Data3().SetValueType(TVQTag::kBcd16);
    std::string text;
    copied.AppendToText(text);

    Edit();
    // Apply() stops at a refused address, but pasting goes on: it empties the refused addresses
    // and keeps the text and the accepted ones.
    ASSERT_TRUE(editing_->PastePlc(text));
    ASSERT_EQ(editing_->PlcMessages().size(), 1u);
    const TVQMessage& pasted = editing_->PlcMessages()[0];
    EXPECT_TRUE(pasted.Data1().IsEmpty()) << "not a Control Techniques address";
    EXPECT_TRUE(pasted.Data1().DecimalPointRegister().IsEmpty()) << "BCD is refused by this drive";
    EXPECT_EQ(pasted.Data2().Address(), "12-0105");
    EXPECT_TRUE(pasted.Data2().AddressInfo().HasEncoded());
    EXPECT_TRUE(pasted.Data3().IsEmpty()) << "BCD is refused by this drive";
    EXPECT_EQ(pasted.Text(), copied.Text());
    EXPECT_FALSE(host_.Boxes().empty()) << "the driver said why";
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

// ---- leaving the editor -----------------------------------------------------------------------

TEST_F(MessageEditingTest, OkWithoutAChangeMarksTheProjectAndCancelWithoutOneAsksNothing) {
    OpenIdec();
    Panel().CommitMessages(PlcNumbers({1}), {Local(0, false, "Menu")});
    // Reset so that the 1 at the end can come from Ok() alone and not from opening or committing.
    Project().SetModified(0);
    Edit();
    EXPECT_EQ(editing_->Cancel(), TVQMessageEditing::Closing::kDiscarded);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
    EXPECT_EQ(Project().Modified(), 0);
    Edit();
    EXPECT_TRUE(editing_->Ok());
    EXPECT_EQ(Project().Modified(), 1);
}

TEST_F(MessageEditingTest, CancelAfterAChangeAsksNoLeavesTheProjectYesCommits) {
    OpenIdec();
    Panel().CommitMessages(PlcNumbers({1}), {});
    const TVQProject before(Project());
    Edit();
    ASSERT_TRUE(editing_->AddNextPlc());
    host_.AnswerBox(IDNO, TVQMessageEditing::kCancelQuestion);
    EXPECT_EQ(editing_->Cancel(), TVQMessageEditing::Closing::kDiscarded);
    // The project is untouched, but the editor object lives on with the added message in its
    // lists; the rest of the test goes on with it.
    EXPECT_TRUE(Project() == before);
    EXPECT_EQ(Project().Modified(), 0);

    // Yes with a shown message that cannot be applied: the editor stays.
    Show();
    form_.fields.number = "0";
    // 0 is no allowed number, so the shown message cannot be applied. Yes therefore commits
    // nothing, and the added message 2 exists in the editor alone.
    host_.AnswerBox(IDYES, TVQMessageEditing::kCancelQuestion);
    EXPECT_EQ(editing_->Cancel(), TVQMessageEditing::Closing::kStay);
    EXPECT_TRUE(Project() == before);
    Show();
    host_.AnswerBox(IDYES, TVQMessageEditing::kCancelQuestion);
    EXPECT_EQ(editing_->Cancel(), TVQMessageEditing::Closing::kCommitted);
    EXPECT_EQ(Panel().PlcMessageCount(), 2);
    EXPECT_EQ(Project().Modified(), 1);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(MessageEditingTest, OkNumbersTheLocalMessagesDownFrom256AfterThePlcMessages) {
    OpenIdec();
    // The PLC numbers are given unsorted. They have to come out ascending, followed by the local
    // entries in tree order with falling numbers.
    Panel().CommitMessages(PlcNumbers({5, 1, 2}), {Local(0, true, "F"), Local(1, false, "A")});
    Edit();
    SelectLocal(0);
    ASSERT_TRUE(editing_->AddLocal(false));
    Show();
    ASSERT_TRUE(editing_->Ok()) << "the new message is applied first";
    std::vector<std::pair<int, std::string>> stored;
    for (const TVQMessage& m : Panel().Messages()) stored.emplace_back(m.Number(), m.Text());
    EXPECT_THAT(stored, ElementsAre(std::pair{1, std::string("Msg")}, std::pair{2, std::string("Msg")},
                                    std::pair{5, std::string("Msg")}, std::pair{256, std::string("F")},
                                    std::pair{255, std::string("A")}, std::pair{254, std::string("New")}));
    // One above the highest PLC number, which is 5.
    EXPECT_EQ(Panel().FirstLocalNumber(), 6);
    // The argument is a position in the list, not a number: the message at 1 has number 2 and the
    // next one has 5, so 3 and 4 are blank.
    EXPECT_EQ(Panel().BlankNumbersAfter(1), (std::vector<std::int32_t>{3, 4}));
    // Addresses are compared, not contents, so the attributes of an equal copy would fail. The
    // editor works on a copy of the project, and stored records must not go on pointing into it.
    EXPECT_EQ(&Panel().Messages()[0].Data1().Project()->Attributes(), &Project().Attributes())
        << "the records belong to the project again";
}

TEST_F(MessageEditingTest, TheAddressDatabaseSeesTheEditedListsButTheProjectDoesNot) {
    OpenIdec();
    const TVQProject before(Project());
    Edit();
    ASSERT_TRUE(editing_->AddNextPlc());
    // Writes the current lists into the editor's own copy of the project and returns that copy, so
    // the new message can be seen there before Ok() has been called.
    TVQProject& copy = editing_->WriteListsIntoCopy();
    EXPECT_EQ(copy.CurrentPanel()->PlcMessageCount(), 1);
    EXPECT_TRUE(Project() == before);
}

TEST_F(MessageEditingTest, WhatWasEnteredIsWhatTheSavedFileHoldsWhenItIsOpenedAgain) {
    OpenIdec(TVQPanelModel::kVQM1P);
    Edit();
    ASSERT_TRUE(editing_->AddNextPlc());
    Show();
    form_.fields.text = "Lvl " + Positions(kOne, 3) + kPoint + " " + kTwo + kThree;
    form_.fields.items[0] = {"d100", TVQTag::kBinary16, true};
    form_.fields.minimum = "1";
    // 60000 fits Binary 16 but not BCD 16, so the limit passes just because the data type entered
    // above is taken together with it.
    form_.fields.maximum = "60000";
    form_.fields.passwordProtected = true;
    form_.fields.localPassword = false;
    form_.fields.decimalPoint = true;
    form_.fields.decimalPointAddress = "D101";
    form_.fields.items[1] = {"TC5", TVQTag::kBinary16, false};
    form_.fields.items[2] = {"d7", TVQTag::kBinary32, true};
    ASSERT_TRUE(editing_->Apply());
    // Back to the root, so that the folder is added at the top level. The message added after it
    // lands inside the folder, because a new entry is selected at once.
    SelectLocal(0);
    ASSERT_TRUE(editing_->AddLocal(true));
    Show();
    form_.fields.text = "Setup";
    ASSERT_TRUE(editing_->Apply());
    ASSERT_TRUE(editing_->AddLocal(false));
    Show();
    form_.fields.text = "Temp " + Positions(kTwo, 2);
    // The text has markers of item 2 alone, so items[1] is the set of fields that gets stored.
    form_.fields.items[1] = {"D9", TVQTag::kBcd16, false};
    ASSERT_TRUE(editing_->Apply());
    // A copy, since it is compared with the reopened message after Ok() is done with the editor's
    // lists.
    const TVQMessage entered = editing_->PlcMessages()[0];
    ASSERT_TRUE(editing_->Ok());

    // The process id in the name keeps test programs that run side by side from sharing the file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vq-msgedit-" + std::to_string(getpid()) + ".vqx")).string();
    ASSERT_TRUE(document_.Save(path));
    TVQDocument reopened(lookup_);
    ASSERT_TRUE(reopened.Open(path));
    // Removed right after opening, so that a failing check below does not leave the file behind.
    std::filesystem::remove(path);
    TVQProject& project = *reopened.Project();
    std::vector<TVQAddressCheck::Rejected> rejected;
    // The addresses passed the driver when they were entered, so none may be rejected on the way
    // back.
    ASSERT_TRUE(TVQProjectOpener::PrepareForWork(project, &rejected));
    EXPECT_TRUE(rejected.empty());
    const TVQPanel& panel = *project.CurrentPanel();
    EXPECT_TRUE(panel.Messages() == Panel().Messages());
    ASSERT_EQ(panel.Messages().size(), 3u);
    const TVQMessage& m = panel.Messages()[0];
    EXPECT_TRUE(m == entered);
    EXPECT_EQ(m.Text(), "Lvl \xFF\xFF\xFF\xFC \xFE\xFD");
    EXPECT_EQ(m.Data1().Address(), "D100");
    EXPECT_EQ(m.Data1().ValueType(), TVQTag::kBinary16);
    // Also a check of the sign: 60000 is above what a signed 16-bit number could hold.
    EXPECT_EQ(m.Data1().Maximum(), 60000);
    EXPECT_EQ(m.Data1().Minimum(), 1);
    EXPECT_TRUE(m.Data1().PasswordProtected());
    EXPECT_FALSE(m.Data1().LocalPassword());
    EXPECT_EQ(m.Data1().DecimalPointRegister().Address(), "D101");
    EXPECT_EQ(m.Data2().Address(), "TC5");
    EXPECT_EQ(m.Data3().Address(), "D7");
    EXPECT_EQ(m.Data3().ValueType(), TVQTag::kBinary32);
    EXPECT_TRUE(m.LeadingZeroes(1));
    EXPECT_FALSE(m.LeadingZeroes(2));
    EXPECT_TRUE(m.LeadingZeroes(3));
    EXPECT_EQ(panel.Messages()[1].Number(), 256);
    EXPECT_TRUE(panel.Messages()[1].IsFolder());
    EXPECT_EQ(panel.Messages()[2].Level(), 1);
    EXPECT_EQ(panel.FirstLocalNumber(), 2);
    // 5 + 4 + 1 + 1 = 11. The four are the three items and the decimal point register, and the
    // last one is item 2 of the local message.
    EXPECT_EQ(panel.CountPlcAddresses(), 5 + 4 + 1 + 1) << "fixed, four of the PLC message, its password, one";
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(MessageEditingTest, TagNamesStoreTheMapEntryAsItIsAndTheNameBeforeTheTab) {
    OpenFile(Example("thinkdo-tags.vqx"));
    ASSERT_TRUE(Project().TagNameMode());
    // Points to the address text that the tag table holds for the name; the test compares the
    // stored address with it further down.
    const std::string* entry = Project().CurrentTagTable().Find("TankLevel");
    ASSERT_NE(entry, nullptr);
    Panel().CommitMessages({}, {});
    Edit(true);
    ASSERT_TRUE(editing_->AddNextPlc());
    Show();
    form_.fields.text = "T " + kOne + kTwo;
    // An entry is the tag name, a tab and the text from the table. Item 2 below gets a lone tab,
    // the empty entry, and must end up without name and address.
    form_.fields.items[0] = {"TankLevel\t" + *entry, TVQTag::kBinary16, false};
    form_.fields.items[1] = {"\t", TVQTag::kBinary16, false};
    ASSERT_TRUE(editing_->Apply());
    const TVQMessage& m = editing_->PlcMessages()[0];
    EXPECT_EQ(m.Data1().TagName(), "TankLevel");
    // Kept exactly as the table has it, without the rewriting that typed addresses get, such as
    // d100 to D100.
    EXPECT_EQ(m.Data1().Address(), *entry);
    EXPECT_TRUE(m.Data2().IsEmpty());
    EXPECT_TRUE(m.Data2().TagName().empty());
    Show();
    EXPECT_EQ(form_.fields.items[0].address, "TankLevel\t" + *entry) << "shown as a selector hands it over";
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

// ---- the text field's rules --------------------------------------------------------------------

struct TextCase {
    const char* what;
    std::string before;
    int limit;
    bool markers;
    // Runs one operation on the text and returns what the text object reports about it.
    std::function<TVQMessageEditingText::Edit(TVQMessageEditingText&)> edit;
    std::string after;
    int caret;
    bool pointRemoved;
};

TEST(MessageEditingTextTest, TypingErasingAndTheItemKeysKeepTheMarkersTogether) {
    using Text = TVQMessageEditingText;
    const std::string twenty(20, 'x');
    // InsertMarker() takes the caret and the item; Type() and Erase() take the start and end of a
    // selection, the end not included, so XYZ typed over 1 to 3 of abcd gives aXYZd. An item has
    // at most 10 positions even if the text has room for more. One typed literal is split before
    // its b, because b is a hex digit and would be read as part of the escape \xFC.
    const TextCase cases[] = {
        {"a key inserts a position at the caret", "ab", 20, true, [](Text& t) { return t.InsertMarker(1, 1); },
         "a" + kOne + "b", 2, false},
        {"a key at 20 characters is ignored", twenty, 20, true, [](Text& t) { return t.InsertMarker(3, 2); }, twenty,
         3, false},
        {"a key in a folder is ignored", "F", 19, false, [](Text& t) { return t.InsertMarker(1, 1); }, "F", 1, false},
        {"the eleventh position is ignored", Positions(kThree, 10), 20, true,
         [](Text& t) { return t.InsertMarker(10, 3); }, Positions(kThree, 10), 10, false},
        {"another item's positions stay together", kOne + kOne, 20, true,
         [](Text& t) { return t.InsertMarker(1, 2); }, kOne + kOne, 1, false},
        {"typing between two positions is refused", "a" + kTwo + kTwo, 20, true,
         [](Text& t) { return t.Type(2, 2, "x"); }, "a" + kTwo + kTwo, 2, false},
        {"typing stops at the limit", "abc", 5, true, [](Text& t) { return t.Type(3, 3, "defg"); }, "abcde", 5,
         false},
        {"a selection is replaced", "abcd", 5, true, [](Text& t) { return t.Type(1, 3, "XYZ"); }, "aXYZd", 4,
         false},
        {"control characters and markers are not typed", "a", 20, true,
         [](Text& t) { return t.Type(1, 1, "\n\xFF\xFC" "b\x7F"); }, "ab", 2, false},
        {"the decimal point follows the last item 1 position", kOne + kPoint + "x", 20, true,
         [](Text& t) { return t.InsertMarker(3, 1); }, kOne + "x" + kOne + kPoint, 4, false},
        {"typed text goes behind the decimal point", kOne + kPoint, 20, true,
         [](Text& t) { return t.Type(2, 2, "x"); }, kOne + kPoint + "x", 3, false},
        {"the decimal point goes with the last item 1 position", "a" + kOne + kPoint, 20, true,
         [](Text& t) { return t.Erase(1, 2); }, "a", 1, true},
        {"erasing the decimal point", kOne + kOne + kPoint, 20, true, [](Text& t) { return t.Erase(2, 3); },
         kOne + kOne, 2, true},
        {"erasing one of two positions keeps it", kOne + kOne + kPoint, 20, true,
         [](Text& t) { return t.Erase(0, 1); }, kOne + kPoint, 0, false},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        Text text(c.before, c.limit, c.markers);
        const Text::Edit edit = c.edit(text);
        EXPECT_EQ(text.Stored(), c.after);
        // An ignored or refused key has to report no change, so the flag must agree with the
        // comparison of the two texts.
        EXPECT_EQ(edit.changed, c.after != c.before);
        EXPECT_EQ(edit.caret, c.caret);
        // Set when the decimal point goes, whether it was erased itself or went along with the
        // last position of item 1.
        EXPECT_EQ(edit.decimalPointRemoved, c.pointRemoved);
    }
}

TEST_F(MessageEditingTest, TheDecimalPointBoxOnAFullTextShowsZ005AndStaysUnchecked) {
    // 12 + 4 + 4 characters reach the limit of 20, so there is no room for the decimal point,
    // which takes a character of its own.
    TVQMessageEditingText full("Temperature " + Positions(kOne, 4) + " deg", 20, true);
    ASSERT_EQ(full.Length(), 20);
    EXPECT_FALSE(full.SetDecimalPoint(true));
    EXPECT_FALSE(full.HasDecimalPoint());
    EXPECT_THAT(host_.Texts(), ElementsAre(TVQMessageEditingText::kZ005));

    TVQMessageEditingText text("T " + Positions(kOne, 2) + " C", 20, true);
    // The point goes right behind the last position of item 1, not to the end of the text, and
    // taking it out gives the earlier text back.
    EXPECT_TRUE(text.SetDecimalPoint(true));
    EXPECT_EQ(text.Stored(), "T " + Positions(kOne, 2) + kPoint + " C");
    EXPECT_TRUE(text.SetDecimalPoint(false));
    EXPECT_EQ(text.Stored(), "T " + Positions(kOne, 2) + " C");
    // For display a marker becomes the digit of its item and the decimal point a dot.
    EXPECT_EQ(TVQMessageEditingText::Shown("T " + kOne + kPoint + kTwo + kThree), "T 1.23");
}

}  // namespace
}  // namespace vq::test
