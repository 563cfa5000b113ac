// "Annunciator Setup": the PLC word whose bits light the three lamps of a VQ-M1P panel,
// with the table of what each bit pattern shows. The rules are TVQAnnunciatorEditing's;
// the variants supply the address field (CPLCAnnunciatorDlg) or a tag-name selector
// (CTNDAnnunciatorDlg) through the virtual operations.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

class QDialogButtonBox;
class QGridLayout;
class QLabel;

namespace vq {

class TVQAnnunciatorEditing;
class TVQProject;
class TVQTag;

class CAnnunciatorDlg : public QDialog {
    Q_OBJECT

public:
    ~CAnnunciatorDlg() override;

    // A panel without an annunciator is refused: Rejected at once, nothing shown.
    int exec() override;
    // OK: the address checked and stored; the editor stays open on a refusal.
    void accept() override;

    // The entered address text.
    virtual std::string GetAnnunciatorAddress() const = 0;
    // Puts a tag's address into the field (an empty tag clears it).
    virtual void ShowAnnunciatorTag(const TVQTag& tag) = 0;
    // The focus on the field, its text selected.
    virtual void FocusAnnunciatorAddress() = 0;
    virtual bool UsesTagNames() const = 0;

    const TVQAnnunciatorEditing& Editing() const { return *editing_; }

protected:
    CAnnunciatorDlg(TVQProject& project, QWidget* parent);

    // The variant's field beside its caption.
    void PlaceAddressField(QWidget* field);
    // The base's opening, once the variant has built its field: the stored address shown.
    void Open();
    TVQProject& Project() const { return project_; }

private:
    TVQProject& project_;
    std::unique_ptr<TVQAnnunciatorEditing> editing_;
    QDialogButtonBox* buttons_ = nullptr;
    QGridLayout* fieldRow_ = nullptr;
    QLabel* caption_ = nullptr;
};

}  // namespace vq
