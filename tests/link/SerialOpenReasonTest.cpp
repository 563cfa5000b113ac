// Why a port cannot be opened, on real devices and files: the link's C003 text with the
// reason on its next line, and C004 for a file that opens but is no terminal.
#include "platform/SerialOpenReason.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PseudoTerminal.h"
#include "TVQXComm.h"
#include "platform/SerialPort.h"

namespace vq {
namespace {

namespace fs = std::filesystem;
using test::PseudoTerminal;

const std::string kC003 = "Error C003: Error opening port\n";

std::string GroupName(gid_t gid) {
    const group* entry = getgrgid(gid);
    return entry != nullptr ? entry->gr_name : std::to_string(gid);
}

std::string UserName(uid_t uid) {
    const passwd* entry = getpwuid(uid);
    return entry != nullptr ? entry->pw_name : std::to_string(uid);
}

// A folder of the test's own that every user may look into, wherever the build is.
class OpenFolder {
public:
    OpenFolder() {
        std::string pattern = (fs::temp_directory_path() / "vq-reason-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        chmod(path_.c_str(), 0755);
    }
    ~OpenFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string File(const std::string& name, mode_t mode, gid_t group) const {
        const std::string path = path_ + "/" + name;
        std::ofstream(path) << "";
        EXPECT_EQ(chown(path.c_str(), geteuid(), group), 0) << std::strerror(errno);
        EXPECT_EQ(chmod(path.c_str(), mode), 0);
        return path;
    }

private:
    std::string path_;
};

// The link's error text for path, opened by a user without rights to it: root drops to
// nobody in a child process for that; anyone else is such a user already.
std::string ErrorTextOfAnUnprivilegedOpen(const std::string& path) {
    if (geteuid() != 0) return TVQXComm(path).ErrorText();
    int out[2];
    if (pipe(out) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        const gid_t nobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
        const std::string text = TVQXComm(path).ErrorText();
        const ssize_t written = write(out[1], text.data(), text.size());
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 3);
    }
    close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return text;
}

TEST(SerialOpenReason, TheTextsForAMissingAndABusyDevice) {
    EXPECT_EQ(
        SerialOpenReason::NoSuchDevice("/dev/ttyUSB3", {"/dev/serial/by-id/usb-FTDI_A", "/dev/ttyUSB0"}),
        "No such device: /dev/ttyUSB3. Serial devices on this computer: /dev/serial/by-id/usb-FTDI_A, "
        "/dev/ttyUSB0.");
    EXPECT_EQ(SerialOpenReason::NoSuchDevice("/dev/ttyUSB3", {}),
              "No such device: /dev/ttyUSB3. This computer has no serial device.");
    EXPECT_EQ(SerialOpenReason::Busy("/dev/ttyUSB0", {}),
              "The device /dev/ttyUSB0 is busy: another program is using it.");
    EXPECT_EQ(SerialOpenReason::Explain("/dev/ttyS4", EIO), "/dev/ttyS4: Input/output error");
}

// A port held by a SerialPort of this process, as another link would hold it, and free
// again afterwards.
TEST(SerialOpenReason, ABusyDeviceNamesTheProcessThatHoldsIt) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    SerialPort holder;
    ASSERT_TRUE(holder.Open(pty.Path()));
    SerialPort second;
    EXPECT_FALSE(second.Open(pty.Path()));
    EXPECT_EQ(second.LastOpenFailure(), SerialPort::OpenFailure::kOpen);
    EXPECT_EQ(SerialOpenReason::Explain(pty.Path(), second.ErrorNumber()),
              "The device " + pty.Path() + " is busy: in use by process " + std::to_string(getpid()) + " (" +
                  test::OwnProcessName() + ").");
    holder.Close();
    EXPECT_TRUE(TVQXComm(pty.Path()).IsOpen());
}

// Processes are found by the device behind their descriptors, whatever name they opened
// it by; the list is in the order of their ids.
TEST(SerialOpenReason, HoldersAreFoundByTheDeviceBehindTheirDescriptors) {
    const fs::path root = fs::path(VQ_TEST_BINARY_DIR) / "fake-proc";
    fs::remove_all(root);
    const fs::path device = root / "ttyUSB0";
    fs::create_directories(root);
    std::ofstream(device) << "";
    fs::create_symlink(device, root / "by-id-link");
    const struct {
        const char* pid;
        const char* name;
        std::vector<fs::path> targets;
    } processes[] = {
        {"977", "minicom", {root / "other", device}},
        {"12", "screen", {root / "by-id-link"}},
        {"300", "bash", {root / "other"}},
        {"self", "not a process", {device}},
    };
    std::ofstream(root / "other") << "";
    for (const auto& p : processes) {
        const fs::path dir = root / "proc" / p.pid;
        fs::create_directories(dir / "fd");
        std::ofstream(dir / "comm") << p.name << "\n";
        int fd = 0;
        for (const fs::path& target : p.targets)
            fs::create_symlink(target, dir / "fd" / std::to_string(fd++));
    }
    EXPECT_EQ(SerialOpenReason::Holders((root / "by-id-link").string(), (root / "proc").string()),
              (std::vector<std::string>{"12 (screen)", "977 (minicom)"}));
    EXPECT_EQ(SerialOpenReason::Busy("/dev/ttyUSB0", {"12 (screen)", "977 (minicom)"}),
              "The device /dev/ttyUSB0 is busy: in use by processes 12 (screen), 977 (minicom).");
    fs::remove_all(root);
}

TEST(SerialOpenReason, ADeniedDeviceNamesItsGroupAndHowToJoinIt) {
    OpenFolder folder;
    // Root opens as nobody, who is in no group of the files. Anyone else is in their own
    // group, so for them only a file closed to its group as well is denied.
    const bool root = geteuid() == 0;
    const group* dialout = getgrnam("dialout");
    const gid_t gid = root && dialout != nullptr ? dialout->gr_gid : getegid();
    const std::string group = GroupName(gid);
    if (root) {
        // Read and write for the group: joining it is the cure.
        const std::string device = folder.File("ttyUSB0", 0660, gid);
        EXPECT_EQ(ErrorTextOfAnUnprivilegedOpen(device),
                  kC003 + "Permission denied for " + device + ": it belongs to the group " + group +
                      ". Add your user to that group with \"sudo usermod -aG " + group +
                      " $USER\", then log in again.");
    }
    // No rights for the group: the owner and the mode say who may open it.
    const std::string closed = folder.File("ttyUSB1", root ? 0600 : 0000, gid);
    EXPECT_EQ(ErrorTextOfAnUnprivilegedOpen(closed), kC003 + "Permission denied for " + closed + " (owner " +
                                                         UserName(geteuid()) + ", group " + group +
                                                         ", mode " + (root ? "0600" : "0000") + ").");
}

}  // namespace
}  // namespace vq
