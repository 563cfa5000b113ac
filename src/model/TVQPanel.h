// One panel of a project: its model, messages, LEDs and buttons, annunciator word,
// line registers, passwords and general switches.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "TVQAnnunciatorWord.h"
#include "TVQLedButtonSet.h"
#include "TVQMessage.h"
#include "TVQOwner.h"
#include "TVQTag.h"

namespace vq {

class TVQLineReader;
class TVQLineWriter;
class TVQProject;

class TVQPanel {
public:
    // Message records (PLC messages and local entries) a panel holds.
    static constexpr int kMaxMessages = 256;
    // PLC addresses a panel may send.
    static constexpr int kMaxPlcAddresses = 300;
    // The number the first local entry gets; the next ones count down.
    static constexpr std::int32_t kFirstLocalNumber = 256;

    TVQPanel(TVQProject* project, std::int32_t model);
    // A copy belongs to the same project; its messages belong to the copy. An
    // assignment takes every field of other but the owning project; the messages and
    // tags are re-owned by this panel and its project. Moves alike.
    TVQPanel(const TVQPanel& other);
    TVQPanel& operator=(const TVQPanel& other);
    TVQPanel(TVQPanel&& other) noexcept;
    TVQPanel& operator=(TVQPanel&& other) noexcept;

    // The model was changed: this panel carries the new model code, old the previous
    // configuration. Takes what the new model can use and the old port number.
    void ConvertFrom(const TVQPanel& old);

    // Model functions of this panel's model code.
    int DisplayLineCount() const;
    int MessageTextLength() const;
    int LocalTreeDepth() const;
    int FixedPlcAddressCount() const;
    std::uint32_t MaxValue(std::int32_t valueType) const;
    std::string ModelName() const;
    bool IsSetPointPanel() const;

    // The size of the tag list if every address were set.
    int CountPlcAddresses() const;
    // What must be configured before a write; empty when the write may go on.
    std::string NotConfiguredItems() const;
    bool HasLocalMessage() const;
    // A message asks for the PLC password register.
    bool UsesPlcPassword() const;

    // Model, first local message number, messages pairwise, LED/button sets, local
    // password, PLC password registers, the general switches, the line registers in
    // use, and on model 3 the annunciator words. The port number is not compared.
    bool operator==(const TVQPanel& other) const;

    // Every tag of the panel back to its empty state (after a PLC change).
    void ResetAllTags();
    // Before the panel's contents are read back: no messages, LED modes and button
    // actions 0, annunciator word reset, the general switches on.
    void ClearForReadBack();

    // The panel's tag list: message data items, annunciator word (model 3), LED and
    // button words (models 1-4), the line registers in use, the PLC password register.
    void BuildTagList(TVQTagList& list);
    // Every tag of the panel takes its entry back from a list read from the panel.
    void TakeTagList(const TVQTagList& list);
    // Every tag in the order a PLC change revalidates them; empty addresses included.
    void VisitTags(const TVQTagVisitor& visit);

    // The panel record: model, port, beeper, first local message number, the messages,
    // the LED/button set (not on a VQ-S1), the annunciator word (VQ-M1P), the four line
    // registers, the PLC password register, the local password, the PLC message delay
    // and the display cursor switches.
    void Write(TVQLineWriter& out) const;
    // Reads what Write writes into this panel; a version 0 file has no delay and cursor
    // switches (they stay on). False when the record cannot be held: a model or port
    // outside 1-5, more than 256 messages, a value that does not fit its field.
    bool Read(TVQLineReader& in, int version);

    // Message numbering, models 1-4: the editor's PLC messages (in their order), then
    // the local entries in tree order numbered 256, 255, ...; the first local message
    // number becomes the last PLC message's number plus 1, or 1 without one.
    void CommitMessages(const std::vector<TVQMessage>& plcMessages,
                        const std::vector<TVQMessage>& localEntries);
    // Set-point rows (model 5), sorted by number; the first local message number
    // becomes the lowest row number, or 0 without rows.
    void CommitSetPointRows(const std::vector<TVQMessage>& rows);
    int LocalEntryCount() const;
    int PlcMessageCount() const;
    // The highest number a PLC message may take: 256 less the local entries.
    std::int32_t MaxPlcMessageNumber() const;
    // The numbers sent as blank messages after message i: those between it and
    // message i + 1 when both are PLC messages.
    std::vector<std::int32_t> BlankNumbersAfter(std::size_t i) const;

    // Appends a new message of this panel and returns it.
    TVQMessage& AddMessage();
    // Re-owns every message and tag (after the panel was copied or moved).
    void ReOwn();

    TVQProject* Project() const { return project_.Get(); }
    std::int32_t Port() const { return content_.port; }
    void SetPort(std::int32_t port) { content_.port = port; }
    std::int32_t Model() const { return content_.model; }
    void SetModel(std::int32_t model) { content_.model = model; }
    const std::vector<TVQMessage>& Messages() const { return content_.messages; }
    std::vector<TVQMessage>& Messages() { return content_.messages; }
    const TVQLedButtonSet& LedButtons() const { return content_.ledButtons; }
    TVQLedButtonSet& LedButtons() { return content_.ledButtons; }
    const TVQAnnunciatorWord& Annunciator() const { return content_.annunciator; }
    TVQAnnunciatorWord& Annunciator() { return content_.annunciator; }
    std::int32_t FirstLocalNumber() const { return content_.firstLocalNumber; }
    void SetFirstLocalNumber(std::int32_t number) { content_.firstLocalNumber = number; }
    // Line n (1-4); any other n throws std::out_of_range.
    const TVQTag& LineRegister(int n) const;
    TVQTag& LineRegister(int n);
    std::uint32_t LocalPassword() const { return content_.localPassword; }
    void SetLocalPassword(std::uint32_t password) { content_.localPassword = password; }
    const TVQTag& PlcPasswordRegister() const { return content_.plcPasswordRegister; }
    TVQTag& PlcPasswordRegister() { return content_.plcPasswordRegister; }
    bool EnableBeeper() const { return content_.enableBeeper; }
    void SetEnableBeeper(bool on) { content_.enableBeeper = on; }
    bool PlcMessageDelay() const { return content_.plcMessageDelay; }
    void SetPlcMessageDelay(bool on) { content_.plcMessageDelay = on; }
    bool DisplayCursor() const { return content_.displayCursor; }
    void SetDisplayCursor(bool on) { content_.displayCursor = on; }

private:
    // The fields equality takes as they are. A new field belongs here unless it is one
    // of the deliberate exceptions in Content.
    struct PlainFields {
        std::int32_t model = 0;
        std::vector<TVQMessage> messages;
        TVQLedButtonSet ledButtons;
        std::int32_t firstLocalNumber = 0;
        std::uint32_t localPassword = 0;
        TVQTag plcPasswordRegister;
        bool enableBeeper = true;
        bool plcMessageDelay = true;
        bool displayCursor = true;

        bool operator==(const PlainFields&) const = default;
    };
    // Every field of the panel but its owner, copied, moved and assigned as a whole.
    struct Content : PlainFields {
        // Not compared: the project pairs panels by it.
        std::int32_t port = 1;
        // Compared only as far as the model uses them (SameRegistersInUse).
        TVQAnnunciatorWord annunciator;
        std::array<TVQTag, 4> lineRegisters;
    };

    // The exceptions of equality: the line registers the model uses and, on a VQ-M1P,
    // the annunciator words.
    bool SameRegistersInUse(const TVQPanel& other) const;
    void ResetLineRegistersFrom(int first);

    Content content_;
    TVQOwner<TVQProject> project_;
};

}  // namespace vq
