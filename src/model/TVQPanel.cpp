#include "TVQPanel.h"

#include <algorithm>

#include "TVQLineReader.h"
#include "TVQLineWriter.h"
#include "TVQPanelModel.h"

namespace vq {

TVQPanel::TVQPanel(TVQProject* project, std::int32_t model)
    : model_(model),
      ledButtons_(project),
      annunciator_(project),
      lineRegisters_{TVQTag(project), TVQTag(project), TVQTag(project), TVQTag(project)},
      plcPasswordRegister_(project),
      project_(project) {}

TVQPanel::TVQPanel(const TVQPanel& other)
    : port_(other.port_),
      model_(other.model_),
      messages_(other.messages_),
      ledButtons_(other.ledButtons_),
      annunciator_(other.annunciator_),
      firstLocalNumber_(other.firstLocalNumber_),
      lineRegisters_(other.lineRegisters_),
      localPassword_(other.localPassword_),
      plcPasswordRegister_(other.plcPasswordRegister_),
      project_(other.project_),
      enableBeeper_(other.enableBeeper_),
      plcMessageDelay_(other.plcMessageDelay_),
      displayCursor_(other.displayCursor_) {
    ReOwn();
}

TVQPanel& TVQPanel::operator=(const TVQPanel& other) {
    if (this != &other) {
        CopyContent(other);
        ReOwn();
    }
    return *this;
}

TVQPanel::TVQPanel(TVQPanel&& other) noexcept
    : port_(other.port_),
      model_(other.model_),
      messages_(std::move(other.messages_)),
      ledButtons_(std::move(other.ledButtons_)),
      annunciator_(std::move(other.annunciator_)),
      firstLocalNumber_(other.firstLocalNumber_),
      lineRegisters_(std::move(other.lineRegisters_)),
      localPassword_(other.localPassword_),
      plcPasswordRegister_(std::move(other.plcPasswordRegister_)),
      project_(other.project_),
      enableBeeper_(other.enableBeeper_),
      plcMessageDelay_(other.plcMessageDelay_),
      displayCursor_(other.displayCursor_) {
    ReOwn();
}

TVQPanel& TVQPanel::operator=(TVQPanel&& other) noexcept {
    if (this != &other) {
        port_ = other.port_;
        model_ = other.model_;
        messages_ = std::move(other.messages_);
        ledButtons_ = std::move(other.ledButtons_);
        annunciator_ = std::move(other.annunciator_);
        firstLocalNumber_ = other.firstLocalNumber_;
        lineRegisters_ = std::move(other.lineRegisters_);
        localPassword_ = other.localPassword_;
        plcPasswordRegister_ = std::move(other.plcPasswordRegister_);
        enableBeeper_ = other.enableBeeper_;
        plcMessageDelay_ = other.plcMessageDelay_;
        displayCursor_ = other.displayCursor_;
        ReOwn();
    }
    return *this;
}

void TVQPanel::CopyContent(const TVQPanel& other) {
    port_ = other.port_;
    model_ = other.model_;
    messages_ = other.messages_;
    ledButtons_ = other.ledButtons_;
    annunciator_ = other.annunciator_;
    firstLocalNumber_ = other.firstLocalNumber_;
    lineRegisters_ = other.lineRegisters_;
    localPassword_ = other.localPassword_;
    plcPasswordRegister_ = other.plcPasswordRegister_;
    enableBeeper_ = other.enableBeeper_;
    plcMessageDelay_ = other.plcMessageDelay_;
    displayCursor_ = other.displayCursor_;
}

void TVQPanel::ReOwn() {
    for (TVQMessage& message : messages_) message.SetPanel(this);
    ledButtons_.SetProject(project_);
    annunciator_.SetProject(project_);
    for (TVQTag& line : lineRegisters_) line.SetProject(project_);
    plcPasswordRegister_.SetProject(project_);
}

void TVQPanel::ConvertFrom(const TVQPanel& old) {
    const bool crossesSetPoint = (model_ == TVQPanelModel::kVQS1) != (old.model_ == TVQPanelModel::kVQS1);
    if (crossesSetPoint) {
        // Messages of the set-point panel and of the text panels do not fit each other.
        annunciator_.Reset();
        ledButtons_.ClearModes();
        localPassword_ = 0;
        messages_.clear();
        plcPasswordRegister_.Reset();
        firstLocalNumber_ = 0;
        ResetLineRegistersFrom(1);
    } else if (this != &old) {
        if (TVQPanelModel::HasAnnunciator(model_)) {
            annunciator_ = old.annunciator_;
        } else {
            annunciator_.Reset();
        }
        ledButtons_ = old.ledButtons_;
        localPassword_ = old.localPassword_;
        messages_ = old.messages_;
        plcPasswordRegister_ = old.plcPasswordRegister_;
        firstLocalNumber_ = old.firstLocalNumber_;
        lineRegisters_ = old.lineRegisters_;
        enableBeeper_ = old.enableBeeper_;
        plcMessageDelay_ = old.plcMessageDelay_;
        displayCursor_ = old.displayCursor_;
        ReOwn();
        ResetLineRegistersFrom(DisplayLineCount() + 1);
    } else {
        if (!TVQPanelModel::HasAnnunciator(model_)) annunciator_.Reset();
        ResetLineRegistersFrom(DisplayLineCount() + 1);
    }
    port_ = old.port_;
    if (!TVQPanelModel::HasPasswords(model_)) {
        for (TVQMessage& message : messages_) message.Data1().SetPasswordProtected(false);
        localPassword_ = 0;
        plcPasswordRegister_.Reset();
    }
}

int TVQPanel::DisplayLineCount() const { return TVQPanelModel::DisplayLineCount(model_); }

int TVQPanel::MessageTextLength() const { return TVQPanelModel::MessageTextLength(model_); }

int TVQPanel::LocalTreeDepth() const { return TVQPanelModel::LocalTreeDepth(model_); }

int TVQPanel::FixedPlcAddressCount() const { return TVQPanelModel::FixedPlcAddressCount(model_); }

std::uint32_t TVQPanel::MaxValue(std::int32_t valueType) const {
    return TVQPanelModel::MaxValue(valueType, model_);
}

std::string TVQPanel::ModelName() const { return TVQPanelModel::Name(model_); }

bool TVQPanel::IsSetPointPanel() const { return model_ == TVQPanelModel::kVQS1; }

int TVQPanel::CountPlcAddresses() const {
    int count = FixedPlcAddressCount();
    if (TVQPanelModel::HasPasswords(model_) && UsesPlcPassword()) ++count;
    for (const TVQMessage& message : messages_) count += message.TagCount();
    return count;
}

std::string TVQPanel::NotConfiguredItems() const {
    if (IsSetPointPanel() || HasLocalMessage()) return "";
    return "The following items have not been configured:\n\nNo Local Messages configured\n";
}

bool TVQPanel::HasLocalMessage() const {
    return std::any_of(messages_.begin(), messages_.end(),
                       [](const TVQMessage& m) { return !m.IsPlcMessage(); });
}

bool TVQPanel::UsesPlcPassword() const {
    return std::any_of(messages_.begin(), messages_.end(),
                       [](const TVQMessage& m) { return m.Data1().UsesPlcPassword(); });
}

bool TVQPanel::operator==(const TVQPanel& other) const {
    if (model_ != other.model_ || firstLocalNumber_ != other.firstLocalNumber_ ||
        messages_.size() != other.messages_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < messages_.size(); ++i) {
        if (!(messages_[i] == other.messages_[i])) return false;
    }
    if (!(ledButtons_ == other.ledButtons_) || localPassword_ != other.localPassword_ ||
        !(plcPasswordRegister_ == other.plcPasswordRegister_) || enableBeeper_ != other.enableBeeper_ ||
        plcMessageDelay_ != other.plcMessageDelay_ || displayCursor_ != other.displayCursor_) {
        return false;
    }
    for (int n = 1; n <= DisplayLineCount(); ++n) {
        if (!(LineRegister(n) == other.LineRegister(n))) return false;
    }
    return !TVQPanelModel::HasAnnunciator(model_) || annunciator_ == other.annunciator_;
}

void TVQPanel::ResetAllTags() {
    for (TVQMessage& message : messages_) message.ResetTags();
    ledButtons_.Reset();
    annunciator_.Reset();
    ResetLineRegistersFrom(1);
    plcPasswordRegister_.Reset();
}

void TVQPanel::ClearForReadBack() {
    messages_.clear();
    ledButtons_.ClearModes();
    annunciator_.Reset();
    enableBeeper_ = true;
    plcMessageDelay_ = true;
    displayCursor_ = true;
}

void TVQPanel::BuildTagList(TVQTagList& list) {
    list.clear();
    for (TVQMessage& message : messages_) message.AddToList(list);
    // Records the model does not use get no position, so no stale index reaches the panel.
    if (TVQPanelModel::HasAnnunciator(model_)) {
        annunciator_.AddToList(list);
    } else {
        annunciator_.SetListIndex(TVQTag::kNoListIndex);
    }
    if (TVQPanelModel::HasLedButtonSet(model_)) {
        ledButtons_.LedWord().AddToList(list);
        ledButtons_.ButtonWord().AddToList(list);
    } else {
        ledButtons_.LedWord().SetListIndex(TVQTag::kNoListIndex);
        ledButtons_.ButtonWord().SetListIndex(TVQTag::kNoListIndex);
    }
    for (int n = 1; n <= TVQPanelModel::kLineRegisterSlots; ++n) {
        if (n <= DisplayLineCount()) {
            LineRegister(n).AddToList(list);
        } else {
            LineRegister(n).SetListIndex(TVQTag::kNoListIndex);
        }
    }
    plcPasswordRegister_.AddToList(list);
}

void TVQPanel::TakeTagList(const TVQTagList& list) {
    for (TVQMessage& message : messages_) message.TakeFromList(list);
    if (TVQPanelModel::HasAnnunciator(model_)) annunciator_.TakeFromList(list);
    if (TVQPanelModel::HasLedButtonSet(model_)) {
        ledButtons_.LedWord().TakeFromList(list);
        ledButtons_.ButtonWord().TakeFromList(list);
    }
    for (int n = 1; n <= DisplayLineCount(); ++n) LineRegister(n).TakeFromList(list);
    plcPasswordRegister_.TakeFromList(list);
}

void TVQPanel::VisitTags(const TVQTagVisitor& visit) {
    if (TVQPanelModel::HasLedButtonSet(model_)) {
        ledButtons_.VisitTags(visit);
        visit(annunciator_);
    }
    visit(LineRegister(1));
    visit(LineRegister(2));
    if (DisplayLineCount() > 2) {
        visit(LineRegister(3));
        visit(LineRegister(4));
    }
    visit(plcPasswordRegister_);
    for (TVQMessage& message : messages_) message.VisitTags(visit);
}

void TVQPanel::Write(TVQLineWriter& out) const {
    out.WriteNumber(model_);
    out.WriteNumber(port_);
    out.WriteFlag(enableBeeper_);
    out.WriteNumber(firstLocalNumber_);
    out.WriteNumber(static_cast<std::int64_t>(messages_.size()));
    for (const TVQMessage& message : messages_) message.Write(out);
    if (TVQPanelModel::HasLedButtonSet(model_)) ledButtons_.Write(out);
    if (TVQPanelModel::HasAnnunciator(model_)) annunciator_.Write(out);
    for (const TVQTag& line : lineRegisters_) line.Write(out);
    plcPasswordRegister_.Write(out);
    out.WriteNumber(localPassword_);
    out.WriteFlag(plcMessageDelay_);
    out.WriteFlag(displayCursor_);
}

bool TVQPanel::Read(TVQLineReader& in, int version) {
    std::int64_t model = 0;
    std::int64_t port = 0;
    std::int64_t count = 0;
    // The records that follow depend on the model, so it must be one.
    if (!in.ReadInRange(TVQPanelModel::kVQM1, TVQPanelModel::kVQS1, model)) return false;
    model_ = static_cast<std::int32_t>(model);
    if (!in.ReadInRange(1, 5, port)) return false;
    port_ = static_cast<std::int32_t>(port);
    enableBeeper_ = in.ReadFlag();
    if (!in.ReadInt32(firstLocalNumber_) || !in.ReadInRange(0, kMaxMessages, count)) return false;
    messages_.clear();
    messages_.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        if (!AddMessage().Read(in, version)) return false;
    }
    if (TVQPanelModel::HasLedButtonSet(model_) && !ledButtons_.Read(in)) return false;
    if (TVQPanelModel::HasAnnunciator(model_) && !annunciator_.Read(in)) return false;
    for (TVQTag& line : lineRegisters_) {
        if (!line.Read(in)) return false;
    }
    if (!plcPasswordRegister_.Read(in) || !in.ReadBits32(localPassword_)) return false;
    if (version >= 1) {
        plcMessageDelay_ = in.ReadFlag();
        displayCursor_ = in.ReadFlag();
    }
    return true;
}

void TVQPanel::CommitMessages(const std::vector<TVQMessage>& plcMessages,
                              const std::vector<TVQMessage>& localEntries) {
    messages_.clear();
    messages_.reserve(plcMessages.size() + localEntries.size());
    for (const TVQMessage& message : plcMessages) messages_.push_back(message);
    std::int32_t number = kFirstLocalNumber;
    for (const TVQMessage& message : localEntries) {
        messages_.push_back(message);
        messages_.back().SetNumber(number--);
    }
    firstLocalNumber_ = plcMessages.empty() ? 1 : plcMessages.back().Number() + 1;
    ReOwn();
}

void TVQPanel::CommitSetPointRows(const std::vector<TVQMessage>& rows) {
    messages_ = rows;
    std::stable_sort(messages_.begin(), messages_.end(),
                     [](const TVQMessage& a, const TVQMessage& b) { return a.Number() < b.Number(); });
    firstLocalNumber_ = messages_.empty() ? 0 : messages_.front().Number();
    ReOwn();
}

int TVQPanel::LocalEntryCount() const {
    return static_cast<int>(std::count_if(messages_.begin(), messages_.end(),
                                          [](const TVQMessage& m) { return !m.IsPlcMessage(); }));
}

int TVQPanel::PlcMessageCount() const { return static_cast<int>(messages_.size()) - LocalEntryCount(); }

std::int32_t TVQPanel::MaxPlcMessageNumber() const { return kMaxMessages - LocalEntryCount(); }

std::vector<std::int32_t> TVQPanel::BlankNumbersAfter(std::size_t i) const {
    std::vector<std::int32_t> numbers;
    if (i + 1 >= messages_.size()) return numbers;
    const TVQMessage& current = messages_[i];
    const TVQMessage& next = messages_[i + 1];
    if (!current.IsPlcMessage() || !next.IsPlcMessage()) return numbers;
    // No message number lies above 256, so a damaged number cannot ask for millions.
    const std::int64_t last = std::min<std::int64_t>(std::int64_t{next.Number()} - 1, kMaxMessages);
    for (std::int64_t n = std::int64_t{current.Number()} + 1; n <= last; ++n) {
        numbers.push_back(static_cast<std::int32_t>(n));
    }
    return numbers;
}

TVQMessage& TVQPanel::AddMessage() {
    messages_.emplace_back(this);
    return messages_.back();
}

const TVQTag& TVQPanel::LineRegister(int n) const {
    return lineRegisters_.at(static_cast<std::size_t>(n - 1));
}

TVQTag& TVQPanel::LineRegister(int n) { return lineRegisters_.at(static_cast<std::size_t>(n - 1)); }

void TVQPanel::ResetLineRegistersFrom(int first) {
    for (int n = std::max(first, 1); n <= TVQPanelModel::kLineRegisterSlots; ++n) LineRegister(n).Reset();
}

}  // namespace vq
