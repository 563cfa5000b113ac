// Writing and reading whole project files: the example file byte for byte, both formats,
// the backup of a file of the previous format, refusals, round trips of every panel model
// and system type, a maximal project, and the export of one panel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ExampleProject.h"
#include "ProjectFileSupport.h"
#include "RecordingHost.h"
#include "model/TVQLineReader.h"
#include "model/TVQLineWriter.h"
#include "model/TVQProject.h"
#include "model/TVQProjectReader.h"

namespace vq {
namespace {

using test::FileLines;
using test::FileText;
using test::Markers;
using test::RecordingHost;
using test::BuildExampleProject;
using test::ExampleLines;
using test::ExampleLinesVersion0;
using test::kSignature;
using test::kSignature0;
using test::TablePlcLookup;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Takes whole project files through TVQProjectReader and back, starting from the lines of the
// example project and changing a line, cutting bytes off or putting a filled project in their
// place. The fixture holds what a read needs: a scripted host for boxes and file windows, a table
// of PLCs, and a map loader that notes the path it gets and returns mapLoads_. Answers have to be
// queued on the host before the read that asks for them, and Unexpected() shows those left over. A
// refused file gives false, and the recorded boxes tell what the user saw.
class TVQProjectFileTest : public ::testing::Test {
protected:
    // host_ is declared before scoped_, so it exists when scoped_ takes it and is still there when
    // scoped_ is destroyed.
    TVQProjectFileTest() : lookup_(test::DefaultLookup()), scoped_(host_) {}

    TVQProjectReader Reader() {
        // The loader stands in for reading a tag map: it opens no file, so a test sees whether the
        // reader got as far as the map, and with which path.
        return TVQProjectReader(lookup_, [this](TVQProject&, const std::string& path) {
            loadedMaps_.push_back(path);
            return mapLoads_;
        });
    }
    bool Read(const std::string& text, TVQProject& project) {
        // The text is read from memory, so nothing on disk is needed for the project file itself.
        TVQLineReader file(text);
        return Reader().Read(file, project);
    }

    RecordingHost host_;
    TablePlcLookup lookup_;
    std::vector<std::string> loadedMaps_;
    // What the map loader answers; false makes the read fail at the map step.
    bool mapLoads_ = true;

private:
    ScopedHost scoped_;
};

TEST_F(TVQProjectFileTest, WritesTheExampleFileByteForByte) {
    TVQProject project;
    BuildExampleProject(project);
    EXPECT_EQ(FileText(project), FileLines(ExampleLines()));
    // Other tests change lines of this file by their position, so a line added or removed has to
    // be followed there too.
    EXPECT_EQ(test::SplitLines(FileText(project)).size(), 80u);
}

TEST_F(TVQProjectFileTest, ReadsTheExampleFileBackEqual) {
    TVQProject expected;
    BuildExampleProject(expected);
    for (const bool crlf : {true, false}) {
        std::string text = FileLines(ExampleLines());
        // Without its carriage returns the file has bare line feeds. It must read the same, and
        // saving it gives CR LF again.
        if (!crlf) std::erase(text, '\r');
        TVQProject project;
        ASSERT_TRUE(Read(text, project)) << (crlf ? "CR LF" : "LF");
        EXPECT_TRUE(project == expected);
        EXPECT_EQ(FileText(project), FileLines(ExampleLines()));
        const TVQMessage& level = project.Panels().front().Messages().front();
        EXPECT_EQ(level.Data1().Address(), "V2000");
        EXPECT_EQ(level.Data1().TagName(), "");
        EXPECT_EQ(level.Data1().AccessType(), TVQReadWriteTag::kReadOnly);
    }
    EXPECT_THAT(host_.Unexpected(), IsEmpty());
    EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(TVQProjectFileTest, TakesThePlcNameAndModuleFromTheCatalogue) {
    TablePlcLookup moved;
    // The same ids as in the example file, 31 and 2, but another name and module path: what the
    // project shows must come from the lookup, found by the ids.
    moved.Add(31, 2, "IDEC (new name)", "/elsewhere/dll/VQSeriesText_Tolvane.dll");
    TVQProject project;
    TVQLineReader file(FileLines(ExampleLines()));
    // No map loader is needed, since the example is not in tag-name mode and the read does not
    // reach the map step.
    ASSERT_TRUE(TVQProjectReader(moved, nullptr).Read(file, project));
    EXPECT_EQ(project.Attributes().PlcName(), "IDEC (new name)");
    EXPECT_EQ(project.Attributes().ModulePath(), "/elsewhere/dll/VQSeriesText_Tolvane.dll");
    EXPECT_EQ(moved.Calls(), 1);
}

TEST_F(TVQProjectFileTest, ReadsAVersion0FileWithItsDefaultsAndWritesVersion1) {
    // The reader asks about a backup as soon as it meets the previous signature, so the answer is
    // queued before the read.
    host_.AnswerBox(IDNO);
    TVQProject project;
    ASSERT_TRUE(Read(FileLines(ExampleLinesVersion0()), project));
    ASSERT_EQ(host_.Boxes().size(), 1u);
    EXPECT_EQ(host_.Boxes()[0].text,
              "Project has been created using previous version of software. Do you want to have a back copy "
              "of it?");
    EXPECT_EQ(host_.Boxes()[0].caption, "Backup Project");
    // The mask leaves the choice of buttons and drops the icon bits.
    EXPECT_EQ(host_.Boxes()[0].flags & MB_TYPEMASK, MB_YESNO);

    const TVQPanel& panel = project.Panels().front();
    // Both switches are expected on after a version 0 read, and saving the project then gives the
    // version 1 lines that hold them.
    EXPECT_TRUE(panel.PlcMessageDelay());
    EXPECT_TRUE(panel.DisplayCursor());
    for (const TVQMessage& message : panel.Messages()) {
        for (int n = 1; n <= 3; ++n) EXPECT_FALSE(message.LeadingZeroes(n));
    }
    // Saved, it is the version 1 example file.
    EXPECT_EQ(FileText(project), FileLines(ExampleLines()));
    EXPECT_THAT(host_.Unexpected(), IsEmpty());
}

TEST_F(TVQProjectFileTest, BackupOfAVersion0FileIsItsLineCopy) {
    test::TempFolder folder("backup");
    const std::string backup = folder.File("old-copy.vqx");
    const struct {
        const char* name;
        std::string source;
        std::string copy;
    } cases[] = {
        {"CR LF file", FileLines(ExampleLinesVersion0()), FileLines(ExampleLinesVersion0())},
        // Every line of the copy ends with CR LF, the last one too.
        {"LF file without a final line break", "", FileLines(ExampleLinesVersion0())},
    };
    for (const auto& c : cases) {
        std::string source = c.source;
        // An empty source marks the second case. It is made here from the same lines by taking out
        // every carriage return and then the last line feed, so the expected copy differs from its
        // source in the line ends alone.
        if (source.empty()) {
            source = FileLines(ExampleLinesVersion0());
            std::erase(source, '\r');
            source.pop_back();
        }
        // The box is answered first and the file window second, in the order in which the reader
        // asks.
        host_.AnswerBox(IDYES);
        host_.AnswerFile(backup);
        TVQProject project;
        ASSERT_TRUE(Read(source, project)) << c.name;
        EXPECT_EQ(test::ReadFile(backup), c.copy) << c.name;
        // Copying the lines must not use them up: the project is still read from its start.
        EXPECT_EQ(project.Panels().size(), 1u);
    }
    // The host lives as long as the test, so this counts one window for each of the two cases.
    ASSERT_EQ(host_.FileRequests().size(), 2u);
    const FileDialogRequest& request = host_.FileRequests()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.filter, "VQText Files (*.vqx)|*.vqx");
    EXPECT_EQ(request.defaultExtension, ".vqx");
    EXPECT_TRUE(request.hideReadOnly);
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_THAT(host_.Unexpected(), IsEmpty());
}

TEST_F(TVQProjectFileTest, CancelledBackupWindowStillOpensTheProject) {
    host_.AnswerBox(IDYES);
    // An empty file name is how the scripted host cancels a file window.
    host_.AnswerFile("");
    TVQProject project;
    EXPECT_TRUE(Read(FileLines(ExampleLinesVersion0()), project));
    EXPECT_THAT(host_.Unexpected(), IsEmpty());
}

TEST_F(TVQProjectFileTest, BackupThatCannotBeWrittenIsReportedAndTheProjectStillOpens) {
    host_.AnswerBox(IDYES);
    // The folder does not exist, so writing the copy fails. This costs the user the backup, not
    // the project.
    host_.AnswerFile("/nonexistent-folder/for/backup.vqx");
    TVQProject project;
    EXPECT_TRUE(Read(FileLines(ExampleLinesVersion0()), project));
    ASSERT_EQ(host_.Boxes().size(), 2u);
    EXPECT_THAT(host_.Boxes()[1].text, ::testing::StartsWith("The backup copy could not be written.\n"));
    EXPECT_THAT(host_.Unexpected(), IsEmpty());
}

TEST_F(TVQProjectFileTest, RefusesFirstLinesThatAreNotASignature) {
    for (const std::string& first :
         {kSignature + " ", std::string("krm__949f5ca5_5e30_11d4_9913_008048b6af27__krm1"), kSignature + "2",
          std::string(""), std::string("0"),
          // Only the carriage return of the line break goes: "KRM1\r\r\n" is no signature.
          kSignature + "\r", "\r" + kSignature}) {
        std::vector<std::string> lines = ExampleLines();
        // The first line must equal a signature to the last character; a blank, another ending or
        // a stray carriage return is enough for a refusal, and the rest of the file is left intact
        // to show it.
        lines[0] = first;
        TVQProject project;
        EXPECT_FALSE(Read(FileLines(lines), project)) << '"' << first << '"';
    }
    TVQProject empty;
    EXPECT_FALSE(Read("", empty));
    EXPECT_TRUE(host_.Boxes().empty());
}

// The reader's own messages for a file it refuses (the document adds Z002 after them).
TEST_F(TVQProjectFileTest, RefusalsShowTheirMessagesInOrder) {
    // Each case spoils one line of a good file, and an empty texts means a refusal without a box.
    // The values lie just outside what is valid: 257 messages where 256 fit, or byte 256. The
    // count 65568 is 65536 + 32, so cut to 16 bits it would pass for 32.
    const struct {
        const char* name;
        std::size_t line;  // 1-based line of the example file to change
        const char* value;
        std::vector<std::string> texts;
    } cases[] = {
        {"system type 2", 2, "2", {}},
        {"system type -1", 2, "-1", {}},
        {"single panel counting 2", 3, "2", {}},
        {"no panel", 3, "0", {}},
        {"model code 0", 4, "0", {}},
        {"model code 6", 4, "6", {}},
        {"port 0", 5, "0", {}},
        {"single panel on port 2", 5, "2", {}},
        {"message count 257", 8, "257", {}},
        {"message count -1", 8, "-1", {}},
        {"value type 4",
         20,
         "4",
         {"Error Z006: Unknown value type (4) encountered while loading project. Known values are 0(BCD) and "
          "1 "
          "(Binary)"}},
        {"access type 3", 18, "3", {"Error T007: Unknown access type specified for PLC Address."}},
        {"encoded length 1025", 69, "1025", {}},
        {"one attribute byte", 70, "1", {}},
        {"no attribute byte", 70, "0", {}},
        {"attribute byte count beyond a file", 70, "65568", {}},
        {"attribute byte 256", 71, "256", {}},
    };
    for (const auto& c : cases) {
        // Takes over from the fixture's host for one case, so that each case sees its own boxes.
        RecordingHost host;
        ScopedHost scoped(host);
        std::vector<std::string> lines = ExampleLines();
        // Line numbers start at 1 and the vector at 0; at() throws if the example ever becomes too
        // short.
        lines.at(c.line - 1) = c.value;
        TVQProject project;
        EXPECT_FALSE(Read(FileLines(lines), project)) << c.name;
        EXPECT_EQ(host.Texts(), c.texts) << c.name;
        for (const auto& box : host.Boxes()) EXPECT_EQ(box.flags & MB_ICONMASK, MB_ICONSTOP) << c.name;
    }
}

TEST_F(TVQProjectFileTest, ExceptionBoxesCarryTheErrorCaption) {
    std::vector<std::string> lines = ExampleLines();
    lines[19] = "9";
    TVQProject project;
    EXPECT_FALSE(Read(FileLines(lines), project));
    ASSERT_EQ(host_.Boxes().size(), 1u);
    EXPECT_EQ(host_.Boxes()[0].caption, "Error");
}

TEST_F(TVQProjectFileTest, UnknownPlcRaisesP007NamingBothIds) {
    std::vector<std::string> lines = ExampleLines();
    lines[70] = "34";
    lines[71] = "7";
    TVQProject project;
    EXPECT_FALSE(Read(FileLines(lines), project));
    ASSERT_EQ(host_.Boxes().size(), 1u);
    EXPECT_EQ(
        host_.Boxes()[0].text,
        "Error P007: PLC dll for this PLC (Manufacturer ID : 34, Model ID : 7)\nnot found in this system");
    EXPECT_EQ(host_.Boxes()[0].caption, "Error");
    EXPECT_EQ(host_.Boxes()[0].flags & MB_ICONMASK, MB_ICONSTOP);
}

// An interrupted copy: the file is cut at any byte. Only a cut that takes nothing but
// the last line's line break leaves a project; every other is refused, and without a
// message of the reader's own (no P007 for ids the file never held): the document's
// Z002 is the only one.
TEST_F(TVQProjectFileTest, AFileCutShortAnywhereBeforeItsLastLineIsRefusedSilently) {
    const std::string whole = FileLines(ExampleLines());
    // The loop relies on a last line of one character: with the last three bytes gone, that 0 is
    // missing and the file is refused.
    ASSERT_EQ(whole.substr(whole.size() - 3), "0\r\n");
    TVQProject expected;
    BuildExampleProject(expected);
    for (std::size_t kept = 0; kept < whole.size(); ++kept) {
        RecordingHost host;
        ScopedHost scoped(host);
        TVQProject project;
        // Two cuts pass: one byte short leaves "0" with its carriage return, two bytes short
        // leaves the bare "0". Both still hold every value of the file.
        const bool lostOnlyTheLineBreak = kept >= whole.size() - 2;
        // Cut before its last character, the signature is the previous format's, whose
        // backup is offered before anything is read.
        const bool previousSignature = kept == kSignature0.size();
        // Queued for this one length alone, as the other cuts must not ask anything.
        if (previousSignature) host.AnswerBox(IDNO);
        EXPECT_EQ(Read(whole.substr(0, kept), project), lostOnlyTheLineBreak) << kept << " bytes kept";
        if (lostOnlyTheLineBreak) {
            EXPECT_TRUE(project == expected) << kept;
        }
        // Even here the question is all that may appear, since the rest of the file is missing and
        // the refusal itself is silent.
        if (previousSignature) {
            EXPECT_THAT(host.Texts(), ElementsAre(std::string(TVQProjectReader::kBackupQuestion)));
        } else {
            EXPECT_THAT(host.Texts(), IsEmpty()) << kept << " bytes kept";
        }
    }
}

TEST_F(TVQProjectFileTest, MultiPanelPortTableMustMatchThePanels) {
    // Builds a file from panels that need not fit together: the project is written with the given
    // ports and models, and then the port table's lines are overwritten. That way the reader meets
    // contradictions that would be awkward to set up in a project.
    auto multiFile = [](const std::vector<std::string>& portTable, const std::vector<int>& panelPorts,
                        const std::vector<int>& panelModels) {
        TVQProject project;
        test::GiveAttributes(project);
        project.SetSystemType(TVQProject::kMultiPanel);
        for (std::size_t i = 0; i < panelPorts.size(); ++i) {
            project.AddPanel(panelModels[i]).SetPort(panelPorts[i]);
        }
        std::vector<std::string> lines = test::SplitLines(FileText(project));
        // The table starts at the third line, after signature and system type: five lines with the
        // model on each port, 0 for none, and a sixth with the current port.
        for (std::size_t i = 0; i < portTable.size(); ++i) lines[2 + i] = portTable[i];
        return FileLines(lines);
    };
    // In the first case the table names model 1 on port 1 and model 4 on port 3, with port 3
    // current, and the two records agree. A multi-panel file may have no panel at all, while a
    // single-panel file with a count of 0 is refused above.
    const struct {
        const char* name;
        std::vector<std::string> portTable;
        std::vector<int> ports;
        std::vector<int> models;
        bool valid;
    } cases[] = {
        {"ports 1 and 3", {"1", "0", "4", "0", "0", "3"}, {1, 3}, {1, 4}, true},
        {"no panel at all", {"0", "0", "0", "0", "0", "1"}, {}, {}, true},
        {"port table value 6", {"1", "0", "6", "0", "0", "1"}, {1, 3}, {1, 4}, false},
        {"current port 6", {"1", "0", "4", "0", "0", "6"}, {1, 3}, {1, 4}, false},
        {"three records for two ports", {"1", "0", "4", "0", "0", "1"}, {1, 3, 4}, {1, 4, 1}, false},
        {"one record for two ports", {"1", "0", "4", "0", "0", "1"}, {1}, {1}, false},
        {"panel on a port without an entry", {"1", "0", "4", "0", "0", "1"}, {1, 2}, {1, 4}, false},
        {"two panels on one port", {"1", "0", "1", "0", "0", "1"}, {1, 1}, {1, 1}, false},
        {"model differs from the entry", {"1", "0", "4", "0", "0", "1"}, {1, 3}, {1, 2}, false},
    };
    // Each read gets a fresh project, so what a refused file left behind cannot affect the next
    // case.
    for (const auto& c : cases) {
        TVQProject project;
        EXPECT_EQ(Read(multiFile(c.portTable, c.ports, c.models), project), c.valid) << c.name;
    }
    EXPECT_TRUE(host_.Boxes().empty());
}

// Projects of every model and system type, with every record filled.
struct RoundTripCase {
    const char* name;
    // 0 is a single panel, 1 is kMultiPanel.
    std::int32_t systemType;
    std::vector<std::pair<int, int>> portModels;  // port, model
    bool tagNameMode;
};

class TVQProjectRoundTripTest : public TVQProjectFileTest,
                                public ::testing::WithParamInterface<RoundTripCase> {};

// Writes, reads and writes again. Equal bytes show that nothing written is lost or changed by the
// reader; comparing the projects as well covers a field that Write might leave out, which the
// bytes alone cannot show.
TEST_P(TVQProjectRoundTripTest, WriteReadWriteIsByteIdentical) {
    const RoundTripCase& c = GetParam();
    test::TempFolder folder(std::string("roundtrip-") + c.name);
    const std::string mapPath = folder.File("plant.map");
    // The map has to exist, since a missing one makes the reader ask for another. Its contents do
    // not matter to the fixture's loader.
    test::WriteFile(mapPath, "head\nhead\n");

    TVQProject project;
    test::GiveAttributes(project);
    project.SetSystemType(c.systemType);
    int seed = 0;
    for (const auto& [port, model] : c.portModels) {
        TVQPanel& panel = project.AddPanel(model);
        panel.SetPort(port);
        // The port is set first, because the table files the panel under it. A single-panel
        // project has no table to keep in step.
        if (c.systemType == TVQProject::kMultiPanel) project.PortTable().SetEntry(panel);
        // Each panel is filled from its own seed, so mixed-up panels do not all look the same.
        test::FillPanel(panel, seed++);
    }
    // The last port listed: 5 for multiAll and 2 for multiSparse, so the current port is not
    // simply the first one.
    project.PortTable().SetCurrentPort(c.portModels.back().first);
    project.SetTagNameMode(c.tagNameMode);
    if (c.tagNameMode) project.SetTagMapPath(mapPath);

    const std::string first = FileText(project);
    TVQProject back;
    ASSERT_TRUE(Read(first, back));
    EXPECT_EQ(FileText(back), first);
    EXPECT_TRUE(back == project);
    EXPECT_EQ(back.TagNameMode(), c.tagNameMode);
    if (c.tagNameMode) {
        EXPECT_EQ(back.TagMapPath(), mapPath);
        // The loader must be called once, with the path as it stands in the file.
        EXPECT_THAT(loadedMaps_, ElementsAre(mapPath));
    } else {
        EXPECT_THAT(loadedMaps_, IsEmpty());
    }
    if (c.systemType == TVQProject::kMultiPanel) {
        EXPECT_EQ(back.PortTable().Entries(), project.PortTable().Entries());
        EXPECT_EQ(back.PortTable().CurrentPort(), project.PortTable().CurrentPort());
    }
    EXPECT_TRUE(host_.Boxes().empty());
}

// The sparse case lists port 5 before port 2 and leaves the other ports empty, so neither the
// order of the ports nor a gap may change the file. The last argument names each test after its
// case, so case names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryModelAndSystemType, TVQProjectRoundTripTest,
    ::testing::Values(
        RoundTripCase{"model1", 0, {{1, 1}}, false}, RoundTripCase{"model2", 0, {{1, 2}}, false},
        RoundTripCase{"model3", 0, {{1, 3}}, false}, RoundTripCase{"model4", 0, {{1, 4}}, false},
        RoundTripCase{"model5", 0, {{1, 5}}, false}, RoundTripCase{"model3tags", 0, {{1, 3}}, true},
        RoundTripCase{"multiAll", 1, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, false},
        RoundTripCase{"multiSparse", 1, {{5, 4}, {2, 5}}, true}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST_F(TVQProjectFileTest, MaximalProjectSurvivesWriteReadWrite) {
    TVQProject project;
    test::GiveAttributes(project);
    project.SetSystemType(TVQProject::kMultiPanel);
    for (int port = 1; port <= 5; ++port) {
        TVQPanel& panel = project.AddPanel(4);
        panel.SetPort(port);
        project.PortTable().SetEntry(panel);
        // 256 messages with data items: with the six fixed addresses, 300 in all.
        for (int i = 0; i < TVQPanel::kMaxMessages; ++i) {
            TVQMessage& message = panel.AddMessage();
            message.SetNumber(i + 1);
            message.SetPlcMessage(1);
            // Five 0xFF markers give each message a data item 1, which makes 256 addresses for the
            // panel.
            std::string text = "M" + std::to_string(i) + Markers(0xFF, 5);
            // The first 38 messages get a data item 2 as well: 256 + 38 = 294, and the four line
            // registers, the LED word and the button word make it 300.
            if (i < 38) text += Markers(0xFE, 4);
            message.SetText(text);
            // i % 4 goes through the value types 0 to 3, so each of them occurs in the file.
            test::SetTag(message.Data1(), "V" + std::to_string(i), i % 4, "Name" + std::to_string(i));
            message.Data1().SetLimitsPresent(true);
            // Read as unsigned, -1 is the largest 32-bit value, 4294967295.
            message.Data1().SetMaximum(-1);
            if (i < 38) test::SetTag(message.Data2(), "C" + std::to_string(i), 1);
        }
        for (int n = 1; n <= 4; ++n) test::SetTag(panel.LineRegister(n), "L" + std::to_string(n), 0);
        test::SetTag(panel.LedButtons().LedWord(), "LW", 1);
        test::SetTag(panel.LedButtons().ButtonWord(), "BW", 1);
        // Makes sure that the panel really sits at the limit; if the counting changes, the test
        // stops here instead of passing with a smaller project.
        ASSERT_EQ(panel.CountPlcAddresses(), TVQPanel::kMaxPlcAddresses);
        TVQTagList list;
        panel.BuildTagList(list);
        // The tag list must come to the same 300 as the count.
        ASSERT_EQ(list.size(), 300u);
    }
    const std::string first = FileText(project);
    TVQProject back;
    ASSERT_TRUE(Read(first, back));
    EXPECT_EQ(FileText(back), first);
    EXPECT_TRUE(back == project);
    ASSERT_EQ(back.Panels().size(), 5u);
    EXPECT_EQ(back.Panels().back().Messages().size(), 256u);
}

TEST_F(TVQProjectFileTest, ExportedPanelIsASinglePanelFileOnPortOne) {
    TVQProject project;
    test::GiveAttributes(project);
    project.SetSystemType(TVQProject::kMultiPanel);
    // Port 4 holds model 3, so in the exported lines the model and the new port 1 cannot be
    // confused with each other.
    for (const auto& [port, model] : std::vector<std::pair<int, int>>{{1, 1}, {4, 3}}) {
        TVQPanel& panel = project.AddPanel(model);
        panel.SetPort(port);
        project.PortTable().SetEntry(panel);
        test::FillPanel(panel, port);
    }
    test::TempFolder folder("export");
    const std::string mapPath = folder.File("plant.map");
    // Empty, but it must exist: reading the export back would otherwise ask for a map file.
    test::WriteFile(mapPath, "");
    project.SetTagNameMode(true);
    project.SetTagMapPath(mapPath);

    TVQLineWriter out;
    ASSERT_TRUE(project.WritePanelExport(out, 4));
    const std::vector<std::string> lines = test::SplitLines(out.Text());
    EXPECT_EQ(lines[0], kSignature);
    // System type 0, one panel, model 3 and port 1: the header is that of a single-panel file,
    // without a port table.
    EXPECT_EQ(lines[1], "0");
    EXPECT_EQ(lines[2], "1");
    EXPECT_EQ(lines[3], "3");
    EXPECT_EQ(lines[4], "1");
    EXPECT_EQ(lines.back(), mapPath);

    TVQProject exported;
    ASSERT_TRUE(Read(out.Text(), exported));
    ASSERT_EQ(exported.Panels().size(), 1u);
    EXPECT_FALSE(exported.IsMultiPanel());
    EXPECT_EQ(exported.Panels().front().Port(), 1);
    // This holds although the ports are 1 and 4, so comparing two panels does not take the port
    // into account.
    EXPECT_TRUE(exported.Panels().front() == *project.FindPanel(4));
    EXPECT_EQ(exported.TagMapPath(), mapPath);
    // The source keeps its panel on port 4.
    EXPECT_EQ(project.FindPanel(4)->Port(), 4);

    TVQLineWriter none;
    // No panel is on port 2. The export must fail before its first line, so the caller is not left
    // with half a file.
    EXPECT_FALSE(project.WritePanelExport(none, 2));
    EXPECT_TRUE(none.Text().empty());
}

TEST_F(TVQProjectFileTest, ReadsAFileFromDiskAndRefusesWhatIsNotAFile) {
    test::TempFolder folder("disk");
    TVQProject written;
    BuildExampleProject(written);
    const std::string path = folder.File("example.vqx");
    test::WriteFile(path, FileText(written));
    TVQProject project;
    EXPECT_TRUE(Reader().ReadFile(path, project));
    EXPECT_TRUE(project == written);

    // A folder is tried as well as a missing file, since on some systems a folder can be opened
    // and fails only when it is read.
    for (const std::string& bad : {folder.File("missing.vqx"), folder.Path().string()}) {
        TVQProject none;
        EXPECT_FALSE(Reader().ReadFile(bad, none)) << bad;
    }
    EXPECT_TRUE(host_.Boxes().empty());
}

class TVQProjectTagMapStepTest : public TVQProjectFileTest {
protected:
    // The example's last line is the tag-name mode switch, 0. Here it becomes 1, and the map path
    // follows it as a new last line.
    std::string TagNameFile(const std::string& mapPath) {
        std::vector<std::string> lines = ExampleLines();
        lines.back() = "1";
        lines.push_back(mapPath);
        return FileLines(lines);
    }
};

TEST_F(TVQProjectTagMapStepTest, LoadsTheNamedMapAndKeepsItsPath) {
    test::TempFolder folder("mapstep");
    const std::string map = folder.File("plant.map");
    test::WriteFile(map, "a\nb\n");
    TVQProject project;
    ASSERT_TRUE(Read(TagNameFile(map), project));
    EXPECT_TRUE(project.TagNameMode());
    EXPECT_EQ(project.TagMapPath(), map);
    EXPECT_THAT(loadedMaps_, ElementsAre(map));

    // The loader's verdict is the read's.
    mapLoads_ = false;
    TVQProject refused;
    EXPECT_FALSE(Read(TagNameFile(map), refused));
    EXPECT_TRUE(host_.Boxes().empty());
}

// In tag-name mode the last line is the map path, a text: a file that lost it reads an
// empty path and asks for the map, while a file cut before it is refused without asking.
TEST_F(TVQProjectTagMapStepTest, ALostMapPathIsAskedForAndAnEarlierCutIsRefused) {
    const std::string whole = TagNameFile("/plant/plant.map");
    // Takes off the path together with its CR LF, so the file ends with the switch line, 1.
    const std::string withoutPath =
        whole.substr(0, whole.size() - std::string("/plant/plant.map\r\n").size());
    ASSERT_EQ(withoutPath.substr(withoutPath.size() - 3), "1\r\n");
    host_.AnswerBox(IDCANCEL);
    TVQProject lostPath;
    EXPECT_FALSE(Read(withoutPath, lostPath));
    // The path in the message is empty, as the line that should hold it reads as an empty one past
    // the end.
    EXPECT_THAT(host_.Texts(),
                ElementsAre("Error T004: Unable to open tag map file : \nPlease choose the map file"));

    RecordingHost host;
    ScopedHost scoped(host);
    TVQProject cut;
    // Three bytes less take the switch line itself away, so the read ends before the map step and
    // nothing is asked. The new host proves this, since the fixture's already holds the first box.
    EXPECT_FALSE(Read(withoutPath.substr(0, withoutPath.size() - 3), cut));
    EXPECT_THAT(host.Texts(), IsEmpty());
    // Covers both reads: a cancelled question must not reach the loader either.
    EXPECT_THAT(loadedMaps_, IsEmpty());
}

TEST_F(TVQProjectTagMapStepTest, MissingMapAsksT004ThenOffersTheOpenWindow) {
    test::TempFolder folder("mapmissing");
    const std::string missing = folder.File("gone.map");
    const std::string chosen = folder.File("chosen.map");
    test::WriteFile(chosen, "");
    const std::string t004 =
        "Error T004: Unable to open tag map file : " + missing + "\nPlease choose the map file";

    {  // OK, then a file: it is loaded and becomes the project's map path.
        // The three blocks share one host and its records. This one has to run first, because it
        // counts a single box and a single file window.
        host_.AnswerBox(IDOK);
        host_.AnswerFile(chosen);
        TVQProject project;
        ASSERT_TRUE(Read(TagNameFile(missing), project));
        EXPECT_EQ(project.TagMapPath(), chosen);
        EXPECT_THAT(loadedMaps_, ElementsAre(chosen));
        ASSERT_EQ(host_.Boxes().size(), 1u);
        EXPECT_EQ(host_.Boxes()[0].text, t004);
        EXPECT_EQ(host_.Boxes()[0].caption, "Error");
        // Compared whole and without a mask, so an extra flag such as another default button would
        // fail too.
        EXPECT_EQ(host_.Boxes()[0].flags, unsigned{MB_ICONINFORMATION | MB_OKCANCEL});
        ASSERT_EQ(host_.FileRequests().size(), 1u);
        const FileDialogRequest& request = host_.FileRequests()[0];
        EXPECT_FALSE(request.save);
        EXPECT_EQ(request.title, "Open Tag Map File");
        EXPECT_EQ(request.filter, "Think & Do Map Files (*.map)|*.map|All Files (*.*)|*.*||");
        EXPECT_TRUE(request.hideReadOnly);
        EXPECT_TRUE(request.overwritePrompt);
    }
    {  // Cancel in the box.
        // No file name is queued: after Cancel in the box the window must not open.
        host_.AnswerBox(IDCANCEL);
        TVQProject project;
        EXPECT_FALSE(Read(TagNameFile(missing), project));
    }
    {  // Cancel in the window.
        host_.AnswerBox(IDOK);
        // OK in the box and then an empty name: leaving the window without a file refuses the
        // project just as Cancel in the box does.
        host_.AnswerFile("");
        TVQProject project;
        EXPECT_FALSE(Read(TagNameFile(missing), project));
    }
    // The one entry comes from the first block, so neither cancelled read called the loader.
    EXPECT_EQ(loadedMaps_.size(), 1u);
    // Also shows that every queued answer was used, so each question was really asked.
    EXPECT_THAT(host_.Unexpected(), IsEmpty());
}

}  // namespace
}  // namespace vq
