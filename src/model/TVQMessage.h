// One message of a panel: a PLC message, a local menu entry (message or folder), or a
// set-point row of a VQ-S1, with up to three embedded data items.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "TVQOwner.h"
#include "TVQReadWriteTag.h"
#include "TVQTag.h"

namespace vq {

class TVQLineReader;
class TVQLineWriter;
class TVQPanel;

class TVQMessage {
public:
    // Marker bytes of the stored text.
    static constexpr unsigned char kData1Marker = 0xFF;
    static constexpr unsigned char kData2Marker = 0xFE;
    static constexpr unsigned char kData3Marker = 0xFD;
    static constexpr unsigned char kDecimalPointMarker = 0xFC;

    // The owning panel gives the model (and, through it, the project).
    explicit TVQMessage(const TVQPanel* panel = nullptr);
    // A copy belongs to the same panel as its source; an assignment takes every field but
    // the owning panel.
    TVQMessage(const TVQMessage& other) = default;
    TVQMessage& operator=(const TVQMessage& other) = default;
    TVQMessage(TVQMessage&& other) noexcept = default;
    TVQMessage& operator=(TVQMessage&& other) noexcept = default;

    // Makes the message and its tags belong to panel (and its project).
    void SetPanel(const TVQPanel* panel);
    const TVQPanel* Panel() const { return panel_.Get(); }
    // The owning panel's model code; 0 without a panel.
    std::int32_t PanelModel() const;

    bool HasMarker(unsigned char marker) const;
    // Digit positions of a data item: the count of its marker bytes.
    int MarkerCount(unsigned char marker) const;

    // Data item 1 has a record (file, visit, equality): a 0xFF byte, or a VQ-S1 row.
    bool HasData1Record() const;
    // Data item 1 enters the tag list: a 0xFF byte, or set-point data enabled.
    bool ListsData1() const;
    bool HasData2() const { return HasMarker(kData2Marker); }
    bool HasData3() const { return HasMarker(kData3Marker); }

    // PLC addresses the message sends (a PLC-controlled decimal point counts as one).
    int TagCount() const;
    // Data item 1 (then its decimal point register when PLC-controlled) when it has a
    // record, data item 2, data item 3 when present; empty addresses included.
    void VisitTags(const TVQTagVisitor& visit);
    // The message's part of the panel's tag list, in tag-list order.
    void AddToList(TVQTagList& list);
    void TakeFromList(const TVQTagList& list);
    // Data items 1-3 back to their empty state.
    void ResetTags();

    // The record's lines: number, text, PLC message flag, [folder, level] for a local
    // entry, [set-point data enabled] on a VQ-S1, the data items the text (or the model)
    // carries, and the three leading-zero flags. The owning panel gives the model.
    void Write(TVQLineWriter& out) const;
    // Reads what Write writes; a version 0 file has no leading-zero flags. False when
    // the record cannot be held (a data item 1 with an unknown access type has shown
    // T007); a tag's unknown value type raises the Z006 TVQException.
    bool Read(TVQLineReader& in, int version);
    // The in-memory form (the editors' copy and paste): the same lines, the leading-zero
    // flags always present.
    void AppendToText(std::string& text) const;
    // Reads the in-memory form. A damaged record fails here, with its message shown,
    // and nothing is thrown: the Z006 exception of the file reader stays inside.
    bool ReadFromText(TVQLineReader& text);
    // A new message of panel read from the in-memory form (a paste); none when the text
    // holds no record this panel can keep.
    static std::optional<TVQMessage> FromLines(const std::string& text, const TVQPanel* panel);

    // Same numbers and flags, the same text apart from leading and trailing white
    // space, and equal data items where the text (or the model) says they are present.
    bool operator==(const TVQMessage& other) const;
    // Texts compare without their leading and trailing white space.
    bool SameText(const TVQMessage& other) const;

    bool IsPlcMessage() const { return plain_.plcMessage != 0; }
    bool IsFolder() const { return plain_.folder != 0; }

    std::int32_t Number() const { return plain_.number; }
    void SetNumber(std::int32_t number) { plain_.number = number; }
    std::int32_t Folder() const { return plain_.folder; }
    void SetFolder(std::int32_t folder) { plain_.folder = folder; }
    std::int16_t Level() const { return plain_.level; }
    void SetLevel(std::int16_t level) { plain_.level = level; }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text) { text_ = text; }
    const TVQReadWriteTag& Data1() const { return data1_; }
    TVQReadWriteTag& Data1() { return data1_; }
    const TVQTag& Data2() const { return data2_; }
    TVQTag& Data2() { return data2_; }
    const TVQTag& Data3() const { return data3_; }
    TVQTag& Data3() { return data3_; }
    std::int32_t PlcMessage() const { return plain_.plcMessage; }
    void SetPlcMessage(std::int32_t flag) { plain_.plcMessage = flag; }
    bool SetPointEnabled() const { return plain_.setPointEnabled; }
    void SetSetPointEnabled(bool on) { plain_.setPointEnabled = on; }
    // Leading zeroes of data item n (1-3); false / nothing for any other n.
    bool LeadingZeroes(int n) const;
    void SetLeadingZeroes(int n, bool on);

private:
    // The fields equality takes as they are. A new field belongs here unless it has a
    // rule of its own in operator==.
    struct PlainFields {
        std::int32_t number = 0;
        std::int32_t folder = 0;
        std::int16_t level = 0;
        std::int32_t plcMessage = 0;
        bool setPointEnabled = false;
        std::array<bool, 3> leadingZeroes{};

        bool operator==(const PlainFields&) const = default;
    };

    // The data items the text (or the model) carries are equal; the others are not
    // compared.
    bool SameDataItems(const TVQMessage& other) const;

    PlainFields plain_;
    // Compared without its surrounding white space (SameText).
    std::string text_;
    // Compared only where the text or the model carries them (SameDataItems).
    TVQReadWriteTag data1_;
    TVQTag data2_;
    TVQTag data3_;
    TVQOwner<const TVQPanel> panel_;
};

}  // namespace vq
