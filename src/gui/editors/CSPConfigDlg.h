// "VQ-S1 Configuration": the rows of a set-point panel (number, description, value range,
// display method, data type, decimal point and addresses), the row list with its clipboard
// commands, the PLC's optional choice of the shown row and the beeper. The rules are
// TVQSetPointEditing's; the window binds its widgets to it. The variants supply the
// address fields (CPLCSPConfigDlg) or tag-name selectors (CTNDSPConfigDlg) through the
// virtual operations.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "editors/TVQSetPointEditing.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vq {

class CListCtrlEx;
class TVQProject;
class TVQTag;

class CSPConfigDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kWidthSection = "SPListCtrl";
    static constexpr const char* kListName = "Set Points";

    ~CSPConfigDlg() override;

    // A panel that is not a VQ-S1 is refused: Rejected at once, nothing shown.
    int exec() override;
    // OK: the selection address, the row on show, then the rows into the panel.
    void accept() override;
    // Cancel (also Escape and the window's close button): asks when something changed.
    void reject() override;

    // Put a tag's address into its field (an empty tag clears it).
    virtual void ShowSetPointTag(const TVQTag& tag) = 0;
    virtual void ShowVariableDecimalPointTag(const TVQTag& tag) = 0;
    virtual void ShowSelectionTag(const TVQTag& tag) = 0;
    // The entered address texts.
    virtual std::string GetVariableDecimalPointAddress() const = 0;
    virtual std::string GetSetPointAddress() const = 0;
    virtual std::string GetSelectionAddress() const = 0;
    virtual bool UsesTagNames() const = 0;

    const TVQSetPointEditing& Editing() const { return *editing_; }
    QComboBox* NumberSelector() const { return number_; }
    QPushButton* SelectButton() const { return select_; }
    QPushButton* AcceptButton() const { return accept_; }
    QPushButton* DeleteButton() const { return delete_; }
    QLineEdit* DescriptionField() const { return description_; }
    QLineEdit* MinimumField() const { return minimum_; }
    QLineEdit* MaximumField() const { return maximum_; }
    QComboBox* DisplayMethodSelector() const { return displayMethod_; }
    QComboBox* DataTypeSelector() const { return dataType_; }
    QComboBox* DecimalPointSelector() const { return decimalPoint_; }
    CListCtrlEx* List() const { return list_; }
    QCheckBox* SelectionBox() const { return selection_; }
    QComboBox* SelectionTypeSelector() const { return selectionType_; }
    QRadioButton* BeeperYes() const { return beeperYes_; }
    QRadioButton* BeeperNo() const { return beeperNo_; }

    // The clipboard commands of the list (its menu and keys come here).
    void Cut();
    void Copy();
    void Paste();

protected:
    CSPConfigDlg(TVQProject& project, QWidget* parent);

    // The variant's fields beside their captions.
    void PlaceAddressFields(QWidget* setPoint, QWidget* variableDecimalPoint, QWidget* selection);
    // The base's opening, once the variant has built its fields.
    void Open();
    // The variant's fields report the user's edits here.
    void RowAddressEdited();
    void SelectionAddressEdited();
    TVQProject& Project() const { return project_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Field = TVQSetPointEditing::Field;

    void BuildRowFields(QGridLayout* grid);
    void BuildLowerPart(QWidget* selectionFrame, QWidget* beeperGroup);
    void Connect();
    TVQSetPointEditing::Addresses Entered() const;
    // Shows the model's state; refills the address fields when the row on show changed.
    void Refresh();
    void RefreshList();
    // After a command: the state, then the focus on a refused field.
    void Show(const TVQSetPointEditing::Outcome& outcome);
    void FocusField(Field field);

    void ChooseNumber(const QString& text);

    TVQProject& project_;
    std::unique_ptr<TVQSetPointEditing> editing_;
    bool showing_ = false;

    QComboBox* number_ = nullptr;
    QPushButton* select_ = nullptr;
    QLineEdit* description_ = nullptr;
    QLabel* length_ = nullptr;
    QLineEdit* minimum_ = nullptr;
    QLineEdit* maximum_ = nullptr;
    QComboBox* displayMethod_ = nullptr;
    QComboBox* dataType_ = nullptr;
    QComboBox* decimalPoint_ = nullptr;
    QGridLayout* rowGrid_ = nullptr;
    QLabel* setPointCaption_ = nullptr;
    QLabel* variableCaption_ = nullptr;
    QWidget* setPointField_ = nullptr;
    QWidget* variableField_ = nullptr;
    QPushButton* accept_ = nullptr;
    QPushButton* delete_ = nullptr;
    CListCtrlEx* list_ = nullptr;
    QLabel* total_ = nullptr;
    QCheckBox* selection_ = nullptr;
    QGridLayout* selectionGrid_ = nullptr;
    QLabel* selectionCaption_ = nullptr;
    QWidget* selectionField_ = nullptr;
    QComboBox* selectionType_ = nullptr;
    QRadioButton* beeperYes_ = nullptr;
    QRadioButton* beeperNo_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace vq
