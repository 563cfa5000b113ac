// The incomplete data window: why the panel program cannot be sent, OK, and
// "&Details..." which shows the collected lines in the log window and then closes this
// window too. The window of a write that the pre-flight check refused is the same with
// its own title and text.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QPushButton;

namespace vq {

class CPanelNotConfDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kTitle = "Incomplete Data";
    static constexpr const char* kRefusedTitle = "Values the Panel Cannot Hold";

    explicit CPanelNotConfDlg(std::vector<std::string> lines, QWidget* parent = nullptr,
                              const char* title = kTitle, const char* text = nullptr);

    QPushButton* DetailsButton() const { return details_; }

private:
    void ShowDetails();

    std::vector<std::string> lines_;
    QPushButton* details_ = nullptr;
};

}  // namespace vq
