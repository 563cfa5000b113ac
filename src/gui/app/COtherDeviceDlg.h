// "Other device...": the serial devices found on this computer, as `vqscribon-cli ports`
// tells them (the named port mapped to each, the /dev/serial/by-id names, the USB product
// and serial number, whether this user may open it and why not), and a device path field
// with Browse for a device the list does not show. A row fills the field; OK gives the
// field's device path.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "app/TVQSerialPortList.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace vq {

class COtherDeviceDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kTitle = "Other device";
    static constexpr const char* kListCaption = "Serial &devices on this computer:";
    static constexpr const char* kPathCaption = "Device &path:";
    static constexpr const char* kBrowse = "&Browse...";
    static constexpr const char* kBrowseTitle = "Serial device";
    static constexpr const char* kNotDevicePath =
        "A device path begins with \"/\", for instance /dev/ttyUSB0.";
    static constexpr const char* kMayOpen = "yes";
    // Whether it may be opened before the long names: the list is read for that first.
    enum Column { kDevice, kPort, kAccess, kProduct, kSerial, kById, kColumns };

    // current: the stored port; it fills the field when it is a device path.
    COtherDeviceDlg(const TVQSerialPortList& ports, const std::string& current, QWidget* parent = nullptr);

    // Runs the window on the devices found now: the chosen device on OK, nothing on Cancel.
    static std::optional<std::string> Choose(const std::string& current, QWidget* parent);

    std::string Device() const;

    QTreeWidget* List() const { return list_; }
    QLineEdit* PathField() const { return path_; }
    QPushButton* BrowseButton() const { return browse_; }
    QLabel* Details() const { return details_; }
    QPushButton* OkButton() const { return ok_; }

    void accept() override;

private:
    void Fill(const TVQSerialPortList& ports);
    void RowChosen();
    void Browse();
    void UpdateButtons();

    QTreeWidget* list_ = nullptr;
    QLabel* details_ = nullptr;
    QLineEdit* path_ = nullptr;
    QPushButton* browse_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace vq
