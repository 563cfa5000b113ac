// "Import From Multipanel Project": one choice per port of the project file, each with
// the model on that port. Ports the file leaves empty cannot be chosen; "Port 1 : " is
// marked when the window opens all the same, and OK waits for a port that holds a panel,
// so the import never asks for a panel the file does not hold.
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vq {

class CMultipanelImportDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kPortCount = 5;
    static constexpr const char* kTitle = "Import From Multipanel Project";
    // The text of a port the file holds no panel on.
    static constexpr const char* kNotConfigured = "Not Configured";

    using PortTexts = std::array<std::string, kPortCount>;

    explicit CMultipanelImportDlg(const PortTexts& texts, QWidget* parent = nullptr);

    // Runs the window: the chosen port 1-5 on OK, nothing on Cancel.
    std::optional<int> Choose();
    // The port marked now (1-5).
    int MarkedPort() const;
    QRadioButton* PortChoice(int port) const { return choices_[static_cast<std::size_t>(port - 1)]; }
    QLabel* PortText(int port) const { return texts_[static_cast<std::size_t>(port - 1)]; }

private:
    void UpdateOk();

    QButtonGroup* group_ = nullptr;
    std::array<QRadioButton*, kPortCount> choices_{};
    std::array<QLabel*, kPortCount> texts_{};
    QPushButton* ok_ = nullptr;
};

}  // namespace vq
