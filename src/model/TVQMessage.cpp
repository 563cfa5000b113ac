/*
 * Keeps a message's text and its data items in step: marker bytes in the text, together with the
 * panel model and the set-point flag, decide which items are stored, visited, listed and compared.
 * Write and Read run through the same sequence of lines and take these decisions from values
 * already handled, so their order must change together. AddToList gives the carried items their
 * places in a tag list, and TakeFromList later fetches them back under the same conditions. The
 * text, model and set-point flag must not change between those two calls.
 */
#include "TVQMessage.h"

#include <algorithm>

#include "TVQException.h"
#include "TVQLineReader.h"
#include "TVQLineWriter.h"
#include "TVQPanel.h"
#include "TVQPanelModel.h"

namespace vq {

namespace {

std::int32_t DefaultMaximum(const TVQPanel* panel) {
    // Without a panel: the largest BCD 16 value, which every panel model shares.
    return panel != nullptr ? static_cast<std::int32_t>(panel->MaxValue(TVQTag::kBcd16)) : 9999;
}

const TVQProject* ProjectOf(const TVQPanel* panel) { return panel != nullptr ? panel->Project() : nullptr; }

std::string Trimmed(const std::string& text) {
    static const char* const kWhite = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kWhite);
    if (first == std::string::npos) return "";
    const std::size_t last = text.find_last_not_of(kWhite);
    return text.substr(first, last - first + 1);
}

}  // namespace

// Data item 1 takes its maximum from the panel's model, so the panel must have its model set
// before it creates messages. A later SetPanel passes on only the project, not a new maximum.
TVQMessage::TVQMessage(const TVQPanel* panel)
    : data1_(ProjectOf(panel), DefaultMaximum(panel)),
      data2_(ProjectOf(panel)),
      data3_(ProjectOf(panel)),
      panel_(panel) {}

void TVQMessage::SetPanel(const TVQPanel* panel) {
    // Set is needed here, since assigning one owner to another leaves the target's owner as it
    // was.
    panel_.Set(panel);
    const TVQProject* project = ProjectOf(panel);
    data1_.SetProject(project);
    data2_.SetProject(project);
    data3_.SetProject(project);
}

std::int32_t TVQMessage::PanelModel() const {
    return Panel() != nullptr ? Panel()->Model() : TVQPanelModel::kNone;
}

bool TVQMessage::HasMarker(unsigned char marker) const {
    return text_.find(static_cast<char>(marker)) != std::string::npos;
}

int TVQMessage::MarkerCount(unsigned char marker) const {
    // Where char is signed, the stored byte 0xFF compares as -1. Without the cast the marker would
    // compare as 255 and never match.
    return static_cast<int>(std::count(text_.begin(), text_.end(), static_cast<char>(marker)));
}

bool TVQMessage::HasData1Record() const {
    return HasMarker(kData1Marker) || PanelModel() == TVQPanelModel::kVQS1;
}

// Narrower than HasData1Record for a VQ-S1 row: with no marker and set-point data off, the item is
// still stored but takes no place in the list.
bool TVQMessage::ListsData1() const { return HasMarker(kData1Marker) || SetPointEnabled(); }

// Counts items, not marker bytes. A text with three 0xFF bytes and two 0xFE bytes gives 2, or 3
// when the decimal point of item 1 is PLC-controlled.
int TVQMessage::TagCount() const {
    int count = 0;
    if (HasMarker(kData1Marker) || (PanelModel() == TVQPanelModel::kVQS1 && SetPointEnabled())) {
        count = data1_.PlcDecimalPoint() ? 2 : 1;
    }
    if (HasData2()) ++count;
    if (HasData3()) ++count;
    return count;
}

void TVQMessage::VisitTags(const TVQTagVisitor& visit) {
    if (HasData1Record()) {
        visit(data1_);
        if (data1_.PlcDecimalPoint()) visit(data1_.DecimalPointRegister());
    }
    if (HasData2()) visit(data2_);
    if (HasData3()) visit(data3_);
}

void TVQMessage::AddToList(TVQTagList& list) {
    // Items the text does not carry get no position, so no stale index is ever sent.
    if (ListsData1()) {
        data1_.AddToList(list);
    } else {
        data1_.SetListIndex(TVQTag::kNoListIndex);
        data1_.DecimalPointRegister().SetListIndex(TVQTag::kNoListIndex);
    }
    if (HasData2()) {
        data2_.AddToList(list);
    } else {
        data2_.SetListIndex(TVQTag::kNoListIndex);
    }
    if (HasData3()) {
        data3_.AddToList(list);
    } else {
        data3_.SetListIndex(TVQTag::kNoListIndex);
    }
}

void TVQMessage::TakeFromList(const TVQTagList& list) {
    if (ListsData1()) data1_.TakeFromList(list);
    if (HasData2()) data2_.TakeFromList(list);
    if (HasData3()) data3_.TakeFromList(list);
}

void TVQMessage::ResetTags() {
    data1_.Reset();
    data2_.Reset();
    data3_.Reset();
}

void TVQMessage::Write(TVQLineWriter& out) const {
    out.WriteNumber(plain_.number);
    out.WriteLine(text_);
    out.WriteFlag(IsPlcMessage());
    if (!IsPlcMessage()) {
        out.WriteNumber(plain_.folder);
        out.WriteNumber(plain_.level);
    }
    if (PanelModel() == TVQPanelModel::kVQS1) out.WriteFlag(plain_.setPointEnabled);
    if (HasData1Record()) data1_.Write(out);
    if (HasData2()) data2_.Write(out);
    if (HasData3()) data3_.Write(out);
    for (const bool on : plain_.leadingZeroes) out.WriteFlag(on);
}

// The text and the set-point flag must be in place before the data items, because they decide
// which items follow. On failure the fields read so far keep their new values, so the message
// should be dropped. Values the record lacks, such as folder and level of a PLC message, stay as
// they were.
bool TVQMessage::Read(TVQLineReader& in, int version) {
    if (!in.ReadInt32(plain_.number)) return false;
    text_ = in.ReadLine();
    // Any non-zero number is stored as 1, so messages read from differing flags still compare
    // equal.
    plain_.plcMessage = in.ReadNonZero() ? 1 : 0;
    if (!IsPlcMessage()) {
        std::int64_t level = 0;
        if (!in.ReadInt32(plain_.folder) || !in.ReadInRange(INT16_MIN, INT16_MAX, level)) return false;
        plain_.level = static_cast<std::int16_t>(level);
    }
    if (PanelModel() == TVQPanelModel::kVQS1) plain_.setPointEnabled = in.ReadFlag();
    if (HasData1Record() && !data1_.Read(in)) return false;
    if (HasData2() && !data2_.Read(in)) return false;
    if (HasData3() && !data3_.Read(in)) return false;
    if (version >= 1) {
        for (bool& on : plain_.leadingZeroes) on = in.ReadFlag();
    }
    return true;
}

void TVQMessage::AppendToText(std::string& text) const {
    TVQLineWriter out = TVQLineWriter::ForText();
    Write(out);
    text += out.Text();
}

bool TVQMessage::ReadFromText(TVQLineReader& text) {
    try {
        return Read(text, 1);
    } catch (const TVQException& failure) {
        failure.Show();
        return false;
    }
}

std::optional<TVQMessage> TVQMessage::FromLines(const std::string& text, const TVQPanel* panel) {
    // The panel is given before reading, since its model decides which lines the record holds.
    TVQMessage message(panel);
    TVQLineReader in(text);
    if (!message.ReadFromText(in)) return std::nullopt;
    return message;
}

bool TVQMessage::SameText(const TVQMessage& other) const { return Trimmed(text_) == Trimmed(other.text_); }

// The data items come last: by then the texts are known to match apart from outer white space, so
// the markers found in this message hold for the other one too. The model is taken from this
// message's panel alone.
bool TVQMessage::operator==(const TVQMessage& other) const {
    return plain_ == other.plain_ && SameText(other) && SameDataItems(other);
}

bool TVQMessage::SameDataItems(const TVQMessage& other) const {
    if (HasData1Record() && !(data1_ == other.data1_)) return false;
    if (HasData2() && !(data2_ == other.data2_)) return false;
    return !HasData3() || data3_ == other.data3_;
}

bool TVQMessage::LeadingZeroes(int n) const {
    return n >= 1 && n <= 3 ? plain_.leadingZeroes[static_cast<std::size_t>(n - 1)] : false;
}

void TVQMessage::SetLeadingZeroes(int n, bool on) {
    if (n >= 1 && n <= 3) plain_.leadingZeroes[static_cast<std::size_t>(n - 1)] = on;
}

}  // namespace vq
