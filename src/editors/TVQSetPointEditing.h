// The set-point editor without its widgets: the rows of a VQ-S1 panel on a copy, the row
// on show and its fields, the commands of the screen with the order of their checks and
// questions, the clipboard text of a row, the PLC's optional choice of the shown row and
// the beeper. The panel receives the rows only on OK (or Yes to Cancel's question).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/TVQMessage.h"
#include "model/TVQTag.h"

namespace vq {

class TVQPanel;
class TVQProject;

class TVQSetPointEditing {
public:
    static constexpr const char* kTitle = "VQ-S1 Configuration";
    static constexpr const char* kClipboardFormat = "VQText-S1";
    static constexpr int kMaxRows = 256;
    static constexpr int kDescriptionLength = 16;

    static constexpr const char* kInvalidNumber = "Error M004: Invalid Message Number";
    static constexpr const char* kNoFreeNumber =
        "Error M003: Cannot add a message with message number greater than 256.";
    static constexpr const char* kRangeFormat = "Please enter a number between %d and %d";
    static constexpr const char* kSaveRowQuestion =
        "You have made changes to the current message. Do you want to save them?";
    static constexpr const char* kDeleteQuestion = "Delete current message?";
    static constexpr const char* kSaveChangesQuestion = "Do you want to save the changes made to Messages?";

    // The selectors' entries in their order.
    static constexpr std::array<const char*, 4> kDataTypeNames = {"BCD/Int 16", "BCD/Int 32", "Binary/Int 16",
                                                                  "Binary/Int 32"};
    static constexpr std::array<const char*, 2> kDisplayMethodNames = {"Read/Write", "Read only"};
    static constexpr std::array<const char*, 2> kSelectionTypeNames = {"BCD/Int 16", "Binary/Int 16"};
    static constexpr std::array<const char*, 6> kColumns = {
        "Msg #", "Display Method", "DataType/WordSize", "Decimal Point Fixed/Variable",
        "Set Point Value PLC Address", "Variable Dec Point PLC Address"};
    // "None", "Fixed - 1" ... "Fixed - 7", "Variable".
    static std::vector<std::string> DecimalPointNames();
    static constexpr int kFixedDecimals = 7;
    static constexpr int kVariablePosition = kFixedDecimals + 1;

    // Data type selector position 0-3 <-> value type 0, 2, 1, 3.
    static std::int32_t ValueTypeAt(int position);
    static int PositionOf(std::int32_t valueType);
    // The largest value of the data type at a selector position on this panel.
    static std::int64_t LargestValue(int position);

    // What a refused command puts the focus on (with its text selected).
    enum class Field {
        kNone,
        kNumber,
        kDescription,
        kMinimum,
        kMaximum,
        kSetPointAddress,
        kVariableAddress,
        kSelectionAddress
    };
    struct Outcome {
        bool done = false;
        Field focus = Field::kNone;
    };

    // The fields of the row on show the window lets the user type or choose, as shown.
    struct RowFields {
        std::string description;
        std::string minimum = "0";
        std::string maximum = "9999";
        int displayMethod = 0;  // 0 "Read/Write", 1 "Read only"
        int dataType = 0;       // selector position
        int decimalPoint = 0;   // 0 "None", 1-7 "Fixed - %d", kVariablePosition "Variable"
    };
    // The address texts as entered when a command needs them (a tag-name selector's
    // tag name, TAB and map entry included).
    struct Addresses {
        std::string setPoint;
        std::string variableDecimalPoint;
        std::string selection;
    };

    // How Cancel ends.
    enum class Leave { kStay, kSaved, kDiscarded };
    struct CancelOutcome {
        Leave leave = Leave::kDiscarded;
        Field focus = Field::kNone;
    };

    // project must outlive the editing; usesTagNames: addresses come from tag-name
    // selectors, and their map entries are stored as they are. The rows of the panel on
    // the current port are copied.
    TVQSetPointEditing(TVQProject& project, bool usesTagNames);

    // A VQ-S1 is on the current port.
    bool IsAvailable() const { return panel_ != nullptr; }

    // ---- what the window shows
    // The copy of the rows in entry order (OK sorts them).
    const std::vector<TVQMessage>& Rows() const { return rows_; }
    // The list line of a row: "%03d", display method, data type, decimal point
    // ("Fixed - %d", "none" or "Variable"), the two addresses.
    std::array<std::string, 6> ListLine(std::size_t row) const;
    // The number selector's entries: every row as "%03d", ascending.
    std::vector<std::string> NumberChoices() const;
    // The count under "Total Number of messages\nProgrammed (of 256)".
    std::string Total() const;
    // The number selector's text.
    const std::string& NumberText() const { return numberText_; }
    const RowFields& Fields() const { return fields_; }
    // "Message length: %d".
    std::string MessageLength() const;
    // The row number on show, 0 for none.
    int ShownNumber() const { return shownNumber_; }
    // The selected list row, -1 for none.
    int SelectedRow() const { return selectedRow_; }
    // The addresses of the row on show (empty tags for a new row).
    const TVQTag& ShownSetPointTag() const;
    const TVQTag& ShownVariableTag() const;
    // True once after the row on show was replaced (shown, cleared or accepted): the
    // address fields are to be filled again.
    bool TakeRowShown();

    bool SelectEnabled() const { return selectEnabled_; }
    bool AcceptEnabled() const { return acceptEnabled_; }
    bool DeleteEnabled() const { return selectedRow_ >= 0; }
    bool LimitsEnabled() const { return fields_.displayMethod == 0; }
    bool VariableAddressEnabled() const { return fields_.decimalPoint == kVariablePosition; }

    // The optional message selection: on when the panel's selection tag has an address.
    bool SelectionOn() const { return selectionOn_; }
    // Selector position = value type 0 or 1.
    int SelectionType() const { return selectionType_; }
    const TVQTag& StoredSelectionTag() const;
    bool Beeper() const { return beeper_; }

    // Row fields, rows, selection or beeper changed since the editor opened.
    bool HasChanges() const;
    bool RowFieldsChanged() const { return rowFieldsChanged_; }

    // ---- commands
    // Typing in the number selector.
    void EditNumber(const std::string& text);
    // "&Select" or a number picked from the selector: that row, or a new row of that number.
    Outcome ChooseNumber(const std::string& text, const Addresses& addresses);
    // A row selected in the list (-1: the list lost its selection).
    Outcome SelectListRow(int row, const Addresses& addresses);

    void EditDescription(const std::string& text);
    void EditMinimum(const std::string& text);
    void EditMaximum(const std::string& text);
    void ChooseDisplayMethod(int position);
    // Also sets the maximum to the data type's largest value.
    void ChooseDataType(int position);
    void ChooseDecimalPoint(int position);
    // An address of the row typed or chosen.
    void EditRowAddress();

    // "   &Accept Current Edit".
    Outcome Accept(const Addresses& addresses);
    // "&Delete\nMessage": asks; true when the row went.
    bool Delete();
    // The selected row's clipboard text, or nothing without a selected row.
    std::optional<std::string> Copy() const;
    // Copy, then the row goes without a question.
    std::optional<std::string> Cut();
    // A row from the clipboard under the first free number above the selected row.
    Outcome Paste(const std::string& text, const Addresses& addresses);

    // "O&ptional PLC Message selection" checked or not; checking starts at BCD/Int 16.
    void SetSelectionOn(bool on);
    void ChooseSelectionType(int position);
    void EditSelectionAddress();
    void SetBeeper(bool on);

    // OK: the selection address, the row on show when changed, then the rows sorted
    // into the panel with the first local message number and the beeper; the project
    // is marked modified.
    Outcome Ok(const Addresses& addresses);
    // Cancel: asks when something changed.
    CancelOutcome Cancel(const Addresses& addresses);
    // The driver's help on address formats.
    void Help() const;

private:
    // The question before the row on show is left; false when the command is dropped.
    bool LeaveRow(const Addresses& addresses, Outcome& refused);
    void ShowRow(int index);
    void ClearFields(int number);
    void MarkRowField();
    int IndexOf(int number) const;
    // The first number above after that no row uses, or nothing up to 256.
    std::optional<int> FreeNumberAbove(int after) const;
    bool CheckRange(Outcome& refused) const;

    TVQProject& project_;
    const bool usesTagNames_;
    TVQPanel* panel_ = nullptr;

    std::vector<TVQMessage> rows_;
    RowFields fields_;
    std::string numberText_;
    int shownNumber_ = 0;
    int shownIndex_ = -1;
    int selectedRow_ = -1;
    bool rowShown_ = false;
    bool selectEnabled_ = false;
    bool acceptEnabled_ = false;

    bool selectionOn_ = false;
    int selectionType_ = 0;
    bool beeper_ = true;

    bool rowFieldsChanged_ = false;
    bool rowsChanged_ = false;
    bool selectionChanged_ = false;
    bool beeperChanged_ = false;

    TVQTag emptyTag_;
};

}  // namespace vq
