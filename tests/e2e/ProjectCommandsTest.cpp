// The project commands of the staged program on the example projects from a fresh build.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "CliProcess.h"

namespace vq::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

const std::string kExamples = std::string(VQ_SOURCE_DIR) + "/examples/";
// The programs run from this staged installation, so the driver paths they print or save start
// with it.
const std::string kStage = VQ_STAGE_DIR;

const char* const kExampleFiles[] = {"single-m1.vqx", "single-m1l.vqx",  "single-m1p.vqx",  "single-m2.vqx",
                                     "single-s1.vqx", "multi-panel.vqx", "thinkdo-tags.vqx"};

// Each test gets its own folder and its own CliProcess on it, so files and the built-in
// simulator's memory do not carry over from one test to another. Tests that change a project work
// on Copy() or PreviousFormat(), since the examples are shared.
class ProjectCommandsTest : public testing::Test {
protected:
    ProjectCommandsTest() : cli_(folder_.Path()) {}

    // A copy of an example in the test's folder (with the tag map beside it).
    std::string Copy(const std::string& example) {
        // copy_file throws when the target exists, so a second Copy() in one test needs these
        // options: the map already there is kept, while the project is replaced by a fresh copy.
        // The map comes along with every example, and the change to Think & Do relies on that
        // after copying only single-m1.vqx.
        std::filesystem::copy_file(kExamples + "thinkdo-tags.map", folder_.File("thinkdo-tags.map"),
                                   std::filesystem::copy_options::skip_existing);
        const std::string path = folder_.File(example);
        std::filesystem::copy_file(kExamples + example, path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }

    // A project file of the previous format in the test's folder: the old signature, no
    // delay and cursor switches, no leading-zero flags.
    std::string PreviousFormat(const std::string& name = "old.vqx") {
        // The signature ends in "KRM"; a file in the current format ends it in "KRM1". That one
        // character tells the two formats apart in the tests below.
        const std::string v0 = folder_.File(name);
        const std::vector<std::string> lines = {"KRM__949F5CA5_5E30_11D4_9913_008048B6AF27__KRM",
                                                "0",
                                                "1",
                                                "1",
                                                "1",
                                                "1",
                                                "2",
                                                "1",
                                                "1",
                                                "Hello",
                                                "1",
                                                "0",
                                                "0",
                                                "0",
                                                "0",
                                                "0",
                                                "0",
                                                "0",
                                                "0",
                                                "0",
                                                "0",
                                                "not used",
                                                "1",
                                                "\t",
                                                "not used",
                                                "1",
                                                "\t",
                                                "not used",
                                                "0",
                                                "D10\t",
                                                "not used",
                                                "0",
                                                "\t",
                                                "not used",
                                                "0",
                                                "\t",
                                                "not used",
                                                "0",
                                                "\t",
                                                "not used",
                                                "0",
                                                "\t",
                                                "0"};
        std::string text;
        // Project files use CRLF line ends, so the lines are joined with them.
        for (const auto& line : lines) text += line + "\r\n";
        const std::string tail = ReadWhole(kExamples + "single-m1.vqx");
        // The attribute block and tag-name flag of an example.
        const auto block = tail.find("IDEC  Computer Link");
        // Everything from the PLC's name to the end of single-m1.vqx is reused. Were the name no
        // longer in the example, substr() would throw on npos and the test would fail here, not
        // later on a malformed project.
        text += tail.substr(block);
        WriteWhole(v0, text);
        return v0;
    }

    // Declared before cli_, which is constructed with this folder's path.
    TempFolder folder_;
    CliProcess cli_;
};

// The columns are the manufacturer ID, the model ID, the PLC's name and the module's path,
// separated by tabs. The first two are what change-plc takes as --plc, for example 39:1. Each line
// is searched for by itself, so the order of the list is left open.
TEST_F(ProjectCommandsTest, PlcsListsTheThreeModulesWithTheirIds) {
    const CliResult r = cli_.Run({"plcs"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_THAT(r.err, IsEmpty());
    EXPECT_THAT(r.out, HasSubstr("39\t1\tIDEC  Computer Link - Rev B\t" + kStage +
                                 "/dll/VQSeriesText_Tolvane.dll\n"));
    EXPECT_THAT(r.out,
                HasSubstr("34\t1\tEntivity (Think & Do)  Modbus - Rev D\t" + kStage + "/dll/Merrow.dll\n"));
    EXPECT_THAT(r.out, HasSubstr("35\t1\tControl Techniques (ANSI) Unidrive - Rev E\t" + kStage +
                                 "/dll/VQSeriesText_Danvik.dll\n"));
}

// One telling line is checked per example: the panel model, the message count (3 PLC and 4 local
// make 7), the set-point rows, the system type or the tag map.
TEST_F(ProjectCommandsTest, ShowSummarisesEveryExample) {
    const std::pair<const char*, const char*> expected[] = {
        {"single-m1.vqx", "Port 1: VQ-M1/VQ-M1V\n  Messages: 7 (3 PLC, 4 local)\n"},
        {"single-m1l.vqx", "Port 1: VQ-M1L\n"},
        {"single-m1p.vqx", "Port 1: VQ-M1P/VQ-M1PV\n"},
        {"single-m2.vqx", "Port 1: VQ-M2\n"},
        {"single-s1.vqx", "Port 1: VQ-S1\n  Set-point rows: 4\n"},
        {"multi-panel.vqx", "System type: multi-panel system (multiplexer)\n"},
        {"thinkdo-tags.vqx", "Tag map: thinkdo-tags.map\n"},
    };
    for (const auto& [file, text] : expected) {
        SCOPED_TRACE(file);
        // From another folder: a tag map beside the project is found all the same.
        const CliResult r = cli_.Run({"show", kExamples + file}, folder_.Path().string());
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_THAT(r.err, IsEmpty());
        EXPECT_THAT(r.out, HasSubstr(text));
        // The command is given a full path, yet the summary shows the file's name alone.
        EXPECT_THAT(r.out, HasSubstr("Project: " + std::string(file) + "\n"));
    }
}

// stderr must be empty too, so a driver that complains about an address fails the test even when
// the exit code is 0.
TEST_F(ProjectCommandsTest, CheckAcceptsEveryExample) {
    for (const char* file : kExampleFiles) {
        SCOPED_TRACE(file);
        const CliResult r = cli_.Run({"check", kExamples + file});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_THAT(r.out, HasSubstr("Every PLC address of the project is valid for "));
        EXPECT_THAT(r.err, IsEmpty());
    }
}

TEST_F(ProjectCommandsTest, CheckNamesEveryRejectedAddressAndExitsOne) {
    std::string text = ReadWhole(kExamples + "single-m1.vqx");
    text = std::regex_replace(text, std::regex("\r\nD101\t\r\n"), "\r\nD9999\t\r\n");
    text = std::regex_replace(text, std::regex("\r\nD11\t\r\n"), "\r\nX11\t\r\n");
    text = std::regex_replace(text, std::regex("\r\nD200\t\r\n"), "\r\nQ0/1\t\r\n");
    const std::string path = folder_.File("bad.vqx");
    WriteWhole(path, text);
    const CliResult r = cli_.Run({"check", path});
    EXPECT_EQ(r.code, 1);
    // The whole of stdout is compared, so an extra finding fails as well. The order is that of the
    // report, not of the replacements above: the LED word first, then the line register, then the
    // message.
    EXPECT_EQ(r.out,
              "Port 1, LED word: Q0/1\n"
              "Port 1, line 2 register: X11\n"
              "Port 1, message 2, data item 1: D9999\n");
    // The driver's own messages, one block each.
    EXPECT_THAT(r.err, HasSubstr("Error T02_2: Invalid Address Type\n"));
    EXPECT_THAT(r.err, HasSubstr("Error T02_3: Invalid Address\n"));
}

TEST_F(ProjectCommandsTest, ResaveWritesTheCurrentFormatInPlaceOrElsewhere) {
    const std::string path = Copy("single-m2.vqx");
    const std::string original = ReadWhole(path);
    // The run with -o comes first, while the source is untouched; the next check shows that it
    // stays so. The second run then rewrites the source, and both results must be identical.
    const CliResult other = cli_.Run({"resave", path, "-o", folder_.File("other.vqx")});
    EXPECT_EQ(other.code, 0) << other.err;
    EXPECT_EQ(ReadWhole(path), original);
    const CliResult inPlace = cli_.Run({"resave", path});
    EXPECT_EQ(inPlace.code, 0) << inPlace.err;
    // Only the driver module's path changes: it becomes this installation's.
    const std::string resaved = ReadWhole(path);
    EXPECT_EQ(resaved, ReadWhole(folder_.File("other.vqx")));
    // Replacing the path in the original text gives the whole expected file, so any other
    // difference, even in a line end, fails the test.
    EXPECT_EQ(resaved, std::regex_replace(original, std::regex("/opt/vqscribon/dll/"), kStage + "/dll/"));
}

// An interrupted copy of a tag-name project that lost its last two lines, the mode flag
// and the map path: read as it stands it would open as a project without tag names, and
// a resave would make that loss permanent.
TEST_F(ProjectCommandsTest, AFileCutShortIsRefusedAndNotSavedOver) {
    const std::string path = Copy("thinkdo-tags.vqx");
    const std::string whole = ReadWhole(path);
    const std::string tail = "1\r\nthinkdo-tags.map\r\n";
    // Makes sure that the example still ends in the flag and the map's name. Otherwise the cut
    // below would take 21 characters of something else and the test would no longer show the loss
    // it is about.
    ASSERT_EQ(whole.substr(whole.size() - tail.size()), tail);
    const std::string cut = whole.substr(0, whole.size() - tail.size());
    WriteWhole(path, cut);
    // Only the first list names its type; it fixes the element type, and the other two are then
    // built as the same kind of vector.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"show", path}, {"resave", path}, {"check", path}}) {
        SCOPED_TRACE(command.front());
        const CliResult r = cli_.Run(command);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "Error Z002: You are trying to read from an invalid file\n");
        EXPECT_THAT(r.out, IsEmpty());
    }
    // resave without -o writes in place, so it is the command that could have replaced the cut
    // file. The file must still hold exactly what was written above.
    EXPECT_EQ(ReadWhole(path), cut);
}

TEST_F(ProjectCommandsTest, ResaveOfThePreviousFormatBacksUpOnlyWhenAsked) {
    const std::string v0 = PreviousFormat();
    const std::string text = ReadWhole(v0);

    // Without --backup the question is printed but does not stop the command: it goes on, makes no
    // copy and exits 0. Writing to new.vqx leaves the old file in the previous format, which the
    // second run needs.
    const CliResult plain = cli_.Run({"resave", v0, "-o", folder_.File("new.vqx")});
    EXPECT_EQ(plain.code, 0) << plain.err;
    EXPECT_THAT(plain.err,
                HasSubstr("Project has been created using previous version of software. Do you want to "
                          "have a back copy of it?\n"));
    EXPECT_FALSE(std::filesystem::exists(folder_.File("backup.vqx")));
    // rfind with position 0 looks at the start of the text only, so 0 means that the file begins
    // with this signature. The "1" before the line end marks the current format.
    EXPECT_EQ(
        ReadWhole(folder_.File("new.vqx")).rfind("KRM__949F5CA5_5E30_11D4_9913_008048B6AF27__KRM1\r\n", 0),
        0u);

    const CliResult backedUp = cli_.Run({"--backup", folder_.File("backup.vqx"), "resave", v0});
    EXPECT_EQ(backedUp.code, 0) << backedUp.err;
    // The backup has to equal the text read before any run, so it must be taken before the project
    // is rewritten in place.
    EXPECT_EQ(ReadWhole(folder_.File("backup.vqx")), text);
    // With or without a backup, in place or elsewhere, the converted project is the same.
    EXPECT_EQ(ReadWhole(v0), ReadWhole(folder_.File("new.vqx")));
}

TEST_F(ProjectCommandsTest, AFailedBackupLeavesThePreviousFormatFileAsItIs) {
    const std::string v0 = PreviousFormat();
    const std::string text = ReadWhole(v0);
    // The folder does not exist, so the copy cannot be created. The project would be rewritten in
    // place, and without a copy its old text would be lost; that is why the command has to stop
    // before it writes.
    const CliResult r = cli_.Run({"--backup", folder_.File("no-such-folder/backup.vqx"), "resave", v0});
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("The backup copy could not be written.\n"));
    EXPECT_THAT(r.err, HasSubstr("vqscribon-cli: the backup copy was not made; nothing is written.\n"));
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not two whole
    // project files.
    EXPECT_TRUE(ReadWhole(v0) == text) << "the previous-format file was rewritten";
}

TEST_F(ProjectCommandsTest, FilesThatWouldOverwriteTheProjectAreRefused) {
    const std::string project = Copy("single-m1.vqx");
    const std::string original = ReadWhole(project);
    // Another name for the same file: through a link in another folder.
    std::filesystem::create_directories(folder_.File("links"));
    const std::string linked = folder_.File("links/project.vqx");
    // The two paths differ as text but lead to one file, so comparing the arguments as strings
    // would not find the clash.
    std::filesystem::create_symlink(project, linked);
    // A file not there yet, named through a link to its folder.
    std::filesystem::create_directory_symlink(folder_.Path(), folder_.File("alias"));
    // Neither name exists yet, so there is no file to compare; the clash shows only once the
    // folder part of each path is resolved. The link "alias" points back to the test's own folder.
    const std::string fresh = folder_.File("fresh.vqx");
    const std::string freshAlias = folder_.File("alias/fresh.vqx");
    const std::string old = PreviousFormat();
    const std::string oldText = ReadWhole(old);
    // The tag map a project names, beside it.
    const std::string tags = Copy("thinkdo-tags.vqx");
    const std::string map = folder_.File("thinkdo-tags.map");
    const std::string mapText = ReadWhole(map);
    const std::string store = folder_.File("sim.store");  // the built-in simulator's, see CliProcess
    // One refused command: its arguments, the clash it must name, and the file to look at
    // afterwards. An empty content means that the file must not exist at all, because the refusal
    // has to come before anything is created.
    struct Case {
        std::vector<std::string> args;
        const char* says;
        std::string file;
        std::string content;
    };
    // The clashes covered are an output against the project, one output against another, an output
    // against the tag map the project names, and a trace against the simulator's memory. All cases
    // share one folder, so a command that did write would also upset the cases after it.
    const Case cases[] = {
        {{"--trace", linked, "--port", "sim", "write", project},
         "--trace and PROJECT name the same file",
         project,
         original},
        {{"--trace", project, "show", linked}, "--trace and PROJECT name the same file", project, original},
        {{"--port", "sim", "--trace", fresh, "read", freshAlias},
         "--trace and OUT name the same file",
         fresh,
         ""},
        {{"change-plc", project, "--plc", "39:1", "--log", linked},
         "--log and PROJECT name the same file",
         project,
         original},
        {{"change-plc", project, "--plc", "39:1", "-o", fresh, "--log", fresh},
         "-o and --log name the same file",
         fresh,
         ""},
        {{"--backup", old, "resave", old}, "--backup and PROJECT name the same file", old, oldText},
        {{"--backup", fresh, "resave", old, "-o", fresh}, "-o and --backup name the same file", old, oldText},
        {{"report", project, "--pdf", project}, "--pdf and PROJECT name the same file", project, original},
        {{"report", linked, "--pdf", project}, "--pdf and PROJECT name the same file", project, original},
        {{"addresses", project, "--pdf", linked}, "--pdf and PROJECT name the same file", project, original},
        {{"resave", tags, "-o", map}, "-o and the project's tag map name the same file", map, mapText},
        {{"--trace", map, "--port", "sim", "write", tags},
         "--trace and the project's tag map name the same file",
         map,
         mapText},
        {{"--port", "sim", "--trace", store, "clear"},
         "--trace and the built-in simulator's memory name the same file",
         store,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CliResult r = cli_.Run(c.args);
        // Exit code 2 stands for a command line that cannot be carried out as given; a command
        // that starts and fails exits with 1.
        EXPECT_EQ(r.code, 2);
        EXPECT_THAT(r.err, HasSubstr(c.says));
        EXPECT_THAT(r.err, HasSubstr(" would overwrite "));
        if (c.content.empty()) {
            // For sim.store this also shows that the commands on the "sim" port were refused
            // before the simulator saved anything.
            EXPECT_FALSE(std::filesystem::exists(c.file));
        } else {
            EXPECT_TRUE(ReadWhole(c.file) == c.content) << c.file << " was changed";
        }
    }
    // The same file as input and output is the command's own business: resave in place,
    // however -o names it.
    const CliResult inPlace = cli_.Run({"resave", project, "-o", linked});
    EXPECT_EQ(inPlace.code, 0) << inPlace.err;
    // The path goes down into "links" and back up, so it names the project itself. These two runs
    // are the counterpart of the cases above: the check must not refuse an -o that is the
    // command's own input.
    const CliResult roundabout = cli_.Run({"resave", project, "-o", folder_.File("links/../single-m1.vqx")});
    EXPECT_EQ(roundabout.code, 0) << roundabout.err;
}

// The panel from port 5 of the multiplexer becomes the only one of the new project and is shown
// there as port 1.
TEST_F(ProjectCommandsTest, ExportWritesOnePanelAsASinglePanelProject) {
    const std::string out = folder_.File("port5.vqx");
    const CliResult r = cli_.Run({"export", kExamples + "multi-panel.vqx", "--panel-port", "5", "-o", out});
    EXPECT_EQ(r.code, 0) << r.err;
    const CliResult shown = cli_.Run({"show", out});
    EXPECT_EQ(shown.code, 0) << shown.err;
    EXPECT_THAT(shown.out, HasSubstr("System type: single-panel system\n"));
    EXPECT_THAT(shown.out, HasSubstr("Panels: 1\nPort 1: VQ-M2\n"));

    // Port 3 has no panel. The output gets a name of its own, so the first export's file cannot be
    // mistaken for one written by this run.
    const CliResult empty =
        cli_.Run({"export", kExamples + "multi-panel.vqx", "--panel-port", "3", "-o", out + "x"});
    EXPECT_EQ(empty.code, 1);
    EXPECT_EQ(empty.err, "There is no panel on port 3 of this project.\n");
    EXPECT_FALSE(std::filesystem::exists(out + "x"));
}

TEST_F(ProjectCommandsTest, AddressesListsAPanelWithThePasswordMasked) {
    const CliResult r = cli_.Run({"addresses", kExamples + "single-m1p.vqx"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("Local password:\t****\n"));
    // The digits may not turn up anywhere in the output, so masking the header line alone would
    // not be enough.
    EXPECT_THAT(r.out, Not(HasSubstr("2468")));
    EXPECT_THAT(r.out, HasSubstr("ITEM No.\tAddress\tUsed in Message #\tFunction\tAccess Type\tPassword\n"
                                 "1\tD120\t1\tData 1\tR/W\tLOCAL\n"));

    const CliResult port5 = cli_.Run({"addresses", kExamples + "multi-panel.vqx", "--panel-port", "5"});
    EXPECT_EQ(port5.code, 0) << port5.err;
    // Port 5's rows end after the access type, with no password field, unlike the row above that
    // ends in LOCAL. A local message has the word Local where a PLC message has its number.
    EXPECT_THAT(port5.out, HasSubstr("Line four\tD24\n"));
    EXPECT_THAT(port5.out,
                HasSubstr("1\tD100\t1\tData 1\tR\n2\tD102\t1\tData 2\tR\n3\tD103\tLocal\tData 1\tR/W\n"));
}

TEST_F(ProjectCommandsTest, ChangeToAnIncompatiblePlcClearsTheAddressesAfterTheConfirmation) {
    const std::string path = Copy("single-m1.vqx");
    const std::string original = ReadWhole(path);
    // The whole question, with its line breaks, has to reach stderr even when nobody can answer
    // it, so that the user sees what --yes would agree to.
    const char* const question =
        "Error P006: Control Techniques (ANSI) Unidrive - Rev E is not compatible with\n"
        "IDEC  Computer Link - Rev B.\n\nDo you want to change the PLC anyway?\n";

    // Without a terminal and without --yes the question cannot be asked: nothing changes.
    const CliResult refused = cli_.Run({"change-plc", path, "--plc", "35:1"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_THAT(refused.err, HasSubstr(question));
    EXPECT_THAT(refused.err, HasSubstr("run again with --yes"));
    EXPECT_EQ(ReadWhole(path), original);

    // Answered No on the terminal: nothing changes either, and the command says it stopped.
    const CliResult no = cli_.RunOnTerminal({"change-plc", path, "--plc", "35:1"}, "n\n");
    // Answering No exits with 1 like the unanswered question, so a script can tell that the PLC
    // was not changed.
    EXPECT_EQ(no.code, 1);
    EXPECT_EQ(ReadWhole(path), original);
    // The "\r\n" comes from the terminal, which turns each newline the program prints into a
    // carriage return and a newline.
    EXPECT_THAT(no.err, HasSubstr("vqscribon-cli: stopped, as answered (No).\r\n"));

    const std::string log = folder_.File("conversion.txt");
    // The first run that changes the project, and it does so in place. The two refusals must come
    // before it, since they compare the file with the original.
    const CliResult yes = cli_.Run({"--yes", "change-plc", path, "--plc", "35:1", "--log", log});
    EXPECT_EQ(yes.code, 0) << yes.err;
    const CliResult shown = cli_.Run({"show", path});
    EXPECT_THAT(shown.out,
                HasSubstr("PLC: Control Techniques (ANSI) Unidrive - Rev E (manufacturer 35, model 1)\n"));
    EXPECT_THAT(shown.out, HasSubstr("PLC addresses: 0 in use"));
    // A result of 0 means that the log starts with this heading.
    EXPECT_EQ(ReadWhole(log).rfind("Address conversion log file\n", 0), 0u);

    // A message, not a result.
    const CliResult same = cli_.Run({"change-plc", path, "--plc", "35:1"});
    EXPECT_EQ(same.code, 0) << same.err;
    EXPECT_EQ(same.err, "The project already uses Control Techniques (ANSI) Unidrive - Rev E.\n");
    EXPECT_THAT(same.out, IsEmpty());
}

TEST_F(ProjectCommandsTest, ChangeToThinkAndDoTakesTheTagMap) {
    const std::string path = Copy("single-m1.vqx");
    const std::string out = folder_.File("tnd.vqx");
    // The map is in the test's folder because Copy() puts it beside every example. With -o the
    // source keeps its PLC, and the next command starts from it again.
    const CliResult r = cli_.Run({"--yes", "change-plc", path, "--plc", "34:1", "--tag-map",
                                  folder_.File("thinkdo-tags.map"), "-o", out});
    EXPECT_EQ(r.code, 0) << r.err;
    const CliResult shown = cli_.Run({"show", out});
    EXPECT_EQ(shown.code, 0) << shown.err;
    // A map given on the command line is shown with the path it was given, where the example
    // project shows only the bare name it holds.
    EXPECT_THAT(shown.out, HasSubstr("Tag map: " + folder_.File("thinkdo-tags.map") + "\n"));

    // --yes answers questions but does not get round a missing driver: no module knows 99:9, so
    // the command fails. The exact comparison shows that nothing else is printed.
    const CliResult unknown = cli_.Run({"--yes", "change-plc", path, "--plc", "99:9"});
    EXPECT_EQ(unknown.code, 1);
    EXPECT_EQ(
        unknown.err,
        "Error P007: PLC dll for this PLC (Manufacturer ID : 99, Model ID : 9)\nnot found in this system\n");
}

TEST_F(ProjectCommandsTest, FailuresShowTheProgramsTexts) {
    const CliResult missing = cli_.Run({"show", folder_.File("none.vqx")});
    EXPECT_EQ(missing.code, 1);
    // The general error comes first, then the path with the system's reason, so the user learns
    // which file is meant and why it failed.
    EXPECT_EQ(missing.err, "Error Z002: You are trying to read from an invalid file\n" +
                               folder_.File("none.vqx") + ": No such file or directory\n");

    // An installation whose driver modules know no PLC of the project.
    const std::string other = folder_.File("other");
    // copy_file does not create folders, so the dll folder has to be there before Merrow.dll is
    // copied into it.
    std::filesystem::create_directories(other + "/dll");
    // Merrow.dll is the only driver copied, and it serves PLC 34:1. The project uses 39:1, so a
    // driver folder that is not empty still has no module for it.
    for (const char* item : {"Relvox.dll", "Sarvel.dll", "libvqplatform.so", "dll/Merrow.dll"})
        std::filesystem::copy_file(kStage + "/" + item, other + "/" + item);
    const CliResult noDriver = cli_.Run({"--install-dir", other, "show", kExamples + "single-m1.vqx"});
    EXPECT_EQ(noDriver.code, 1);
    // Two errors in this order: first the PLC that has no module, then the general refusal of the
    // file that follows from it.
    EXPECT_EQ(
        noDriver.err,
        "Error P007: PLC dll for this PLC (Manufacturer ID : 39, Model ID : 1)\nnot found in this system\n"
        "Error Z002: You are trying to read from an invalid file\n");

    // Without the version module the program says so and goes on.
    const std::string empty = folder_.File("install");
    std::filesystem::create_directories(empty + "/dll");
    // This installation has an empty dll folder and nothing else. info reads from the panel and
    // still succeeds, so a missing version module costs one line on stderr and no more.
    const CliResult noVersion = cli_.Run({"--install-dir", empty, "--port", "sim", "info"});
    EXPECT_EQ(noVersion.code, 0);
    EXPECT_EQ(noVersion.err, "Error in loading Version Information. \n");
    EXPECT_THAT(noVersion.out, HasSubstr("Scribon Model:\tVQ-M1/VQ-M1V\n"));

    // Without --panel-port and -o the command line is incomplete, which is a usage error with code
    // 2 and not a failure with code 1.
    const CliResult usage = cli_.Run({"export", kExamples + "multi-panel.vqx"});
    EXPECT_EQ(usage.code, 2);
    EXPECT_THAT(usage.err, Not(IsEmpty()));
}

TEST_F(ProjectCommandsTest, ACommandThatNeedsADriverStopsWhenNoModuleIsFound) {
    const std::string project = kExamples + "single-m1.vqx";
    const std::string install = folder_.File("nonexistent");
    // These commands need a driver to understand a project's addresses, or, for plcs, to have
    // something to list. change-plc gets a copy because it would write in place; the others only
    // read the example or write a new file.
    const std::vector<std::vector<std::string>> needing = {
        {"plcs"},
        {"show", project},
        {"check", project},
        {"addresses", project},
        {"change-plc", Copy("single-m1.vqx"), "--plc", "35:1"},
        {"--port", "sim", "write", project},
        {"--port", "sim", "verify", project},
        {"--port", "sim", "read", folder_.File("read.vqx")},
    };
    // Taken by value, since the installation folder is inserted in front of the command's own
    // arguments.
    for (std::vector<std::string> args : needing) {
        SCOPED_TRACE(testing::PrintToString(args));
        args.insert(args.begin(), {"--install-dir", install});
        const CliResult r = cli_.Run(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_THAT(r.out, IsEmpty());
        EXPECT_THAT(r.err, HasSubstr("vqscribon-cli: no driver modules in " + install + "/dll\n"));
        // The project is not at fault here, so the message must name the empty installation and
        // not call the file invalid.
        EXPECT_THAT(r.err, Not(HasSubstr("Z002")));
    }
    // read gets its data from the panel, but without a driver it must stop before it creates the
    // output file.
    EXPECT_FALSE(std::filesystem::exists(folder_.File("read.vqx")));
    // Clearing a panel needs none.
    const CliResult clear = cli_.Run({"--install-dir", install, "--yes", "--port", "sim", "clear"});
    EXPECT_EQ(clear.code, 0) << clear.err;
}

TEST_F(ProjectCommandsTest, AMissingTagMapIsNamedAndAnotherComesWithTagMap) {
    // The project without the map it names beside it.
    std::filesystem::create_directories(folder_.File("alone"));
    // Copied by hand and not with Copy(), which would put the tag map beside the project and
    // defeat the test.
    const std::string project = folder_.File("alone/thinkdo-tags.vqx");
    std::filesystem::copy_file(kExamples + "thinkdo-tags.vqx", project);
    const std::string missing = folder_.File("alone/thinkdo-tags.map");
    const std::string advice = "vqscribon-cli: the tag map this project names is missing: " + missing +
                               "; name another with --tag-map FILE.\n";
    // A missing map is not a question, so --yes must change nothing: both runs fail alike, and
    // neither output may suggest --yes as a way out.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "with --yes" : "without --yes");
        std::vector<std::string> args = {"show", project};
        if (yes) args.insert(args.begin(), "--yes");
        const CliResult r = cli_.Run(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_THAT(r.err, HasSubstr("Error T004: Unable to open tag map file : thinkdo-tags.map\n"));
        // Joined into one text, so the advice has to follow the refusal directly. The driver's
        // error names the map as the project does; the advice gives the full path where it was
        // looked for.
        EXPECT_THAT(r.err, HasSubstr("Error Z002: You are trying to read from an invalid file\n" + advice));
        EXPECT_THAT(r.err, Not(HasSubstr("--yes")));
    }

    // Another folder and another file name, so this map can be found only through --tag-map.
    const std::string map = folder_.File("maps/tank-farm.map");
    std::filesystem::create_directories(folder_.File("maps"));
    std::filesystem::copy_file(kExamples + "thinkdo-tags.map", map);
    // The map given is found: the project's missing one is not worth a word.
    const CliResult shown = cli_.Run({"show", project, "--tag-map", map});
    EXPECT_EQ(shown.code, 0) << shown.err;
    EXPECT_THAT(shown.out, HasSubstr("Tag map: " + map + "\n"));
    EXPECT_THAT(shown.err, IsEmpty());
    const CliResult checked = cli_.Run({"check", project, "--tag-map", map});
    EXPECT_EQ(checked.code, 0) << checked.err;
    EXPECT_THAT(checked.err, IsEmpty());
    const CliResult written = cli_.Run({"--port", "sim", "write", project, "--tag-map", map});
    EXPECT_EQ(written.code, 0) << written.err;
    // The success message goes to stderr, so an exact match also shows that no warning about the
    // project's own missing map came with it.
    EXPECT_EQ(written.err, "Project has been written to the panel successfully.\n");

    // A map given is the one used, even where the project's own is found.
    const CliResult instead = cli_.Run({"show", kExamples + "thinkdo-tags.vqx", "--tag-map", map});
    EXPECT_EQ(instead.code, 0) << instead.err;
    EXPECT_THAT(instead.out, HasSubstr("Tag map: " + map + "\n"));
    EXPECT_THAT(instead.err, IsEmpty());
}

TEST_F(ProjectCommandsTest, AFileThatCannotBeAProjectIsRefusedWithTheReason) {
    std::filesystem::create_directories(folder_.File("folder.vqx"));
    // Left empty, and looked at again at the end of the test, since resave and change-plc write in
    // place.
    WriteWhole(folder_.File("empty.vqx"), "");
    // A FIFO must not hang the command waiting for a writer.
    ASSERT_EQ(mkfifo(folder_.File("fifo.vqx").c_str(), 0600), 0);
    WriteWhole(folder_.File("huge.vqx"), "");
    // 70 << 20 is 73,400,320 bytes, well above the limit of 16 MB. Growing an empty file this way
    // writes no data, so the test stays quick.
    std::filesystem::resize_file(folder_.File("huge.vqx"), std::uintmax_t{70} << 20);
    // Each file is paired with the reason printed after its path. An empty reason means that only
    // the general error is expected. The status file shows that a size of 0 is not enough to call
    // a file empty: it has to be read first.
    const std::pair<std::string, std::string> files[] = {
        {folder_.File("none.vqx"), "No such file or directory"},
        {folder_.File("folder.vqx"), "Is a directory"},
        {folder_.File("empty.vqx"), "the file is empty"},
        {folder_.File("fifo.vqx"), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {folder_.File("huge.vqx"), "the file is larger than 16 MB"},
        // Its size says 0, yet it has lines: none of them a project's.
        {"/proc/self/status", ""},
    };
    // Every command here takes a project, and each must refuse a bad one with the same text. The 7
    // files and 8 commands give 56 runs.
    const std::vector<std::vector<std::string>> commands = {
        {"show"},
        {"check"},
        {"resave"},
        {"addresses"},
        {"export", "--panel-port", "1", "-o", folder_.File("out.vqx")},
        {"change-plc", "--plc", "35:1"},
        {"--port", "sim", "write"},
        {"--port", "sim", "verify"},
    };
    for (const auto& [file, reason] : files) {
        for (const std::vector<std::string>& command : commands) {
            std::vector<std::string> args = command;
            // The project goes right after the command's name.
            const auto name = std::find_if(args.begin(), args.end(), [](const std::string& a) {
                return a != "--port" && a != "sim" && a.rfind("--", 0) != 0;
            });
            // insert() can move the vector's storage, which leaves the iterator invalid, so it is
            // not used after this line.
            args.insert(name + 1, file);
            SCOPED_TRACE(testing::PrintToString(args));
            const CliResult r = cli_.Run(args);
            EXPECT_EQ(r.code, 1);
            // The exact match also shows that change-plc and write fail on the file itself, before
            // any question or any message about the panel.
            EXPECT_EQ(r.err, "Error Z002: You are trying to read from an invalid file\n" +
                                 (reason.empty() ? std::string() : file + ": " + reason + "\n"));
        }
    }
    // export was given this name in each round, so its absence shows that no refused project left
    // an output behind.
    EXPECT_FALSE(std::filesystem::exists(folder_.File("out.vqx")));
    EXPECT_EQ(ReadWhole(folder_.File("empty.vqx")), "");
}

}  // namespace
}  // namespace vq::test
