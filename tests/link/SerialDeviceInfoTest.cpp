// What the machine tells about its serial devices, on a made-up /dev and sysfs laid out as
// the kernel lays them out, and the access check on a real pseudo-terminal.
#include "platform/SerialDeviceInfo.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "PseudoTerminal.h"
#include "platform/SerialOpenReason.h"

namespace vq {
namespace {

namespace fs = std::filesystem;

// Builds a throwaway tree under root_, with device files in dev, tty entries in sys/class/tty and
// hardware folders in sys/devices. Tests pass the first two to List and Describe, so the real
// machine's devices have no influence on the result.
class SerialDeviceInfoTest : public ::testing::Test {
protected:
    // Each test its own folder: ctest runs them side by side.
    SerialDeviceInfoTest()
        : root_(fs::path(VQ_TEST_BINARY_DIR) /
                ("fake-device-info-" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        // Leftovers of an interrupted run have to go first, because create_symlink throws when the
        // link already exists.
        fs::remove_all(root_);
        fs::create_directories(Dev() / "serial/by-id");
        fs::create_directories(Sys());
    }
    ~SerialDeviceInfoTest() override { fs::remove_all(root_); }

    fs::path Dev() const { return root_ / "dev"; }
    fs::path Sys() const { return root_ / "sys/class/tty"; }
    // Parent folders are made on demand, so attributes can be written before their folder exists.
    // The temporary stream closes at the end of the statement, which puts the text on disk before
    // the code under test reads it.
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // A tty whose device folder is `device` (below the fake /sys/devices).
    void AddTty(const std::string& name, const fs::path& device) {
        Write(Dev() / name, "");
        fs::create_directories(root_ / "sys/devices" / device);
        fs::create_directories(Sys() / name);
        // This link is the way from a tty's name to its hardware folder, from which the USB
        // attributes are found further up.
        fs::create_symlink(root_ / "sys/devices" / device, Sys() / name / "device");
    }
    // The attributes belong to the USB device's folder, not the tty's: for ttyUSB0 that is two
    // levels above its device folder, for ttyACM0 one. Values end in a newline as in sysfs, while
    // the tests expect them without it. An empty serial writes no file at all, like a device that
    // has none.
    void AddUsb(const fs::path& usbDevice, const std::string& vendor, const std::string& product,
                const std::string& serial, const std::string& maker, const std::string& name) {
        const fs::path folder = root_ / "sys/devices" / usbDevice;
        Write(folder / "idVendor", vendor + "\n");
        Write(folder / "idProduct", product + "\n");
        if (!serial.empty()) Write(folder / "serial", serial + "\n");
        Write(folder / "manufacturer", maker + "\n");
        Write(folder / "product", name + "\n");
    }
    std::string DevPath(const std::string& name) const { return (Dev() / name).string(); }

    fs::path root_;
};

TEST_F(SerialDeviceInfoTest, EachDeviceOnceWithItsByIdNamesUsbIdentityAndConsole) {
    // ttyUSB: the port folder sits below the interface, the USB device above that.
    AddTty("ttyUSB0", "pci0/usb1/1-1/1-1:1.0/ttyUSB0");
    AddUsb("pci0/usb1/1-1", "0403", "6001", "A1234567", "FTDI", "FT232R USB UART");
    // ttyACM: the device folder is the interface itself.
    AddTty("ttyACM0", "pci0/usb1/1-2/1-2:1.0");
    AddUsb("pci0/usb1/1-2", "2341", "0043", "", "Arduino (www.arduino.cc)", "Uno");
    AddTty("ttyS0", "pnp0/00:01");
    Write(Sys() / "ttyS0/type", "4\n");
    // ttyS0 is the second name on the line, so the whole list has to be searched and not just its
    // first entry.
    Write(Sys() / "console/active", "tty0 ttyS0\n");
    fs::create_symlink("../../ttyUSB0", Dev() / "serial/by-id/usb-FTDI_FT232R_USB_UART_A1234567-if00-port0");

    const std::vector<SerialDeviceInfo> devices = SerialDeviceInfo::List(Dev().string(), Sys().string());
    // Fatal, because the elements are indexed below. The by-id link adds no fourth entry, and the
    // order is by name: ttyACM0, ttyS0, ttyUSB0.
    ASSERT_EQ(devices.size(), 3u);
    const SerialDeviceInfo& acm = devices[0];
    EXPECT_EQ(acm.device, DevPath("ttyACM0"));
    EXPECT_TRUE(acm.byId.empty());
    EXPECT_EQ(acm.vendorId, "2341");
    EXPECT_EQ(acm.productId, "0043");
    EXPECT_EQ(acm.serial, "");
    EXPECT_EQ(acm.manufacturer, "Arduino (www.arduino.cc)");
    EXPECT_TRUE(acm.IsUsable());

    const SerialDeviceInfo& uart = devices[1];
    EXPECT_EQ(uart.device, DevPath("ttyS0"));
    EXPECT_TRUE(uart.console);
    EXPECT_FALSE(uart.IsUsable());
    // No folder above this device carries USB attributes, so the identity stays empty.
    EXPECT_EQ(uart.vendorId, "");

    const SerialDeviceInfo& usb = devices[2];
    EXPECT_EQ(usb.device, DevPath("ttyUSB0"));
    ASSERT_EQ(usb.byId.size(), 1u);
    EXPECT_EQ(usb.byId[0], DevPath("serial/by-id/usb-FTDI_FT232R_USB_UART_A1234567-if00-port0"));
    EXPECT_EQ(usb.vendorId, "0403");
    EXPECT_EQ(usb.productId, "6001");
    EXPECT_EQ(usb.serial, "A1234567");
    EXPECT_EQ(usb.manufacturer, "FTDI");
    EXPECT_EQ(usb.product, "FT232R USB UART");
    EXPECT_FALSE(usb.console);
    EXPECT_EQ(usb.access, "");

    // Named by its by-id link, the device is the same one.
    const SerialDeviceInfo byLink = SerialDeviceInfo::Describe(usb.byId[0], Dev().string(), Sys().string());
    EXPECT_EQ(byLink.serial, "A1234567");
    EXPECT_EQ(byLink.byId, usb.byId);
}

TEST_F(SerialDeviceInfoTest, AUartSlotWithoutHardwareAndAMissingDeviceAreToldApart) {
    AddTty("ttyS1", "platform/serial8250/tty/ttyS1");
    Write(Sys() / "ttyS1/type", "0\n");
    const SerialDeviceInfo empty =
        SerialDeviceInfo::Describe(DevPath("ttyS1"), Dev().string(), Sys().string());
    EXPECT_TRUE(empty.noUart);
    EXPECT_FALSE(empty.IsUsable());
    // The listing drops the empty slot, although Describe still reports on it when asked by name.
    EXPECT_TRUE(SerialDeviceInfo::List(Dev().string(), Sys().string()).empty());

    const std::string missing = DevPath("ttyUSB9");
    const SerialDeviceInfo gone = SerialDeviceInfo::Describe(missing, Dev().string(), Sys().string());
    EXPECT_EQ(gone.access, SerialOpenReason::Explain(missing, ENOENT));
}

TEST(SerialDeviceAccess, ADeviceLockedByALinkIsBusyWithItsHolder) {
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    EXPECT_EQ(SerialDeviceInfo::AccessProblem(pty.Path()), "");
    // The lock a link's open takes.
    const int fd = ::open(pty.Path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    // An flock belongs to the open file and not to the process, so another open in this same
    // process conflicts with it. LOCK_NB makes the call fail at once instead of hanging if the
    // access check above had left a lock behind.
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(
        SerialDeviceInfo::AccessProblem(pty.Path()),
        SerialOpenReason::Busy(pty.Path(), {std::to_string(getpid()) + " (" + test::OwnProcessName() + ")"}));
    ::close(fd);
    // Closing the only descriptor of that open file releases the lock.
    EXPECT_EQ(SerialDeviceInfo::AccessProblem(pty.Path()), "");
}

}  // namespace
}  // namespace vq
