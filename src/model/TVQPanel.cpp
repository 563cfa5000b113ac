/*
 * Holds a panel's messages and registers and keeps their links to the panel and its project right
 * whenever the contents are copied, moved or replaced. The model code decides which registers are
 * listed, saved and compared, so it is set before anything that depends on it. BuildTagList gives
 * the tags their places in a list and TakeTagList fetches them back from such a list; both must
 * run on the same model and messages. Write and Read share one line order. The two commit methods
 * replace the message list as a whole and renumber or sort it on the way.
 */
#include "TVQPanel.h"

#include <algorithm>

#include "TVQLineReader.h"
#include "TVQLineWriter.h"
#include "TVQPanelModel.h"

namespace vq {

TVQPanel::TVQPanel(TVQProject* project, std::int32_t model) : project_(project) {
    content_.model = model;
    // The members are built without a project, so they get it here.
    ReOwn();
}

TVQPanel::TVQPanel(const TVQPanel& other) : content_(other.content_), project_(other.project_) { ReOwn(); }

// Only the content is taken; the project stays, so the panel remains where it is. Messages already
// in the vector may keep their owner while newly added ones name the source's panel, and ReOwn
// brings both to this one.
TVQPanel& TVQPanel::operator=(const TVQPanel& other) {
    if (this != &other) {
        content_ = other.content_;
        ReOwn();
    }
    return *this;
}

TVQPanel::TVQPanel(TVQPanel&& other) noexcept
    : content_(std::move(other.content_)), project_(other.project_) {
    // Moving the vector can hand over its messages without touching them, so they would still
    // point at the source panel.
    ReOwn();
}

TVQPanel& TVQPanel::operator=(TVQPanel&& other) noexcept {
    if (this != &other) {
        content_ = std::move(other.content_);
        ReOwn();
    }
    return *this;
}

// The one place that makes what the panel holds point back at it: a copied or moved
// message still names its source's panel, and a tag knows its project.
void TVQPanel::ReOwn() {
    for (TVQMessage& message : content_.messages) message.SetPanel(this);
    content_.ledButtons.SetProject(Project());
    content_.annunciator.SetProject(Project());
    for (TVQTag& line : content_.lineRegisters) line.SetProject(Project());
    content_.plcPasswordRegister.SetProject(Project());
}

// Fills this panel, which already has the new model, from the old one. The port is carried over in
// either case, while the beeper, message delay and cursor settings come across only when both
// panels are of the same kind.
void TVQPanel::ConvertFrom(const TVQPanel& old) {
    // Kept aside because copying the old content overwrites it.
    const std::int32_t model = Model();
    // True when exactly one of the two is a VQ-S1.
    if ((model == TVQPanelModel::kVQS1) != (old.Model() == TVQPanelModel::kVQS1)) {
        // Messages of the set-point panel and of the text panels do not fit each other.
        content_.annunciator.Reset();
        content_.ledButtons.ClearModes();
        content_.localPassword = 0;
        content_.messages.clear();
        content_.plcPasswordRegister.Reset();
        content_.firstLocalNumber = 0;
        ResetLineRegistersFrom(1);
    } else {
        // Everything but the model carries over; what the new model cannot use is
        // emptied below.
        content_ = old.content_;
        content_.model = model;
        ReOwn();
        if (!TVQPanelModel::HasAnnunciator(model)) content_.annunciator.Reset();
        // With a two-line display, registers 1 and 2 stay and those from 3 on are emptied.
        ResetLineRegistersFrom(DisplayLineCount() + 1);
    }
    content_.port = old.Port();
    if (!TVQPanelModel::HasPasswords(model)) {
        for (TVQMessage& message : content_.messages) message.Data1().SetPasswordProtected(false);
        content_.localPassword = 0;
        content_.plcPasswordRegister.Reset();
    }
}

int TVQPanel::DisplayLineCount() const { return TVQPanelModel::DisplayLineCount(content_.model); }

int TVQPanel::MessageTextLength() const { return TVQPanelModel::MessageTextLength(content_.model); }

int TVQPanel::LocalTreeDepth() const { return TVQPanelModel::LocalTreeDepth(content_.model); }

int TVQPanel::FixedPlcAddressCount() const { return TVQPanelModel::FixedPlcAddressCount(content_.model); }

std::uint32_t TVQPanel::MaxValue(std::int32_t valueType) const {
    return TVQPanelModel::MaxValue(valueType, content_.model);
}

std::string TVQPanel::ModelName() const { return TVQPanelModel::Name(content_.model); }

bool TVQPanel::IsSetPointPanel() const { return content_.model == TVQPanelModel::kVQS1; }

// The PLC password register counts once, however many messages use it. With 4 fixed addresses, a
// password in use and two messages of 2 and 1 tags, the result is 4 + 1 + 3 = 8.
int TVQPanel::CountPlcAddresses() const {
    int count = FixedPlcAddressCount();
    if (TVQPanelModel::HasPasswords(content_.model) && UsesPlcPassword()) ++count;
    for (const TVQMessage& message : content_.messages) count += message.TagCount();
    return count;
}

std::string TVQPanel::NotConfiguredItems() const {
    if (IsSetPointPanel() || HasLocalMessage()) return "";
    return "The following items have not been configured:\n\nNo Local Messages configured\n";
}

bool TVQPanel::HasLocalMessage() const {
    return std::any_of(content_.messages.begin(), content_.messages.end(),
                       [](const TVQMessage& m) { return !m.IsPlcMessage(); });
}

bool TVQPanel::UsesPlcPassword() const {
    return std::any_of(content_.messages.begin(), content_.messages.end(),
                       [](const TVQMessage& m) { return m.Data1().UsesPlcPassword(); });
}

// The cast limits the first comparison to the plain part of the content. Registers are compared
// separately, because those the model does not use may hold differing leftovers that must not
// count. The project takes no part.
bool TVQPanel::operator==(const TVQPanel& other) const {
    return static_cast<const PlainFields&>(content_) == other.content_ && SameRegistersInUse(other);
}

bool TVQPanel::SameRegistersInUse(const TVQPanel& other) const {
    for (int n = 1; n <= DisplayLineCount(); ++n) {
        if (!(LineRegister(n) == other.LineRegister(n))) return false;
    }
    return !TVQPanelModel::HasAnnunciator(Model()) || content_.annunciator == other.content_.annunciator;
}

void TVQPanel::ResetAllTags() {
    for (TVQMessage& message : content_.messages) message.ResetTags();
    content_.ledButtons.Reset();
    content_.annunciator.Reset();
    ResetLineRegistersFrom(1);
    content_.plcPasswordRegister.Reset();
}

// Model, port, line registers and both passwords are left alone; the three switches go to on.
void TVQPanel::ClearForReadBack() {
    content_.messages.clear();
    content_.ledButtons.ClearModes();
    content_.annunciator.Reset();
    content_.enableBeeper = true;
    content_.plcMessageDelay = true;
    content_.displayCursor = true;
}

void TVQPanel::BuildTagList(TVQTagList& list) {
    // Places from an earlier list lose their meaning here, so every tag below is either added anew
    // or marked as having none.
    list.clear();
    for (TVQMessage& message : content_.messages) message.AddToList(list);
    // Records the model does not use get no position, so no stale index reaches the panel.
    if (TVQPanelModel::HasAnnunciator(content_.model)) {
        content_.annunciator.AddToList(list);
    } else {
        content_.annunciator.SetListIndex(TVQTag::kNoListIndex);
    }
    if (TVQPanelModel::HasLedButtonSet(content_.model)) {
        content_.ledButtons.LedWord().AddToList(list);
        content_.ledButtons.ButtonWord().AddToList(list);
    } else {
        content_.ledButtons.LedWord().SetListIndex(TVQTag::kNoListIndex);
        content_.ledButtons.ButtonWord().SetListIndex(TVQTag::kNoListIndex);
    }
    for (int n = 1; n <= TVQPanelModel::kLineRegisterSlots; ++n) {
        if (n <= DisplayLineCount()) {
            LineRegister(n).AddToList(list);
        } else {
            LineRegister(n).SetListIndex(TVQTag::kNoListIndex);
        }
    }
    content_.plcPasswordRegister.AddToList(list);
}

// Uses the same model conditions as BuildTagList, so a tag that was given no place is not looked
// up. A condition changed in one method must be changed in the other.
void TVQPanel::TakeTagList(const TVQTagList& list) {
    for (TVQMessage& message : content_.messages) message.TakeFromList(list);
    if (TVQPanelModel::HasAnnunciator(content_.model)) content_.annunciator.TakeFromList(list);
    if (TVQPanelModel::HasLedButtonSet(content_.model)) {
        content_.ledButtons.LedWord().TakeFromList(list);
        content_.ledButtons.ButtonWord().TakeFromList(list);
    }
    for (int n = 1; n <= DisplayLineCount(); ++n) LineRegister(n).TakeFromList(list);
    content_.plcPasswordRegister.TakeFromList(list);
}

// The messages come last here but first in BuildTagList, so a visitor cannot work out list places
// from the order of its calls.
void TVQPanel::VisitTags(const TVQTagVisitor& visit) {
    if (TVQPanelModel::HasLedButtonSet(content_.model)) {
        content_.ledButtons.VisitTags(visit);
        visit(content_.annunciator);
    }
    visit(LineRegister(1));
    visit(LineRegister(2));
    if (DisplayLineCount() > 2) {
        visit(LineRegister(3));
        visit(LineRegister(4));
    }
    visit(content_.plcPasswordRegister);
    for (TVQMessage& message : content_.messages) message.VisitTags(visit);
}

void TVQPanel::Write(TVQLineWriter& out) const {
    out.WriteNumber(content_.model);
    out.WriteNumber(content_.port);
    out.WriteFlag(content_.enableBeeper);
    out.WriteNumber(content_.firstLocalNumber);
    // The count goes ahead of the messages, as nothing else marks where they end.
    out.WriteNumber(static_cast<std::int64_t>(content_.messages.size()));
    for (const TVQMessage& message : content_.messages) message.Write(out);
    if (TVQPanelModel::HasLedButtonSet(content_.model)) content_.ledButtons.Write(out);
    if (TVQPanelModel::HasAnnunciator(content_.model)) content_.annunciator.Write(out);
    // All register slots are written whatever the display size, so this part of the record has the
    // same number of entries for each model.
    for (const TVQTag& line : content_.lineRegisters) line.Write(out);
    content_.plcPasswordRegister.Write(out);
    out.WriteNumber(content_.localPassword);
    out.WriteFlag(content_.plcMessageDelay);
    out.WriteFlag(content_.displayCursor);
}

// Stops at the first value that cannot be held and leaves the panel partly filled, so a panel that
// failed to read should not be used further.
bool TVQPanel::Read(TVQLineReader& in, int version) {
    std::int64_t model = 0;
    std::int64_t port = 0;
    std::int64_t count = 0;
    // The records that follow depend on the model, so it must be one.
    if (!in.ReadInRange(TVQPanelModel::kVQM1, TVQPanelModel::kVQS1, model)) return false;
    content_.model = static_cast<std::int32_t>(model);
    if (!in.ReadInRange(1, 5, port)) return false;
    content_.port = static_cast<std::int32_t>(port);
    // A flag never fails: past the end it reads as false, and only the reader's NumberPastEnd
    // tells that lines were lost.
    content_.enableBeeper = in.ReadFlag();
    // The count is checked before memory is reserved for it, so a damaged number cannot ask for a
    // huge block.
    if (!in.ReadInt32(content_.firstLocalNumber) || !in.ReadInRange(0, kMaxMessages, count)) return false;
    content_.messages.clear();
    content_.messages.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        // The message is added before it is read, because it needs this panel's model to know its
        // own lines.
        if (!AddMessage().Read(in, version)) return false;
    }
    if (TVQPanelModel::HasLedButtonSet(content_.model) && !content_.ledButtons.Read(in)) return false;
    if (TVQPanelModel::HasAnnunciator(content_.model) && !content_.annunciator.Read(in)) return false;
    for (TVQTag& line : content_.lineRegisters) {
        if (!line.Read(in)) return false;
    }
    if (!content_.plcPasswordRegister.Read(in) || !in.ReadBits32(content_.localPassword)) return false;
    // A version 0 file ends before these two switches, which then keep the values they had.
    if (version >= 1) {
        content_.plcMessageDelay = in.ReadFlag();
        content_.displayCursor = in.ReadFlag();
    }
    return true;
}

// PLC messages keep their numbers and go first; local entries are renumbered downwards, so three
// of them get kFirstLocalNumber, then one less, then two less.
void TVQPanel::CommitMessages(const std::vector<TVQMessage>& plcMessages,
                              const std::vector<TVQMessage>& localEntries) {
    // The arguments must not be this panel's own list, which is emptied before they are copied.
    content_.messages.clear();
    content_.messages.reserve(plcMessages.size() + localEntries.size());
    for (const TVQMessage& message : plcMessages) content_.messages.push_back(message);
    std::int32_t number = kFirstLocalNumber;
    for (const TVQMessage& message : localEntries) {
        content_.messages.push_back(message);
        content_.messages.back().SetNumber(number--);
    }
    // Looks only at the last PLC message, so these must arrive in ascending order: a last number
    // of 12 gives 13, and an empty list gives 1.
    content_.firstLocalNumber = plcMessages.empty() ? 1 : plcMessages.back().Number() + 1;
    // The copies still belong to the panels they were taken from.
    ReOwn();
}

void TVQPanel::CommitSetPointRows(const std::vector<TVQMessage>& rows) {
    content_.messages = rows;
    // Rows may come in any order; those with equal numbers keep the order they were given in. For
    // rows 3, 1, 2 the first local number below becomes 1, and for no rows 0.
    std::stable_sort(content_.messages.begin(), content_.messages.end(),
                     [](const TVQMessage& a, const TVQMessage& b) { return a.Number() < b.Number(); });
    content_.firstLocalNumber = content_.messages.empty() ? 0 : content_.messages.front().Number();
    // Must follow the sort, whose assignments move values between places but not owners.
    ReOwn();
}

int TVQPanel::LocalEntryCount() const {
    return static_cast<int>(std::count_if(content_.messages.begin(), content_.messages.end(),
                                          [](const TVQMessage& m) { return !m.IsPlcMessage(); }));
}

int TVQPanel::PlcMessageCount() const {
    return static_cast<int>(content_.messages.size()) - LocalEntryCount();
}

// Local entries use up part of the shared limit: with 256 messages allowed and 6 local entries,
// PLC numbers go up to 250.
std::int32_t TVQPanel::MaxPlcMessageNumber() const { return kMaxMessages - LocalEntryCount(); }

// The unused numbers between a PLC message and the next one: 3 followed by 7 gives 4, 5 and 6.
// Neighbouring or equal numbers give none, and neither does the last message or a pair with a
// local entry in it.
std::vector<std::int32_t> TVQPanel::BlankNumbersAfter(std::size_t i) const {
    std::vector<std::int32_t> numbers;
    if (i + 1 >= content_.messages.size()) return numbers;
    const TVQMessage& current = content_.messages[i];
    const TVQMessage& next = content_.messages[i + 1];
    if (!current.IsPlcMessage() || !next.IsPlcMessage()) return numbers;
    // No message number lies above 256, so a damaged number cannot ask for millions.
    const std::int64_t last = std::min<std::int64_t>(std::int64_t{next.Number()} - 1, kMaxMessages);
    // Counted in 64 bits, so adding one to the highest 32-bit number cannot overflow.
    for (std::int64_t n = std::int64_t{current.Number()} + 1; n <= last; ++n) {
        numbers.push_back(static_cast<std::int32_t>(n));
    }
    return numbers;
}

// The reference holds only until the list next grows or is replaced.
TVQMessage& TVQPanel::AddMessage() {
    content_.messages.emplace_back(this);
    return content_.messages.back();
}

// Registers are numbered from 1. A number outside the slots, 0 included, makes at() throw
// std::out_of_range.
const TVQTag& TVQPanel::LineRegister(int n) const {
    return content_.lineRegisters.at(static_cast<std::size_t>(n - 1));
}

TVQTag& TVQPanel::LineRegister(int n) { return content_.lineRegisters.at(static_cast<std::size_t>(n - 1)); }

void TVQPanel::ResetLineRegistersFrom(int first) {
    // A start below 1 means all registers, and one beyond the last slot empties none.
    for (int n = std::max(first, 1); n <= TVQPanelModel::kLineRegisterSlots; ++n) LineRegister(n).Reset();
}

}  // namespace vq
