/*
 * Checks TVQCommandFiles against real files in a temporary folder, where one project file is
 * reachable under several names. The fixture builds the folder and its links for each test and
 * removes them afterwards, and the tests form their paths with File. SameFile is tried on pairs of
 * names, Conflict on command options whose files coincide, and NamedTagMap on small project texts
 * written on the spot.
 */
#include "TVQCommandFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace vq {
namespace {

namespace fs = std::filesystem;

class TVQCommandFilesTest : public testing::Test {
protected:
    TVQCommandFilesTest() {
        std::string pattern = (fs::temp_directory_path() / "vq-files-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the string itself, so folder_ takes the pattern only
        // after the call has succeeded.
        if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        std::ofstream(File("project.vqx")) << "x";
        // Same content as project.vqx, so a comparison by content would wrongly find the two
        // equal.
        std::ofstream(File("other.vqx")) << "x";
        fs::create_directory(File("sub"));
        fs::create_symlink(File("project.vqx"), File("sub/link.vqx"));
        fs::create_hard_link(File("project.vqx"), File("hard.vqx"));
        // The link leads back to its own folder, which gives even a file that does not exist, such
        // as new.vqx, a second path.
        fs::create_directory_symlink(folder_, File("alias"));
    }
    ~TVQCommandFilesTest() override {
        std::error_code ignored;
        // remove_all deletes a symbolic link without following it, so alias cannot send it round
        // in circles; the error_code overload keeps file system errors from throwing out of the
        // destructor.
        fs::remove_all(folder_, ignored);
    }

    std::string File(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

TEST_F(TVQCommandFilesTest, OneFileByAnyOfItsNames) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"project.vqx", "project.vqx", true},
        {"project.vqx", "sub/../project.vqx", true},
        {"project.vqx", "sub/link.vqx", true},
        {"project.vqx", "hard.vqx", true},
        {"project.vqx", "alias/project.vqx", true},
        {"new.vqx", "alias/new.vqx", true},
        {"project.vqx", "other.vqx", false},
        {"project.vqx", "new.vqx", false},
        {"new.vqx", "newer.vqx", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(TVQCommandFiles::SameFile(File(c.a), File(c.b)), c.same);
        EXPECT_EQ(TVQCommandFiles::SameFile(File(c.b), File(c.a)), c.same);
    }
}

TEST_F(TVQCommandFilesTest, ATraceOverTheProjectIsRefusedReadingTwiceIsNot) {
    using Command = TVQCliOptions::Command;
    TVQCliOptions write;
    write.command = Command::Write;
    write.file = File("project.vqx");
    write.trace = File("sub/link.vqx");
    EXPECT_EQ(TVQCommandFiles::Conflict(write), "vqscribon-cli: --trace and PROJECT name the same file, " +
                                                    File("project.vqx") +
                                                    ": the trace would overwrite the project.");

    // The tag map and the project are both only read.
    TVQCliOptions show;
    show.command = Command::Show;
    show.file = File("project.vqx");
    show.tagMap = File("hard.vqx");
    EXPECT_EQ(TVQCommandFiles::Conflict(show), "");

    // In place: the project is written, and a backup copy over it is refused.
    TVQCliOptions resave;
    resave.command = Command::Resave;
    resave.file = File("project.vqx");
    resave.output = File("sub/link.vqx");
    EXPECT_EQ(TVQCommandFiles::Conflict(resave), "");
    resave.backup = File("alias/project.vqx");
    // The message gives the path as --backup spells it, not the sub/link.vqx of -o.
    EXPECT_THAT(TVQCommandFiles::Conflict(resave),
                testing::HasSubstr("-o and --backup name the same file, " + File("alias/project.vqx") +
                                   ": the saved project and the backup copy would overwrite each other."));
}

// The map a project names is found as the reader finds it; what names none gives none.
TEST_F(TVQCommandFilesTest, TheTagMapAProjectNamesIsFoundBesideIt) {
    const std::string signature = "KRM__949F5CA5_5E30_11D4_9913_008048B6AF27__KRM1\r\n";
    const std::string absolute = File("elsewhere/plant.map");
    // A relative name is resolved against the project's folder and normalised, so
    // ../maps/plant.map lands in a maps folder beside it; an absolute name stands as it is.
    const std::pair<std::string, std::string> cases[] = {
        {signature + "0\r\n1\r\nplant.map\r\n", File("plant.map")},
        {signature + "0\r\n1\r\n../maps/plant.map\r\n", (folder_.parent_path() / "maps/plant.map").string()},
        {signature + "0\r\n1\r\n" + absolute + "\n", absolute},
        {signature + "0\r\n1\r\n0\r\n", ""},          // no tag-name mode: the last line is its flag
        {"not a project\r\n1\r\nplant.map\r\n", ""},  // another first line
    };
    for (const auto& [text, map] : cases) {
        SCOPED_TRACE(text);
        // Binary mode keeps the line ends as written, and the temporary stream closes at the end
        // of the statement, so the text is complete before NamedTagMap reads it.
        std::ofstream(File("tags.vqx"), std::ios::binary | std::ios::trunc) << text;
        EXPECT_EQ(TVQCommandFiles::NamedTagMap(File("tags.vqx")), map);
    }
    EXPECT_EQ(TVQCommandFiles::NamedTagMap(File("sub")), "") << "a folder is no project";
}

}  // namespace
}  // namespace vq
