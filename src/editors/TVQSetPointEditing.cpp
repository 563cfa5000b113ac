/*
 * Keeps an editable copy of a set-point panel's rows and works out what the editor window shows
 * from it. A row moves from the copy into text fields, is changed there, and returns to the copy
 * through Accept, which checks the limits and addresses first. Commands that replace the row on
 * show ask about unsaved fields before going on, apart from deleting and cutting, which drop them
 * with the row. The selected list row is either the row on show or none, so both are reset
 * together when a row is removed. The panel itself is written in Ok, after the checks there have
 * passed.
 */
#include "TVQSetPointEditing.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "TVQAddressEditing.h"
#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"
#include "platform/UiHost.h"
#include "plchost/TVQPlcManager.h"

namespace vq {

namespace {

// Indexed by selector position, in the same order as kDataTypeNames, so both lists must change
// together. Position 1 is kBcd32 and position 2 is kBinary16, so a position must never be used as
// a value type directly.
constexpr std::array<std::int32_t, 4> kValueTypeAt = {TVQTag::kBcd16, TVQTag::kBcd32, TVQTag::kBinary16,
                                                     TVQTag::kBinary32};

// Pads with zeros to at least three digits: 7 becomes "007" and 256 stays "256".
std::string ThreeDigits(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

// Each "%d" of format takes the next number.
std::string WithNumbers(std::string format, std::initializer_list<std::int64_t> numbers) {
    // The search can restart at the beginning each time because an inserted number holds no "%d".
    // With kRangeFormat, {0, 9999} gives "Please enter a number between 0 and 9999". Numbers
    // without a placeholder left are ignored.
    for (std::int64_t number : numbers) {
        const std::size_t at = format.find("%d");
        if (at == std::string::npos) break;
        format.replace(at, 2, std::to_string(number));
    }
    return format;
}

// A whole decimal number (blanks around it allowed); nothing for anything else.
std::optional<std::int64_t> ParseNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    // end equals begin when no digits were read, as for an empty text. Leading blanks are skipped
    // by strtoll itself, trailing ones below, so " 12 " gives 12 while "12a" gives nothing.
    if (end == begin || errno == ERANGE) return std::nullopt;
    while (*end == ' ') ++end;
    if (*end != '\0') return std::nullopt;
    return value;
}

void ShowError(const std::string& text) { MessageBox(text, std::string(), MB_OK | MB_ICONEXCLAMATION); }

// The description as the panel keeps it: at most 16 characters and no marker bytes.
std::string StoredDescription(const std::string& text) {
    std::string stored;
    for (char c : text) {
        // The cast matters where char is signed: a byte of 0x80 or above would compare as negative
        // and slip through as a normal character.
        if (static_cast<unsigned char>(c) < TVQMessage::kDecimalPointMarker) stored += c;
    }
    // Cutting comes after the filtering, so dropped bytes do not use up any of the 16 places.
    if (stored.size() > static_cast<std::size_t>(TVQSetPointEditing::kDescriptionLength))
        stored.resize(static_cast<std::size_t>(TVQSetPointEditing::kDescriptionLength));
    return stored;
}

// Turns the two stored forms of a decimal point into one selector position. A PLC register wins
// over a fixed count, and a fixed value outside 1 to 7 shows as 0, "None".
int DecimalPointPosition(const TVQReadWriteTag& item) {
    if (item.PlcDecimalPoint()) return TVQSetPointEditing::kVariablePosition;
    const int fixed = item.FixedDecimalPoint();
    return fixed >= 1 && fixed <= TVQSetPointEditing::kFixedDecimals ? fixed : 0;
}

// The access an address must allow follows from the display method: a read-only row needs an
// address that can be read, a read/write row one that can also be written.
int AccessOfDisplayMethod(int displayMethod) {
    return displayMethod == 0 ? TVQPlcManager::kAccessReadWrite : TVQPlcManager::kAccessRead;
}

}  // namespace

// The index of each name is the value kept in RowFields::decimalPoint: 0 is "None", 1 to 7 are the
// fixed counts and 8, kVariablePosition, is "Variable".
std::vector<std::string> TVQSetPointEditing::DecimalPointNames() {
    std::vector<std::string> names{"None"};
    for (int n = 1; n <= kFixedDecimals; ++n) names.push_back("Fixed - " + std::to_string(n));
    names.push_back("Variable");
    return names;
}

std::int32_t TVQSetPointEditing::ValueTypeAt(int position) {
    return position >= 0 && position < 4 ? kValueTypeAt[static_cast<std::size_t>(position)] : TVQTag::kBcd16;
}

// A value type not in the table gives position 0, so such a row is shown as BCD/Int 16 and stored
// as that type when it is accepted.
int TVQSetPointEditing::PositionOf(std::int32_t valueType) {
    for (int position = 0; position < 4; ++position) {
        if (kValueTypeAt[static_cast<std::size_t>(position)] == valueType) return position;
    }
    return 0;
}

std::int64_t TVQSetPointEditing::LargestValue(int position) {
    return TVQPanelModel::MaxValue(ValueTypeAt(position), TVQPanelModel::kVQS1);
}

// Without a set-point panel on the current port panel_ stays null and the rows stay empty. The
// commands then return early or find no selected row, so no further check is needed in them.
TVQSetPointEditing::TVQSetPointEditing(TVQProject& project, bool usesTagNames)
    : project_(project), usesTagNames_(usesTagNames), emptyTag_(&project) {
    TVQPanel* panel = project.CurrentPanel();
    if (panel == nullptr || !panel->IsSetPointPanel()) return;
    panel_ = panel;
    rows_ = panel->Messages();
    const TVQTag& selection = panel->LineRegister(1);
    selectionOn_ = !selection.IsEmpty();
    selectionType_ = selection.ValueType() == TVQTag::kBinary16 ? 1 : 0;
    beeper_ = panel->EnableBeeper();
}

// ---- what the window shows ----------------------------------------------------------------

std::array<std::string, 6> TVQSetPointEditing::ListLine(std::size_t row) const {
    // at() throws std::out_of_range for a row that does not exist, unlike the unchecked indexing
    // used where the index is already known to be valid.
    const TVQMessage& message = rows_.at(row);
    const TVQReadWriteTag& item = message.Data1();
    const int decimals = DecimalPointPosition(item);
    std::string decimalText = decimals == kVariablePosition ? "Variable"
                              : decimals == 0              ? "none"
                                                           : "Fixed - " + std::to_string(decimals);
    return {ThreeDigits(message.Number()),
            kDisplayMethodNames[item.AccessType() == TVQReadWriteTag::kReadOnly ? 1 : 0],
            kDataTypeNames[static_cast<std::size_t>(PositionOf(item.ValueType()))],
            std::move(decimalText),
            item.Address(),
            item.PlcDecimalPoint() ? item.DecimalPointRegister().Address() : std::string()};
}

std::vector<std::string> TVQSetPointEditing::NumberChoices() const {
    std::vector<int> numbers;
    for (const TVQMessage& row : rows_) numbers.push_back(row.Number());
    // Sorts a separate list of numbers, because list rows are addressed by their index in rows_
    // and that order must not change while editing.
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::string> choices;
    for (int number : numbers) choices.push_back(ThreeDigits(number));
    return choices;
}

std::string TVQSetPointEditing::Total() const { return std::to_string(rows_.size()); }

// Counts the text as typed, before StoredDescription shortens it: 20 typed characters show 20,
// although Accept stores at most 16.
std::string TVQSetPointEditing::MessageLength() const {
    return "Message length: " + std::to_string(fields_.description.size());
}

// The reference points into rows_, so it must not be kept across a command that adds, removes or
// replaces rows.
const TVQTag& TVQSetPointEditing::ShownSetPointTag() const {
    return shownIndex_ >= 0 ? rows_[static_cast<std::size_t>(shownIndex_)].Data1() : emptyTag_;
}

const TVQTag& TVQSetPointEditing::ShownVariableTag() const {
    if (shownIndex_ < 0) return emptyTag_;
    const TVQReadWriteTag& item = rows_[static_cast<std::size_t>(shownIndex_)].Data1();
    return item.PlcDecimalPoint() ? item.DecimalPointRegister() : emptyTag_;
}

// Reading clears the flag, so the caller must refill the address fields when it gets true; a
// second call returns false.
bool TVQSetPointEditing::TakeRowShown() {
    const bool shown = rowShown_;
    rowShown_ = false;
    return shown;
}

// Reads the panel itself, so a selection address that was edited but not yet confirmed by Ok does
// not appear here.
const TVQTag& TVQSetPointEditing::StoredSelectionTag() const {
    return panel_ != nullptr ? panel_->LineRegister(1) : emptyTag_;
}

// The flags record that something was touched, not that it differs: typing a value back to what it
// was still counts as a change.
bool TVQSetPointEditing::HasChanges() const {
    return rowFieldsChanged_ || rowsChanged_ || selectionChanged_ || beeperChanged_;
}

// ---- choosing a row -------------------------------------------------------------------------

void TVQSetPointEditing::EditNumber(const std::string& text) {
    // Accept is switched off because the fields still belong to shownNumber_, not to the number
    // being typed. Choosing a row switches it on again.
    numberText_ = text;
    selectEnabled_ = true;
    acceptEnabled_ = false;
}

// Returns true at once when nothing is unsaved. Yes stores the row through Accept and passes on
// its refusal, No only drops the changed mark because the caller replaces the fields next, and the
// cancel answer leaves refused without a focus field, which ChooseNumber uses to tell it from a
// failed Accept.
bool TVQSetPointEditing::LeaveRow(const Addresses& addresses, Outcome& refused) {
    if (!rowFieldsChanged_) return true;
    switch (MessageBox(kSaveRowQuestion, std::string(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            refused = Accept(addresses);
            return refused.done;
        case IDNO:
            rowFieldsChanged_ = false;
            return true;
        default:
            refused = {};
            return false;
    }
}

TVQSetPointEditing::Outcome TVQSetPointEditing::ChooseNumber(const std::string& text, const Addresses& addresses) {
    if (panel_ == nullptr) return {};
    const std::optional<std::int64_t> number = ParseNumber(text);
    if (!number || *number < 1 || *number > kMaxRows) {
        ShowError(kInvalidNumber);
        return {false, Field::kNumber};
    }
    Outcome refused;
    if (!LeaveRow(addresses, refused)) {
        // The row on show stays, and its number in the selector.
        if (refused.focus == Field::kNone) numberText_ = shownNumber_ != 0 ? ThreeDigits(shownNumber_) : "";
        return refused;
    }
    // Looked up only after LeaveRow, since accepting the old row can append it to rows_, and the
    // chosen number may be that very row.
    const int index = IndexOf(static_cast<int>(*number));
    if (index >= 0)
        ShowRow(index);
    else
        ClearFields(static_cast<int>(*number));
    return {true, Field::kNone};
}

TVQSetPointEditing::Outcome TVQSetPointEditing::SelectListRow(int row, const Addresses& addresses) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        selectedRow_ = -1;
        return {true, Field::kNone};
    }
    // Selecting the row already on show asks nothing and does not reload it, so unsaved text in
    // its fields survives.
    if (row == shownIndex_) {
        selectedRow_ = row;
        return {true, Field::kNone};
    }
    Outcome refused;
    if (!LeaveRow(addresses, refused)) return refused;
    // The index checked above is still valid after LeaveRow, because Accept replaces a row in
    // place or appends one at the end and never moves the others.
    ShowRow(row);
    return {true, Field::kNone};
}

// Loads a stored row into the fields and overwrites whatever was typed, so callers settle unsaved
// changes first. The index must be valid.
void TVQSetPointEditing::ShowRow(int index) {
    const TVQMessage& row = rows_[static_cast<std::size_t>(index)];
    const TVQReadWriteTag& item = row.Data1();
    fields_.description = row.Text();
    fields_.minimum = std::to_string(item.Minimum());
    fields_.maximum = std::to_string(item.Maximum());
    fields_.displayMethod = item.AccessType() == TVQReadWriteTag::kReadOnly ? 1 : 0;
    fields_.dataType = PositionOf(item.ValueType());
    fields_.decimalPoint = DecimalPointPosition(item);
    shownNumber_ = row.Number();
    shownIndex_ = index;
    selectedRow_ = index;
    numberText_ = ThreeDigits(shownNumber_);
    rowShown_ = true;
    rowFieldsChanged_ = false;
    selectEnabled_ = false;
    acceptEnabled_ = true;
}

// Sets the fields to their defaults. A number other than 0 starts a new row, which joins rows_
// only when accepted; 0 means nothing is on show, so Accept is off as well.
void TVQSetPointEditing::ClearFields(int number) {
    fields_ = RowFields();
    shownNumber_ = number;
    shownIndex_ = -1;
    selectedRow_ = -1;
    numberText_ = number != 0 ? ThreeDigits(number) : std::string();
    rowShown_ = true;
    rowFieldsChanged_ = false;
    selectEnabled_ = false;
    acceptEnabled_ = number != 0;
}

int TVQSetPointEditing::IndexOf(int number) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].Number() == number) return static_cast<int>(i);
    }
    return -1;
}

// ---- the fields of the row ------------------------------------------------------------------

void TVQSetPointEditing::MarkRowField() {
    // With no row on show there is nothing to save, so typing then must not lead to a question
    // about unsaved changes.
    if (shownNumber_ != 0) rowFieldsChanged_ = true;
}

void TVQSetPointEditing::EditDescription(const std::string& text) {
    fields_.description = text;
    MarkRowField();
}

void TVQSetPointEditing::EditMinimum(const std::string& text) {
    fields_.minimum = text;
    MarkRowField();
}

void TVQSetPointEditing::EditMaximum(const std::string& text) {
    fields_.maximum = text;
    MarkRowField();
}

void TVQSetPointEditing::ChooseDisplayMethod(int position) {
    fields_.displayMethod = position == 1 ? 1 : 0;
    MarkRowField();
}

void TVQSetPointEditing::ChooseDataType(int position) {
    fields_.dataType = position >= 0 && position < 4 ? position : 0;
    // The old maximum may not fit the new type, so it is replaced by the largest value. The
    // minimum stays as typed and is checked in CheckRange.
    fields_.maximum = std::to_string(LargestValue(fields_.dataType));
    MarkRowField();
}

void TVQSetPointEditing::ChooseDecimalPoint(int position) {
    fields_.decimalPoint = position >= 0 && position <= kVariablePosition ? position : 0;
    MarkRowField();
}

void TVQSetPointEditing::EditRowAddress() { MarkRowField(); }

// ---- accepting, deleting, the clipboard -------------------------------------------------------

bool TVQSetPointEditing::CheckRange(Outcome& refused) const {
    const std::int64_t largest = LargestValue(fields_.dataType);
    const std::optional<std::int64_t> minimum = ParseNumber(fields_.minimum);
    if (!minimum || *minimum < 0 || *minimum > largest) {
        ShowError(WithNumbers(kRangeFormat, {0, largest}));
        refused = {false, Field::kMinimum};
        return false;
    }
    const std::optional<std::int64_t> maximum = ParseNumber(fields_.maximum);
    if (!maximum || *maximum < *minimum || *maximum > largest) {
        ShowError(WithNumbers(kRangeFormat, {*minimum, largest}));
        refused = {false, Field::kMaximum};
        return false;
    }
    return true;
}

// Checks the number, the limits and then the addresses, and returns at the first failure with the
// field to focus. A refusal leaves rows_ and the typed fields as they were, so the user can
// correct the entry.
TVQSetPointEditing::Outcome TVQSetPointEditing::Accept(const Addresses& addresses) {
    if (panel_ == nullptr) return {};
    if (shownNumber_ < 1 || shownNumber_ > kMaxRows) {
        ShowError(kInvalidNumber);
        return {false, Field::kNumber};
    }
    Outcome refused;
    if (!CheckRange(refused)) return refused;

    // The row is built aside and stored only when every address passed.
    TVQMessage row = shownIndex_ >= 0 ? rows_[static_cast<std::size_t>(shownIndex_)] : TVQMessage(panel_);
    row.SetNumber(shownNumber_);
    row.SetText(StoredDescription(fields_.description));
    row.SetPlcMessage(1);
    row.SetFolder(0);
    row.SetLevel(0);
    row.SetSetPointEnabled(true);
    TVQReadWriteTag& item = row.Data1();
    item.SetAccessType(fields_.displayMethod == 1 ? TVQReadWriteTag::kReadOnly : TVQReadWriteTag::kReadWrite);
    const std::int32_t valueType = ValueTypeAt(fields_.dataType);
    if (!TVQAddressEditing::Take(project_, addresses.setPoint, AccessOfDisplayMethod(fields_.displayMethod),
                                 valueType, usesTagNames_, item))
        return {false, Field::kSetPointAddress};
    // The results are used without a test because CheckRange has already parsed the same two
    // texts, and they have not changed since.
    item.SetMaximum(static_cast<std::int32_t>(*ParseNumber(fields_.maximum)));
    item.SetMinimum(static_cast<std::int32_t>(*ParseNumber(fields_.minimum)));
    item.SetLimitsPresent(true);
    item.SetPasswordProtected(false);

    if (fields_.decimalPoint == kVariablePosition) {
        // The decimal point register has its own fixed requirements: BCD 16 with read/write
        // access, whatever data type and display method the row itself uses.
        if (!TVQAddressEditing::Take(project_, addresses.variableDecimalPoint, TVQPlcManager::kAccessReadWrite,
                                     TVQTag::kBcd16, usesTagNames_, item.DecimalPointRegister()))
            return {false, Field::kVariableAddress};
        item.SetPlcDecimalPoint(true);
        item.SetFixedDecimalPoint(TVQReadWriteTag::kNoDecimalPoint);
    } else {
        item.SetPlcDecimalPoint(false);
        // Clears a register left from an earlier "Variable" choice, so the row does not keep an
        // address it no longer uses.
        item.DecimalPointRegister().Reset();
        item.SetFixedDecimalPoint(fields_.decimalPoint == 0 ? TVQReadWriteTag::kNoDecimalPoint
                                                            : static_cast<std::uint16_t>(fields_.decimalPoint));
    }

    if (shownIndex_ >= 0) {
        rows_[static_cast<std::size_t>(shownIndex_)] = std::move(row);
    } else {
        rows_.push_back(std::move(row));
        // A new row gets its index here, so accepting it a second time replaces it instead of
        // appending a duplicate number.
        shownIndex_ = static_cast<int>(rows_.size()) - 1;
    }
    // The row shows what was stored: the canonical address texts.
    ShowRow(shownIndex_);
    // ShowRow has just cleared rowFieldsChanged_, so from here this flag is what makes Cancel ask
    // about the accepted row.
    rowsChanged_ = true;
    return {true, Field::kNone};
}

bool TVQSetPointEditing::Delete() {
    if (selectedRow_ < 0) return false;
    if (MessageBox(kDeleteQuestion, std::string(), MB_YESNO | MB_ICONQUESTION) == IDNO) return false;
    rows_.erase(rows_.begin() + selectedRow_);
    // Needed right after the erase: the stored indexes would otherwise point at the following row
    // or past the end. Unsaved text of the deleted row goes too.
    ClearFields(0);
    rowsChanged_ = true;
    return true;
}

// Takes the row as last accepted, so unsaved text in the fields is not part of the clipboard text.
std::optional<std::string> TVQSetPointEditing::Copy() const {
    if (selectedRow_ < 0) return std::nullopt;
    std::string text;
    rows_[static_cast<std::size_t>(selectedRow_)].AppendToText(text);
    return text;
}

// Copies before erasing, and changes nothing when no row is selected.
std::optional<std::string> TVQSetPointEditing::Cut() {
    std::optional<std::string> text = Copy();
    if (!text) return text;
    rows_.erase(rows_.begin() + selectedRow_);
    ClearFields(0);
    rowsChanged_ = true;
    return text;
}

// Searches upwards only. With rows 5 and 6 in use, 5 gives 7; 256 gives nothing even when lower
// numbers are free. A negative start counts as 0.
std::optional<int> TVQSetPointEditing::FreeNumberAbove(int after) const {
    for (int number = std::max(after, 0) + 1; number <= kMaxRows; ++number) {
        if (IndexOf(number) < 0) return number;
    }
    return std::nullopt;
}

TVQSetPointEditing::Outcome TVQSetPointEditing::Paste(const std::string& text, const Addresses& addresses) {
    if (panel_ == nullptr) return {};
    Outcome refused;
    // Must come before the number is chosen, because saving the old row can take a free number and
    // change which row is selected.
    if (!LeaveRow(addresses, refused)) return refused;
    // Without a selected row the search starts at the last row in entry order, which need not have
    // the highest number.
    const int after = selectedRow_ >= 0 ? rows_[static_cast<std::size_t>(selectedRow_)].Number()
                      : rows_.empty()   ? 0
                                        : rows_.back().Number();
    const std::optional<int> number = FreeNumberAbove(after);
    if (!number) {
        ShowError(kNoFreeNumber);
        return {};
    }
    std::optional<TVQMessage> row = TVQMessage::FromLines(text, panel_);
    if (!row) return {};
    // Replaces the number carried by the clipboard text, since the copied row may still be in the
    // list and numbers must stay unique.
    row->SetNumber(*number);
    TVQReadWriteTag& item = row->Data1();
    const int access =
        item.AccessType() == TVQReadWriteTag::kReadOnly ? TVQPlcManager::kAccessRead : TVQPlcManager::kAccessReadWrite;
    // Addresses of another PLC, or refused here, are emptied.
    TVQAddressEditing::KeepIfAccepted(project_, access, item);
    TVQAddressEditing::KeepIfAccepted(project_, TVQPlcManager::kAccessRead, item.DecimalPointRegister());
    rows_.push_back(std::move(*row));
    ShowRow(static_cast<int>(rows_.size()) - 1);
    selectionChanged_ = true;
    return {true, Field::kNone};
}

// ---- selection, beeper, OK and Cancel -------------------------------------------------------

void TVQSetPointEditing::SetSelectionOn(bool on) {
    selectionOn_ = on;
    // Switching on starts again at position 0, whatever type was chosen earlier; switching off
    // leaves the type alone.
    if (on) selectionType_ = 0;
    selectionChanged_ = true;
}

void TVQSetPointEditing::ChooseSelectionType(int position) {
    selectionType_ = position == 1 ? 1 : 0;
    selectionChanged_ = true;
}

void TVQSetPointEditing::EditSelectionAddress() { selectionChanged_ = true; }

void TVQSetPointEditing::SetBeeper(bool on) {
    beeper_ = on;
    beeperChanged_ = true;
}

// Everything that can be refused runs first, on a local copy of the selection tag and on rows_.
// The panel is written only afterwards, so a refusal never leaves it half updated.
TVQSetPointEditing::Outcome TVQSetPointEditing::Ok(const Addresses& addresses) {
    if (panel_ == nullptr) return {};
    TVQTag selection = panel_->LineRegister(1);
    if (selectionOn_) {
        // selectionType_ can be passed as the value type directly, because positions 0 and 1 of
        // this selector equal the types. The row's data type needs ValueTypeAt instead.
        if (!TVQAddressEditing::Take(project_, addresses.selection, TVQPlcManager::kAccessRead, selectionType_,
                                     usesTagNames_, selection))
            return {false, Field::kSelectionAddress};
    } else {
        selection.Reset();
    }
    // An edit still in the fields is stored without a question, since OK already means saving. It
    // must happen before rows_ is handed to the panel.
    if (rowFieldsChanged_) {
        const Outcome accepted = Accept(addresses);
        if (!accepted.done) return accepted;
    }
    panel_->CommitSetPointRows(rows_);
    panel_->LineRegister(1) = selection;
    panel_->SetEnableBeeper(beeper_);
    project_.SetModified(1);
    return {true, Field::kNone};
}

TVQSetPointEditing::CancelOutcome TVQSetPointEditing::Cancel(const Addresses& addresses) {
    if (!HasChanges()) return {Leave::kDiscarded, Field::kNone};
    switch (MessageBox(kSaveChangesQuestion, std::string(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES: {
            // Yes takes the same path as OK, so it can be refused too; the window then stays open
            // with the focus on the refused field.
            const Outcome saved = Ok(addresses);
            return saved.done ? CancelOutcome{Leave::kSaved, Field::kNone} : CancelOutcome{Leave::kStay, saved.focus};
        }
        case IDNO:
            // Nothing has to be undone, because the edits so far exist only in this object and not
            // in the panel.
            return {Leave::kDiscarded, Field::kNone};
        default:
            return {Leave::kStay, Field::kNone};
    }
}

void TVQSetPointEditing::Help() const { TVQPlcManager::ForProject(project_).ShowPlcHelp(); }

}  // namespace vq
