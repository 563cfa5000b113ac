// The project view's panel commands: the checks before a write, the questions, the
// transfer logs, read replacement, verify, clear, information and firmware.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "OperationsTestSupport.h"
#include "TVQPanelCommandWindows.h"
#include "TVQPanelCommands.h"
#include "TVQPanelInfo.h"
#include "link/TVQCommTrace.h"

namespace vq {
namespace {

using test::ProjectMaker;
using test::SimulatedDevice;

// The windows as a test drives them: the progress window starts at once on the offered
// port and runs to the end; the firmware window answers with a prepared path.
class Windows : public TVQPanelCommandWindows {
public:
    // Notes the transfer before running it, so one that fails is recorded too. A count still at 0
    // tells a test that the command stopped at its checks or its question.
    void RunTransfer(TVQTransfer& transfer) override {
        ++transfers;
        operations.push_back(transfer.Context().Operation());
        transfer.RunToEnd(transfer.Context().PortName());
    }
    void ShowPanelInformation(const TVQPanelInfo& shown) override { infos.push_back(shown); }
    bool ChooseFirmwareFile(int operation, std::string& path) override {
        firmwareAsked.push_back(operation);
        // An empty path plays the user cancelling the window; path is then left untouched, though
        // the request has been noted.
        if (firmware.empty()) return false;
        path = firmware;
        return true;
    }
    void ShowIncompleteData(const std::string& details) override { incomplete.push_back(details); }
    void ShowRefusedWrite(const std::vector<std::string>& findings) override { refused.push_back(findings); }

    int transfers = 0;
    std::vector<int> operations;
    std::vector<TVQPanelInfo> infos;
    std::vector<int> firmwareAsked;
    std::string firmware;
    std::vector<std::string> incomplete;
    std::vector<std::vector<std::string>> refused;
};

class PanelCommands : public test::OperationTest {
protected:
    // A folder per test: ctest runs the tests of this file side by side.
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            // Names of parameterised tests contain slashes, which would otherwise make nested
            // folders: "Write/0" becomes "Write_0".
            if (c == '/') c = '_';
        }
        logs = std::filesystem::path(VQ_TEST_BINARY_DIR) / "logs" / name;
    }

    // Takes pairs of port and model, the reverse of AddPanel's order. Without a config the device
    // is made to match the project; a config lets the two differ. A single-panel call without a
    // config needs at least one pair, since panels[0] gives the model. A test may call this again
    // to start over with a new project, device and commands.
    void Make(bool multiPanel, const std::vector<std::pair<int, int>>& panels,
              const TVQSimConfig* config = nullptr) {
        project = maker.Make(multiPanel);
        for (const auto& [port, model] : panels) maker.AddPanel(*project, model, port);
        UseDevice(config != nullptr ? *config
                  : multiPanel      ? SimulatedDevice::Multiplexer(panels)
                                    : SimulatedDevice::Panel(panels[0].second));
        // Comes after UseDevice, because the environment is taken from the device made there.
        commands = std::make_unique<TVQPanelCommands>(device->Environment(), windows);
        commands->SetVersionText("2.2.0");
        // Opening a file does not create its folder, so the folder has to be there before a
        // command opens a log.
        std::filesystem::create_directories(logs);
        commands->SetLogPaths((logs / "Write.txt").string(), (logs / "Read.txt").string());
    }

    // A log that does not exist gives an empty list, the same as an empty log. Line ends are
    // removed but trailing spaces stay, as in the hex line the write test expects.
    std::vector<std::string> LogLines(const char* name) const {
        std::ifstream file(logs / name);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    ProjectMaker maker{test::kIdec};
    std::unique_ptr<TVQProject> project;
    Windows windows;
    std::unique_ptr<TVQPanelCommands> commands;
    std::filesystem::path logs;
};

const char* const kNoLocalMessages =
    "The following items have not been configured:\n\nNo Local Messages configured\n";

TEST_F(PanelCommands, WriteKeepsTheWriteLogWithTheVersionFirst) {
    Make(false, {{1, 1}});
    EXPECT_TRUE(commands->Write(*project));
    EXPECT_EQ(windows.operations, (std::vector<int>{TVQOperationContext::kWrite}));
    // The speed is static in TVQXComm and so outlives the commands object. Writing to a directly
    // connected panel leaves it at 9600; the multiplexer test further down ends at 38400.
    EXPECT_EQ(TVQXComm::CommBaudRate(), 9600u);
    EXPECT_FALSE(TVQCommTrace::IsOpen());
    const std::vector<std::string> lines = LogLines("Write.txt");
    // Stops the test before the fixed indexes 0 to 4 could run past the end of a short log.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "-- Program version: 2.2.0");
    EXPECT_EQ(lines[1], "-- Status ID");
    EXPECT_EQ(lines[2], "I said:");
    EXPECT_EQ(lines[3], "aa 06 10 01 12 b8 65 ");
    EXPECT_EQ(lines[4], "Panel said:");
    EXPECT_EQ(host.Texts(),
              (std::vector<std::string>{"Project has been written to the panel successfully."}));
}

TEST_F(PanelCommands, WriteWithoutALocalMessageListsWhatIsMissingAndSendsNothing) {
    Make(false, {{1, 2}});
    std::vector<TVQMessage>& messages = project->Panels().front().Messages();
    // Removes the local messages and leaves the PLC messages, so that the local ones are what the
    // list reports as missing.
    messages.erase(std::remove_if(messages.begin(), messages.end(),
                                  [](const TVQMessage& m) { return !m.IsPlcMessage(); }),
                   messages.end());
    EXPECT_FALSE(commands->Write(*project));
    EXPECT_EQ(windows.incomplete, (std::vector<std::string>{kNoLocalMessages}));
    EXPECT_EQ(windows.transfers, 0);
    EXPECT_EQ(device->linksOpened, 0);
}

TEST_F(PanelCommands, APreflightFindingStopsTheWriteAfterTheIncompleteDataTest) {
    Make(true, {{5, 1}});
    const std::vector<std::string> finding{"Port 5, LED 1: mode is 3, the panel holds 0 to 2"};
    commands->SetPreflight([&finding](const TVQProject&) { return finding; });
    // No panel sits on port 2. A refused write must leave the selection there, whereas a
    // successful one moves it, as a later test shows with port 5.
    project->PortTable().SetCurrentPort(2);
    EXPECT_FALSE(commands->Write(*project));
    EXPECT_EQ(windows.refused, (std::vector<std::vector<std::string>>{finding}));
    EXPECT_EQ(windows.transfers, 0);
    EXPECT_EQ(device->linksOpened, 0);
    EXPECT_EQ(project->PortTable().CurrentPort(), 2);

    // What is missing is said first; the findings wait for a project that is complete.
    project->FindPanel(5)->Messages().clear();
    EXPECT_FALSE(commands->Write(*project));
    EXPECT_EQ(windows.incomplete, (std::vector<std::string>{kNoLocalMessages}));
    // Still the one finding from the first attempt: with data missing, the second write ended
    // before the preflight result was shown.
    EXPECT_EQ(windows.refused.size(), 1u);
}

TEST_F(PanelCommands, MultiplexerWithoutPanelsShowsAnEmptyList) {
    Make(true, {});
    EXPECT_FALSE(commands->Write(*project));
    // One entry that is empty, not an empty list: the window for incomplete data does open, with
    // no details in it.
    EXPECT_EQ(windows.incomplete, (std::vector<std::string>{""}));
    EXPECT_EQ(windows.transfers, 0);
}

TEST_F(PanelCommands, MultiplexerWithOnePanelChecksThatPanel) {
    Make(true, {{5, 1}});
    // Points the selection at a port without a panel, so the check has to find the panel on port 5
    // by itself.
    project->PortTable().SetCurrentPort(2);
    project->FindPanel(5)->Messages().clear();
    EXPECT_FALSE(commands->Write(*project));
    EXPECT_EQ(windows.incomplete, (std::vector<std::string>{kNoLocalMessages}));
    EXPECT_EQ(project->PortTable().CurrentPort(), 2);

    Make(true, {{5, 4}});
    project->PortTable().SetCurrentPort(2);
    EXPECT_TRUE(commands->Write(*project));
    EXPECT_EQ(project->PortTable().CurrentPort(), 5);
    EXPECT_EQ(TVQXComm::CommBaudRate(), 38400u);
}

TEST_F(PanelCommands, ReadAsksFirstAndACancelLeavesEverything) {
    Make(false, {{1, 1}});
    // The answer is prepared before the call because Read puts its question while it runs; the
    // second argument is the text that question must have.
    host.AnswerBox(IDCANCEL, "This operation will overwrite the current program.\nProceed?");
    EXPECT_EQ(commands->Read(*project), nullptr);
    EXPECT_EQ(windows.transfers, 0);
    EXPECT_FALSE(TVQCommTrace::IsOpen());
    // The log is started before the question is asked, so a cancelled read still leaves the
    // version line, and nothing after it.
    EXPECT_EQ(LogLines("Read.txt"), (std::vector<std::string>{"-- Program version: 2.2.0"}));
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].flags, static_cast<unsigned>(MB_OKCANCEL | MB_ICONEXCLAMATION));
}

TEST_F(PanelCommands, ReadReplacesTheProjectOnlyWhenTheDeviceHoldsAnother) {
    Make(false, {{1, 3}});
    ASSERT_TRUE(commands->Write(*project));

    host.AnswerBox(IDOK);
    EXPECT_EQ(commands->Read(*project), nullptr);  // the same project: kept
    EXPECT_EQ(host.Texts().back(), "Project has been read from the panel successfully.");

    // Changes the PC's copy alone. The device still holds 4321 from the write, so the read now
    // finds a difference and returns a new project with the device's value.
    project->Panels().front().SetLocalPassword(1);
    host.AnswerBox(IDOK);
    const std::shared_ptr<TVQProject> replacement = commands->Read(*project);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->Panels().front().LocalPassword(), 4321u);
    EXPECT_EQ(replacement->PortTable().CurrentPort(), 1);
    EXPECT_EQ(replacement->Modified(), 1);
    EXPECT_TRUE(host.Failures().empty()) << testing::PrintToString(host.Failures());
}

TEST_F(PanelCommands, VerifySaysSameRightAfterTheWriteAndDifferentAfterAChange) {
    Make(false, {{1, 4}});
    ASSERT_TRUE(commands->Write(*project));
    EXPECT_EQ(commands->Verify(*project), TVQPanelCommands::VerifyResult::kSame);
    EXPECT_EQ(host.Texts().back(), "Project file on PC is same as the \nproject loaded in the panel");

    project->Panels().front().Messages()[1].SetText("Changed");
    // Receives the project read from the device. The change was made on the PC, so this one still
    // has the written text beginning with "Speed".
    std::shared_ptr<TVQProject> read;
    EXPECT_EQ(commands->Verify(*project, &read), TVQPanelCommands::VerifyResult::kDifferent);
    EXPECT_EQ(host.Texts().back(), "Project file on PC is different from\nproject loaded in the panel");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Panels().front().Messages()[1].Text().substr(0, 5), "Speed");
    EXPECT_EQ(LogLines("Read.txt").front(), "-- Program version: 2.2.0");
}

TEST_F(PanelCommands, VerifyOfAMultiplexerSystemTestsThePanelsFirst) {
    Make(true, {{2, 4}, {5, 1}});
    ASSERT_TRUE(commands->Write(*project));
    EXPECT_EQ(commands->Verify(*project), TVQPanelCommands::VerifyResult::kSame);

    // Swaps the simulated panel on port 5 from model 1 to model 2 after the write. Verify must
    // notice this before it starts a transfer, hence the unchanged count, and reports kFailed and
    // not kDifferent because nothing was compared.
    device->Mux().Panel(5)->Config().model = 2;
    const int transfers = windows.transfers;
    EXPECT_EQ(commands->Verify(*project), TVQPanelCommands::VerifyResult::kFailed);
    EXPECT_EQ(windows.transfers, transfers);
    ASSERT_FALSE(host.Boxes().empty());
    EXPECT_EQ(
        host.Boxes().back().text,
        "ERROR On Port 5. The panel connected to the multiplexer is different from the configured one. ");
    EXPECT_EQ(host.Boxes().back().Icon(), MB_ICONSTOP);
}

TEST_F(PanelCommands, ClearAsksAndThenClears) {
    Make(false, {{1, 1}});
    ASSERT_TRUE(commands->Write(*project));
    // After a No the panel's messages must still be there; the write above put them there, so an
    // empty memory later can only come from the clear.
    host.AnswerBox(IDNO, "This command will clear the panel. Do you want to continue?");
    EXPECT_FALSE(commands->Clear(*project));
    EXPECT_FALSE(device->PanelOn(0).Memory().messages.empty());

    host.AnswerBox(IDYES);
    EXPECT_TRUE(commands->Clear(*project));
    EXPECT_TRUE(device->PanelOn(0).Memory().messages.empty());
    EXPECT_EQ(host.Texts().back(), "Panel(s) memory cleared");
}

TEST_F(PanelCommands, ClearOfAProjectWithoutPanelsDoesNothingAfterTheQuestion) {
    Make(true, {});
    host.AnswerBox(IDYES, "This command will clear the panel(s). Do you want to continue?");
    EXPECT_FALSE(commands->Clear(*project));
    EXPECT_EQ(device->linksOpened, 0);
    // The one box is the question itself: the command then returns false without a further message
    // and without opening a link.
    EXPECT_EQ(host.Boxes().size(), 1u);
}

TEST_F(PanelCommands, ClearOfAMultiplexerSystemNamesThePortWithoutAPanel) {
    TVQSimConfig config = SimulatedDevice::Multiplexer({{1, 1}, {2, 1}, {3, 1}, {5, 1}});
    Make(true, {{1, 1}, {2, 1}, {3, 1}, {5, 1}}, &config);
    host.AnswerBox(IDYES);
    // Port 4 is the gap in 1, 2, 3, 5. The error on it is reported but does not stop the clear,
    // which still ends with true and its usual message; texts[0] is the question.
    EXPECT_TRUE(commands->Clear(*project));
    const std::vector<std::string> texts = host.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "ERROR On Port 4. " + Timeout());
    EXPECT_EQ(texts[2], "Panel(s) memory cleared");
}

TEST_F(PanelCommands, InformationOfAPanelShowsItsIdentity) {
    TVQSimConfig config = SimulatedDevice::Panel(3);
    // The first two values are the key for LookUpPlc and the third is the revision shown as "A".
    // They are set before Make, which builds the device from this config.
    config.panel.driver = {39, 1, 'A'};
    config.panel.memoryKB = 64;
    Make(false, {{1, 3}}, &config);
    ASSERT_TRUE(commands->Information(*project));
    ASSERT_EQ(windows.infos.size(), 1u);
    const TVQPanelInfo& info = windows.infos[0];
    EXPECT_EQ(info.model, "VQ-M1P/VQ-M1PV");
    EXPECT_EQ(info.bitmap, 134);
    EXPECT_EQ(info.attributes.substr(0, 32), "  * 2 x 20 LCD or VFD with 5 use");
    EXPECT_EQ(info.revision, "B.3");
    EXPECT_EQ(info.memory, "  64 KB");
    EXPECT_EQ(info.driver, test::Installation::Get().LookUpPlc(39, 1).name);
    EXPECT_EQ(info.driverRevision, "A");
}

TEST_F(PanelCommands, PanelWithoutADriverSaysSo) {
    Make(false, {{1, 1}});
    ASSERT_TRUE(commands->Information(*project));
    EXPECT_EQ(windows.infos[0].driver, "No driver available on panel.");
    EXPECT_EQ(windows.infos[0].driverRevision, "");
}

TEST_F(PanelCommands, InformationOfTheWrongPanelShowsC001WithAStopIcon) {
    TVQSimConfig config = SimulatedDevice::Panel(1);
    // The project expects model 4 while the simulated panel is model 1, so the command fails with
    // C001 and no information window opens.
    Make(false, {{1, 4}}, &config);
    EXPECT_FALSE(commands->Information(*project));
    EXPECT_TRUE(windows.infos.empty());
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(
        host.Boxes()[0].text,
        "ERROR On COM Port. Error C001: The panel connected to the PC is different from the configured one");
    EXPECT_EQ(host.Boxes()[0].Icon(), MB_ICONSTOP);
}

TEST_F(PanelCommands, InformationOfAMultiplexerSystemShowsTheMultiplexer) {
    TVQSimConfig config = SimulatedDevice::Multiplexer({{1, 1}});
    config.mux.driver = {34, 1, 'D'};
    Make(true, {{1, 1}}, &config);
    ASSERT_TRUE(commands->Information(*project));
    const TVQPanelInfo& info = windows.infos.at(0);
    EXPECT_EQ(info.model, "Multiplexer");
    EXPECT_EQ(info.bitmap, 1023);
    EXPECT_EQ(info.memory, "32768 Bytes");
    EXPECT_EQ(info.driver, test::Installation::Get().LookUpPlc(34, 1).name);
    EXPECT_EQ(info.driverRevision, "D");
}

TEST_F(PanelCommands, PortThatCannotBeOpenedShowsItsText) {
    Make(false, {{1, 1}});
    // Set after Make, because Make puts a new device in place.
    device->refuseLinks = true;
    EXPECT_FALSE(commands->Information(*project));
    EXPECT_EQ(host.Texts(), (std::vector<std::string>{"Error C003: Error opening port"}));
}

TEST_F(PanelCommands, InformationWithoutAProjectFindsAPanelAtTheCurrentSpeed) {
    Make(false, {{1, 2}});
    // Sets the starting speed explicitly, as the static value may have been changed before. The
    // panel answers at 9600, so the speed stays.
    TVQXComm::SetCommBaudRate(9600);
    ASSERT_TRUE(commands->InformationWithoutProject());
    EXPECT_EQ(windows.infos.at(0).model, "VQ-M1L");
    EXPECT_EQ(TVQXComm::CommBaudRate(), 9600u);
}

TEST_F(PanelCommands, InformationWithoutAProjectFindsAMultiplexerAndStaysAt38400) {
    Make(true, {{2, 1}});
    // Starts at the speed where a single panel would answer; the multiplexer is found at 38400,
    // and that speed is kept for what follows.
    TVQXComm::SetCommBaudRate(9600);
    ASSERT_TRUE(commands->InformationWithoutProject());
    EXPECT_EQ(windows.infos.at(0).model, "Multiplexer");
    EXPECT_EQ(TVQXComm::CommBaudRate(), 38400u);
}

TEST_F(PanelCommands, InformationWithoutAProjectReportsALinkThatStaysSilent) {
    TVQSimConfig config = SimulatedDevice::Panel(1);
    config.faults.dropEvery = 1;
    Make(false, {{1, 1}}, &config);
    EXPECT_FALSE(commands->InformationWithoutProject());
    // A single text for the whole search: attempts that fail on the way must not show messages of
    // their own.
    EXPECT_EQ(host.Texts(), (std::vector<std::string>{"ERROR On COM Port. " + Timeout()}));
    EXPECT_TRUE(windows.infos.empty());
}

TEST_F(PanelCommands, FirmwareUpgradeRunsOnTheChosenFileWithAWriteLog) {
    Make(false, {{1, 5}});
    // The path is still empty here, so the command must end before any transfer starts.
    EXPECT_FALSE(commands->UpgradeFirmware(*project));  // the file window was cancelled
    EXPECT_EQ(windows.transfers, 0);

    windows.firmware = test::Installation::Dir() + "/Firmware/panel-model5.hex";
    EXPECT_TRUE(commands->UpgradeFirmware(*project));
    EXPECT_EQ(windows.operations, (std::vector<int>{TVQOperationContext::kPanelFirmware}));
    EXPECT_EQ(device->PanelOn(0).Firmware().Image(), test::GeneratedBytes("panel-model5.hex"));
    const std::vector<std::string> lines = LogLines("Write.txt");
    ASSERT_FALSE(lines.empty());
    // Unlike the log of a project write, this one opens with the exchange itself and has no
    // version line before it.
    EXPECT_EQ(lines[0], "I said:");
}

TEST_F(PanelCommands, MultiplexerFirmwareUpgradeAlwaysRunsAt38400) {
    Make(true, {{1, 1}});
    windows.firmware = test::Installation::Dir() + "/Firmware/multiplexer.srec";
    // Starts from 9600 so that the 38400 checked below must have been set by the upgrade.
    TVQXComm::SetCommBaudRate(9600);
    EXPECT_TRUE(commands->UpgradeMuxFirmware(*project));
    EXPECT_EQ(windows.firmwareAsked, (std::vector<int>{TVQOperationContext::kMuxFirmware}));
    EXPECT_EQ(TVQXComm::CommBaudRate(), 38400u);
    EXPECT_EQ(device->Mux().Firmware().Image().size(), 3002u);
}

}  // namespace
}  // namespace vq
