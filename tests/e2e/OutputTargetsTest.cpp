// Every file vqscribon-cli writes, aimed at what is not a regular file: a FIFO, a device
// node and a link to one. Each is refused with its path and the reason, and stays what it
// was; only the trace, which never stops a command, lets the command go on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "CliProcess.h"

namespace vq::test {
namespace {

using testing::HasSubstr;

const std::string kExamples = std::string(VQ_SOURCE_DIR) + "/examples/";

struct Target {
    std::string path;   // what the command is given
    std::string named;  // what the message names
    std::string kind;   // "a FIFO", "a device"
};

struct Output {
    const char* name;
    std::vector<std::string> before;  // the arguments before the target
    std::vector<std::string> after;   // and after it
    int code;
    const char* says;  // what stands before the path in the message
};

class OutputTargetsTest : public testing::Test {
protected:
    OutputTargetsTest() : cli_(folder_.Path()) {}

    void SetUp() override {
        const std::string fifo = folder_.File("fifo");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
        targets_.push_back({fifo, fifo, "a FIFO"});
        // A device of the test's own (the null device) where it may make one; otherwise
        // the system's, which an unprivileged user cannot replace anyway.
        const std::string null = folder_.File("null");
        if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
            device_ = null;
            targets_.push_back({null, null, "a device"});
        } else if (geteuid() != 0) {
            device_ = "/dev/null";
        }
        if (!device_.empty()) {
            std::filesystem::create_symlink(device_, folder_.File("to-null"));
            targets_.push_back({folder_.File("to-null"), device_, "a device"});
        }
        project_ = folder_.File("plant.vqx");
        std::filesystem::copy_file(kExamples + "single-m1.vqx", project_);
        // The previous format's signature makes the reader offer its backup first.
        std::string old = ReadWhole(project_);
        old.replace(old.find("KRM1\r\n"), 6, "KRM\r\n");
        WriteWhole(folder_.File("old.vqx"), old);
        // The built-in simulator holds the project, for read to read.
        const CliResult written = cli_.Run({"--quiet", "--port", "sim", "write", project_});
        ASSERT_EQ(written.code, 0) << written.err;
    }

    // The target is what it was: the same kind, the same device.
    void ExpectUnchanged(const Target& target) const {
        struct stat info {};
        ASSERT_EQ(stat(target.path.c_str(), &info), 0);
        if (target.kind == "a FIFO") {
            EXPECT_TRUE(S_ISFIFO(info.st_mode));
        } else {
            EXPECT_TRUE(S_ISCHR(info.st_mode));
            EXPECT_EQ(info.st_rdev, makedev(1, 3));
        }
    }

    TempFolder folder_;
    CliProcess cli_;
    std::vector<Target> targets_;
    std::string device_;
    std::string project_;
};

TEST_F(OutputTargetsTest, NoOutputReplacesOrFeedsWhatIsNotARegularFile) {
    const std::string old = folder_.File("old.vqx");
    const std::string saved = folder_.File("saved.vqx");
    const Output outputs[] = {
        {"resave -o", {"resave", project_, "-o"}, {}, 1, "Failed to save document.\nUnable to replace "},
        {"read", {"--yes", "--port", "sim", "read"}, {}, 1, "Failed to save document.\nUnable to replace "},
        {"--backup",
         {"--backup"},
         {"resave", old},
         1,
         "The backup copy could not be written.\nUnable to replace "},
        {"--log",
         {"--yes", "change-plc", project_, "--plc", "35:1", "-o", saved, "--log"},
         {},
         1,
         "The conversion log could not be written to "},
        {"report --pdf",
         {"report", project_, "--pdf"},
         {},
         1,
         "Error Z001: Error in printing page. \nUnable to replace "},
        {"addresses --pdf",
         {"addresses", project_, "--pdf"},
         {},
         1,
         "Error Z001: Error in printing page. \nUnable to replace "},
        {"--trace",
         {"--trace"},
         {"--port", "sim", "write", project_},
         0,
         "vqscribon-cli: the trace file cannot be written ("},
    };
    for (const Output& output : outputs) {
        for (const Target& target : targets_) {
            SCOPED_TRACE(std::string(output.name) + " " + target.path);
            std::vector<std::string> args = output.before;
            args.push_back(target.path);
            args.insert(args.end(), output.after.begin(), output.after.end());
            const CliResult r = cli_.Run(args);
            EXPECT_EQ(r.code, output.code) << r.err;
            EXPECT_THAT(r.err, HasSubstr(": it is " + target.kind + ", not a regular file"));
            // The log's and the trace's messages name the path as given, the others the
            // file the path leads to.
            const bool asGiven = output.name == std::string("--log") || output.name == std::string("--trace");
            EXPECT_THAT(r.err, HasSubstr(output.says + (asGiven ? target.path : target.named)));
            ExpectUnchanged(target);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(saved));
}

struct StandardOutputCase {
    const char* name;
    std::string command;  // a shell command; stderr goes to a file
    int code;
    std::string err;
};

TEST_F(OutputTargetsTest, StandardOutputThatCannotBeWrittenEndsWithAWriteError) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const std::string cli = CliProcess::Program();
    const std::string sim = std::string(VQ_STAGE_DIR) + "/bin/vqscribon-sim";
    const std::string settings = "VQ_MACHINE_SETTINGS=" + folder_.File("machine.ini") +
                                 " VQ_USER_SETTINGS=" + folder_.File("user.ini") + " ";
    const StandardOutputCase cases[] = {
        {"a full disk", cli + " plcs >/dev/full", 1, "vqscribon-cli: write error: No space left on device\n"},
        {"closed", cli + " plcs >&-", 1, "vqscribon-cli: write error: Bad file descriptor\n"},
        {"a result too", cli + " --yes --progress json --port sim clear >/dev/full", 1,
         "vqscribon-cli: write error: No space left on device\n"},
        // Nothing to write is nothing lost.
        {"nothing written", cli + " resave " + project_ + " >/dev/full", 0, ""},
        // The simulator's tty line is what its caller waits for; it stops at once.
        {"the simulator's line", "timeout 20 " + sim + " >/dev/full", 1,
         "vqscribon-sim: write error: No space left on device\n"},
        {"the simulator's line, closed", "timeout 20 " + sim + " >&-", 1,
         "vqscribon-sim: write error: Bad file descriptor\n"},
    };
    for (const StandardOutputCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string err = folder_.File("err.txt");
        const int status = std::system((settings + c.command + " 2>" + err).c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.code);
        if (c.err.empty()) {
            EXPECT_EQ(ReadWhole(err), "");
        } else {
            EXPECT_THAT(ReadWhole(err), testing::EndsWith(c.err));
        }
    }
}

}  // namespace
}  // namespace vq::test
