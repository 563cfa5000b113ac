// Opening and saving a document: every refused file with its messages in order and no
// project, the tag-name check and its question, and saving.
#include "app/TVQDocument.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/ExampleProject.h"
#include "model/ProjectFileSupport.h"
#include "model/RecordingHost.h"
#include "model/TVQLineReader.h"
#include "model/TVQLineWriter.h"
#include "model/TVQProject.h"
#include "model/TVQProjectReader.h"

namespace vq {
namespace {

using test::FileLines;
using test::RecordingHost;
using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Refusals end with this text. When the file itself cannot be read, a line with its path and the
// reason follows; when its contents are refused, the text stands alone, after any more specific
// message.
const std::string kZ002 = "Error Z002: You are trying to read from an invalid file";

// Asks about a map that is missing: OK leads to the open-file window, Cancel gives up. The path
// appears as the project file spells it, so a relative one stays relative.
std::string T004(const std::string& path) {
    return "Error T004: Unable to open tag map file : " + path + "\nPlease choose the map file";
}

// Tells of a map that was found or chosen but could not be read. No second choice is offered after
// it, so the refusal of the project follows at once.
std::string T005(const std::string& path) { return "Error T005: Unable to open map file " + path; }

// The example file with some lines replaced (1-based line numbers).
std::string ExampleWith(std::vector<std::pair<std::size_t, std::string>> changes) {
    std::vector<std::string> lines = test::ExampleLines();
    // The pair {2, "2"} changes lines[1]. A line number of 0 or one past the end makes at() throw,
    // so a wrong row fails loudly instead of testing an unchanged file.
    for (const auto& [line, value] : changes) lines.at(line - 1) = value;
    return FileLines(lines);
}

// The example file in tag-name mode with that map path.
std::string ExampleWithMap(const std::string& mapPath) {
    std::vector<std::string> lines = test::ExampleLines();
    // The example's last line is the tag-name mode switch. Setting it to 1 makes the reader expect
    // one more line, the map path, which is why the path is appended after it.
    lines.back() = "1";
    lines.push_back(mapPath);
    return FileLines(lines);
}

// A project of the multi-panel system type with one panel of model 1 on port 2 that is also
// entered in the port table. The failure table spoils one line of its text to get a bad port table
// value.
std::string MultiPanelFile() {
    TVQProject project;
    test::GiveAttributes(project);
    project.SetSystemType(TVQProject::kMultiPanel);
    TVQPanel& panel = project.AddPanel(1);
    panel.SetPort(2);
    project.PortTable().SetEntry(panel);
    return test::FileText(project);
}

class TVQDocumentTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so host_ exists by the time scoped_
    // is built on it.
    TVQDocumentTest() : folder_("document"), lookup_(test::DefaultLookup()), scoped_(host_) {}

    // Returns the full path, ready to hand to Open or Save. Writing the same name again within one
    // test replaces the earlier file.
    std::string Write(const std::string& name, const std::string& contents) {
        const std::string path = folder_.File(name);
        test::WriteFile(path, contents);
        return path;
    }

    TempFolder folder_;
    RecordingHost host_;
    test::TablePlcLookup lookup_;

private:
    // Declared after host_ so that it is destroyed first and does not outlast the host it refers
    // to.
    ScopedHost scoped_;
};

// One refused file. The file and the expected texts are both functions of the folder, because each
// case runs in a folder of its own and the messages quote full paths.
struct FailureCase {
    const char* name;
    // Writes the file to open into the folder and returns its path.
    std::function<std::string(const TempFolder&)> file;
    // Answers queued before the open, in the order the boxes appear. Rows list them just for the
    // missing-map question, where OK and Cancel lead different ways; plain error boxes get none.
    std::vector<int> boxAnswers;
    // The path the open-file window answers (relative to the folder; none when empty).
    std::string chosenFile;
    // The texts expected, given the folder.
    std::function<std::vector<std::string>(const TempFolder&)> texts;
    // Comes last with a default, so that rows can leave it out. When true, the document gets a
    // lookup without entries and finds no driver for the example's PLC.
    bool emptyCatalogue = false;
};

// Does for a case's own folder what the fixture's Write does for the shared one.
std::string Put(const TempFolder& folder, const std::string& name, const std::string& contents) {
    test::WriteFile(folder.File(name), contents);
    return folder.File(name);
}

// A map file larger than any the loader takes, which still opens.
std::string HugeMap(const TempFolder& folder) {
    const std::string path = folder.File("huge.map");
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    // Extending the empty file sets its size to one byte over the limit without writing any data,
    // so the case stays quick however large the limit is.
    EXPECT_EQ(ftruncate(fd, static_cast<off_t>(TVQLineReader::kMaxFileSize) + 1), 0);
    close(fd);
    return path;
}

// Each row runs with a fresh folder, host and document. The texts are compared as a whole list, so
// a missing, extra or reordered message fails the row.
TEST_F(TVQDocumentTest, EveryRefusedFileShowsItsMessagesInOrderAndOpensNothing) {
    const FailureCase cases[] = {
        {"file cannot be opened",
         [](const TempFolder& f) { return f.File("missing.vqx"); },
         {},
         "",
         [](const TempFolder& f) {
             return std::vector<std::string>{kZ002 + "\n" + f.File("missing.vqx") +
                                             ": No such file or directory"};
         }},
        // Opened without waiting for a writer, and refused.
        {"a FIFO",
         [](const TempFolder& f) {
             // Nothing ever writes to this FIFO. A plain blocking open for reading would wait for
             // a writer, so losing the non-blocking open would show here as a test that hangs.
             mkfifo(f.File("fifo.vqx").c_str(), 0600);
             return f.File("fifo.vqx");
         },
         {},
         "",
         [](const TempFolder& f) {
             return std::vector<std::string>{kZ002 + "\n" + f.File("fifo.vqx") + ": not a regular file"};
         }},
        {"larger than any project",
         [](const TempFolder& f) {
             const std::string path = Put(f, "huge.vqx", "");
             // One byte over the limit is enough to be refused. The size is what matters: the file
             // holds no project lines at all.
             std::filesystem::resize_file(path, TVQProjectReader::kMaxFileSize + 1);
             return path;
         },
         {},
         "",
         [](const TempFolder& f) {
             return std::vector<std::string>{kZ002 + "\n" + f.File("huge.vqx") +
                                             ": the file is larger than 16 MB"};
         }},
        {"first line is no signature",
         [](const TempFolder& f) {
             // Only the first line differs from the good example, so the refusal can come from
             // nothing but the signature.
             return Put(f, "p.vqx", ExampleWith({{1, "KRM__949F5CA5_5E30_11D4_9913_008048B6AF27__KRM1 "}}));
         },
         {},
         "",
         [](const TempFolder&) { return std::vector<std::string>{kZ002}; }},
        {"system type 2",
         [](const TempFolder& f) {
             return Put(f, "p.vqx", ExampleWith({{2, "2"}}));
         },
         {},
         "",
         [](const TempFolder&) { return std::vector<std::string>{kZ002}; }},
        {"port table value 6",
         [](const TempFolder& f) {
             std::vector<std::string> lines = test::SplitLines(MultiPanelFile());
             // Index 4 is the fifth line of the file, here a port table value. These are
             // zero-based indexes, unlike the line numbers given to ExampleWith.
             lines[4] = "6";
             return Put(f, "p.vqx", FileLines(lines));
         },
         {},
         "",
         [](const TempFolder&) { return std::vector<std::string>{kZ002}; }},
        {"panel count not accepted",
         [](const TempFolder& f) {
             return Put(f, "p.vqx", ExampleWith({{3, "2"}}));
         },
         {},
         "",
         [](const TempFolder&) { return std::vector<std::string>{kZ002}; }},
        {"no driver for the PLC",
         [](const TempFolder& f) { return Put(f, "p.vqx", ExampleWith({})); },
         {},
         "",
         [](const TempFolder&) {
             // The file itself is intact; the IDs 31 and 2 are those stored in the example. The
             // specific message comes first and the general refusal after it.
             return std::vector<std::string>{
                 "Error P007: PLC dll for this PLC (Manufacturer ID : 31, Model ID : 2)\nnot found in this "
                 "system",
                 kZ002};
         },
         true},
        {"tag value type 4",
         [](const TempFolder& f) {
             return Put(f, "p.vqx", ExampleWith({{20, "4"}}));
         },
         {},
         "",
         [](const TempFolder&) {
             return std::vector<std::string>{
                 "Error Z006: Unknown value type (4) encountered while loading project. Known values are "
                 "0(BCD) "
                 "and 1 (Binary)",
                 kZ002};
         }},
        {"access type 3",
         [](const TempFolder& f) {
             return Put(f, "p.vqx", ExampleWith({{18, "3"}}));
         },
         {},
         "",
         [](const TempFolder&) {
             return std::vector<std::string>{"Error T007: Unknown access type specified for PLC Address.",
                                             kZ002};
         }},
        {"file cut short inside its attribute block",
         [](const TempFolder& f) {
             std::vector<std::string> lines = test::ExampleLines();
             // Keeps the first 70 lines, which ends the file in the middle of the attribute block.
             // If the example grows or shrinks before that point, this number has to be checked
             // again.
             lines.resize(70);
             return Put(f, "p.vqx", FileLines(lines));
         },
         {},
         "",
         [](const TempFolder&) { return std::vector<std::string>{kZ002}; }},
        {"file that lost its last line",
         [](const TempFolder& f) {
             std::vector<std::string> lines = test::ExampleLines();
             // The lost line is the tag-name mode switch. Its absence must be refused and not read
             // as a mode that is switched off.
             lines.pop_back();
             return Put(f, "p.vqx", FileLines(lines));
         },
         {},
         "",
         [](const TempFolder&) { return std::vector<std::string>{kZ002}; }},
        {"tag map missing, cancelled",
         [](const TempFolder& f) { return Put(f, "p.vqx", ExampleWithMap(f.File("gone.map"))); },
         {IDCANCEL},
         "",
         [](const TempFolder& f) {
             return std::vector<std::string>{T004(f.File("gone.map")), kZ002};
         }},
        {"tag map missing, window cancelled",
         [](const TempFolder& f) { return Put(f, "p.vqx", ExampleWithMap(f.File("gone.map"))); },
         {IDOK},
         "",
         [](const TempFolder& f) {
             // The same texts as for Cancel: an open-file window closed without a choice counts as
             // giving up and adds no message of its own.
             return std::vector<std::string>{T004(f.File("gone.map")), kZ002};
         }},
        {"tag map missing, chosen file unreadable",
         [](const TempFolder& f) { return Put(f, "p.vqx", ExampleWithMap(f.File("gone.map"))); },
         {IDOK},
         "also-gone.map",
         [](const TempFolder& f) {
             // The second message names the file chosen in the window, not the one from the
             // project, so the user can tell which of the two failed.
             return std::vector<std::string>{T004(f.File("gone.map")), T005(f.File("also-gone.map")), kZ002};
         }},
        {"tag map the loader cannot read",
         [](const TempFolder& f) { return Put(f, "p.vqx", ExampleWithMap(HugeMap(f))); },
         {},
         "",
         [](const TempFolder& f) {
             // This map exists, so there is no question about a missing file and no answer is
             // queued. It fails later, when the loader meets its size.
             return std::vector<std::string>{T005(f.File("huge.map")), kZ002};
         }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // c refers to the array element itself, so the pointer difference is the row's index: the
        // fourth row works in "failure-3". Folders therefore do not collide and leftovers of one
        // row cannot help another.
        TempFolder folder(std::string("failure-") + std::to_string(&c - cases));
        RecordingHost host;
        ScopedHost scoped(host);
        for (const int answer : c.boxAnswers) host.AnswerBox(answer);
        // The open-file window appears only after OK, so its answer is queued just for those rows.
        // An empty answer stands for a cancelled window.
        if (!c.boxAnswers.empty() && c.boxAnswers.front() == IDOK) {
            host.AnswerFile(c.chosenFile.empty() ? "" : folder.File(c.chosenFile));
        }
        test::TablePlcLookup empty;
        TVQDocument document(c.emptyCatalogue ? empty : lookup_);
        EXPECT_FALSE(document.Open(c.file(folder)));
        // A failed open leaves the document without a project, not with a half-read one, so
        // callers have to test for null before using it.
        EXPECT_EQ(document.Project(), nullptr);
        EXPECT_EQ(host.Texts(), c.texts(folder));
        // Stops the test here if no box was shown, since back() on an empty list is undefined.
        ASSERT_FALSE(host.Boxes().empty());
        EXPECT_EQ(host.Boxes().back().caption, "Error");
        EXPECT_EQ(host.Boxes().back().flags, unsigned{MB_ICONSTOP});
        EXPECT_THAT(host.Unexpected(), IsEmpty());
    }
}

TEST_F(TVQDocumentTest, OpensAProjectFile) {
    const std::string path = Write("example.vqx", FileLines(test::ExampleLines()));
    TVQDocument document(lookup_);
    // A new document counts as untouched; opening a file ends that even though nothing has been
    // modified, as the two checks after the open show.
    EXPECT_TRUE(document.IsUntouched());
    ASSERT_TRUE(document.Open(path));
    ASSERT_NE(document.Project(), nullptr);
    TVQProject expected;
    test::BuildExampleProject(expected);
    EXPECT_TRUE(*document.Project() == expected);
    EXPECT_EQ(document.Project()->Name(), "example.vqx");
    EXPECT_EQ(document.PathName(), path);
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.IsUntouched());
    EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(TVQDocumentTest, Version0FileIsSavedAsVersion1) {
    const std::string path = Write("old.vqx", FileLines(test::ExampleLinesVersion0()));
    // The answer to the backup question asked for an old file. No still lets the open go on.
    host_.AnswerBox(IDNO);
    TVQDocument document(lookup_);
    ASSERT_TRUE(document.Open(path));
    const TVQPanel& panel = document.Project()->Panels().front();
    // The values a version 0 file ends up with for these settings. They have to agree with the
    // version 1 example, or the comparison after the save would fail.
    EXPECT_TRUE(panel.PlcMessageDelay());
    EXPECT_TRUE(panel.DisplayCursor());
    EXPECT_FALSE(panel.Messages().front().LeadingZeroes(1));

    ASSERT_TRUE(document.Save(path));
    // The saved text is the version 1 example in full, so the old layout is not kept. The single
    // recorded text also shows that the save asks nothing more.
    EXPECT_EQ(test::ReadFile(path), FileLines(test::ExampleLines()));
    EXPECT_THAT(host_.Texts(), ElementsAre(std::string(TVQProjectReader::kBackupQuestion)));
    EXPECT_THAT(host_.Unexpected(), IsEmpty());
}

TEST_F(TVQDocumentTest, SaveReplacesTheFileNamesTheProjectAndClearsModified) {
    TVQDocument document(lookup_);
    // A new document already has an empty project, so it can be filled without an open. The
    // filling bypasses the document, which is why the modified flag is set by hand.
    test::BuildExampleProject(*document.Project());
    document.SetModified(true);
    // The file already exists, but this document neither opened nor saved it. It is therefore
    // replaced without the question about changes on disk.
    const std::string path = Write("plant.vqx", "the old file");
    ASSERT_TRUE(document.Save(path));
    EXPECT_EQ(test::ReadFile(path), FileLines(test::ExampleLines()));
    EXPECT_EQ(document.Project()->Name(), "plant.vqx");
    EXPECT_EQ(document.PathName(), path);
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(TVQDocumentTest, FailedSaveIsReportedAndKeepsTheDocumentModified) {
    TVQDocument document(lookup_);
    test::BuildExampleProject(*document.Project());
    // A name set beforehand makes it visible that a failed save does not rename the project; with
    // success it would become "plant.vqx".
    document.Project()->SetName("before.vqx");
    document.SetModified(true);
    // The parent folder does not exist, so no file can be created in it. The message names that
    // folder and the system's reason, not the target file.
    const std::string path = folder_.File("no-folder/plant.vqx");
    EXPECT_FALSE(document.Save(path));
    ASSERT_EQ(host_.Boxes().size(), 1u);
    EXPECT_EQ(host_.Boxes()[0].text, "Failed to save document.\nUnable to create a file in " +
                                         folder_.File("no-folder") + ": No such file or directory");
    EXPECT_EQ(host_.Boxes()[0].caption, "Error");
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.Project()->Name(), "before.vqx");
}

// A save over the document's own file that another program changed or removed meanwhile
// asks first; No leaves the other program's file as it is. The document's own saves, and
// a file nobody touched, ask nothing.
TEST_F(TVQDocumentTest, ASaveOverAFileChangedByAnotherProgramAsksFirst) {
    struct Case {
        const char* what;
        // Runs between the document's own save and its next one, in the part of the other program.
        std::function<void(const std::string& path)> meanwhile;
        std::string question;  // empty: none
        int answer;
    };
    const auto rewrite = [](const std::string& path) {
        // Another program's save: a new file in its place.
        test::WriteFile(path + ".new", "theirs\r\n");
        // The rename puts a different file under the old name instead of rewriting the old one in
        // place, as a program that saves through a temporary file does.
        std::filesystem::rename(path + ".new", path);
    };
    const auto remove = [](const std::string& path) { std::filesystem::remove(path); };
    const Case cases[] = {
        {"untouched", [](const std::string&) {}, "", IDYES},
        {"changed, No", rewrite, std::string(TVQDocument::kChangedOnDiskQuestion), IDNO},
        {"changed, Yes", rewrite, std::string(TVQDocument::kChangedOnDiskQuestion), IDYES},
        {"removed, No", remove, std::string(TVQDocument::kRemovedOnDiskQuestion), IDNO},
        {"removed, Yes", remove, std::string(TVQDocument::kRemovedOnDiskQuestion), IDYES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingHost host;
        const ScopedHost scoped(host);
        const std::string path = Write("plant.vqx", FileLines(test::ExampleLines()));
        TVQDocument document(lookup_);
        ASSERT_TRUE(document.Open(path));
        // Saving right after the open must renew what the document remembers of the file.
        // Otherwise its own save would look like another program's change and bring up the
        // question.
        ASSERT_TRUE(document.Save(path)) << "the document's own save changes nothing it knows";
        EXPECT_FALSE(document.ChangedOnDisk());
        // The document is not edited after this point, so these are also the contents a confirmed
        // save has to produce again.
        const std::string before = std::filesystem::exists(path) ? test::ReadFile(path) : "";
        c.meanwhile(path);
        const bool gone = !std::filesystem::exists(path);
        const std::string theirs = gone ? "" : test::ReadFile(path);
        EXPECT_EQ(document.ChangedOnDisk(), !c.question.empty());
        if (!c.question.empty()) host.AnswerBox(c.answer);
        const bool saved = document.Save(path);
        // The untouched row carries IDYES although no box appears, so that this one comparison
        // also expects its save to succeed.
        EXPECT_EQ(saved, c.answer == IDYES);
        if (c.question.empty()) {
            EXPECT_THAT(host.Boxes(), IsEmpty());
        } else {
            ASSERT_EQ(host.Boxes().size(), 1u);
            const std::size_t at = c.question.find("%s");
            // Puts the path in place of the two characters "%s". With "A %s B", at is 2: the first
            // part is "A " and the rest, from position 4, is " B".
            EXPECT_EQ(host.Boxes()[0].text, c.question.substr(0, at) + path + c.question.substr(at + 2));
        }
        if (saved) {
            // Yes overwrites the other program's contents, or creates the removed file again, and
            // the document then knows the new file as its own.
            EXPECT_EQ(test::ReadFile(path), before);
            EXPECT_FALSE(document.ChangedOnDisk());
        } else {
            // After No the disk is as the other program left it: a removed file stays removed and
            // a changed one keeps its contents.
            EXPECT_EQ(std::filesystem::exists(path), !gone);
            if (!gone) {
                EXPECT_EQ(test::ReadFile(path), theirs);
            }
        }
        // Clears the way for the next row. In the row "removed, No" the file is already absent,
        // which remove reports by returning false and not as an error.
        std::filesystem::remove(path);
    }
}

// A Think & Do project whose tags carry tag names from a map file.
class TVQDocumentTagMapTest : public TVQDocumentTest {
protected:
    // Writes the project and the map beside it; returns the project's path. The project
    // names the map by its full path unless mapText says otherwise.
    std::string WriteProject(const std::string& mapLines, const std::string& mapText = std::string()) {
        // A map starts with two header lines; the entries follow as tag name, comma, address. The
        // addresses end in a comma themselves, so "Level" at "x,7,1," becomes "Level,x,7,1,".
        mapPath_ = Write("plant.map", "header one\r\nheader two\r\n" + mapLines);
        TVQProject project;
        test::GiveAttributes(project);
        project.SetTagNameMode(true);
        project.SetTagMapPath(mapText.empty() ? mapPath_ : mapText);
        TVQPanel& panel = project.AddPanel(1);
        test::SetTag(panel.LineRegister(1), "x,7,1,", 0, "Level");
        test::SetTag(panel.LineRegister(2), "x,7,2,", 0, "Flow");
        return Write("plant.vqx", test::FileText(project));
    }

    // The full path of the map on disk, even when the project names it by a relative one.
    std::string mapPath_;
};

TEST_F(TVQDocumentTagMapTest, MatchingMapOpensWithoutAQuestion) {
    const std::string path = WriteProject("Level,x,7,1,\r\nFlow,x,7,2,\r\n");
    TVQDocument document(lookup_);
    ASSERT_TRUE(document.Open(path));
    EXPECT_TRUE(document.ConversionLog().empty());
    EXPECT_EQ(document.Project()->TagMapPath(), mapPath_);
    EXPECT_EQ(document.Project()->TagTable(0).GetEntries().size(), 2u);
    EXPECT_EQ(document.Project()->TagTable(1).SecondHeader(), "header two");
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(host_.Boxes().empty());
    // Every wait begun during the open must also be ended, or the program would go on showing
    // itself as busy.
    EXPECT_EQ(host_.WaitDepth(), 0);
}

TEST_F(TVQDocumentTagMapTest, ARelativeMapPathIsReadBesideTheProjectAndSavedAsWritten) {
    const std::filesystem::path current = std::filesystem::current_path();
    // A plant.map in the current folder could be read by mistake and let the test pass without the
    // project's folder being used.
    ASSERT_FALSE(std::filesystem::exists(current / "plant.map")) << "the current folder must not hold it";
    const std::string path = WriteProject("Level,x,7,1,\r\nFlow,x,7,2,\r\n", "plant.map");
    const std::string written = test::ReadFile(path);
    TVQDocument document(lookup_);
    ASSERT_TRUE(document.Open(path));
    EXPECT_EQ(document.Project()->TagMapPath(), "plant.map");
    EXPECT_EQ(document.Project()->TagTable(0).GetEntries().size(), 2u);
    EXPECT_TRUE(document.ConversionLog().empty());
    EXPECT_TRUE(host_.Boxes().empty());
    // The map is found without leaving the process in another folder, which would change the
    // meaning of relative paths elsewhere.
    EXPECT_EQ(std::filesystem::current_path(), current);
    ASSERT_TRUE(document.Save(path));
    EXPECT_EQ(test::ReadFile(path), written);

    // One that is not beside the project is named as the file names it.
    const std::string lost = WriteProject("", "gone.map");
    host_.AnswerBox(IDCANCEL);
    TVQDocument missing(lookup_);
    EXPECT_FALSE(missing.Open(lost));
    EXPECT_THAT(host_.Texts(), ElementsAre(T004("gone.map"), kZ002));
    EXPECT_EQ(std::filesystem::current_path(), current);
}

TEST_F(TVQDocumentTagMapTest, AMapGivenInsteadIsTheOneReadAndNamed) {
    // The project's own map would not match; the one given does.
    const std::string path = WriteProject("Height,x,7,1,\r\n");
    const std::string other =
        Write("other.map", "header one\r\nheader two\r\nLevel,x,7,1,\r\nFlow,x,7,2,\r\n");
    TVQDocument document(lookup_);
    // Has to be set before Open, since the map is read while the project is opened.
    document.SetTagMapFile(other);
    ASSERT_TRUE(document.Open(path));
    // The project takes over the path of the map given, so a later save would name that one.
    EXPECT_EQ(document.Project()->TagMapPath(), other);
    EXPECT_EQ(document.Project()->TagTable(0).GetEntries().size(), 2u);
    EXPECT_TRUE(document.ConversionLog().empty());
    EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(TVQDocumentTagMapTest, IncompleteMapAsksAndYesAppliesTheChanges) {
    // The map knows the address x,7,1, under another name and lacks x,7,2, altogether. The first
    // tag is therefore renamed from Level to Height, and the second is unresolved and gets
    // cleared.
    const std::string path = WriteProject("Height,x,7,1,\r\n");
    host_.AnswerBox(IDYES);
    TVQDocument document(lookup_);
    ASSERT_TRUE(document.Open(path));
    ASSERT_EQ(host_.Boxes().size(), 1u);
    EXPECT_EQ(host_.Boxes()[0].text, "There are incompatiblities existing in the tag map file\n(" + mapPath_ +
                                         ") associated with this project.\n\nContinue?\n\nYes will clear all "
                                         "unresolved tags from the project.");
    EXPECT_EQ(host_.Boxes()[0].caption, "Incomplete tag map");
    // The mask leaves just the choice of buttons, so the icon may change without failing the test.
    EXPECT_EQ(host_.Boxes()[0].flags & MB_TYPEMASK, MB_YESNO);
    EXPECT_THAT(document.ConversionLog(),
                ElementsAre("Error Tag map entry \"Flow,x,7,2,\" not found in map file\n",
                            "Tag name \"Level\" changed to \"Height\" for address x,7,1,\n"));
    const TVQPanel& panel = document.Project()->Panels().front();
    EXPECT_EQ(panel.LineRegister(1).TagName(), "Height");
    EXPECT_TRUE(panel.LineRegister(2).Address().empty());
    // The project now differs from its file, so the document counts as modified directly after the
    // open.
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(host_.WaitDepth(), 0);
}

TEST_F(TVQDocumentTagMapTest, NoAbandonsTheOpenWithoutFurtherMessage) {
    const std::string path = WriteProject("Height,x,7,1,\r\n");
    const std::string before = test::ReadFile(path);
    host_.AnswerBox(IDNO);
    TVQDocument document(lookup_);
    EXPECT_FALSE(document.Open(path));
    EXPECT_EQ(document.Project(), nullptr);
    // The question is the only box: the user chose to stop, so the usual refusal text does not
    // follow. The log stays readable although there is no project.
    EXPECT_EQ(host_.Boxes().size(), 1u);
    EXPECT_EQ(document.ConversionLog().size(), 2u);
    EXPECT_EQ(test::ReadFile(path), before);
}

TEST_F(TVQDocumentTagMapTest, TheApplicationMayAskItsOwnQuestion) {
    // The map holds its two headers and no entries, so both tags are unresolved and the log gets
    // two lines.
    const std::string path = WriteProject("");
    std::vector<std::string> askedLog;
    std::string askedPath;
    TVQDocument document(lookup_);
    // Takes the place of the host's box, which is why none is recorded. Returning true means Yes,
    // so the unresolved tags are cleared.
    document.SetTagMapQuestion([&](const std::vector<std::string>& log, const std::string& mapPath) {
        askedLog = log;
        askedPath = mapPath;
        return true;
    });
    ASSERT_TRUE(document.Open(path));
    EXPECT_EQ(askedPath, mapPath_);
    EXPECT_EQ(askedLog.size(), 2u);
    EXPECT_TRUE(document.Project()->Panels().front().LineRegister(1).Address().empty());
    EXPECT_TRUE(host_.Boxes().empty());
}

}  // namespace
}  // namespace vq
