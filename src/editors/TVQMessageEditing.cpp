/*
 * Edits the messages of the current panel in a private copy of the project, and the project itself
 * changes only when Ok assigns that copy back. The messages are held in two lists, local messages
 * as a tree flattened in display order and PLC messages sorted by number, and at most one record
 * of either is open for editing. Commands that select, add, insert, paste or cut first settle the
 * open edit through LeaveEdited, which may apply it. Apply reads the form, checks everything on a
 * candidate record and puts it in its list only when all checks pass. The lists go back into the
 * panel copy through WriteListsIntoCopy.
 */
#include "TVQMessageEditing.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "TVQEnteredAddress.h"
#include "TVQMessageEditingText.h"
#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"
#include "platform/UiHost.h"
#include "plchost/TVQPlcManager.h"

namespace vq {

namespace {

constexpr unsigned kErrorBox = MB_OK | MB_ICONEXCLAMATION;
constexpr unsigned kQuestionBox = MB_YESNO | MB_ICONQUESTION;
// The limits are unsigned 32-bit values, so they are parsed and compared in 64 bits, where this
// bound and anything typed above it can still be told apart.
constexpr std::int64_t kLargestUnsigned = 4294967295;

void ShowError(const std::string& text) { MessageBox(text, std::string(), kErrorBox); }

bool Confirmed(const char* question) { return MessageBox(question, std::string(), kQuestionBox) == IDYES; }

// The format must take exactly one int. A result longer than 255 characters is cut off.
std::string WithNumber(const char* format, int value) {
    char text[256];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The message text must contain both "%d" and "%s": a missing one makes find return npos and
// replace throw. With 5 allowed and item 2, they become 5 and "DATA SET 2" in quotes.
std::string TooManyPositions(int allowed, int item) {
    const std::string name = "\"DATA SET " + std::to_string(item) + "\"";
    std::string text = TVQMessageEditing::kTooManyPositions;
    text.replace(text.find("%d"), 2, std::to_string(allowed));
    text.replace(text.find("%s"), 2, name);
    return text;
}

// A number field's text: blanks around an optionally signed run of digits, within the range.
bool ParseNumber(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& value) {
    // The output is written only on success, so callers keep their earlier value after a refusal.
    // " +12 " gives 12, while a blank text fails here.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const std::size_t last = text.find_last_not_of(" \t");
    std::string_view digits(text.data() + first, last - first + 1);
    // std::from_chars reads a leading minus but not a plus, so the plus is taken off first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // Parsing must end exactly at the end of the digits, which refuses "12a" and "1 2". A number
    // too large for 64 bits is reported through the error.
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    if (parsed < min || parsed > max) return false;
    value = parsed;
    return true;
}

bool ByNumber(const TVQMessage& a, const TVQMessage& b) { return a.Number() < b.Number(); }

// The access a data item 1 record asks of its address.
int AccessOf(std::int32_t accessType) {
    switch (accessType) {
        case TVQReadWriteTag::kReadOnly:
            return TVQPlcManager::kAccessRead;
        case TVQReadWriteTag::kWriteOnly:
            return TVQPlcManager::kAccessWrite;
        // Any access type other than the two above is checked with the strictest need, read and
        // write.
        default:
            return TVQPlcManager::kAccessReadWrite;
    }
}

TVQMessageEditing::Field AddressField(int item) {
    switch (item) {
        case 1:
            return TVQMessageEditing::Field::kData1Address;
        case 2:
            return TVQMessageEditing::Field::kData2Address;
        default:
            return TVQMessageEditing::Field::kData3Address;
    }
}

}  // namespace

// ---- the insert prompt ------------------------------------------------------------------

std::string TVQMessageEditing::InsertPrompt::Caption() const {
    char text[128];
    std::snprintf(text, sizeof text, kInsertCaption, low, high);
    return text;
}

// The number must lie strictly between the two neighbours, because both are already in use: with
// low 4 and high 8, the numbers 5, 6 and 7 are taken. On a refusal the message is shown and no
// number is returned.
std::optional<int> TVQMessageEditing::InsertPrompt::Accept(const std::string& typed) const {
    std::int64_t value = 0;
    if (!ParseNumber(typed, INT32_MIN, INT32_MAX, value)) {
        ShowError(kNotANumber);
        return std::nullopt;
    }
    if (value <= low || value >= high) {
        ShowError(kM005);
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// ---- opening ------------------------------------------------------------------------------

TVQMessageEditing::TVQMessageEditing(TVQProject& project, bool tagNames, Form& form)
    : project_(project), copy_(std::make_unique<TVQProject>(project)), tagNames_(tagNames), form_(form) {
    // The panel belongs to copy_, so the pointer is valid as long as the copy lives, and nothing
    // done through it reaches the caller's project.
    panel_ = copy_->CurrentPanel();
    if (panel_ == nullptr) throw std::invalid_argument("the message editor needs a panel on the current port");
    emptyRecord_ = TVQMessage(panel_);
    emptyRecord_.SetPanel(panel_);
    // The split keeps the order of the local messages, and that order is the tree: a child follows
    // its parent and is told apart only by its level.
    for (const TVQMessage& message : panel_->Messages()) {
        (message.IsPlcMessage() ? plc_ : local_).push_back(message);
    }
    // The list must stay sorted by number from here on: HighestPlcNumber reads its last element
    // and GapBelowSelected compares neighbours.
    std::stable_sort(plc_.begin(), plc_.end(), ByNumber);
    ClampLevels();
    RenumberLocal();
}

// Destroying copy_ needs the complete TVQProject type, which is included here.
TVQMessageEditing::~TVQMessageEditing() = default;

void TVQMessageEditing::ClampLevels() {
    // An entry hangs under the nearest entry a level up, so a level can only grow by one.
    int previous = 0;
    for (TVQMessage& entry : local_) {
        // Stored levels 3, 1, 5 become 0, 1, 2: the first entry is forced to 0, and each later one
        // may be at most one deeper than the entry before it.
        const int level = std::clamp(static_cast<int>(entry.Level()), 0, previous);
        entry.SetLevel(static_cast<std::int16_t>(level));
        previous = level + 1;
    }
}

// ---- what the window shows ----------------------------------------------------------------

const TVQMessage& TVQMessageEditing::LocalEntry(int treeIndex) const {
    // Tree index 0 is the root, which has no record, so entries count from 1. Asking for the
    // root's record makes at() throw.
    return local_.at(static_cast<std::size_t>(treeIndex - 1));
}

int TVQMessageEditing::TreeLevel(int treeIndex) const {
    // The root is level 0, so an entry's level in the tree is one more than the level stored in
    // its record.
    return treeIndex <= 0 ? 0 : LocalEntry(treeIndex).Level() + 1;
}

// The parent is the nearest earlier entry one level up. With tree levels 1, 2, 2, 1, entry 3 has
// parent 1, and entry 4 finds none and hangs under the root, 0. The search relies on levels never
// skipping a step, which ClampLevels ensures.
int TVQMessageEditing::TreeParent(int treeIndex) const {
    const int level = TreeLevel(treeIndex);
    for (int i = treeIndex - 1; i >= 1; --i) {
        if (TreeLevel(i) == level - 1) return i;
    }
    return 0;
}

// The root counts as a folder, so adding and pasting treat it like any other parent.
bool TVQMessageEditing::IsFolder(int treeIndex) const { return treeIndex <= 0 || LocalEntry(treeIndex).IsFolder(); }

int TVQMessageEditing::HighestPlcNumber() const { return plc_.empty() ? 0 : plc_.back().Number(); }

// PLC messages count by their highest number, not by how many there are, so unused numbers take up
// room too: 3 local messages and PLC messages 1 and 10 make 13.
int TVQMessageEditing::Total() const { return LocalCount() + HighestPlcNumber(); }

std::string TVQMessageEditing::TotalText() const { return WithNumber("%3d", Total()); }

std::string TVQMessageEditing::LengthText(int length) {
    std::string text = kLengthText;
    text.replace(text.find("%d"), 2, std::to_string(length));
    return text;
}

bool TVQMessageEditing::PasswordAvailable() const { return TVQPanelModel::HasPasswords(panel_->Model()); }

// The PLC index counts from 0 and the tree index from 1, and a negative value means none. Show
// sets at most one of the two, so the order of the tests does not matter.
const TVQMessage* TVQMessageEditing::Edited() const {
    if (editedPlc_ >= 0) return &plc_.at(static_cast<std::size_t>(editedPlc_));
    if (editedLocal_ >= 1) return &LocalEntry(editedLocal_);
    return nullptr;
}

TVQMessage* TVQMessageEditing::EditedRecord() { return const_cast<TVQMessage*>(Edited()); }

TVQMessageEditing::Fields TVQMessageEditing::ShownFields() const {
    Fields fields;
    const TVQMessage* record = Edited();
    if (record == nullptr) return fields;
    // With tag-name selectors the field needs the tag name as well, so it is joined to the address
    // in the form that TakeAddress later splits.
    const auto entered = [this](const TVQTag& tag) {
        return tagNames_ ? TVQEnteredAddress::Join(tag.TagName(), tag.Address()) : tag.Address();
    };
    const TVQReadWriteTag& data1 = record->Data1();
    // A local message's number comes from its place in the tree and is not the user's to edit, so
    // the field shows 0.
    fields.number = IsEditingPlc() ? std::to_string(record->Number()) : "0";
    fields.text = record->Text();
    fields.items[0] = {entered(data1), data1.ValueType(), record->LeadingZeroes(1)};
    fields.items[1] = {entered(record->Data2()), record->Data2().ValueType(), record->LeadingZeroes(2)};
    fields.items[2] = {entered(record->Data3()), record->Data3().ValueType(), record->LeadingZeroes(3)};
    // Limits are stored in signed 32-bit fields but mean unsigned values. The cast shows a stored
    // -1 as 4294967295; TakeData1 casts the other way.
    fields.minimum = std::to_string(static_cast<std::uint32_t>(data1.Minimum()));
    fields.maximum = std::to_string(static_cast<std::uint32_t>(data1.Maximum()));
    fields.access = data1.AccessType() == TVQReadWriteTag::kReadOnly ? 1 : 0;
    fields.passwordProtected = data1.PasswordProtected();
    fields.localPassword = data1.LocalPassword();
    // A decimal point marker in the text switches the option on even when the record's own flag is
    // off.
    fields.decimalPoint = data1.PlcDecimalPoint() || record->HasMarker(TVQMessage::kDecimalPointMarker);
    fields.decimalPointAddress = fields.decimalPoint ? entered(data1.DecimalPointRegister()) : std::string();
    return fields;
}

bool TVQMessageEditing::NumberEnabled() const { return IsEditingPlc(); }

int TVQMessageEditing::TextLimit() const {
    const TVQMessage* record = Edited();
    const int length = panel_->MessageTextLength();
    return record != nullptr && record->IsFolder() ? length - 1 : length;
}

bool TVQMessageEditing::MarkersAllowed() const {
    const TVQMessage* record = Edited();
    return record != nullptr && !record->IsFolder();
}

// Uses the same condition as the decimal point field in ShownFields. When the option is off, the
// register of the blank record is returned, so an address left in the edited record is not shown.
const TVQTag& TVQMessageEditing::ShownDecimalPointTag() const {
    const TVQMessage* record = Edited();
    if (record != nullptr &&
        (record->Data1().PlcDecimalPoint() || record->HasMarker(TVQMessage::kDecimalPointMarker))) {
        return record->Data1().DecimalPointRegister();
    }
    return emptyRecord_.Data1().DecimalPointRegister();
}

// The selection may be negative when nothing is selected, which is treated as the root. Levels
// here are tree levels, so a child of the selected entry would be one deeper.
bool TVQMessageEditing::TreeCommandEnabled(TreeCommand command, bool clipboardHasData) const {
    const int selected = std::max(treeSelection_, 0);
    const bool root = selected == 0;
    const bool message = !IsFolder(selected);
    const int level = TreeLevel(selected);
    const int deepest = panel_->LocalTreeDepth();
    switch (command) {
        case TreeCommand::kAddMessage:
            return !message && level != deepest;
        case TreeCommand::kAddFolder:
            // A folder is also refused one level above the deepest, since it would land on the
            // deepest level and could hold nothing. With a depth of 3, a folder at level 2 takes
            // messages but no folders.
            return !message && level != deepest && level != deepest - 1;
        case TreeCommand::kInsertFolder:
            // An inserted folder takes the level of the selected entry, so only the deepest level
            // is ruled out, besides the root, which nothing can precede.
            return level != deepest && !root;
        case TreeCommand::kInsertMessage:
        case TreeCommand::kDelete:
            return !root;
        case TreeCommand::kCut:
        case TreeCommand::kCopy:
            return message;
        case TreeCommand::kPaste:
            return clipboardHasData;
    }
    return false;
}

bool TVQMessageEditing::ListCommandEnabled(ListCommand command, bool clipboardHasData) const {
    int low = 0;
    int high = 0;
    switch (command) {
        case ListCommand::kAddNext:
            return true;
        case ListCommand::kInsert:
            return GapBelowSelected(low, high);
        case ListCommand::kDelete:
        case ListCommand::kCut:
        case ListCommand::kCopy:
            return listSelection_ >= 0;
        case ListCommand::kPaste:
            return clipboardHasData;
    }
    return false;
}

// ---- selecting ------------------------------------------------------------------------------

bool TVQMessageEditing::LeaveEdited() {
    // A false result means the edit is still open and the caller must stop. Yes can also end that
    // way, when Apply refuses the fields. Applying may re-sort the PLC list and move its
    // selection, so callers should read the selection afterwards.
    if (!dirty_ || Edited() == nullptr) return true;
    switch (MessageBox(kLeaveQuestion, std::string(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            return Apply();
        case IDNO:
            // The fields show the message as it is again.
            Show(editedPlc_, editedLocal_);
            return true;
        default:
            return false;
    }
}

bool TVQMessageEditing::SelectLocal(int treeIndex) {
    if (treeIndex < 0 || treeIndex > LocalCount()) return false;
    // Selecting the entry already being edited leaves its unsaved fields alone and asks nothing.
    if (treeIndex >= 1 && treeIndex == editedLocal_) {
        treeSelection_ = treeIndex;
        return true;
    }
    if (!LeaveEdited()) return false;
    // Set after LeaveEdited, because the Show inside it can put the selection back on the entry
    // being left.
    treeSelection_ = treeIndex;
    if (treeIndex == 0) {
        ShowNone();
    } else {
        ShowLocal(treeIndex);
    }
    return true;
}

bool TVQMessageEditing::SelectPlc(int index) {
    if (index < 0 || index >= static_cast<int>(plc_.size())) return false;
    if (index == editedPlc_) return true;
    if (!LeaveEdited()) return false;
    ShowPlc(index);
    return true;
}

// The one place that changes which record is open. A selection moves only when its own index is
// given, so the tree keeps its selection while a PLC message is shown and the list keeps its own
// while a local one is. The revision rises even when the same record is shown again, as after a No
// in LeaveEdited, so the fields can be seen to need refilling.
void TVQMessageEditing::Show(int plcIndex, int treeIndex) {
    editedPlc_ = plcIndex;
    editedLocal_ = treeIndex;
    if (plcIndex >= 0) listSelection_ = plcIndex;
    if (treeIndex >= 1) treeSelection_ = treeIndex;
    dirty_ = false;
    ++shownRevision_;
}

void TVQMessageEditing::ShowNone() { Show(-1, -1); }

void TVQMessageEditing::ShowPlc(int index) { Show(index, -1); }

void TVQMessageEditing::ShowLocal(int treeIndex) { Show(-1, treeIndex); }

// ---- applying the edit ------------------------------------------------------------------------

bool TVQMessageEditing::Apply() {
    const TVQMessage* edited = Edited();
    if (edited == nullptr) return false;
    const Fields fields = form_.ReadFields();
    // All changes go into this copy, so a refusal at any step leaves the record in the list
    // untouched.
    TVQMessage candidate = *edited;
    std::int64_t number = candidate.Number();
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    // Limits, password and decimal point belong to data item 1 and count only when the text
    // contains that item.
    const bool data1 = TVQMessageEditingText::HasItem(fields.text, 1);
    if (!ReadNumbers(fields, number, minimum, maximum)) return false;
    if (data1 && !CheckLimits(candidate, fields.items[0].dataType, minimum, maximum)) return false;
    if (IsEditingPlc() && !CheckNumber(candidate, number)) return false;

    candidate.SetText(fields.text);
    // The address count depends on the new text and switches, but the candidate takes its switches
    // only in TakeData1, together with the checked addresses. A second copy carries them for the
    // count.
    TVQMessage counted = candidate;
    counted.Data1().SetPlcDecimalPoint(data1 && fields.decimalPoint);
    counted.Data1().SetPasswordProtected(data1 && fields.passwordProtected);
    counted.Data1().SetLocalPassword(fields.localPassword);
    if (!CheckAddressCount(counted)) return false;

    if (!TakeData1(fields, minimum, maximum, candidate)) return false;
    if (!TakeData23(fields, 2, candidate) || !TakeData23(fields, 3, candidate)) return false;
    for (int n = 1; n <= 3; ++n) {
        candidate.SetLeadingZeroes(n, fields.items[static_cast<std::size_t>(n - 1)].leadingZeroes);
    }
    Replace(candidate);
    return true;
}

bool TVQMessageEditing::ReadNumbers(const Fields& fields, std::int64_t& number, std::int64_t& minimum,
                                    std::int64_t& maximum) {
    const auto read = [this](const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& value,
                             Field field) {
        if (ParseNumber(text, min, max, value)) return true;
        ShowError(kNotANumber);
        form_.Focus(field);
        return false;
    };
    // A local message skips the number, and a text without item 1 skips the limits. The outputs
    // then keep what Apply set: the record's own number, and 0 for both limits.
    if (IsEditingPlc() && !read(fields.number, INT32_MIN, INT32_MAX, number, Field::kNumber)) return false;
    if (!TVQMessageEditingText::HasItem(fields.text, 1)) return true;
    return read(fields.minimum, 0, kLargestUnsigned, minimum, Field::kMinimum) &&
           read(fields.maximum, 0, kLargestUnsigned, maximum, Field::kMaximum);
}

bool TVQMessageEditing::CheckLimits(const TVQMessage& record, int dataType, std::int64_t minimum,
                                    std::int64_t maximum) {
    const std::int64_t largest = TVQPanelModel::MaxValue(dataType, record.PanelModel());
    // With a largest value of 9999, a minimum of 10000 is refused at the minimum field, and limits
    // 500 and 400 are refused at the maximum field. Equal limits are accepted.
    if (minimum > largest) {
        ShowError(kT003);
        form_.Focus(Field::kMinimum);
        return false;
    }
    if (maximum < minimum || maximum > largest) {
        ShowError(kT003);
        form_.Focus(Field::kMaximum);
        return false;
    }
    return true;
}

bool TVQMessageEditing::CheckNumber(TVQMessage& candidate, std::int64_t number) {
    const std::int32_t old = candidate.Number();
    // The edited record is recognised by its address in the list, so keeping its own number is not
    // taken for a duplicate.
    const bool used = std::any_of(plc_.begin(), plc_.end(), [&](const TVQMessage& other) {
        return &other != Edited() && other.Number() == number;
    });
    // Each local message lowers the highest PLC number allowed by one: if the maximum were 100 and
    // there were 30 local messages, numbers up to 70 would pass. An unchanged number is tested as
    // well.
    if (number < 1 || used || number > TVQPanel::kMaxMessages - LocalCount()) {
        ShowError(kM002);
        form_.PutBackNumber(old);
        form_.Focus(Field::kNumber);
        return false;
    }
    // Declining the new number does not stop the edit: the old number returns to the field and the
    // rest of the fields are still applied.
    if (number != old && !Confirmed(kCaution)) {
        form_.PutBackNumber(old);
        number = old;
    }
    candidate.SetNumber(static_cast<std::int32_t>(number));
    return true;
}

bool TVQMessageEditing::CheckAddressCount(const TVQMessage& candidate) {
    if (AddressCount(&candidate, true) <= TVQPanel::kMaxPlcAddresses) return true;
    ShowError(kT001);
    form_.Focus(Field::kText);
    return false;
}

// The text decides how many digit positions an item has, and the data type how many it may have,
// so a refusal leads back to the text field.
bool TVQMessageEditing::PositionsFit(const std::string& text, int item, int dataType) {
    const int allowed = TVQTag::MaxDigitPositions(dataType);
    if (TVQMessageEditingText::Positions(text, item) <= allowed) return true;
    ShowError(TooManyPositions(allowed, item));
    form_.Focus(Field::kText);
    return false;
}

bool TVQMessageEditing::TakeAddress(const std::string& entered, int access, int valueType, TVQTag& tag) const {
    TVQEnteredAddress address = TVQEnteredAddress::Split(entered);
    TVQAddressInfo info;
    // The tag is written only after the driver accepts the address, and it receives the text as it
    // stands after the check rather than as entered. A refusal leaves the tag as it was.
    if (!TVQPlcManager::ForProject(*copy_).CheckAndNormalizeAddress(info, address.address, access, valueType,
                                                                     tagNames_)) {
        return false;
    }
    tag.SetValueType(valueType);
    tag.SetAddress(address.address);
    tag.SetTagName(address.tagName);
    tag.AddressInfo() = std::move(info);
    return true;
}

bool TVQMessageEditing::TakeData1(const Fields& fields, std::int64_t minimum, std::int64_t maximum,
                                  TVQMessage& candidate) {
    TVQReadWriteTag& data1 = candidate.Data1();
    if (!TVQMessageEditingText::HasItem(fields.text, 1)) {
        // Without its positions the item keeps nothing that could still count or be sent.
        data1.Reset();
        data1.SetPasswordProtected(false);
        data1.SetPlcDecimalPoint(false);
        return true;
    }
    const ItemFields& item = fields.items[0];
    if (!PositionsFit(fields.text, 1, item.dataType)) return false;
    // Position 1 is read only and any other position is read and write, matching how ShownFields
    // fills the field.
    const bool readOnly = fields.access == 1;
    const int access = readOnly ? TVQPlcManager::kAccessRead : TVQPlcManager::kAccessReadWrite;
    if (!TakeAddress(item.address, access, item.dataType, data1)) {
        form_.Focus(Field::kData1Address);
        return false;
    }
    data1.SetPasswordProtected(fields.passwordProtected);
    data1.SetLocalPassword(fields.localPassword);
    // ReadNumbers has kept both values within 0 to 4294967295, so the casts lose nothing:
    // 4294967295 is stored as -1 and shown unsigned again by ShownFields.
    data1.SetMaximum(static_cast<std::int32_t>(static_cast<std::uint32_t>(maximum)));
    data1.SetMinimum(static_cast<std::int32_t>(static_cast<std::uint32_t>(minimum)));
    data1.SetLimitsPresent(true);
    data1.SetAccessType(readOnly ? TVQReadWriteTag::kReadOnly : TVQReadWriteTag::kReadWrite);
    // With the option off, the register is cleared too, so no earlier address stays behind in the
    // record.
    if (!fields.decimalPoint) {
        data1.SetPlcDecimalPoint(false);
        data1.DecimalPointRegister().Reset();
        return true;
    }
    if (!TakeAddress(fields.decimalPointAddress, TVQPlcManager::kAccessRead, TVQTag::kBcd16,
                     data1.DecimalPointRegister())) {
        form_.Focus(Field::kDecimalPointAddress);
        return false;
    }
    data1.SetPlcDecimalPoint(true);
    return true;
}

bool TVQMessageEditing::TakeData23(const Fields& fields, int n, TVQMessage& candidate) {
    // Expects item 2 or 3. Both are display items, so their addresses are checked for reading
    // only.
    TVQTag& tag = n == 2 ? candidate.Data2() : candidate.Data3();
    if (!TVQMessageEditingText::HasItem(fields.text, n)) {
        tag.Reset();
        return true;
    }
    const ItemFields& item = fields.items[static_cast<std::size_t>(n - 1)];
    if (!PositionsFit(fields.text, n, item.dataType)) return false;
    if (!TakeAddress(item.address, TVQPlcManager::kAccessRead, item.dataType, tag)) {
        form_.Focus(AddressField(n));
        return false;
    }
    return true;
}

void TVQMessageEditing::Replace(const TVQMessage& candidate) {
    // The number may have changed, so the list is sorted again and the record looked up by its
    // number, which CheckNumber keeps unique. Changing 3 to 7 among 3, 5, 9 moves the record from
    // index 0 to 1.
    if (editedPlc_ >= 0) {
        plc_[static_cast<std::size_t>(editedPlc_)] = candidate;
        std::stable_sort(plc_.begin(), plc_.end(), ByNumber);
        const auto moved = std::find_if(plc_.begin(), plc_.end(),
                                        [&](const TVQMessage& m) { return m.Number() == candidate.Number(); });
        ShowPlc(static_cast<int>(moved - plc_.begin()));
    } else {
        // A local message keeps its place, since Apply changes neither its level nor its number.
        local_[static_cast<std::size_t>(editedLocal_ - 1)] = candidate;
        ShowLocal(editedLocal_);
    }
    changed_ = true;
}

// A maximum at or above the old type's largest value follows the new type. If the largest value
// goes from 9999 to 65535, "9999" becomes "65535" while "500" stays. Unreadable text is returned
// unchanged, and a kept value too large for the new type is refused later by CheckLimits.
std::string TVQMessageEditing::MaximumAfterTypeChange(int oldType, int newType, const std::string& maximum) const {
    std::int64_t value = 0;
    if (!ParseNumber(maximum, 0, kLargestUnsigned, value)) return maximum;
    if (value < static_cast<std::int64_t>(panel_->MaxValue(oldType))) return maximum;
    return std::to_string(panel_->MaxValue(newType));
}

// ---- counting -----------------------------------------------------------------------------

int TVQMessageEditing::AddressCount(const TVQMessage* candidate, bool replacesEdited) const {
    // The lists are copied and committed to a scratch panel, so counting a message that may yet be
    // refused changes neither the editor's lists nor its panel. A null candidate counts the lists
    // as they are.
    std::vector<TVQMessage> plc = plc_;
    std::vector<TVQMessage> local = local_;
    if (candidate != nullptr) {
        if (!replacesEdited) {
            plc.push_back(*candidate);
        } else if (editedPlc_ >= 0) {
            plc[static_cast<std::size_t>(editedPlc_)] = *candidate;
        } else if (editedLocal_ >= 1) {
            local[static_cast<std::size_t>(editedLocal_ - 1)] = *candidate;
        }
    }
    TVQPanel scratch(*panel_);
    scratch.CommitMessages(plc, local);
    return scratch.CountPlcAddresses();
}

bool TVQMessageEditing::CheckRoomForLocal(const TVQMessage* added) {
    // The highest PLC number is used instead of the number of PLC messages, because one more local
    // message lowers the highest number allowed. With a maximum of 100, 30 local messages and a
    // PLC message 70, there is no room even if many lower numbers are free.
    if (HighestPlcNumber() + LocalCount() >= TVQPanel::kMaxMessages) {
        ShowError(WithNumber(kM001, TVQPanel::kMaxMessages));
        return false;
    }
    if (AddressCount(added, false) > TVQPanel::kMaxPlcAddresses) {
        ShowError(kT001);
        return false;
    }
    return true;
}

bool TVQMessageEditing::CheckRoomForPlc(const TVQMessage& added) {
    // Here the messages themselves are counted, since a new PLC message may fill an unused number.
    // Callers that pick a number past the selected one test its upper bound separately.
    if (LocalCount() + static_cast<int>(plc_.size()) >= TVQPanel::kMaxMessages) {
        ShowError(WithNumber(kM001, TVQPanel::kMaxMessages));
        return false;
    }
    if (AddressCount(&added, false) > TVQPanel::kMaxPlcAddresses) {
        ShowError(kT001);
        return false;
    }
    return true;
}

// ---- the PLC list -----------------------------------------------------------------------------

std::int32_t TVQMessageEditing::NextUnusedNumber(std::int32_t after) const {
    // Among 3, 4 and 6, the next unused number after 3 is 5. The result has no upper bound here,
    // so callers must compare it with the highest number allowed.
    std::int32_t number = after + 1;
    while (std::any_of(plc_.begin(), plc_.end(), [&](const TVQMessage& m) { return m.Number() == number; })) {
        ++number;
    }
    return number;
}

bool TVQMessageEditing::GapBelowSelected(int& low, int& high) const {
    if (listSelection_ < 0 || listSelection_ >= static_cast<int>(plc_.size())) return false;
    // Low and high are the numbers around the gap. With 8 selected after 4 they are 4 and 8 and
    // there is room; with 5 selected after 4 there is none.
    high = plc_[static_cast<std::size_t>(listSelection_)].Number();
    if (listSelection_ == 0) {
        low = 1;
        return high != 1;
    }
    low = plc_[static_cast<std::size_t>(listSelection_ - 1)].Number();
    return high > low + 1;
}

TVQMessage TVQMessageEditing::NewMessage(bool plc, bool folder) const {
    // Number and level are left for the caller, who knows where the message goes.
    TVQMessage message(panel_);
    message.SetText(kNewText);
    message.SetPlcMessage(plc ? 1 : 0);
    message.SetFolder(folder ? 1 : 0);
    return message;
}

void TVQMessageEditing::PlacePlc(TVQMessage message) {
    // The number is read before the message is moved away, and it finds the message again after
    // sorting. It must not be in use yet, or another message could be shown.
    const std::int32_t number = message.Number();
    plc_.push_back(std::move(message));
    std::stable_sort(plc_.begin(), plc_.end(), ByNumber);
    const auto placed =
        std::find_if(plc_.begin(), plc_.end(), [&](const TVQMessage& m) { return m.Number() == number; });
    ShowPlc(static_cast<int>(placed - plc_.begin()));
    changed_ = true;
}

bool TVQMessageEditing::AddNextPlc() {
    if (!LeaveEdited()) return false;
    TVQMessage message = NewMessage(true, false);
    if (!CheckRoomForPlc(message)) return false;
    // Numbering continues from the selected message, or from the end when none is selected. The
    // selection is read after LeaveEdited, which may have moved it.
    const std::int32_t after = listSelection_ >= 0 ? plc_[static_cast<std::size_t>(listSelection_)].Number()
                                                   : HighestPlcNumber();
    const std::int32_t number = plc_.empty() ? 1 : NextUnusedNumber(after);
    if (number > TVQPanel::kMaxMessages - LocalCount()) {
        ShowError(kM003);
        return false;
    }
    message.SetNumber(number);
    PlacePlc(std::move(message));
    return true;
}

bool TVQMessageEditing::InsertPlc() {
    if (!LeaveEdited()) return false;
    int low = 0;
    int high = 0;
    if (!GapBelowSelected(low, high)) return false;
    int number = high - 1;
    // A single free number is used without asking: between 4 and 6 it is 5. Between 4 and 7 the
    // user chooses and 6 is offered.
    if (high - low >= 3) {
        const std::optional<int> chosen = form_.AskInsertNumber({low, high, high - 1});
        if (!chosen) return false;
        number = *chosen;
    }
    if (LocalCount() + static_cast<int>(plc_.size()) >= TVQPanel::kMaxMessages) {
        ShowError(WithNumber(kM001, TVQPanel::kMaxMessages));
        return false;
    }
    TVQMessage message = NewMessage(true, false);
    message.SetNumber(number);
    PlacePlc(std::move(message));
    return true;
}

bool TVQMessageEditing::DeletePlc() {
    if (listSelection_ < 0) return false;
    // The edit of the message deleted goes with it; another message's is asked about.
    if (listSelection_ != editedPlc_ && !LeaveEdited()) return false;
    if (!Confirmed(kDeleteQuestion)) return false;
    const int deleted = listSelection_;
    plc_.erase(plc_.begin() + deleted);
    // The selection moves to the message before the deleted one, or stays on the first, and is -1
    // once the list is empty. ShowNone then closes the record without touching this selection.
    listSelection_ = plc_.empty() ? -1 : std::max(deleted - 1, 0);
    ShowNone();
    changed_ = true;
    return true;
}

// ---- the tree ---------------------------------------------------------------------------------

int TVQMessageEditing::EndOfSubtree(int treeIndex) const {
    // Returns the index just past the entry and everything below it. With tree levels 1, 2, 3, 2,
    // 1, entry 2 ends at 4 and entry 1 at 5. For the root it is one past the last entry, where an
    // addition to the top level goes.
    const int level = TreeLevel(treeIndex);
    int end = treeIndex + 1;
    while (end <= LocalCount() && TreeLevel(end) > level) ++end;
    return end;
}

void TVQMessageEditing::RenumberLocal() {
    // Local numbers follow the tree order, counting down from the first local number, so every
    // insertion or removal must be followed by this.
    std::int32_t number = TVQPanel::kFirstLocalNumber;
    for (TVQMessage& entry : local_) entry.SetNumber(number--);
}

void TVQMessageEditing::PlaceLocal(TVQMessage entry, int treeIndex) {
    // The tree index counts from 1, and one past the last entry appends. The entry that stood
    // there and all after it move down by one.
    local_.insert(local_.begin() + (treeIndex - 1), std::move(entry));
    RenumberLocal();
    ShowLocal(treeIndex);
    changed_ = true;
}

bool TVQMessageEditing::AddLocal(bool folder) {
    if (!TreeCommandEnabled(folder ? TreeCommand::kAddFolder : TreeCommand::kAddMessage, false)) return false;
    if (!LeaveEdited() || !CheckRoomForLocal(nullptr)) return false;
    const int parent = std::max(treeSelection_, 0);
    TVQMessage entry = NewMessage(false, folder);
    // The stored level is one less than the tree level, so the parent's tree level is exactly the
    // stored level of its child. The new entry goes after the parent's whole subtree and becomes
    // its last child.
    entry.SetLevel(static_cast<std::int16_t>(TreeLevel(parent)));
    PlaceLocal(std::move(entry), EndOfSubtree(parent));
    return true;
}

bool TVQMessageEditing::InsertLocal(bool folder) {
    if (!TreeCommandEnabled(folder ? TreeCommand::kInsertFolder : TreeCommand::kInsertMessage, false)) return false;
    if (!LeaveEdited() || !CheckRoomForLocal(nullptr)) return false;
    const int before = treeSelection_;
    TVQMessage entry = NewMessage(false, folder);
    // The new entry takes the selected one's place as a sibling, and the selected entry moves down
    // behind it with its subtree.
    entry.SetLevel(LocalEntry(before).Level());
    PlaceLocal(std::move(entry), before);
    return true;
}

bool TVQMessageEditing::DeleteLocal() {
    if (treeSelection_ < 1) return false;
    // The edit of a message deleted goes with it; another message's is asked about.
    const bool editedGoes = editedLocal_ >= treeSelection_ && editedLocal_ < EndOfSubtree(treeSelection_);
    if (!editedGoes && !LeaveEdited()) return false;
    const int end = EndOfSubtree(treeSelection_);
    if (!Confirmed(end > treeSelection_ + 1 ? kDeleteTreeQuestion : kDeleteQuestion)) return false;
    // Tree indexes become vector positions by subtracting 1: with entry 2 selected and its subtree
    // ending at 4, positions 1 and 2 are removed. Whole subtrees must go, or the children would
    // hang under another entry.
    local_.erase(local_.begin() + (treeSelection_ - 1), local_.begin() + (end - 1));
    RenumberLocal();
    // The entry before the removed ones becomes selected, which is the root when the first entry
    // went.
    treeSelection_ -= 1;
    ShowNone();
    changed_ = true;
    return true;
}

// ---- the clipboard ------------------------------------------------------------------------------

std::optional<std::string> TVQMessageEditing::CopyLocal() const {
    if (treeSelection_ < 1 || IsFolder(treeSelection_)) return std::nullopt;
    std::string text;
    LocalEntry(treeSelection_).AppendToText(text);
    return text;
}

std::optional<std::string> TVQMessageEditing::CopyPlc() const {
    if (listSelection_ < 0) return std::nullopt;
    std::string text;
    plc_[static_cast<std::size_t>(listSelection_)].AppendToText(text);
    return text;
}

std::optional<std::string> TVQMessageEditing::CutLocal() {
    // Even the edited message's own edit is asked about: the clipboard takes the message.
    if (!CopyLocal() || !LeaveEdited()) return std::nullopt;
    // Copied again, because LeaveEdited may have applied changes to the message. The first copy
    // only tested that a message is selected.
    std::optional<std::string> text = CopyLocal();
    local_.erase(local_.begin() + (treeSelection_ - 1));
    RenumberLocal();
    treeSelection_ -= 1;
    ShowNone();
    changed_ = true;
    return text;
}

std::optional<std::string> TVQMessageEditing::CutPlc() {
    if (!CopyPlc() || !LeaveEdited()) return std::nullopt;
    std::optional<std::string> text = CopyPlc();
    // Read after LeaveEdited: if applying changed the message's number, the selection has followed
    // it to its new place, so the message copied is the one removed.
    const int cut = listSelection_;
    plc_.erase(plc_.begin() + cut);
    listSelection_ = plc_.empty() ? -1 : std::max(cut - 1, 0);
    ShowNone();
    changed_ = true;
    return text;
}

std::optional<TVQMessage> TVQMessageEditing::ReadPasted(const std::string& text) const {
    // Text that is no message gives an empty result, and the paste then ends without a message box
    // from here.
    std::optional<TVQMessage> message = TVQMessage::FromLines(text, panel_);
    if (!message) return message;
    const TVQPlcManager manager = TVQPlcManager::ForProject(*copy_);
    // A pasted address may come from another project, so it is checked against this project's
    // driver. A refused address is emptied but the message is still pasted, and an empty tag
    // receives no address information.
    const auto recheck = [&manager](TVQTag& tag, int access, int valueType) {
        TVQAddressInfo info;
        if (manager.CheckAddressIfAny(info, tag.Address(), access, valueType)) {
            if (!tag.IsEmpty()) tag.AddressInfo() = std::move(info);
            return;
        }
        tag.SetAddress(std::string());
        tag.SetTagName(std::string());
        tag.AddressInfo().Clear();
    };
    TVQReadWriteTag& data1 = message->Data1();
    if (message->HasData1Record()) {
        recheck(data1, AccessOf(data1.AccessType()), data1.ValueType());
        if (data1.PlcDecimalPoint()) recheck(data1.DecimalPointRegister(), TVQPlcManager::kAccessRead, TVQTag::kBcd16);
    }
    if (message->HasData2()) recheck(message->Data2(), TVQPlcManager::kAccessRead, message->Data2().ValueType());
    if (message->HasData3()) recheck(message->Data3(), TVQPlcManager::kAccessRead, message->Data3().ValueType());
    return message;
}

bool TVQMessageEditing::PastePlc(const std::string& text) {
    if (!LeaveEdited()) return false;
    std::optional<TVQMessage> message = ReadPasted(text);
    if (!message) return false;
    // Whatever the message was where it was copied, it becomes a plain PLC message at level 0. Its
    // old number is replaced below by the rule AddNextPlc uses.
    message->SetPlcMessage(1);
    message->SetFolder(0);
    message->SetLevel(0);
    if (!CheckRoomForPlc(*message)) return false;
    const std::int32_t after = listSelection_ >= 0 ? plc_[static_cast<std::size_t>(listSelection_)].Number()
                                                   : HighestPlcNumber();
    const std::int32_t number = plc_.empty() ? 1 : NextUnusedNumber(after);
    if (number > TVQPanel::kMaxMessages - LocalCount()) {
        ShowError(kM003);
        return false;
    }
    message->SetNumber(number);
    PlacePlc(std::move(*message));
    return true;
}

bool TVQMessageEditing::PasteLocal(const std::string& text) {
    if (!LeaveEdited()) return false;
    std::optional<TVQMessage> message = ReadPasted(text);
    if (!message) return false;
    if (message->IsPlcMessage()) message->SetFolder(0);
    message->SetPlcMessage(0);
    if (!CheckRoomForLocal(&*message)) return false;
    const int selected = std::max(treeSelection_, 0);
    // On a folder or the root the message becomes the last child. On a message it goes in front,
    // at the same level.
    if (IsFolder(selected)) {
        message->SetLevel(static_cast<std::int16_t>(TreeLevel(selected)));
        PlaceLocal(std::move(*message), EndOfSubtree(selected));
    } else {
        message->SetLevel(LocalEntry(selected).Level());
        PlaceLocal(std::move(*message), selected);
    }
    return true;
}

// ---- leaving ----------------------------------------------------------------------------------

TVQProject& TVQMessageEditing::WriteListsIntoCopy() {
    // Only applied edits are in the lists; text still in the form is not included. The returned
    // reference belongs to this object.
    panel_->CommitMessages(plc_, local_);
    return *copy_;
}

bool TVQMessageEditing::Ok() {
    // The open record is applied even if nothing was typed, so its addresses are checked once
    // more. A refusal leaves the project unchanged and the editor open.
    if (Edited() != nullptr && !Apply()) return false;
    WriteListsIntoCopy();
    project_ = *copy_;
    // Set after the assignment, which would otherwise overwrite the flag with the copy's own.
    project_.SetModified(1);
    return true;
}

TVQMessageEditing::Closing TVQMessageEditing::Cancel() {
    // Only changes that reached the lists count here, so fields typed but not applied are dropped
    // without a question. Yes to the question saves through Ok, and if Ok refuses the open record
    // the editor stays.
    if (!changed_) return Closing::kDiscarded;
    if (!Confirmed(kCancelQuestion)) return Closing::kDiscarded;
    return Ok() ? Closing::kCommitted : Closing::kStay;
}

void TVQMessageEditing::ShowDriverHelp() const { TVQPlcManager::ForProject(*copy_).ShowPlcHelp(); }

}  // namespace vq
