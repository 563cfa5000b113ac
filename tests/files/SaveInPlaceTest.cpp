// vqscribon-cli resave on files a user already has: the file keeps its permissions (and,
// for root, its owner), and a symbolic link is written through to its target and stays a
// link, with no temporary file left in either folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "FilesTestSupport.h"
#include "e2e/CliProcess.h"

namespace vq::test {
namespace {

namespace fs = std::filesystem;

// The links of a case are made in list order. A link may be made before its target exists, so
// chains and loops can be listed in any order.
struct Link {
    const char* path;  // under the test's folder
    const char* text;  // what it points at; "@" stands for the test's folder
};

// Whatever the argument and links, the path must resolve to real/plant.vqx, because the test
// checks the content and mode of that file alone.
struct InPlaceCase {
    const char* name;
    const char* argument;  // the path resave is given, under the test's folder
    std::vector<Link> links;
    bool toOutput;  // given as -o OUT with another project as input
    unsigned mode;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const InPlaceCase& c, std::ostream* out) { *out << c.name; }

class SaveFolders : public ::testing::Test {
protected:
    void SetUp() override {
        files_ = MakeMaximalFiles();
        ASSERT_FALSE(files_.saved.empty()) << "the IDEC module did not give its attributes";
        // Settings and separate input files have a folder of their own, so they never show up in
        // the listings of work and real that the tests compare.
        for (const char* folder : {"work", "real", "settings"}) fs::create_directories(Under(folder));
    }

    std::string Under(const std::string& relative) const { return (folder_.Path() / relative).string(); }

    // The text with "@" standing for the test's folder.
    std::string Expand(const std::string& text) const {
        std::string expanded;
        // Both branches must be std::string, hence the one-character string. With the folder at
        // /tmp/t, "@/real/plant.vqx" becomes "/tmp/t/real/plant.vqx"; text without "@" comes back
        // unchanged, so relative links stay relative.
        for (char c : text) expanded += c == '@' ? folder_.Path().string() : std::string(1, c);
        return expanded;
    }
    std::string LinkText(const Link& link) const { return Expand(link.text); }

    CliResult Run(const std::vector<std::string>& args) const {
        return CliProcess(Under("settings")).Run(args);
    }

    // Must stay declared before target_, whose initializer calls Under() and so reads folder_.
    TempFolder folder_;
    const std::string target_ = Under("real/plant.vqx");
    MaximalFiles files_;
};

// The parameter interface is added here rather than in SaveFolders, so that BrokenLinkTest can
// share the folders and still use plain TEST_F.
class SaveInPlaceTest : public SaveFolders, public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(SaveInPlaceTest, KeepsModeAndLinksAndLeavesNoTemporaryFile) {
    const InPlaceCase& c = GetParam();
    WriteWhole(target_, files_.older);
    // An explicit chmod is not subject to the umask; creating the file with 0664 under a umask of
    // 022 would give 0644.
    ASSERT_EQ(::chmod(target_.c_str(), c.mode), 0);
    for (const Link& link : c.links) fs::create_symlink(LinkText(link), Under(link.path));
    // Listed after the links are made and before the run, so both listings hold just the names
    // that must still be there afterwards.
    const auto work = Entries(Under("work"));
    const auto real = Entries(Under("real"));

    std::vector<std::string> args{"--quiet", "resave"};
    if (c.toOutput) {
        // The input lies outside work and real. The mode expected later is the one set on the
        // existing output file, not the input's.
        const std::string input = Under("settings/input.vqx");
        WriteWhole(input, files_.older);
        args.insert(args.end(), {input, "-o", Under(c.argument)});
    } else {
        args.push_back(Under(c.argument));
    }
    const CliResult r = Run(args);
    ASSERT_EQ(r.code, 0) << r.err;

    EXPECT_EQ(ReadWhole(target_), files_.saved);
    // StatOf uses lstat, so a link put in the place of the target would fail the regular file
    // check instead of being followed.
    const struct stat info = StatOf(target_);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    for (const Link& link : c.links) {
        SCOPED_TRACE(link.path);
        EXPECT_TRUE(fs::is_symlink(Under(link.path)));
        // Compares the stored link text, not where it leads: a relative link rewritten as an
        // absolute one would fail even though it reaches the same file.
        EXPECT_EQ(fs::read_symlink(Under(link.path)).string(), LinkText(link));
    }
    EXPECT_EQ(Entries(Under("work")), work);
    EXPECT_EQ(Entries(Under("real")), real);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SaveInPlaceTest,
    ::testing::Values(
        InPlaceCase{"PlainFileOwnerOnly", "real/plant.vqx", {}, false, 0600},
        InPlaceCase{"PlainFileGroupReadable", "real/plant.vqx", {}, false, 0640},
        InPlaceCase{"PlainFileGroupWritable", "real/plant.vqx", {}, false, 0664},
        InPlaceCase{"AbsoluteLink", "work/plant.vqx", {{"work/plant.vqx", "@/real/plant.vqx"}}, false, 0640},
        InPlaceCase{"RelativeLinkChain",
                    "work/plant.vqx",
                    {{"work/plant.vqx", "alias.vqx"}, {"work/alias.vqx", "../real/plant.vqx"}},
                    false,
                    0604},
        InPlaceCase{
            "OutputThroughALink", "work/out.vqx", {{"work/out.vqx", "../real/plant.vqx"}}, true, 0640}),
    [](const ::testing::TestParamInfo<InPlaceCase>& info) { return std::string(info.param.name); });

struct BrokenLinkCase {
    const char* name;
    std::vector<Link> links;
    const char* reason;  // "@" stands for the test's folder
};

class BrokenLinkTest : public SaveFolders {};

// A link that leads nowhere a file can be written: reported, and nothing is created.
TEST_F(BrokenLinkTest, IsReportedAndNothingIsWritten) {
    // In the second case the expected folder is the link's own folder joined with the link text's
    // parent, "work" and "../gone", with the ".." left in as it stands.
    const BrokenLinkCase cases[] = {
        {"loop",
         {{"work/out.vqx", "again.vqx"}, {"work/again.vqx", "out.vqx"}},
         "Unable to follow @/work/out.vqx: Too many levels of symbolic links"},
        {"missing folder",
         {{"work/out.vqx", "../gone/plant.vqx"}},
         "Unable to create a file in @/work/../gone: No such file or directory"},
    };
    const std::string input = Under("settings/input.vqx");
    WriteWhole(input, files_.older);
    for (const BrokenLinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the links of the case before, since both cases create work/out.vqx and
        // create_symlink throws if the name exists. Removing a link does not touch what it points
        // at.
        for (const std::string& name : Entries(Under("work"))) fs::remove(Under("work/" + name));
        for (const Link& link : c.links) fs::create_symlink(LinkText(link), Under(link.path));
        const CliResult r = Run({"--quiet", "resave", input, "-o", Under("work/out.vqx")});
        EXPECT_EQ(r.code, 1);
        EXPECT_THAT(r.err, ::testing::HasSubstr("Failed to save document.\n" + Expand(c.reason) + "\n"));
        // Entries lists links without following them, so broken ones count too: two names for the
        // loop, one for the missing folder. One more would be a file the failed save left.
        EXPECT_EQ(Entries(Under("work")).size(), c.links.size());
        EXPECT_FALSE(fs::exists(Under("gone")));
        EXPECT_EQ(ReadWhole(input), files_.older);
    }
}

TEST(SaveOwnerTest, RootSavingAnotherUsersFileKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can hand a file to another owner";
    const MaximalFiles files = MakeMaximalFiles();
    ASSERT_FALSE(files.saved.empty());
    TempFolder folder;
    const std::string path = folder.File("plant.vqx");
    WriteWhole(path, files.older);
    // Numeric ids need no accounts on the system. They differ from each other, so a swapped user
    // and group would show; a file newly created by root would normally carry root's user id
    // instead.
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);

    const CliResult r = CliProcess(folder.Path()).Run({"--quiet", "resave", path});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadWhole(path), files.saved);
    const struct stat info = StatOf(path);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
    EXPECT_EQ(info.st_mode & 07777, 0660u);
}

}  // namespace
}  // namespace vq::test
