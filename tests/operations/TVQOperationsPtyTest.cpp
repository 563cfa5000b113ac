// The operations against the simulator program over a real pseudo-terminal, through the
// serial port the program uses for a COM port.
#include <gtest/gtest.h>

#include "../sim/SimProcess.h"
#include "OperationsTestSupport.h"
#include "TVQPanelCommandWindows.h"
#include "TVQPanelCommands.h"
#include "TVQPanelInfo.h"

namespace vq {
namespace {

using test::ProjectMaker;

// Runs the panel commands end to end against a simulator in a process of its own. Start launches
// it with the test's arguments, takes the terminal name it returns and gives that to the commands
// as their port. A test then builds a project that matches those arguments, calls the commands and
// compares the host's message texts and the panel information noted here. These windows run each
// transfer to its end inside the call, so its outcome is known when the command returns.
class RunningWindows : public TVQPanelCommandWindows {
public:
    void RunTransfer(TVQTransfer& transfer) override { transfer.RunToEnd(transfer.Context().PortName()); }
    void ShowPanelInformation(const TVQPanelInfo& info) override { infos.push_back(info); }
    // False stands for a cancelled file window; no test in this group upgrades firmware.
    bool ChooseFirmwareFile(int, std::string&) override { return false; }
    void ShowIncompleteData(const std::string&) override {}
    void ShowRefusedWrite(const std::vector<std::string>&) override {}
    std::vector<TVQPanelInfo> infos;
};

class OperationsOverPty : public testing::Test {
protected:
    // Starts vqscribon-sim with args and commands that reach it on its tty.
    void Start(const std::vector<std::string>& args) {
        // Named after the running test, so tests run side by side keep separate logs; the two
        // transfer logs below follow the same rule.
        log = std::string(VQ_TEST_BINARY_DIR) + "/" +
              testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
        tty = sim.Start(args, log);
        ASSERT_FALSE(tty.empty()) << test::ReadFile(log);
        TVQOperationEnvironment environment;
        environment.catalogue = &test::Installation::Get();
        environment.installDir = test::Installation::Dir();
        commands = std::make_unique<TVQPanelCommands>(environment, windows);
        commands->SetPortName(tty);
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        commands->SetLogPaths(std::string(VQ_TEST_BINARY_DIR) + "/" + name + "-write.txt",
                              std::string(VQ_TEST_BINARY_DIR) + "/" + name + "-read.txt");
    }

    ScriptedHost host;
    ScopedHost scope{host};
    ProjectMaker maker{test::kThinkDo};
    test::SimProcess sim;
    std::string log;
    std::string tty;
    RunningWindows windows;
    // Declared after the windows and the simulator, so it is destroyed before them.
    std::unique_ptr<TVQPanelCommands> commands;
};

TEST_F(OperationsOverPty, PanelIsWrittenAndVerifiedOverTheSerialLine) {
    Start({"--model", "2"});
    std::unique_ptr<TVQProject> project = maker.Make(false);
    maker.AddPanel(*project, 2, 1);
    ASSERT_TRUE(commands->Write(*project)) << testing::PrintToString(host.Texts());
    EXPECT_EQ(commands->Verify(*project), TVQPanelCommands::VerifyResult::kSame)
        << testing::PrintToString(host.Texts());
    // Verify reads the project back through a transfer of its own, so its read message stands
    // between the write message and the result of the comparison.
    EXPECT_EQ(host.Texts(),
              (std::vector<std::string>{"Project has been written to the panel successfully.",
                                        "Project has been read from the panel successfully.",
                                        "Project file on PC is same as the \nproject loaded in the panel"}));
    ASSERT_TRUE(commands->Information(*project));
    EXPECT_EQ(windows.infos.at(0).driver, test::Installation::Get().LookUpPlc(34, 1).name);
    EXPECT_EQ(sim.Stop(), 0);
}

TEST_F(OperationsOverPty, MultiplexerAndItsPanelsAreWrittenOverTheSerialLine) {
    // The simulator takes port=model pairs while AddPanel takes the model first: "2=4" belongs to
    // AddPanel(*project, 4, 2), and "5=1" to the panel of model 1 on port 5.
    Start({"--mux", "2=4,5=1"});
    std::unique_ptr<TVQProject> project = maker.Make(true);
    maker.AddPanel(*project, 4, 2);
    maker.AddPanel(*project, 1, 5, 7);
    ASSERT_TRUE(commands->Write(*project)) << testing::PrintToString(host.Texts());
    EXPECT_EQ(
        host.Texts(),
        (std::vector<std::string>{"Project has been written to the multiplexer and panel(s) successfully."}));
    ASSERT_TRUE(commands->Information(*project));
    EXPECT_EQ(windows.infos.at(0).model, "Multiplexer");
    EXPECT_EQ(windows.infos.at(0).driver, test::Installation::Get().LookUpPlc(34, 1).name);
    EXPECT_EQ(sim.Stop(), 0);
}

TEST_F(OperationsOverPty, OldFirmwareIsRefusedBeforeAnythingIsWritten) {
    Start({"--model", "1", "--revision", "A.2"});
    std::unique_ptr<TVQProject> project = maker.Make(false);
    maker.AddPanel(*project, 1, 1);
    EXPECT_FALSE(commands->Write(*project));
    ASSERT_EQ(host.Texts().size(), 1u);
    // Compares the first 56 characters, enough to take in the revision A.2 that the simulator was
    // started with. The single text checked above shows that no success message followed the
    // refusal.
    EXPECT_EQ(host.Texts()[0].substr(0, 56), "The panel has an older version of the firmware (A.2) whi");
    EXPECT_EQ(sim.Stop(), 0);
}

}  // namespace
}  // namespace vq
