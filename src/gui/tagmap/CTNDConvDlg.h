// "Incomplete tag map": whether to open the project with the tags its tag map does not
// resolve cleared. "Yes" answers OK, "No" Cancel; "&Details..." shows the conversion log
// and the window stays open for the answer.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QPushButton;

namespace vq {

class CTNDConvDlg : public QDialog {
    Q_OBJECT

public:
    CTNDConvDlg(std::vector<std::string> log, const std::string& mapPath, QWidget* parent = nullptr);

    // Runs the window: true for "Yes".
    bool Ask();
    QPushButton* DetailsButton() const { return details_; }

private:
    void ShowDetails();

    std::vector<std::string> log_;
    QPushButton* details_ = nullptr;
};

}  // namespace vq
