// "Message edit": the message editor of a text panel. The rules are TVQMessageEditing's;
// this window binds its widgets to them: the local message tree and the PLC message list
// with their buttons and menus, the message number and text, and the options of the
// three data items. How a PLC address is entered is the variant's (CPLCMessageDlg: text
// fields; CTNDMessageDlg: Think & Do tag-name selectors) through the nine operations
// below. Escape does not close the window; Enter in an option field or the number field
// applies the edit, Enter in the list or the tree moves to the text.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editors/TVQMessageEditing.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeWidgetItem;

namespace vq {

class CDataTypeComboBox;
class CListBoxEx;
class CParsedRichEdit;
class CTreeCtrlEx;
class TVQProject;
class TVQTag;

class CMessageDlg : public QDialog, private TVQMessageEditing::Form {
    Q_OBJECT

public:
    static constexpr const char* kTitle = TVQMessageEditing::kTitle;
    static constexpr const char* kTextName = "Message Text";
    static constexpr const char* kListName = "PLC Messages";
    static constexpr const char* kTreeName = "Local Messages";
    static constexpr const char* kAddFolder = "Add L&ocal Folder";
    static constexpr const char* kAddMessage = "  Add &Local Message";
    static constexpr const char* kInsertFolder = "&Insert Folder";
    static constexpr const char* kInsertMessage = "   Inse&rt Message";
    static constexpr const char* kDeleteLocal = "&Delete";
    static constexpr const char* kAddNext = "Add &next  PLC Message";
    static constexpr const char* kInsertPlc = "Insert a PLC Messa&ge";
    static constexpr const char* kDeletePlc = "Dele&te";
    static constexpr const char* kApply = "&Press to accept Message edit";
    static constexpr const char* kDatabase = "     Panel\nPLC Address\n  Data&base";
    static constexpr const char* kHelp = "  Help  for          PLC          Address        Format";
    static constexpr const char* kOk = "OK";
    static constexpr const char* kCancel = "CANCEL";
    static constexpr const char* kDecimalPoint = "PLC controlled Deci&mal Point:";
    static constexpr const char* kPassword = "Pass&word Protection";
    // The captions of the address fields of data items 1-3 and of the decimal point.
    static constexpr std::array<const char*, 4> kAddressCaptions = {"PLC Addr&ess:", "PLC Addre&ss:",
                                                                     "PL&C Address:", "PLC &Address:"};

    // The address overview of the editor's project copy; set by the program. While it is
    // not set, the address database button is disabled.
    static std::function<void(TVQProject& copy, QWidget* parent)> ShowAddressDatabase;

    ~CMessageDlg() override;

    // OK: applies a shown message and commits; the window stays when that fails.
    void accept() override;
    // CANCEL and the window's close button: the save question when something changed.
    void reject() override;

    // The address text the user entered for data item 1, 2, 3 and the decimal point.
    virtual std::string GetData1Address() const = 0;
    virtual std::string GetData2Address() const = 0;
    virtual std::string GetData3Address() const = 0;
    virtual std::string GetDecimalPointAddress() const = 0;
    // The tag's address into the item's field; an empty tag clears it.
    virtual void ShowData1Tag(const TVQTag& tag) = 0;
    virtual void ShowData2Tag(const TVQTag& tag) = 0;
    virtual void ShowData3Tag(const TVQTag& tag) = 0;
    virtual void ShowDecimalPointTag(const TVQTag& tag) = 0;
    // Addresses are entered as Think & Do tag names.
    virtual bool UsesTagNames() const = 0;

    // ---- for tests and the program's wiring
    TVQMessageEditing& Editing() const { return *editing_; }
    CParsedRichEdit* Text() const { return text_; }
    CTreeCtrlEx* Tree() const { return tree_; }
    CListBoxEx* List() const { return list_; }
    QLineEdit* NumberField() const { return number_; }
    QLineEdit* MinimumField() const { return minimum_; }
    QLineEdit* MaximumField() const { return maximum_; }
    CDataTypeComboBox* DataType(int item) const { return types_.at(static_cast<std::size_t>(item - 1)); }
    QComboBox* Access() const { return access_; }
    QCheckBox* DecimalPointBox() const { return decimalPoint_; }
    QCheckBox* PasswordBox() const { return password_; }
    QRadioButton* LocalPassword() const { return localPassword_; }
    QRadioButton* PlcPassword() const { return plcPassword_; }
    QCheckBox* LeadingZeroes(int item) const { return leadingZeroes_.at(static_cast<std::size_t>(item - 1)); }
    QGroupBox* Group(int item) const { return groups_.at(static_cast<std::size_t>(item - 1)); }
    // The address field or selector of item 1-3 (4: the decimal point).
    QWidget* AddressField(int item) const { return addressFields_.at(static_cast<std::size_t>(item - 1)); }
    QLabel* TotalLabel() const { return total_; }
    QLabel* LengthLabel() const { return length_; }
    QPushButton* Button(const char* caption) const;
    // The right-click menus as they would open now.
    std::unique_ptr<QMenu> BuildTreeMenu();
    std::unique_ptr<QMenu> BuildListMenu();

protected:
    // The variant builds its address fields, places them and then calls Open().
    CMessageDlg(TVQProject& project, QWidget* parent);
    // Puts the variant's field or selector for item 1-3 (4: the decimal point) beside its caption.
    void PlaceAddressField(int item, QWidget* field);
    // The editor opens on the project's current panel: lists filled, focus on the tree.
    void Open();
    // The variant's field or selector of item 1-4 changed; nonEmpty: it now holds an address.
    void AddressEdited(int item, bool nonEmpty);
    // The fields are being filled from a message (their change signals are not edits).
    bool IsShowing() const { return showing_; }

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // TVQMessageEditing::Form
    TVQMessageEditing::Fields ReadFields() const override;
    void Focus(TVQMessageEditing::Field field) override;
    void PutBackNumber(std::int32_t number) override;
    std::optional<int> AskInsertNumber(const TVQMessageEditing::InsertPrompt& prompt) override;

    void BuildControls();
    QWidget* BuildListsRow();
    QWidget* BuildMessageRow();
    QGroupBox* BuildData1Group();
    QGroupBox* BuildItemGroup(int item);
    QPushButton* AddButton(const char* caption, int width, void (CMessageDlg::*slot)());
    QLabel* AddressCaption(int item, QWidget* parent);
    // Once the variant's address fields are placed.
    void SetTabOrder();
    // Enter in this field applies (or, in the lists, moves to the text).
    void RouteEnter(QWidget* field);

    // Shows the editor's state: lists, total, the shown message, the commands.
    void Refresh();
    void SyncTree();
    void SyncList();
    void ShowEdited();
    void UpdateGroups();
    void UpdateLength();
    void UpdateCommands();
    // Any edit of a field: the shown message differs from its record.
    void MarkDirty();

    void OnTreeItem(QTreeWidgetItem* item);
    void OnListRow(int row);
    void OnApply();
    void OnDataType1(int index);
    void OnDecimalPointBox(bool checked);
    // The decimal point's field or selector emptied (the box is unchecked).
    void ClearDecimalPointAddress();
    void OnTextEdited();
    void OnAddFolder();
    void OnAddMessage();
    void OnInsertFolder();
    void OnInsertMessage();
    void OnDeleteLocal();
    void OnAddNext();
    void OnInsertPlc();
    void OnDeletePlc();
    void OnCutLocal();
    void OnCopyLocal();
    void OnPasteLocal();
    void OnCutPlc();
    void OnCopyPlc();
    void OnPastePlc();
    void OnDatabase();
    void OnHelp();
    // After a refused selection the widgets show the editor's selection again.
    void RestoreSelection();

    static void PutOnClipboard(const std::string& text);
    static std::optional<std::string> ClipboardMessage();

    TVQProject& project_;
    std::unique_ptr<TVQMessageEditing> editing_;
    int shownRevision_ = -1;
    bool showing_ = false;
    bool restorePending_ = false;
    int lastType1_ = 0;
    // The decimal point's field or selector holds an address.
    bool decimalPointFilled_ = false;

    CTreeCtrlEx* tree_ = nullptr;
    CListBoxEx* list_ = nullptr;
    CParsedRichEdit* text_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLabel* length_ = nullptr;
    QLabel* total_ = nullptr;
    std::array<QGroupBox*, 3> groups_{};
    std::array<CDataTypeComboBox*, 3> types_{};
    std::array<QCheckBox*, 3> leadingZeroes_{};
    std::array<QWidget*, 4> addressFields_{};
    std::array<QLabel*, 4> addressCaptions_{};
    std::array<QGridLayout*, 4> addressGrids_{};
    std::array<int, 4> addressRows_{};
    QLineEdit* minimum_ = nullptr;
    QLineEdit* maximum_ = nullptr;
    QComboBox* access_ = nullptr;
    QCheckBox* password_ = nullptr;
    QRadioButton* localPassword_ = nullptr;
    QRadioButton* plcPassword_ = nullptr;
    QCheckBox* decimalPoint_ = nullptr;
    QPushButton* addFolder_ = nullptr;
    QPushButton* addMessage_ = nullptr;
    QPushButton* insertFolder_ = nullptr;
    QPushButton* insertMessage_ = nullptr;
    QPushButton* deleteLocal_ = nullptr;
    QPushButton* addNext_ = nullptr;
    QPushButton* insertPlc_ = nullptr;
    QPushButton* deletePlc_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* database_ = nullptr;
    QPushButton* help_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace vq
