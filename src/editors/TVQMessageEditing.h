// The message editor of a text panel (models 1-4) without its widgets. It works on a
// private copy of the project: the PLC messages (a list kept sorted by number), the
// local messages (a tree held in tree order, under the root "Local Messages"), the
// message being edited with its dirty flag, and the changed flag. Nothing reaches the
// project until Ok (or Yes to the question of Cancel).
//
// The window implements Form: it hands over what its fields hold and takes the focus
// and the number back after a refusal. Messages and questions go through the
// user-interface host; addresses through the copy's driver module.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/TVQMessage.h"

namespace vq {

class TVQPanel;
class TVQProject;
class TVQTag;

class TVQMessageEditing {
public:
    static constexpr const char* kTitle = "Message edit";
    static constexpr const char* kRootText = "Local Messages";
    static constexpr const char* kNewText = "New";
    static constexpr const char* kClipboardFormat = "VQText";

    static constexpr const char* kLeaveQuestion =
        "You have made changes to the current message. Do you want to save them?";
    static constexpr const char* kT003 = "Error T003: The value entered is invalid";
    static constexpr const char* kM002 =
        "Error M002:  Invalid message number or this message number has already been configured";
    static constexpr const char* kCaution =
        "CAUTION: When changing a message number to a higher number,\nall unused lower message numbers will be "
        "sent as \"blank\" messages\nwhen the program is transferred to the panel. Blank messages will be\n"
        "counted as part of the maximum allowable messages (256 total)\n\nProceed?";
    static constexpr const char* kT001 = "Error T001: PLC Address count exceeds maximum limit";
    // %d: the positions the data type allows; %s: the item's name in double quotes.
    static constexpr const char* kTooManyPositions = "Maximum %d  %s can be defined with selected data type";
    // %d: 256.
    static constexpr const char* kM001 =
        "Error M001: Unable to add a new Message/Folder.\n\nPossible cause: All the available %d messages have "
        "been programmed ";
    static constexpr const char* kM003 = "Error M003: Cannot add a message with message number greater than 256.";
    static constexpr const char* kM005 = "Error M005: Message number is out of range";
    static constexpr const char* kDeleteQuestion = "Delete current message?";
    static constexpr const char* kDeleteTreeQuestion = "Delete current message and all its \nsub messages?";
    static constexpr const char* kCancelQuestion = "Do you want to save the changes made to Messages?";
    static constexpr const char* kNotANumber = "Please enter an integer.";
    // %d: the text's length.
    static constexpr const char* kLengthText = "Message length: %d";
    // %d and %d: the numbers the new one lies between.
    static constexpr const char* kInsertTitle = "Insert Message";
    static constexpr const char* kInsertCaption = "&Enter a message number between %d and %d:";

    // The data types every data type selector offers; the index is the tag's value type.
    static constexpr std::array<const char*, 4> kDataTypes = {"BCD/Int 16", "Binary/Int 16", "BCD/Int 32",
                                                              "Binary/Int 32"};
    // The choices of "Access:": index 0 a read/write address, 1 a read (or read/write) one.
    static constexpr std::array<const char*, 2> kAccessChoices = {"Read/Write", "Read Only"};

    // A field the focus goes to after a refusal.
    enum class Field {
        kNone,
        kNumber,
        kText,
        kMinimum,
        kMaximum,
        kData1Address,
        kData2Address,
        kData3Address,
        kDecimalPointAddress,
    };

    // One data item's fields: the entered address (a field's text, or from a tag-name
    // selector the tag name, a TAB and the map entry), the data type, leading zeroes.
    struct ItemFields {
        std::string address;
        int dataType = 0;
        bool leadingZeroes = false;
    };

    // What the edit fields hold. Numbers are the fields' texts: a text that is no number
    // is refused on apply.
    struct Fields {
        std::string number = "0";
        std::string text;  // stored form
        std::array<ItemFields, 3> items;
        std::string minimum = "0";
        std::string maximum = "9999";
        int access = 0;  // index in kAccessChoices
        bool passwordProtected = false;
        bool localPassword = true;
        bool decimalPoint = false;
        std::string decimalPointAddress;
    };

    // The message number prompt of an insert: a number strictly between low and high.
    struct InsertPrompt {
        int low = 0;
        int high = 0;
        int proposed = 0;
        std::string Caption() const;
        // The typed number when it lies in the gap; otherwise the field exchange's or the
        // M005 message is shown and the proposed value goes back into the field.
        std::optional<int> Accept(const std::string& typed) const;
    };

    class Form {
    public:
        virtual ~Form() = default;
        virtual Fields ReadFields() const = 0;
        virtual void Focus(Field field) = 0;
        // A refused or declined number goes back into the number field.
        virtual void PutBackNumber(std::int32_t number) = 0;
        // The insert prompt; the accepted number, nothing on Cancel.
        virtual std::optional<int> AskInsertNumber(const InsertPrompt& prompt) = 0;
    };

    enum class TreeCommand { kAddFolder, kAddMessage, kInsertFolder, kInsertMessage, kDelete, kCut, kCopy, kPaste };
    enum class ListCommand { kAddNext, kInsert, kDelete, kCut, kCopy, kPaste };
    enum class Closing { kStay, kCommitted, kDiscarded };

    // The editor on the panel of project's current port; tagNames when addresses are
    // entered as Think & Do tag names (their map entries are stored as they are). The
    // project and the form must outlive the editor.
    TVQMessageEditing(TVQProject& project, bool tagNames, Form& form);
    ~TVQMessageEditing();

    // ---- what the window shows
    const TVQProject& Copy() const { return *copy_; }
    const TVQPanel& Panel() const { return *panel_; }
    const std::vector<TVQMessage>& PlcMessages() const { return plc_; }
    // Tree index 0 is the root, 1 ... LocalCount() the local messages in tree order.
    int LocalCount() const { return static_cast<int>(local_.size()); }
    const TVQMessage& LocalEntry(int treeIndex) const;
    // 0 for the root, a stored level n is tree level n + 1.
    int TreeLevel(int treeIndex) const;
    // The item the entry hangs under: the nearest preceding one a level up.
    int TreeParent(int treeIndex) const;
    bool IsFolder(int treeIndex) const;
    // "%03d: %s" in the lists' form is the window's; this is the total "%3d": the local
    // messages plus the highest PLC message number.
    int Total() const;
    std::string TotalText() const;
    static std::string LengthText(int length);
    bool PasswordAvailable() const;

    // The selections: -1 none; in the tree 0 is the root.
    int ListSelection() const { return listSelection_; }
    int TreeSelection() const { return treeSelection_; }
    // The message being edited, or null.
    const TVQMessage* Edited() const;
    bool IsEditingPlc() const { return editedPlc_ >= 0; }
    // Grows whenever another message (or none) is shown, so the window refills its fields.
    int ShownRevision() const { return shownRevision_; }
    // What showing the edited message puts into the fields.
    Fields ShownFields() const;
    bool NumberEnabled() const;
    int TextLimit() const;
    bool MarkersAllowed() const;
    // The decimal point tag the field shows: the record's when its box is checked.
    const TVQTag& ShownDecimalPointTag() const;

    bool IsDirty() const { return dirty_; }
    void SetDirty() { dirty_ = true; }
    bool IsChanged() const { return changed_; }

    bool TreeCommandEnabled(TreeCommand command, bool clipboardHasData) const;
    bool ListCommandEnabled(ListCommand command, bool clipboardHasData) const;

    // ---- selecting (false: the selection stays on the message being edited)
    bool SelectLocal(int treeIndex);
    bool SelectPlc(int index);

    // ---- editing
    // "&Press to accept Message edit" or Enter: false when a step refused the edit.
    bool Apply();
    // The maximum after data item 1's data type changed from one type to another.
    std::string MaximumAfterTypeChange(int oldType, int newType, const std::string& maximum) const;

    // ---- the tree
    bool AddLocal(bool folder);
    bool InsertLocal(bool folder);
    bool DeleteLocal();
    // ---- the PLC list
    bool AddNextPlc();
    bool InsertPlc();
    bool DeletePlc();

    // ---- the clipboard: the message record's lines (line feeds), nothing without a
    // message selected
    std::optional<std::string> CopyLocal() const;
    std::optional<std::string> CopyPlc() const;
    // Copy, then delete without a question.
    std::optional<std::string> CutLocal();
    std::optional<std::string> CutPlc();
    // The text read into a new message whose addresses are checked again; refused ones
    // are emptied.
    bool PasteLocal(const std::string& text);
    bool PastePlc(const std::string& text);

    // ---- leaving
    // Applies a shown message, then the copy takes the edited lists and replaces the
    // project's content; the project's modified byte is set. False: the editor stays.
    bool Ok();
    // The save question when something changed.
    Closing Cancel();
    // The edited lists into the copy only, for the address overview of its panel.
    TVQProject& WriteListsIntoCopy();
    void ShowDriverHelp() const;

private:
    // The question before another message is shown or a command starts; false to drop it.
    bool LeaveEdited();
    // The message at plcIndex in the list or at treeIndex in the tree (-1: neither)
    // becomes the one edited and selected.
    void Show(int plcIndex, int treeIndex);
    void ShowNone();
    void ShowPlc(int index);
    void ShowLocal(int treeIndex);
    TVQMessage* EditedRecord();

    // Apply steps on a candidate record; each false stops the apply.
    bool ReadNumbers(const Fields& fields, std::int64_t& number, std::int64_t& minimum, std::int64_t& maximum);
    bool CheckLimits(const TVQMessage& record, int dataType, std::int64_t minimum, std::int64_t maximum);
    bool CheckNumber(TVQMessage& candidate, std::int64_t number);
    bool CheckAddressCount(const TVQMessage& candidate);
    bool TakeData1(const Fields& fields, std::int64_t minimum, std::int64_t maximum, TVQMessage& candidate);
    bool TakeData23(const Fields& fields, int n, TVQMessage& candidate);
    // The entered address checked (and, outside tag-name mode, made canonical) into tag.
    bool TakeAddress(const std::string& entered, int access, int valueType, TVQTag& tag) const;
    bool PositionsFit(const std::string& text, int item, int dataType);
    void Replace(const TVQMessage& candidate);

    // The panel's address count with the edited lists, candidate in place of the edited
    // message (or added when nothing is edited).
    int AddressCount(const TVQMessage* candidate, bool replacesEdited) const;
    int HighestPlcNumber() const;
    // Room for one more entry (with the addresses of added, if any): M001, T001.
    bool CheckRoomForLocal(const TVQMessage* added);
    bool CheckRoomForPlc(const TVQMessage& added);
    // The first unused number above after.
    std::int32_t NextUnusedNumber(std::int32_t after) const;
    // Inserting before the selected PLC message: the gap below it, if any.
    bool GapBelowSelected(int& low, int& high) const;
    // The new message goes into the list, sorted, selected and shown.
    void PlacePlc(TVQMessage message);
    // The new entry goes into the tree at position (1 ... LocalCount() + 1), selected and shown.
    void PlaceLocal(TVQMessage entry, int treeIndex);
    // Where a child of the folder at treeIndex goes: after its whole subtree.
    int EndOfSubtree(int treeIndex) const;
    void RenumberLocal();
    TVQMessage NewMessage(bool plc, bool folder) const;
    std::optional<TVQMessage> ReadPasted(const std::string& text) const;
    void ClampLevels();

    TVQProject& project_;
    std::unique_ptr<TVQProject> copy_;
    TVQPanel* panel_ = nullptr;
    bool tagNames_;
    Form& form_;

    std::vector<TVQMessage> plc_;
    // Tree order; the root is not held.
    std::vector<TVQMessage> local_;
    TVQMessage emptyRecord_;
    int listSelection_ = -1;
    int treeSelection_ = -1;
    int editedPlc_ = -1;
    int editedLocal_ = -1;  // tree index
    int shownRevision_ = 0;
    bool dirty_ = false;
    bool changed_ = false;
};

}  // namespace vq
