// "View PLC addresses": every PLC address of the project's current panel. The nine
// panel-wide items (enabled, greyed or hidden by the model; the local password always
// masked), the project's PLC and name, the message count, and the list of the addresses
// the messages' data items use. It prints the same lists, and opens the general settings
// editor on the panel.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QFrame;
class QLabel;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace vq {

class TVQPanel;
class TVQProject;

class CViewAddressDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kTitle = "View PLC addresses";
    static constexpr const char* kExportTitle = "Export PDF";
    static constexpr const char* kEditCaption = "&EDIT PANEL\n   SYSTEM\n       PLC\nADDRESSES";
    static constexpr const char* kCountCaption = "Total Number of messages (OUT OF 256)";
    static constexpr const char* kListName = "PLC addresses";
    // The profile section of the list's column widths ("Width %d"), and the width of a
    // column never stored.
    static constexpr const char* kWidthSection = "View Address Control";
    static constexpr int kDefaultWidth = 100;
    static constexpr int kItemCount = 9;
    // The nine items' labels in the window's order.
    static const std::array<const char*, kItemCount> kItemLabels;

    // The general settings editor on the project's current panel (its tag-name variant
    // when tagNames); true when it ended with OK. Set where the editors live.
    using GeneralSettingsEditor = std::function<bool(TVQProject& project, bool tagNames, QWidget* parent)>;
    static GeneralSettingsEditor generalSettingsEditor;

    CViewAddressDlg(TVQProject& project, QWidget* parent);

    // The overview's printout on printer; false when the job could not start (Z001 shown).
    bool PrintOn(QPrinter& printer) const;

    QLabel* ItemLabel(int index) const { return labels_.at(static_cast<std::size_t>(index)); }
    QLabel* ItemValue(int index) const { return values_.at(static_cast<std::size_t>(index)); }
    QFrame* PasswordFrame() const { return passwordFrame_; }
    QTableWidget* List() const { return list_; }
    QLabel* MessageCount() const { return count_; }
    QLabel* PlcName() const { return plcName_; }
    QLabel* ProjectName() const { return projectName_; }
    QPushButton* EditButton() const { return edit_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* ExportPdfButton() const { return exportPdf_; }
    // The file Export PDF proposes: the project's name and " addresses.pdf", in the
    // current folder.
    std::string ProposedFile() const;
    QPushButton* OkButton() const { return ok_; }

private:
    void BuildControls();
    QLayout* BuildItems();
    void ShowItems();
    void FillList();
    void RestoreWidths();
    void StoreWidths();
    void OnEdit();
    void OnPrint();
    void OnExportPdf();
    void OnOk();
    const TVQPanel* Panel() const;

    TVQProject& project_;
    int rowCount_ = 0;
    std::array<QLabel*, kItemCount> labels_{};
    std::array<QLabel*, kItemCount> values_{};
    QFrame* passwordFrame_ = nullptr;
    QTableWidget* list_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* plcName_ = nullptr;
    QLabel* projectName_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* exportPdf_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* help_ = nullptr;
};

}  // namespace vq
