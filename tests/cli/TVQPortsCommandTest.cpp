// The lines of `ports`: one per device with its fields in their columns, and the closing
// line when no device can take a panel.
#include "TVQPortsCommand.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

// Nine columns separated by tabs. A dash holds the place of an empty field, so the later columns
// keep their positions.
TEST(TVQPortsCommandTest, ALineHoldsEveryFieldInItsColumnAndADashForWhatIsUnknown) {
    SerialDeviceInfo usb;
    usb.device = "/dev/ttyUSB0";
    // Two names for one device share a single column, joined by a comma and a space.
    usb.byId = {"/dev/serial/by-id/usb-FTDI_A-if00-port0", "/dev/serial/by-id/usb-FTDI_A-if01-port0"};
    usb.vendorId = "0403";
    usb.productId = "6001";
    usb.serial = "A1234567";
    usb.manufacturer = "FTDI";
    // The tab inside the product name must come out as a space, or it would be counted as a column
    // break and shift "ok" by one.
    usb.product = "FT232R\tUSB UART";
    EXPECT_EQ(TVQPortsCommand::Line("COM2", usb),
              "COM2\t/dev/ttyUSB0\t/dev/serial/by-id/usb-FTDI_A-if00-port0, "
              "/dev/serial/by-id/usb-FTDI_A-if01-port0\t0403:6001\tA1234567\tFTDI\tFT232R USB UART\tok\t-");

    SerialDeviceInfo console;
    console.device = "/dev/ttyS0";
    console.console = true;
    console.access = "Permission denied for /dev/ttyS0 (owner root, group root, mode 0600).";
    // The reason for refused access stands where "ok" would be, and vendor and product id, both
    // empty, share one dash rather than giving "-:-".
    EXPECT_EQ(TVQPortsCommand::Line("-", console),
              "-\t/dev/ttyS0\t-\t-\t-\t-\t-\tPermission denied for /dev/ttyS0 (owner root, group root, mode "
              "0600).\tsystem console");
}

TEST(TVQPortsCommandTest, TheClosingLineSaysWhenNoDeviceCanTakeAPanel) {
    SerialDeviceInfo console;
    console.device = "/dev/ttyS0";
    console.console = true;
    SerialDeviceInfo usb;
    usb.device = "/dev/ttyUSB0";
    EXPECT_EQ(TVQPortsCommand::NoDeviceLine({}), "No serial device on this computer.");
    EXPECT_EQ(TVQPortsCommand::NoDeviceLine({console}),
              "No serial device for a panel on this computer: /dev/ttyS0 is the system console.");
    // One device besides the console is enough for an empty text, meaning there is no closing line
    // to print.
    EXPECT_EQ(TVQPortsCommand::NoDeviceLine({console, usb}), "");
}

}  // namespace
}  // namespace vq
