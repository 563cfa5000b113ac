// A resave of the maximal project that does not fit: on a small tmpfs with no room, room
// for half the file or no file left to create, and under a file size limit. The old file stays whole, no
// temporary file stays behind, and the program says why it failed (exit 1). Printouts
// and traces on a full disk say so too: a printout fails and leaves nothing, a trace is
// told once and the command goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "FilesTestSupport.h"
#include "SmallDisk.h"
#include "e2e/CliProcess.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr std::size_t kDiskSize = 1 << 20;

enum class Limit { Tmpfs, TmpfsInodes, FileSize };

struct NoRoomCase {
    const char* name;
    Limit limit;
    int roomPercent;  // of the new file's size
    bool created;     // whether the temporary file could be created
    const char* reason;
};

// A file size limit (RLIMIT_FSIZE) for the programs this process starts; writes past it
// fail with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousAction_ = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, previous_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, previousAction_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    sighandler_t previousAction_ = SIG_DFL;
};

void PrintTo(const NoRoomCase& c, std::ostream* out) { *out << c.name; }

class FullDiskTest : public ::testing::TestWithParam<NoRoomCase> {
protected:
    void SetUp() override {
        files_ = MakeMaximalFiles();
        ASSERT_FALSE(files_.saved.empty()) << "the IDEC module did not give its attributes";
        std::filesystem::create_directories(disk_);
    }

    CliResult Resave() const { return CliProcess(folder_.Path()).Run({"--quiet", "resave", project_}); }

    TempFolder folder_;
    const std::filesystem::path disk_ = folder_.Path() / "disk";
    const std::string project_ = (disk_ / "plant.vqx").string();
    const std::string filler_ = (disk_ / "filler").string();
    MaximalFiles files_;
};

TEST_P(FullDiskTest, LeavesTheOldFileWholeAndNothingBesideIt) {
    const NoRoomCase& c = GetParam();
    const std::size_t room = files_.saved.size() * static_cast<std::size_t>(c.roomPercent) / 100;
    std::unique_ptr<SmallDisk> disk;
    if (c.limit != Limit::FileSize) {
        // The root folder and the project take the only two files of the inode case.
        disk = std::make_unique<SmallDisk>(disk_.string(), kDiskSize, c.limit == Limit::TmpfsInodes ? 2 : 0);
        if (!disk->IsMounted()) GTEST_SKIP() << "a small tmpfs cannot be mounted here: " << disk->Error();
    }
    WriteWhole(project_, files_.older);
    std::filesystem::permissions(project_, std::filesystem::perms(0640));
    if (c.limit == Limit::Tmpfs) {
        ASSERT_TRUE(disk->FillLeaving(filler_, room));
    }

    CliResult r;
    if (c.limit == Limit::FileSize) {
        const FileSizeLimit limit(room);
        r = Resave();
    } else {
        r = Resave();
    }
    EXPECT_EQ(r.code, 1);
    const std::string failed =
        c.created ? "Unable to write " + project_ : "Unable to create a file in " + disk_.string();
    EXPECT_THAT(r.err, HasSubstr("Failed to save document.\n" + failed + ": " + c.reason + "\n"));
    EXPECT_THAT(r.out, IsEmpty());
    EXPECT_EQ(ReadWhole(project_), files_.older);
    EXPECT_EQ(StatOf(project_).st_mode & 07777, 0640u);
    if (c.limit == Limit::Tmpfs) {
        EXPECT_THAT(Entries(disk_), ElementsAre("filler", "plant.vqx"));
        std::filesystem::remove(filler_);
    } else {
        EXPECT_THAT(Entries(disk_), ElementsAre("plant.vqx"));
    }
    // No room for a second file is no room for a save by replacement.
    if (c.limit == Limit::TmpfsInodes) return;

    // With room again the same command saves: the failure left nothing in the way.
    const CliResult again = Resave();
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(ReadWhole(project_), files_.saved);
    EXPECT_EQ(StatOf(project_).st_mode & 07777, 0640u);
}

INSTANTIATE_TEST_SUITE_P(
    NoRoom, FullDiskTest,
    ::testing::Values(NoRoomCase{"TmpfsFull", Limit::Tmpfs, 0, true, "No space left on device"},
                      NoRoomCase{"TmpfsWithRoomForHalf", Limit::Tmpfs, 50, true, "No space left on device"},
                      NoRoomCase{"TmpfsWithoutAFreeInode", Limit::TmpfsInodes, 0, false,
                                 "No space left on device"},
                      NoRoomCase{"FileSizeLimitAtHalf", Limit::FileSize, 50, true, "File too large"}),
    [](const ::testing::TestParamInfo<NoRoomCase>& info) { return std::string(info.param.name); });

struct FullOutputCase {
    const char* name;
    std::vector<std::string> before;  // the arguments before the output's path
    std::vector<std::string> after;
    int code;
    const char* says;  // the message, before ": No space left on device"
    bool leavesFile;   // a trace stays, cut short; a printout leaves nothing
};

TEST(FullDiskOutputTest, APrintoutFailsWithItsReasonAndATraceIsToldOnce) {
    TempFolder folder;
    const std::filesystem::path disk = folder.Path() / "disk";
    std::filesystem::create_directories(disk);
    const std::string project = std::string(VQ_SOURCE_DIR) + "/examples/single-m1.vqx";
    const std::string out = (disk / "out").string();
    const FullOutputCase cases[] = {
        {"report",
         {"report", project, "--pdf"},
         {},
         1,
         "Error Z001: Error in printing page. \nUnable to write @",
         false},
        {"addresses",
         {"addresses", project, "--pdf"},
         {},
         1,
         "Error Z001: Error in printing page. \nUnable to write @",
         false},
        {"trace",
         {"--quiet", "--trace"},
         {"--port", "sim", "write", project},
         0,
         "vqscribon-cli: the trace could not be written in full (@",
         true},
    };
    for (const FullOutputCase& c : cases) {
        SCOPED_TRACE(c.name);
        SmallDisk small(disk.string(), kDiskSize);
        if (!small.IsMounted()) GTEST_SKIP() << "a small tmpfs cannot be mounted here: " << small.Error();
        // Room for a little: the first 4 KiB of a printout would fit.
        ASSERT_TRUE(small.FillLeaving((disk / "filler").string(), 4096));
        std::vector<std::string> args = c.before;
        args.push_back(out);
        args.insert(args.end(), c.after.begin(), c.after.end());
        const CliResult r = CliProcess(folder.Path()).Run(args);
        EXPECT_EQ(r.code, c.code) << r.err;
        std::string says = c.says;
        says.replace(says.find('@'), 1, out);
        EXPECT_THAT(r.err, HasSubstr(says + ": No space left on device"));
        EXPECT_EQ(r.err.find(says), r.err.rfind(says)) << "told more than once";
        EXPECT_THAT(r.out, ::testing::Not(HasSubstr(" pages")));
        if (c.leavesFile) {
            EXPECT_THAT(Entries(disk), ElementsAre("filler", "out"));
        } else {
            EXPECT_THAT(Entries(disk), ElementsAre("filler"));
        }
    }
}

}  // namespace
}  // namespace vq::test
