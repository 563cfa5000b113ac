// "Other device...": the devices found as the ports command tells them, a path field that
// a row or Browse fills, and the choice reaching the Port menu's setting.
#include "app/COtherDeviceDlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "WindowChecks.h"
#include "editors/TVQPortChoices.h"
#include "platform/ScriptedHost.h"

namespace vq {
namespace {

// Only the path is set. The other fields keep their defaults, and an empty access text is what the
// tests later see shown as "yes".
SerialDeviceInfo Device(const std::string& path) {
    SerialDeviceInfo device;
    device.device = path;
    return device;
}

// A USB adapter this user may open, one a group keeps from the user, the console, and a
// named port mapped to a device that is not there.
TVQSerialPortList Machine() {
    // This device has every descriptive field set. The product column joins maker, product and ids
    // into "FTDI FT232R USB UART (0403:6001)", and the by-id column drops the folder and keeps the
    // link's last part.
    SerialDeviceInfo ftdi = Device("/dev/ttyUSB0");
    ftdi.byId = {"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1234567-if00-port0"};
    ftdi.vendorId = "0403";
    ftdi.productId = "6001";
    ftdi.serial = "A1234567";
    ftdi.manufacturer = "FTDI";
    ftdi.product = "FT232R USB UART";
    SerialDeviceInfo acm = Device("/dev/ttyACM0");
    // Without a maker or ids the product column is plain "Uno", with no empty brackets after it.
    acm.product = "Uno";
    acm.access = "Permission denied for /dev/ttyACM0: it belongs to the group dialout.";
    SerialDeviceInfo console = Device("/dev/ttyS0");
    // The console has no access text. The flag alone must produce the "system console" reason and
    // disable the row.
    console.console = true;
    SerialDeviceInfo missing = Device("/dev/ttyS1");
    missing.access = "There is no /dev/ttyS1.";
    // The first list pairs port names with devices and the second holds the devices present.
    // /dev/ttyS1 is only in the first, so it gets no row. The rows are expected in the order of
    // the first list: ttyS0, ttyACM0, ttyUSB0.
    return TVQSerialPortList({{"COM1", console}, {"COM2", missing}, {"", acm}, {"", ftdi}},
                             {acm, console, ftdi});
}

class COtherDeviceDlgTest : public ::testing::Test {
protected:
    // The host has to be declared before the scope that refers to it, so that it is built first
    // and destroyed last.
    ScriptedHost host;
    ScopedHost scope{host};
    test::ModalDriver driver;
};

TEST_F(COtherDeviceDlgTest, ListsThePresentDevicesWithWhatThePortsCommandTellsAndNeverTheSimulatorsName) {
    COtherDeviceDlg dialog(Machine(), "sim");
    test::ExpectAccessible(&dialog);
    QTreeWidget* list = dialog.List();
    ASSERT_EQ(list->topLevelItemCount(), 3) << "the missing /dev/ttyS1 is not offered";
    // The last column is about the row, not the access. /dev/ttyACM0 stays selectable although
    // this user may not open it, and only the console's row is disabled.
    const struct {
        const char* device;
        const char* port;
        const char* byId;
        const char* product;
        const char* serial;
        const char* access;
        bool enabled;
    } rows[] = {
        {"/dev/ttyS0", "COM1", "", "", "", "not for a panel: system console", false},
        {"/dev/ttyACM0", "", "", "Uno", "",
         "Permission denied for /dev/ttyACM0: it belongs to the group dialout.", true},
        {"/dev/ttyUSB0", "", "usb-FTDI_FT232R_USB_UART_A1234567-if00-port0",
         "FTDI FT232R USB UART (0403:6001)", "A1234567", "yes", true},
    };
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(rows[row].device);
        const QTreeWidgetItem* item = list->topLevelItem(row);
        EXPECT_EQ(item->text(COtherDeviceDlg::kDevice), rows[row].device);
        EXPECT_EQ(item->text(COtherDeviceDlg::kPort), rows[row].port);
        EXPECT_EQ(item->text(COtherDeviceDlg::kById), rows[row].byId);
        EXPECT_EQ(item->text(COtherDeviceDlg::kProduct), rows[row].product);
        EXPECT_EQ(item->text(COtherDeviceDlg::kSerial), rows[row].serial);
        EXPECT_EQ(item->text(COtherDeviceDlg::kAccess), rows[row].access);
        EXPECT_EQ(!item->isDisabled(), rows[row].enabled);
    }
    // The simulated panel's internal name is no device path: the field starts empty.
    EXPECT_TRUE(dialog.PathField()->text().isEmpty());
    // OK follows the field, so an empty path cannot be accepted.
    EXPECT_FALSE(dialog.OkButton()->isEnabled());

    // A row fills the field and says in full why it may not be opened.
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(dialog.PathField()->text(), "/dev/ttyACM0");
    // The details carry the access text of the row, here the one that names the group.
    EXPECT_THAT(dialog.Details()->text().toStdString(), ::testing::HasSubstr("group dialout"));
    list->setCurrentItem(list->topLevelItem(2));
    EXPECT_EQ(dialog.PathField()->text(), "/dev/ttyUSB0");
    EXPECT_EQ(dialog.Details()->text(), "You may open /dev/ttyUSB0.");
    EXPECT_EQ(dialog.Device(), "/dev/ttyUSB0");

    // It fits a 1024x768 screen with its frame.
    dialog.show();
    // The window system needs a moment to add the frame, and frameGeometry() counts that frame.
    // The height limit of 740 leaves 28 pixels of a 768 line screen free.
    test::ProcessEvents(20);
    EXPECT_LE(dialog.frameGeometry().width(), 1024);
    EXPECT_LE(dialog.frameGeometry().height(), 740);
    test::Screenshot(&dialog, "COtherDeviceDlg");
}

// The cases are a stored path kept as it is, a port name replaced by a path that is not in the
// list, and a listed path typed with blanks around it, which Device() returns trimmed.
TEST_F(COtherDeviceDlgTest, TheStoredDeviceIsPreselectedAndOKGivesWhatTheFieldHolds) {
    const struct {
        std::string current;
        QString typed;  // empty: keep the field as it opened
        std::string chosen;
    } cases[] = {
        {"/dev/ttyUSB0", "", "/dev/ttyUSB0"},
        {"COM2", "/dev/pts/7", "/dev/pts/7"},
        {"/dev/ttyUSB0", "  /dev/ttyACM0 ", "/dev/ttyACM0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current + " " + c.typed.toStdString());
        COtherDeviceDlg dialog(Machine(), c.current);
        if (c.current == "/dev/ttyUSB0") {
            EXPECT_EQ(dialog.PathField()->text(), "/dev/ttyUSB0");
            ASSERT_NE(dialog.List()->currentItem(), nullptr);
            EXPECT_EQ(dialog.List()->currentItem()->text(COtherDeviceDlg::kDevice), "/dev/ttyUSB0");
        } else {
            // COM2 is mapped to the absent /dev/ttyS1, so there is no row to preselect and the
            // field opens empty.
            EXPECT_TRUE(dialog.PathField()->text().isEmpty());
        }
        // exec() blocks until the window closes, so the steps are queued before it. They may
        // capture locals by reference because they run while exec() is still on the stack.
        driver.Then([&](QWidget* modal) {
            if (!c.typed.isEmpty()) dialog.PathField()->setText(c.typed);
            EXPECT_TRUE(test::PressButton(modal, "OK"));
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(dialog.Device(), c.chosen);
    }
    EXPECT_THAT(host.Failures(), ::testing::IsEmpty());
}

TEST_F(COtherDeviceDlgTest, ATextThatIsNoDevicePathIsRefusedWithAReasonAndTheWindowStays) {
    COtherDeviceDlg dialog(Machine(), "sim");
    // The answer must be scripted before OK is pressed, because the message box comes up inside
    // that press.
    host.AnswerBox(IDOK, COtherDeviceDlg::kNotDevicePath);
    driver.Then([&](QWidget* modal) {
        // This is the bare name of a listed device. It is refused rather than completed to
        // /dev/ttyUSB0.
        dialog.PathField()->setText("ttyUSB0");
        EXPECT_TRUE(test::PressButton(modal, "OK"));
        EXPECT_TRUE(dialog.isVisible()) << "the window stays for a better path";
        EXPECT_TRUE(test::PressButton(modal, "Cancel"));
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    // One box means that only OK complained and that Cancel closed the window without checking the
    // text.
    EXPECT_EQ(host.Boxes().size(), 1u);
    EXPECT_THAT(host.Failures(), ::testing::IsEmpty());
}

TEST_F(COtherDeviceDlgTest, WithoutDevicesItSaysSoAndBrowseFindsADeviceFile) {
    QTemporaryDir folder;
    const QString device = folder.filePath("ttyFAKE0");
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement. An empty ordinary file is enough for Browse.
    QFile(device).open(QIODevice::WriteOnly);
    // The stored path lies in a folder that does not exist, which forces Browse to choose its own
    // starting folder.
    COtherDeviceDlg dialog(TVQSerialPortList(std::vector<TVQSerialPortList::Entry>(), {}),
                           "/nonexistent/folder/ttyX");
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 0);
    EXPECT_EQ(dialog.Details()->text(), TVQSerialPortList::kNoDeviceText);
    dialog.show();
    driver.Then([&](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        // Any other window is closed before returning, since click() below would otherwise wait
        // for it without end.
        if (files == nullptr) {
            ADD_FAILURE() << "expected the file window, got " << modal->metaObject()->className();
            modal->close();
            return;
        }
        // Without a usable folder in the field it starts among the devices.
        const QString start = files->directory().absolutePath();
        // Which of the two it is depends on the machine: /dev/serial/by-id exists only while a
        // serial device with such a link is present.
        EXPECT_TRUE(start == "/dev/serial/by-id" || start == "/dev") << start.toStdString();
        // Only Qt's own file window has child widgets that the test can find and fill. A native
        // one would leave fileNameEdit null.
        EXPECT_TRUE(files->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_TRUE(files->filter() & QDir::System) << "device files are listed";
        // The user types the file's path, as on any file window, and presses Open.
        files->setDirectory(folder.path());
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(device);
        // QFileDialog makes accept() protected, so the call goes through QDialog. It is virtual
        // and still runs the file window's own checks.
        static_cast<QDialog*>(files)->accept();
        // The file window stays open when it refuses a name. Rejecting it lets click() return, so
        // the test fails instead of hanging.
        if (files->isVisible()) {
            ADD_FAILURE() << "the file window did not take " << device.toStdString();
            files->reject();
        }
    });
    dialog.BrowseButton()->click();
    EXPECT_EQ(dialog.PathField()->text(), device);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(dialog.Device(), device.toStdString());
}

class OtherDeviceMenuTest : public test::MainWindowFixture {};

TEST_F(OtherDeviceMenuTest, TheChosenDeviceBecomesTheCheckedPort) {
    Start();
    QAction* other = nullptr;
    for (QAction* action : Frame().PortMenu()->actions()) {
        if (action->text() == TVQPortChoices::kOtherDevice) other = action;
    }
    // Without this entry there is nothing to trigger, so the test stops before it queues steps for
    // a window that would not come.
    ASSERT_NE(other, nullptr);
    driver_.Then([](QWidget* modal) {
        auto* dialog = qobject_cast<COtherDeviceDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->PathField()->text().isEmpty()) << "the simulated panel is stored";
        dialog->PathField()->setText("/dev/pts/41");
        EXPECT_TRUE(test::PressButton(dialog, "OK"));
    });
    // trigger() returns only after the window has closed, so the setting can be read on the next
    // line.
    other->trigger();
    EXPECT_EQ(TVQSettings::Process().Port(), "/dev/pts/41");
    // The path was typed and belongs to no listed device. After the refresh it must still have an
    // entry of its own, and that entry must be the checked one.
    Frame().RefreshPortMenu();
    bool checked = false;
    for (QAction* action : Frame().PortMenu()->actions())
        checked |= action->isChecked() && action->text() == "/dev/pts/41";
    EXPECT_TRUE(checked);

    // Cancel keeps the port.
    driver_.Then([](QWidget* modal) { EXPECT_TRUE(test::PressButton(modal, "Cancel")); });
    // The action is looked up again, so nothing depends on the earlier pointer outliving the
    // refresh.
    for (QAction* action : Frame().PortMenu()->actions()) {
        if (action->text() == TVQPortChoices::kOtherDevice) action->trigger();
    }
    EXPECT_EQ(TVQSettings::Process().Port(), "/dev/pts/41");
}

}  // namespace
}  // namespace vq
