/*
 * Exercises the editing of a set-point panel's rows down to the saved file. The editing object
 * works on a copy of the rows: a row is brought on show by number or list position, its fields are
 * edited, Accept stores it in the copy, and only Ok writes the copy to the panel and raises the
 * project's modified count. The address texts are not kept as edits but handed to each call that
 * may have to accept the row on show, which is why so many calls take an At(...). An outcome says
 * whether the call went through and, if not, which field needs the focus. Questions and error
 * texts run through host_, whose answers are queued beforehand.
 */
#include "editors/TVQSetPointEditing.h"

#include "EditorFixture.h"
#include "model/TVQPanel.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Field = TVQSetPointEditing::Field;
using Leave = TVQSetPointEditing::Leave;
using Addresses = TVQSetPointEditing::Addresses;

// The addresses as entered: set point, variable decimal point, selection.
Addresses At(std::string setPoint, std::string variable = std::string(), std::string selection = std::string()) {
    return {std::move(setPoint), std::move(variable), std::move(selection)};
}

class TVQSetPointEditingTest : public EditorFixture {
protected:
    // The IDEC set-point example; its rows 1-4 removed when empty.
    void OpenSetPoints(bool empty = false) {
        OpenExample("single-s1.vqx");
        // The rows are removed from the panel before the editing object is built, because that
        // object copies them when it is created.
        if (empty) Panel().CommitSetPointRows({});
        // False means that addresses are typed in; true, used with the tag name example, means
        // that they come from tag name selectors.
        editing_ = std::make_unique<TVQSetPointEditing>(Project(), false);
        ASSERT_TRUE(editing_->IsAvailable());
    }
    TVQSetPointEditing& Editing() { return *editing_; }

    // A new row: its number chosen, a description, then accepted with these addresses.
    TVQSetPointEditing::Outcome EnterRow(int number, const std::string& description,
                                         const Addresses& addresses = {}) {
        // Choosing the number comes first because it loads the fields of that row; a description
        // entered earlier would count as an edit of the row shown before.
        EXPECT_TRUE(Editing().ChooseNumber(std::to_string(number), addresses).done);
        Editing().EditDescription(description);
        return Editing().Accept(addresses);
    }
    // Keeps the order in which the rows are stored, so a test can tell entry order from sorted
    // order.
    std::vector<int> Numbers(const std::vector<TVQMessage>& rows) const {
        std::vector<int> numbers;
        for (const TVQMessage& row : rows) numbers.push_back(row.Number());
        return numbers;
    }
    // Looks a row up by its number, which differs from its position as soon as there are gaps. A
    // missing number throws, so the test fails with that number in the message.
    const TVQMessage& Row(int number) const {
        for (const TVQMessage& row : editing_->Rows())
            if (row.Number() == number) return row;
        throw std::out_of_range("no row " + std::to_string(number));
    }

    // Replaced by a new object whenever a test wants to start again from what the panel holds.
    std::unique_ptr<TVQSetPointEditing> editing_;
};

TEST_F(TVQSetPointEditingTest, OpensOnACopyOfTheRowsWithNothingOnShowAndSelectAndAcceptDisabled) {
    OpenSetPoints();
    EXPECT_THAT(Numbers(Editing().Rows()), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(Editing().NumberChoices(), ElementsAre("001", "002", "003", "004"));
    EXPECT_EQ(Editing().Total(), "4");
    // 0 means that no row is on show.
    EXPECT_EQ(Editing().ShownNumber(), 0);
    // The limits shown before a row is chosen are those of BCD/Int 16.
    EXPECT_EQ(Editing().Fields().maximum, "9999");
    EXPECT_EQ(Editing().Fields().minimum, "0");
    EXPECT_FALSE(Editing().SelectEnabled());
    EXPECT_FALSE(Editing().AcceptEnabled());
    EXPECT_FALSE(Editing().VariableAddressEnabled());
    EXPECT_FALSE(Editing().DeleteEnabled());
    EXPECT_TRUE(Editing().SelectionOn()) << "the example's selection address";
    EXPECT_EQ(Editing().SelectionType(), 1);
    EXPECT_EQ(Editing().StoredSelectionTag().Address(), "D410");

    // Typing a number only enables Select. The row's fields are loaded, and Accept becomes
    // available, once the number is chosen.
    Editing().EditNumber("3");
    EXPECT_TRUE(Editing().SelectEnabled());
    EXPECT_FALSE(Editing().AcceptEnabled());
    ASSERT_TRUE(Editing().ChooseNumber("3", {}).done);
    EXPECT_FALSE(Editing().SelectEnabled());
    EXPECT_TRUE(Editing().AcceptEnabled());
    EXPECT_EQ(Editing().NumberText(), "003");
    // List positions count from 0, so row number 3 stands at position 2.
    EXPECT_EQ(Editing().SelectedRow(), 2);
    EXPECT_TRUE(Editing().DeleteEnabled());
    EXPECT_EQ(Editing().Fields().description, "Pieces made");
    EXPECT_EQ(Editing().Fields().dataType, 2) << "Binary/Int 16 stands third";
    EXPECT_EQ(Editing().Fields().displayMethod, 1);
    EXPECT_FALSE(Editing().LimitsEnabled()) << "read only";
    EXPECT_EQ(Editing().ShownSetPointTag().Address(), "D404");
    // Reading this clears it, so each newly shown row is reported once.
    EXPECT_TRUE(Editing().TakeRowShown());
    EXPECT_FALSE(Editing().TakeRowShown()) << "once";
    // The columns are number, access, data type, decimal point, set-point address and decimal
    // point register. The last one is filled only for a variable decimal point, so row 2 with its
    // fixed point leaves it empty.
    EXPECT_THAT(Editing().ListLine(3), ElementsAre("004", "Read/Write", "BCD/Int 16", "Variable", "D406", "D407"));
    EXPECT_THAT(Editing().ListLine(1), ElementsAre("002", "Read/Write", "BCD/Int 32", "Fixed - 1", "D402", ""));
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(TVQSetPointEditingTest, RowsAreStoredByNumberAndTheLowestBecomesTheFirstLocalNumber) {
    OpenSetPoints(true);
    // Entered out of order on purpose: the list keeps 30, 5, 12, while the number choices are
    // already sorted.
    for (int number : {30, 5, 12}) ASSERT_TRUE(EnterRow(number, "Row " + std::to_string(number), At("D100")).done);
    EXPECT_THAT(Numbers(Editing().Rows()), ElementsAre(30, 5, 12)) << "entry order until OK";
    EXPECT_THAT(Editing().NumberChoices(), ElementsAre("005", "012", "030"));
    EXPECT_EQ(Editing().Total(), "3");
    ASSERT_TRUE(Editing().Ok({}).done);
    EXPECT_THAT(Numbers(Panel().Messages()), ElementsAre(5, 12, 30));
    EXPECT_EQ(Panel().FirstLocalNumber(), 5);
    EXPECT_EQ(Project().Modified(), 1);
    // None of these values was entered; accepting a new row fills them in.
    for (const TVQMessage& row : Panel().Messages()) {
        EXPECT_EQ(row.PlcMessage(), 1);
        EXPECT_TRUE(row.SetPointEnabled());
        EXPECT_FALSE(row.Data1().PasswordProtected());
        EXPECT_TRUE(row.Data1().LimitsPresent());
    }

    // Without rows the first local message number is 0.
    editing_ = std::make_unique<TVQSetPointEditing>(Project(), false);
    for (int number : {5, 12, 30}) {
        // Position 0 each time, because the remaining rows move up after a delete.
        ASSERT_TRUE(Editing().SelectListRow(0, {}).done);
        host_.AnswerBox(IDYES, TVQSetPointEditing::kDeleteQuestion);
        EXPECT_TRUE(Editing().Delete()) << number;
    }
    ASSERT_TRUE(Editing().Ok({}).done);
    EXPECT_THAT(Panel().Messages(), IsEmpty());
    EXPECT_EQ(Panel().FirstLocalNumber(), 0);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(TVQSetPointEditingTest, TheDataTypeSetsTheMaximumAndStoresItsValueType) {
    OpenSetPoints(true);
    const struct {
        int position;
        const char* name;
        std::int32_t valueType;
        const char* maximum;
    } cases[] = {
        {0, "BCD/Int 16", TVQTag::kBcd16, "9999"},
        {1, "BCD/Int 32", TVQTag::kBcd32, "99999999"},
        {2, "Binary/Int 16", TVQTag::kBinary16, "65535"},
        {3, "Binary/Int 32", TVQTag::kBinary32, "99999999"},
    };
    // Every data type gets its own new row, so the values stored for the earlier ones stay in
    // place.
    int number = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(TVQSetPointEditing::kDataTypeNames[static_cast<std::size_t>(c.position)], c.name);
        ASSERT_TRUE(Editing().ChooseNumber(std::to_string(number), {}).done);
        // An entered maximum is in place first, so the check below proves that choosing the data
        // type overwrites it.
        Editing().EditMaximum("12");
        Editing().ChooseDataType(c.position);
        EXPECT_EQ(Editing().Fields().maximum, c.maximum);
        EXPECT_TRUE(Editing().RowFieldsChanged());
        ASSERT_TRUE(Editing().Accept(At("D100")).done);
        EXPECT_EQ(Row(number).Data1().ValueType(), c.valueType);
        // Both 32-bit types share the maximum 99999999; only the stored value type tells them
        // apart.
        EXPECT_EQ(Row(number).Data1().Maximum(), std::stoi(c.maximum));
        // The list was empty and the rows are accepted in the order 1 to 4, so a row's position is
        // its number less one.
        EXPECT_EQ(Editing().ListLine(static_cast<std::size_t>(number - 1))[2], c.name);
        ++number;
    }
    // Back to BCD/Int 16 from a larger maximum.
    ASSERT_TRUE(Editing().ChooseNumber("4", {}).done);
    Editing().ChooseDataType(0);
    EXPECT_EQ(Editing().Fields().maximum, "9999");
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(TVQSetPointEditingTest, TheRangeIsCheckedBeforeAnythingElseAndRefusedValuesStoreNothing) {
    const struct {
        const char* what;
        int dataType;
        const char* minimum;
        const char* maximum;
        const char* message;
        Field focus;
    } cases[] = {
        {"maximum above BCD 16", 0, "0", "10000", "Please enter a number between 0 and 9999", Field::kMaximum},
        {"minimum above BCD 16", 0, "10000", "10000", "Please enter a number between 0 and 9999", Field::kMinimum},
        {"negative minimum", 2, "-1", "10", "Please enter a number between 0 and 65535", Field::kMinimum},
        {"maximum below the minimum names the minimum", 0, "50", "40",
         "Please enter a number between 50 and 9999", Field::kMaximum},
        {"Binary 32 stops at 99999999", 3, "0", "4294967295", "Please enter a number between 0 and 99999999",
         Field::kMaximum},
        {"not a number", 1, "1O", "100", "Please enter a number between 0 and 99999999", Field::kMinimum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reopened for each case, so the four example rows are the base for the check that nothing
        // was stored.
        OpenSetPoints();
        // The example has no row 7, so a row stored by mistake would raise the count to five.
        ASSERT_TRUE(Editing().ChooseNumber("7", {}).done);
        Editing().ChooseDataType(c.dataType);
        Editing().EditMinimum(c.minimum);
        Editing().EditMaximum(c.maximum);
        host_.Clear();
        // An address the driver would refuse: the range comes first, so it never asks.
        const TVQSetPointEditing::Outcome outcome = Editing().Accept(At("DX100"));
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.focus, c.focus);
        ASSERT_THAT(host_.Texts(), ElementsAre(c.message));
        EXPECT_EQ(host_.Boxes()[0].Icon(), unsigned{MB_ICONEXCLAMATION});
        EXPECT_EQ(Editing().Rows().size(), 4u) << "nothing stored";
        EXPECT_THAT(host_.Failures(), IsEmpty());
    }
}

TEST_F(TVQSetPointEditingTest, AReadOnlyRowStillHasItsLimitsCheckedAndStored) {
    OpenSetPoints();
    ASSERT_TRUE(Editing().ChooseNumber("9", {}).done);
    Editing().ChooseDisplayMethod(1);
    EXPECT_FALSE(Editing().LimitsEnabled());
    Editing().EditMinimum("10");
    // Above the 9999 of BCD/Int 16, so the row is refused although its limit fields are disabled
    // for a read-only row.
    Editing().EditMaximum("12000");
    EXPECT_FALSE(Editing().Accept(At("D100")).done);
    EXPECT_THAT(host_.Texts(), ElementsAre("Please enter a number between 10 and 9999"));
    // The refused row stays on show with its other edits, so correcting the maximum is enough for
    // the next Accept.
    Editing().EditMaximum("20");
    ASSERT_TRUE(Editing().Accept(At("D100")).done);
    const TVQReadWriteTag& item = Row(9).Data1();
    EXPECT_EQ(item.AccessType(), TVQReadWriteTag::kReadOnly);
    EXPECT_EQ(item.Minimum(), 10);
    EXPECT_EQ(item.Maximum(), 20);
    EXPECT_TRUE(item.LimitsPresent());
    // The limit fields follow the display method at once, without an Accept in between.
    Editing().ChooseDisplayMethod(0);
    EXPECT_TRUE(Editing().LimitsEnabled());
}

TEST_F(TVQSetPointEditingTest, TheSetPointAddressNeedsTheAccessOfTheDisplayMethod) {
    // TC5, a timer's current value, is a read-only word for the IDEC driver.
    const struct {
        const char* what;
        int displayMethod;
        const char* address;
        bool accepted;
        const char* stored;
    } cases[] = {
        {"read/write word for Read/Write", 0, "d100", true, "D100"},
        {"read-only word for Read/Write", 0, "TC5", false, ""},
        {"read-only word for Read only", 1, "tc5", true, "TC5"},
        {"no address", 0, "", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenSetPoints();
        ASSERT_TRUE(Editing().ChooseNumber("20", {}).done);
        Editing().ChooseDisplayMethod(c.displayMethod);
        const TVQSetPointEditing::Outcome outcome = Editing().Accept(At(c.address));
        EXPECT_EQ(outcome.done, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(outcome.focus, Field::kSetPointAddress);
            EXPECT_THAT(host_.Texts(), ElementsAre("Error T002: Invalid Access Type"));
            EXPECT_EQ(Editing().Rows().size(), 4u);
            EXPECT_TRUE(Editing().RowFieldsChanged()) << "the edit waits";
        } else {
            EXPECT_EQ(Row(20).Data1().Address(), c.stored) << "the canonical text";
            EXPECT_EQ(Editing().ShownSetPointTag().Address(), c.stored);
            EXPECT_TRUE(Editing().TakeRowShown()) << "the field shows what was stored";
        }
        // The refused case leaves its error text behind, which would otherwise count towards the
        // next case.
        host_.Clear();
    }
}

TEST_F(TVQSetPointEditingTest, TheDecimalPointIsNoneFixedOrAReadWriteRegister) {
    OpenSetPoints(true);
    const struct {
        int position;
        const char* name;
        const char* variable;
        bool accepted;
        std::uint16_t fixed;
        bool plc;
        // The trailing underscore is needed because register is a reserved word in C++.
        const char* register_;
        const char* listed;
    } cases[] = {
        {0, "None", "", true, TVQReadWriteTag::kNoDecimalPoint, false, "", "none"},
        {3, "Fixed - 3", "", true, 3, false, "", "Fixed - 3"},
        {7, "Fixed - 7", "", true, 7, false, "", "Fixed - 7"},
        {8, "Variable", "d500", true, TVQReadWriteTag::kNoDecimalPoint, true, "D500", "Variable"},
        {8, "Variable", "TC5", false, 0, false, "", ""},
    };
    // None, the seven fixed positions and Variable make nine names.
    ASSERT_EQ(TVQSetPointEditing::DecimalPointNames().size(), 9u);
    int number = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TVQSetPointEditing::DecimalPointNames()[static_cast<std::size_t>(c.position)], c.name);
        ASSERT_TRUE(Editing().ChooseNumber(std::to_string(number), {}).done);
        Editing().ChooseDecimalPoint(c.position);
        EXPECT_EQ(Editing().VariableAddressEnabled(), c.position == 8);
        // The set-point address is acceptable in each case, so a refusal can come only from the
        // decimal point register.
        const TVQSetPointEditing::Outcome outcome = Editing().Accept(At("D100", c.variable));
        ASSERT_EQ(outcome.done, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(outcome.focus, Field::kVariableAddress);
            EXPECT_THAT(host_.Texts(), ElementsAre("Error T002: Invalid Access Type"));
            // Nothing was stored for the refused register, so there is no row to look at and the
            // number is not used up.
            continue;
        }
        const TVQReadWriteTag& item = Row(number).Data1();
        EXPECT_EQ(item.FixedDecimalPoint(), c.fixed);
        EXPECT_EQ(item.PlcDecimalPoint(), c.plc);
        EXPECT_EQ(item.DecimalPointRegister().Address(), c.register_);
        // The register is BCD/Int 16 whether or not an address is set, since no separate type is
        // chosen for it.
        EXPECT_EQ(item.DecimalPointRegister().ValueType(), TVQTag::kBcd16);
        EXPECT_EQ(Editing().ListLine(static_cast<std::size_t>(number - 1))[3], c.listed);
        ++number;
    }
}

TEST_F(TVQSetPointEditingTest, ARowNumberOutsideOneTo256IsRefused) {
    OpenSetPoints();
    // 0 and 257 lie just outside the range. "1a" shows that the whole text has to be a number and
    // not only its beginning.
    for (const char* text : {"0", "257", "", "1a", "-3"}) {
        SCOPED_TRACE(text);
        host_.Clear();
        Editing().EditNumber(text);
        const TVQSetPointEditing::Outcome outcome = Editing().ChooseNumber(text, {});
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.focus, Field::kNumber);
        EXPECT_THAT(host_.Texts(), ElementsAre(TVQSetPointEditing::kInvalidNumber));
        // A refused number brings no row on show, while the text typed stays in the field.
        EXPECT_EQ(Editing().ShownNumber(), 0);
        EXPECT_EQ(Editing().NumberText(), text) << "kept for correcting";
    }
    // The upper end of the range is still accepted, and as the example has no such row a new one
    // begins.
    EXPECT_TRUE(Editing().ChooseNumber("256", {}).done);
    EXPECT_TRUE(Editing().AcceptEnabled());
    EXPECT_EQ(Editing().SelectedRow(), -1) << "a new row";
}

TEST_F(TVQSetPointEditingTest, LeavingAChangedRowAsksYesNoOrCancel) {
    const struct {
        int answer;
        bool moved;
        const char* storedText;
    } cases[] = {{IDYES, true, "Changed"}, {IDNO, true, "Line speed"}, {IDCANCEL, false, "Line speed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        OpenSetPoints();
        ASSERT_TRUE(Editing().ChooseNumber("1", {}).done);
        Editing().EditDescription("Changed");
        // The number field already reads 2 when the question comes, so a Cancel has to put it back
        // to 001.
        Editing().EditNumber("2");
        host_.AnswerBox(c.answer, TVQSetPointEditing::kSaveRowQuestion);
        // The address belongs to row 1, which is being left, and not to row 2: a Yes accepts the
        // old row with it.
        EXPECT_EQ(Editing().ChooseNumber("2", At("D400")).done, c.moved);
        EXPECT_EQ(host_.Boxes()[0].Buttons(), unsigned{MB_YESNOCANCEL});
        EXPECT_EQ(Editing().ShownNumber(), c.moved ? 2 : 1);
        EXPECT_EQ(Editing().NumberText(), c.moved ? "002" : "001");
        EXPECT_EQ(Row(1).Text(), c.storedText);
        EXPECT_EQ(Editing().RowFieldsChanged(), !c.moved);
        EXPECT_THAT(host_.Failures(), IsEmpty());
        host_.Clear();
    }

    // A Yes whose accept fails keeps the row and focuses the refused field.
    host_.AnswerBox(IDNO, TVQSetPointEditing::kSaveRowQuestion);
    ASSERT_TRUE(Editing().ChooseNumber("3", {}).done);
    // Row 3 is Binary/Int 16 with a maximum of 65535, so the accept that follows the Yes is
    // refused and the move to another row does not take place.
    Editing().EditMaximum("70000");
    host_.AnswerBox(IDYES, TVQSetPointEditing::kSaveRowQuestion);
    const TVQSetPointEditing::Outcome outcome = Editing().SelectListRow(0, At("D404"));
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.focus, Field::kMaximum);
    EXPECT_EQ(Editing().ShownNumber(), 3);
}

TEST_F(TVQSetPointEditingTest, DeleteNeedsASelectedRowAndAsks) {
    OpenSetPoints();
    EXPECT_FALSE(Editing().Delete()) << "no row selected: nothing, no question";
    EXPECT_THAT(host_.Boxes(), IsEmpty());
    ASSERT_TRUE(Editing().ChooseNumber("2", {}).done);
    host_.AnswerBox(IDNO, TVQSetPointEditing::kDeleteQuestion);
    EXPECT_FALSE(Editing().Delete());
    EXPECT_EQ(Editing().Rows().size(), 4u);
    // Neither showing a row nor a declined delete counts as a change.
    EXPECT_FALSE(Editing().HasChanges());
    host_.AnswerBox(IDYES, TVQSetPointEditing::kDeleteQuestion);
    EXPECT_TRUE(Editing().Delete());
    EXPECT_THAT(Numbers(Editing().Rows()), ElementsAre(1, 3, 4));
    EXPECT_THAT(Editing().NumberChoices(), ElementsAre("001", "003", "004"));
    EXPECT_EQ(Editing().Total(), "3");
    // After a delete no row is on show; the selection does not pass to a neighbour.
    EXPECT_EQ(Editing().ShownNumber(), 0);
    EXPECT_FALSE(Editing().DeleteEnabled());
    EXPECT_TRUE(Editing().HasChanges());
    EXPECT_EQ(host_.Boxes().back().Buttons(), unsigned{MB_YESNO});
    // A list that lost its selection deletes nothing either.
    ASSERT_TRUE(Editing().SelectListRow(0, {}).done);
    // Position -1 takes the selection away, as a click beside the rows would.
    ASSERT_TRUE(Editing().SelectListRow(-1, {}).done);
    EXPECT_FALSE(Editing().Delete());
}

TEST_F(TVQSetPointEditingTest, ACopiedRowIsItsRecordLinesAndPastesUnderTheNextFreeNumber) {
    OpenSetPoints(true);
    const Addresses addresses = At("D100");
    ASSERT_TRUE(EnterRow(5, "Five", addresses).done);
    const std::optional<std::string> copied = Editing().Copy();
    ASSERT_TRUE(copied.has_value());
    // The whole text is compared because Paste reads these lines by their order: a field added,
    // dropped or moved in the record has to be changed on both sides.
    EXPECT_EQ(*copied,
              "5\nFive\n1\n1\n"               // number, text, PLC message, set-point data
              "0\n0\n65535\n1\n9999\n0\n0\n"  // no password, fixed point none, limits, read/write
              "not used\n0\nD100\t\n"         // the address
              "0\n0\n0\n");                   // leading zeroes

    for (int number : {6, 8}) ASSERT_TRUE(EnterRow(number, "Row", addresses).done);
    // The rows are 5, 6 and 8. Starting from 5 the search passes the taken 6 and stops at 7, and
    // the new row is added at the end of the list, at position 3.
    ASSERT_TRUE(Editing().SelectListRow(0, {}).done);  // row 5
    ASSERT_TRUE(Editing().Paste(*copied, {}).done);
    EXPECT_EQ(Editing().ShownNumber(), 7) << "first free number above the selected row";
    EXPECT_EQ(Row(7).Text(), "Five");
    EXPECT_EQ(Row(7).Data1().Address(), "D100");
    EXPECT_TRUE(Row(7).Data1().AddressInfo().HasEncoded()) << "checked again";
    EXPECT_EQ(Editing().SelectedRow(), 3);

    // With nothing selected the search starts from the last row in list order. That is the pasted
    // 7 and not the highest number 8, so it passes 8 and stops at 9.
    ASSERT_TRUE(Editing().SelectListRow(-1, {}).done);
    ASSERT_TRUE(Editing().Paste(*copied, {}).done);
    EXPECT_EQ(Editing().ShownNumber(), 9) << "none selected: above the last list row, 7; 8 is taken";

    // Cut takes the row without a question; an empty list pastes as row 1.
    OpenSetPoints(true);
    ASSERT_TRUE(EnterRow(40, "Forty", addresses).done);
    // Unlike Delete, Cut asks no question, since the row can be pasted back from the text it
    // returns.
    const std::optional<std::string> cut = Editing().Cut();
    ASSERT_TRUE(cut.has_value());
    EXPECT_THAT(Editing().Rows(), IsEmpty());
    ASSERT_TRUE(Editing().Paste(*cut, {}).done);
    // The number in the copied text, 40, plays no part: an empty list starts at 1.
    EXPECT_THAT(Numbers(Editing().Rows()), ElementsAre(1));
    EXPECT_TRUE(Editing().HasChanges());
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(TVQSetPointEditingTest, APastedAddressThePlcRefusesIsEmptied) {
    OpenSetPoints(true);
    // A read/write row on a read-only word, and a decimal point register of another PLC.
    const std::string text =
        "5\nTimer\n1\n1\n"
        "0\n1\nnot used\n0\n1-N5\t\n1\n9999\n0\n0\n"
        "not used\n0\nTC5\t\n"
        "0\n0\n0\n";
    // The paste itself goes through although both addresses are refused; the row keeps its other
    // values and the user is left to enter new addresses.
    ASSERT_TRUE(Editing().Paste(text, {}).done);
    const TVQReadWriteTag& item = Row(1).Data1();
    EXPECT_TRUE(item.IsEmpty());
    EXPECT_TRUE(item.DecimalPointRegister().IsEmpty());
    EXPECT_TRUE(item.PlcDecimalPoint()) << "only the addresses go";
    EXPECT_EQ(item.Maximum(), 9999);
    // Only the first text is compared, as the test does not fix what the second refused address
    // brings up.
    EXPECT_EQ(host_.Texts().front(), "Error T002: Invalid Access Type");
}

TEST_F(TVQSetPointEditingTest, PastingWithEveryNumberTakenShowsM003AndAddsNothing) {
    OpenSetPoints(true);
    std::vector<TVQMessage> rows;
    // The 256 rows are built directly and committed to the panel, so the numbering is full without
    // running each one through the editing object.
    for (int number = 1; number <= 256; ++number) {
        TVQMessage row(&Panel());
        row.SetNumber(number);
        row.SetPlcMessage(1);
        row.SetSetPointEnabled(true);
        rows.push_back(row);
    }
    Panel().CommitSetPointRows(rows);
    // The object made by OpenSetPoints still holds the empty list it copied, so a new one has to
    // read the committed rows.
    editing_ = std::make_unique<TVQSetPointEditing>(Project(), false);
    ASSERT_TRUE(Editing().SelectListRow(0, {}).done);
    const std::optional<std::string> copied = Editing().Copy();
    ASSERT_TRUE(copied.has_value());
    // Both starting points are tried, above the selected row 1 and above the last row 256, and
    // neither finds a free number.
    for (int selected : {0, -1}) {
        host_.Clear();
        ASSERT_TRUE(Editing().SelectListRow(selected, {}).done);
        EXPECT_FALSE(Editing().Paste(*copied, {}).done);
        EXPECT_THAT(host_.Texts(), ElementsAre(TVQSetPointEditing::kNoFreeNumber));
        EXPECT_EQ(Editing().Rows().size(), 256u);
    }
    // A refused paste leaves no trace, so closing would not ask about saving.
    EXPECT_FALSE(Editing().HasChanges());
}

TEST_F(TVQSetPointEditingTest, OkStoresTheSelectionAddressOfItsTypeAndTheBeeper) {
    const struct {
        const char* what;
        bool on;
        int type;
        const char* address;
        bool done;
        const char* stored;
        std::int32_t valueType;
    } cases[] = {
        {"BCD 16", true, 0, "d600", true, "D600", TVQTag::kBcd16},
        {"Binary 16", true, 1, "D601", true, "D601", TVQTag::kBinary16},
        {"unchecked empties it", false, 0, "D602", true, "", TVQTag::kBcd16},
        {"refused", true, 0, "DX1", false, "", TVQTag::kBcd16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenSetPoints();
        // Copied before the edits, so the refused case can show that the panel itself was not
        // changed.
        const TVQPanel before = Panel();
        Editing().SetSelectionOn(c.on);
        if (c.on) {
            EXPECT_EQ(Editing().SelectionType(), 0) << "checking starts at BCD/Int 16";
        }
        // The type is chosen after the selection is switched on, because switching it on sets the
        // type back to 0 even though the example has type 1.
        Editing().ChooseSelectionType(c.type);
        Editing().SetBeeper(false);
        // No row is on show, so only the third address counts. The unchecked case passes D602 to
        // show that the text is ignored and the stored address emptied.
        const TVQSetPointEditing::Outcome outcome = Editing().Ok(At("", "", c.address));
        EXPECT_EQ(outcome.done, c.done);
        if (!c.done) {
            EXPECT_EQ(outcome.focus, Field::kSelectionAddress);
            EXPECT_TRUE(Panel() == before) << "nothing stored";
            EXPECT_EQ(Project().Modified(), 0);
            continue;
        }
        // The selection address is kept in the panel's line register 1.
        EXPECT_EQ(Panel().LineRegister(1).Address(), c.stored);
        EXPECT_EQ(Panel().LineRegister(1).ValueType(), c.valueType);
        EXPECT_FALSE(Panel().EnableBeeper());
        EXPECT_EQ(Project().Modified(), 1);
        host_.Clear();
    }
}

TEST_F(TVQSetPointEditingTest, OkAcceptsAChangedRowFirstAndStopsWhenThatFails) {
    OpenSetPoints();
    ASSERT_TRUE(Editing().ChooseNumber("1", {}).done);
    Editing().EditDescription("New speed");
    // Ok accepts the edited row before it stores anything, so the refused address stops it and the
    // panel keeps the old text.
    EXPECT_FALSE(Editing().Ok(At("TC5")).done) << "a read-only word for a Read/Write row";
    EXPECT_EQ(Panel().Messages()[0].Text(), "Line speed");
    // The failed Ok leaves the edit open, so the same row can be stored with a valid address
    // without entering the text again.
    ASSERT_TRUE(Editing().Ok(At("D400")).done);
    EXPECT_EQ(Panel().Messages()[0].Text(), "New speed");
}

TEST_F(TVQSetPointEditingTest, CancelAsksOnlyAfterAChange) {
    OpenSetPoints();
    EXPECT_EQ(Editing().Cancel({}).leave, Leave::kDiscarded);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
    ASSERT_TRUE(Editing().ChooseNumber("2", {}).done);
    EXPECT_EQ(Editing().Cancel({}).leave, Leave::kDiscarded) << "showing a row changes nothing";

    const struct {
        const char* what;
        // std::function gives the lambdas one common type, so they can stand in the same table.
        std::function<void(TVQSetPointEditing&)> change;
    } changes[] = {
        {"a row field", [](TVQSetPointEditing& e) { e.EditMinimum("3"); }},
        {"the rows", [](TVQSetPointEditing& e) {
             // Row 2 is unchanged at this point, so moving to row 9 asks nothing; the accepted new
             // row is then the change.
             e.ChooseNumber("9", {});
             e.Accept({});
         }},
        {"the selection", [](TVQSetPointEditing& e) { e.SetSelectionOn(true); }},
        {"the beeper", [](TVQSetPointEditing& e) { e.SetBeeper(true); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        OpenSetPoints();
        ASSERT_TRUE(Editing().ChooseNumber("2", {}).done);
        const TVQPanel before = Panel();
        c.change(Editing());
        // The same edit goes through all three answers in turn: Cancel stays, No reports that the
        // edit is dropped but leaves the object as it is, and Yes can therefore still save it.
        host_.AnswerBox(IDCANCEL, TVQSetPointEditing::kSaveChangesQuestion);
        // D402 is the address of row 2, which has to be passed because a Yes accepts a changed row
        // before saving.
        EXPECT_EQ(Editing().Cancel(At("D402")).leave, Leave::kStay);
        EXPECT_EQ(host_.Boxes().back().Buttons(), unsigned{MB_YESNOCANCEL});
        host_.AnswerBox(IDNO, TVQSetPointEditing::kSaveChangesQuestion);
        EXPECT_EQ(Editing().Cancel(At("D402")).leave, Leave::kDiscarded);
        EXPECT_TRUE(Panel() == before);
        host_.AnswerBox(IDYES, TVQSetPointEditing::kSaveChangesQuestion);
        EXPECT_EQ(Editing().Cancel(At("D402")).leave, Leave::kSaved);
        EXPECT_EQ(Project().Modified(), 1);
        EXPECT_THAT(host_.Failures(), IsEmpty());
        host_.Clear();
    }
}

TEST_F(TVQSetPointEditingTest, WhatWasEnteredComesBackFromTheSavedFile) {
    OpenSetPoints();
    ASSERT_TRUE(Editing().ChooseNumber("12", {}).done);
    Editing().EditDescription("Oven temp");
    Editing().ChooseDataType(3);
    Editing().EditMinimum("100");
    Editing().EditMaximum("5000000");
    Editing().ChooseDecimalPoint(8);
    ASSERT_TRUE(Editing().Accept(At("d700", "d702")).done);
    // Row 2 is edited but not accepted; the Ok below does that, so the file also covers a row
    // stored on that path.
    ASSERT_TRUE(Editing().ChooseNumber("2", {}).done);
    Editing().ChooseDisplayMethod(1);
    Editing().ChooseDecimalPoint(3);
    Editing().SetSelectionOn(true);
    Editing().ChooseSelectionType(1);
    Editing().SetBeeper(false);
    // The first address belongs to row 2 on show and the third is the selection; the second stays
    // empty because the decimal point is fixed.
    ASSERT_TRUE(Editing().Ok(At("D402", "", "d20")).done);

    const std::unique_ptr<TVQDocument> reopened = SaveAndReopen();
    // Fatal on purpose, as the project is dereferenced right after it.
    ASSERT_NE(reopened->Project(), nullptr);
    const TVQPanel& panel = *reopened->Project()->CurrentPanel();
    EXPECT_TRUE(panel == Panel());
    // The four example rows and the new row 12. They are sorted by number, which puts row 12 at
    // position 4 and row 2 at position 1.
    ASSERT_EQ(panel.Messages().size(), 5u);
    for (std::size_t i = 0; i < panel.Messages().size(); ++i) {
        ExpectSameTag(panel.Messages()[i].Data1(), Panel().Messages()[i].Data1());
        ExpectSameTag(panel.Messages()[i].Data1().DecimalPointRegister(),
                      Panel().Messages()[i].Data1().DecimalPointRegister());
    }
    const TVQReadWriteTag& oven = panel.Messages()[4].Data1();
    EXPECT_EQ(panel.Messages()[4].Text(), "Oven temp");
    EXPECT_EQ(oven.ValueType(), TVQTag::kBinary32);
    EXPECT_EQ(oven.Maximum(), 5000000);
    EXPECT_EQ(oven.DecimalPointRegister().Address(), "D702");
    EXPECT_EQ(panel.Messages()[1].Data1().FixedDecimalPoint(), 3);
    ExpectSameTag(panel.LineRegister(1), Panel().LineRegister(1));
    EXPECT_EQ(panel.LineRegister(1).ValueType(), TVQTag::kBinary16);
    EXPECT_FALSE(panel.EnableBeeper());
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(TVQSetPointEditingTest, TagNameSelectorsStoreTheMapEntryAndTheNameAndTheEmptyEntryEmptiesTheTag) {
    OpenExampleAs("thinkdo-tags.vqx", TVQPanelModel::kVQS1);
    // These two checks make sure that the example works with tag names and knows the one used
    // below; without them the later failures would be hard to read.
    ASSERT_TRUE(Project().TagNameMode());
    ASSERT_NE(Project().CurrentTagTable().Find(kPump1), nullptr);
    editing_ = std::make_unique<TVQSetPointEditing>(Project(), true);
    // A selector entry is the tag name, a tab and the map entry. Both parts are stored, the name
    // as the tag name and the rest as the address.
    const std::string pump = std::string(kPump1) + '\t' + kPump1Entry;
    ASSERT_TRUE(Editing().ChooseNumber("1", {}).done);
    Editing().ChooseDecimalPoint(8);
    ASSERT_TRUE(Editing().Accept(At(pump, pump)).done);
    const TVQReadWriteTag& item = Row(1).Data1();
    EXPECT_EQ(item.Address(), kPump1Entry) << "the map entry as it is";
    EXPECT_EQ(item.TagName(), kPump1);
    EXPECT_EQ(item.DecimalPointRegister().TagName(), kPump1);
    ASSERT_TRUE(Editing().ChooseNumber("2", {}).done);
    // A tab with nothing on either side is the selector's empty entry, so both the address and the
    // name end up empty.
    ASSERT_TRUE(Editing().Accept(At("\t")).done);
    EXPECT_TRUE(Row(2).Data1().IsEmpty());
    EXPECT_EQ(Row(2).Data1().TagName(), "");
    Editing().SetSelectionOn(true);
    // Row 2 has already been accepted, so its address is left out and only the selection is
    // passed.
    ASSERT_TRUE(Editing().Ok(At("", "", pump)).done);
    EXPECT_EQ(Panel().LineRegister(1).TagName(), kPump1);
    EXPECT_EQ(Panel().LineRegister(1).Address(), kPump1Entry);

    const std::unique_ptr<TVQDocument> reopened = SaveAndReopen();
    ASSERT_NE(reopened->Project(), nullptr);
    const TVQPanel& panel = *reopened->Project()->CurrentPanel();
    EXPECT_TRUE(panel == Panel());
    ExpectSameTag(panel.Messages()[0].Data1(), Panel().Messages()[0].Data1());
    ExpectSameTag(panel.LineRegister(1), Panel().LineRegister(1));
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(TVQSetPointEditingTest, IsNotOfferedForATextPanel) {
    OpenExample("single-m1.vqx");
    // A VQ-M1 panel holds text messages, so the object can be built for it but reports that there
    // is nothing to edit. Callers have to ask this before they use the rest, as OpenSetPoints
    // does.
    EXPECT_FALSE(TVQSetPointEditing(Project(), false).IsAvailable());
}

}  // namespace
}  // namespace vq::test
