// The firmware file window: the caution, a read-only path field filled by Browse, OK and
// Cancel. OK stays disabled until a file has been chosen (and Browse is the default
// button until then): an upgrade without a file cannot start, so the window does not
// offer it.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

class QLineEdit;
class QPushButton;

namespace vq {

class TVQSettings;

class CUpgdeFirmDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kPanelTitle = "Upgrade Firmware";
    static constexpr const char* kMultiplexerTitle = "Upgrade Mux Firmware";

    // operation: TVQOperationContext::kPanelFirmware or kMuxFirmware (the title only).
    CUpgdeFirmDlg(int operation, TVQSettings& settings, std::string installDir, QWidget* parent = nullptr);

    // Runs the window: the chosen path on OK, nothing on Cancel.
    std::optional<std::string> Choose();
    std::string Path() const;

    QLineEdit* PathField() const { return path_; }
    QPushButton* BrowseButton() const { return browse_; }
    QPushButton* OkButton() const { return ok_; }

private:
    void Browse();
    void UpdateButtons();

    TVQSettings& settings_;
    const std::string installDir_;
    QLineEdit* path_ = nullptr;
    QPushButton* browse_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace vq
