// vqscribon-cli killed (SIGKILL) at system calls all through a resave of the maximal
// project: whatever the moment, the project file is the old file or the new one, whole,
// and a temporary file left beside it is open to no one the project is not: no mode bit
// the project lacks, and once it holds a byte, the project's owner.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "FilesTestSupport.h"
#include "TracedProcess.h"
#include "e2e/CliProcess.h"

namespace vq::test {
namespace {

// Kill points before the save starts only read; one in this many is enough there.
constexpr int kStrideBeforeSave = 10;
// The project belongs to someone else than the saving user, when the test may arrange it.
constexpr uid_t kOwner = 4242;
constexpr gid_t kGroup = 4343;

class ResaveKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        files_ = MakeMaximalFiles();
        ASSERT_FALSE(files_.saved.empty()) << "the IDEC module did not give its attributes";
        std::filesystem::create_directories(settings_);
        std::filesystem::create_directories(work_);
    }

    // The old file back in place and nothing else in its folder.
    void Restore() {
        for (const std::string& name : Entries(work_)) std::filesystem::remove(work_ / name);
        WriteWhole(project_, files_.older);
        std::filesystem::permissions(project_, std::filesystem::perms(0640));
        handedOver_ = ::chown(project_.c_str(), kOwner, kGroup) == 0;
    }

    // Why a temporary file left beside the project is open to more than the project is;
    // empty when it is not.
    std::string Exposure(const std::string& name) const {
        const struct stat info = StatOf((work_ / name).string());
        if ((info.st_mode & 07777 & ~0640u) != 0) {
            char mode[8];
            std::snprintf(mode, sizeof mode, "%04o", info.st_mode & 07777);
            return name + " has mode " + mode;
        }
        if (handedOver_ && info.st_size > 0 && (info.st_uid != kOwner || info.st_gid != kGroup))
            return name + " holds " + std::to_string(info.st_size) + " bytes as user " +
                   std::to_string(info.st_uid) + ", group " + std::to_string(info.st_gid);
        return std::string();
    }

    // Whatever a kill leaves beside the project: at most the hidden temporary file.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> others;
        for (const std::string& name : Entries(work_)) {
            if (name != "plant.vqx" && name.rfind(".plant.vqx.tmp-", 0) != 0) others.push_back(name);
        }
        return others;
    }

    TracedProcess Resave() const {
        // The leak checker attaches with ptrace itself, which it cannot while we trace.
        return TracedProcess({kCli, "--quiet", "resave", project_},
                             ProgramEnvironment(settings_, {{"ASAN_OPTIONS", "detect_leaks=0"}}));
    }

    TempFolder folder_;
    const std::filesystem::path settings_ = folder_.Path() / "settings";
    const std::filesystem::path work_ = folder_.Path() / "work";
    const std::string project_ = (work_ / "plant.vqx").string();
    MaximalFiles files_;
    bool handedOver_ = false;
};

#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
constexpr bool kThreadSanitizer = __has_feature(thread_sanitizer);
#else
constexpr bool kThreadSanitizer = false;
#endif

TEST_F(ResaveKillTest, TheProjectFileIsAlwaysTheOldOrTheNewWholeFile) {
    // Every killed run starts the sanitizer's runtime again, and its system calls multiply
    // the stops: hundreds of runs of minutes. What is killed is the save, not a thread.
    if (kThreadSanitizer) GTEST_SKIP() << "a whole run per system call is too slow under ThreadSanitizer";
    // Untraced, the resave turns the older form into the saved one.
    Restore();
    const CliResult clean = CliProcess(settings_).Run({"--quiet", "resave", project_});
    ASSERT_EQ(clean.code, 0) << clean.err;
    ASSERT_EQ(ReadWhole(project_), files_.saved);
    ASSERT_NE(files_.older, files_.saved);

    Restore();
    const TracedProcess resave = Resave();
    const TracedProcess::Result whole = resave.Run();
    if (!whole.traced) GTEST_SKIP() << "this system does not let a test trace a program it starts (ptrace)";
    ASSERT_EQ(whole.exitCode, 0);
    ASSERT_GT(whole.firstCreate, 0) << "no exclusive create of the temporary file was seen";

    int old = 0;
    int replaced = 0;
    int temporaryLeft = 0;
    for (int stop = 0; stop < whole.stops; ++stop) {
        if (stop < whole.firstCreate && stop % kStrideBeforeSave != 0) continue;
        SCOPED_TRACE("killed at system call stop " + std::to_string(stop) + " of " +
                     std::to_string(whole.stops));
        Restore();
        const TracedProcess::Result run = resave.Run(stop);
        const std::string content = ReadWhole(project_);
        const bool isOld = content == files_.older;
        const bool isNew = content == files_.saved;
        EXPECT_TRUE(isOld || isNew) << content.size() << " bytes, neither file";
        EXPECT_THAT(Leftovers(), ::testing::IsEmpty());
        EXPECT_EQ(StatOf(project_).st_mode & 07777, 0640u);
        if (handedOver_) {
            EXPECT_EQ(StatOf(project_).st_uid, kOwner);
        }
        for (const std::string& name : Entries(work_)) {
            if (name != "plant.vqx") {
                EXPECT_EQ(Exposure(name), "");
            }
        }
        if (!run.killed) continue;  // a run that ended sooner than the counted one
        old += isOld ? 1 : 0;
        replaced += isNew ? 1 : 0;
        temporaryLeft += Entries(work_).size() > 1 ? 1 : 0;
    }
    RecordProperty("stops", whole.stops);
    RecordProperty("killed_old", old);
    RecordProperty("killed_new", replaced);
    RecordProperty("temporary_left", temporaryLeft);
    // The kills fell on both sides of the replacement.
    EXPECT_GT(old, 0);
    EXPECT_GT(replaced, 0);
}

}  // namespace
}  // namespace vq::test
