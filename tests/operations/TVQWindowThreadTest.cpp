// An operation on its worker thread leaves every message box and every driver module
// call to the window thread (the thread that pumps the transfer), and a cancel pressed
// while one of its boxes is up ends it without a deadlock. The module is a test module
// in an installation folder of its own that counts the calls of each export made off the
// thread it was told about.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "OperationsTestSupport.h"
#include "TVQProjectHelper.h"
#include "TVQTransfer.h"
#include "ThreadLog.h"
#include "link/TVQClrMemCmd.h"
#include "link/TVQStatusIdCmd.h"

namespace vq {
namespace {

using test::ProjectMaker;
using test::SimulatedDevice;
using testing::IsEmpty;

class WindowThread : public test::OperationTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(log.IsLoaded());
        // The driver images and the attribute files are the test installation's.
        TVQSettings::Process().OverrideInstallDir(ThreadLog::Dir());
    }
    void TearDown() override { TVQSettings::Process().OverrideInstallDir(test::Installation::Dir()); }

    void Make(bool multiPanel, const std::vector<std::pair<int, int>>& panels) {
        TVQXComm::SetCommBaudRate(multiPanel ? TVQXComm::kMultiplexerBaudRate : TVQXComm::kPanelBaudRate);
        project = maker.Make(multiPanel);
        int firstAddress = 0;
        for (const auto& [port, model] : panels) {
            maker.AddPanel(*project, model, port, firstAddress);
            // Panels share addresses: the multiplexer's table sorts and merges them.
            firstAddress += 5;
        }
        UseDevice(multiPanel ? SimulatedDevice::Multiplexer(panels)
                             : SimulatedDevice::Panel(panels[0].second));
    }

    TVQOperationEnvironment Environment() {
        TVQOperationEnvironment environment = device->Environment();
        environment.catalogue = &catalogue;
        environment.installDir = ThreadLog::Dir();
        return environment;
    }

    // The progress window's part: the transfer on its worker, this thread pumping it.
    bool RunOnWorker(TVQProject& on, int operation) {
        TVQTransfer transfer(on, operation);
        transfer.Context().SetEnvironment(Environment());
        EXPECT_TRUE(transfer.RunToEnd("COM1"));
        EXPECT_FALSE(transfer.IsRunning());
        return transfer.Context().IsFinished();
    }

    // Every box so far was shown on this thread, and every module call since Start was
    // made on it; each of the exports named was called.
    void ExpectAllOnThisThread(const std::vector<std::string>& called) {
        for (const ScriptedHost::Box& box : host.Boxes())
            EXPECT_EQ(box.thread, std::this_thread::get_id()) << box.text;
        for (const ScriptedHost::Form& form : host.Forms())
            EXPECT_EQ(form.thread, std::this_thread::get_id()) << form.title;
        EXPECT_THAT(log.OffThread(), IsEmpty());
        const std::map<std::string, int> calls = log.Calls();
        for (const std::string& name : called) EXPECT_TRUE(calls.contains(name)) << name << " was not called";
        EXPECT_THAT(host.Failures(), IsEmpty());
    }

    ThreadLog log;
    ThreadLogCatalogue catalogue;
    ProjectMaker maker{kThreadLogPlc, &catalogue};
    std::unique_ptr<TVQProject> project;
};

struct SystemCase {
    std::string name;
    bool multiPanel;
    std::vector<std::pair<int, int>> panels;  // port, model
    std::vector<std::string> writeCalls;      // exports the write must call
    std::string success;
};

void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.name; }

class WindowThreadSystem : public WindowThread, public testing::WithParamInterface<SystemCase> {};

TEST_P(WindowThreadSystem, WriteAndReadLeaveBoxesAndModuleCallsToTheWindowThread) {
    const SystemCase& c = GetParam();
    Make(c.multiPanel, c.panels);

    log.Start();
    ASSERT_TRUE(RunOnWorker(*project, TVQOperationContext::kWrite)) << testing::PrintToString(host.Texts());
    EXPECT_EQ(host.Texts(), std::vector<std::string>{c.success});
    ExpectAllOnThisThread(c.writeCalls);

    host.Clear();
    log.Start();
    TVQProject read;
    read.AddPanel(1);
    ASSERT_TRUE(RunOnWorker(read, TVQOperationContext::kRead)) << testing::PrintToString(host.Texts());
    // The module bound after the status, told the PLC's settings, and the rebuilt texts.
    ExpectAllOnThisThread({"SetApplicationType", "PlcDetails", "CreateAtrFileWithDefaultAttributes",
                           "InitializeGlobalAttributeValues", "ReBuildAddress"});
    read.PortTable().SetCurrentPort(project->PortTable().CurrentPort());
    EXPECT_EQ(test::ProjectLines(read), test::ProjectLines(*project));
}

INSTANTIATE_TEST_SUITE_P(
    Systems, WindowThreadSystem,
    testing::Values(SystemCase{"SinglePanel",
                               false,
                               {{1, 1}},
                               {"SetApplicationType", "PlcDetails"},
                               "Project has been written to the panel successfully."},
                    SystemCase{"MultiplexerPorts2And5",
                               true,
                               {{2, 4}, {5, 1}},
                               {"SetApplicationType", "PlcDetails", "CompareMapStrings"},
                               "Project has been written to the multiplexer and panel(s) successfully."}),
    [](const auto& info) { return info.param.name; });

TEST_F(WindowThread, CancelPressedWhileTheOldFirmwareBoxIsUpEndsTheWorkerAfterTheBox) {
    TVQXComm::SetCommBaudRate(TVQXComm::kPanelBaudRate);
    project = maker.Make(false);
    maker.AddPanel(*project, 1, 1);
    TVQSimConfig config = SimulatedDevice::Panel(1);
    config.panel.revisionLetter = 'A';
    UseDevice(config);
    TVQTransfer transfer(*project, TVQOperationContext::kWrite);
    transfer.Context().SetEnvironment(Environment());
    const std::string oldFirmware = TVQOperationReport::Format(
        TVQProjectHelper::kOldFirmware, "A.3", TVQDeviceCheck::FirmwareFolder(Environment()).c_str());
    bool runningWhileUp = false;
    host.AnswerBoxBy(
        [&](const ScriptedHost::Box&) {
            runningWhileUp = transfer.IsRunning();
            // The worker waits for this box: Cancel here may not wait for the worker.
            transfer.Cancel();
            return IDOK;
        },
        oldFirmware);
    log.Start();

    ASSERT_TRUE(transfer.RunToEnd("COM1"));
    EXPECT_TRUE(runningWhileUp);
    EXPECT_FALSE(transfer.IsRunning());
    EXPECT_FALSE(transfer.Context().IsFinished());
    EXPECT_TRUE(transfer.IsClosed());
    EXPECT_EQ(host.Texts(), std::vector<std::string>{oldFirmware});
    EXPECT_EQ(host.PendingAnswers(), 0u);
    // Nothing after the box: the status request was the last command.
    EXPECT_EQ(device->Opcodes(), std::vector<std::uint8_t>{TVQStatusIdCmd::kOpcode});
    ExpectAllOnThisThread({"PlcDetails"});
}

TEST_F(WindowThread, JoinWithoutAPumpStillAnswersTheWorkersRequests) {
    Make(false, {{1, 1}});
    TVQOperationContext context(*project, TVQOperationContext::kWrite);
    context.SetEnvironment(Environment());
    test::RecordingWindow window;
    context.SetObserver(&window);
    log.Start();
    {
        TVQOperationWorker worker(context);
        ASSERT_TRUE(worker.Start());
        worker.Join();
        EXPECT_FALSE(worker.IsRunning());
    }
    EXPECT_TRUE(context.IsFinished());
    // The notifications wait for the window meanwhile, in their order.
    context.Dispatch();
    EXPECT_EQ(window.Steps().back(), TVQProjectHelper::kStepWriteFinished);
    ExpectAllOnThisThread({"PlcDetails"});
}

// A window that keeps its own loop running: RequestCancel returns at once, and the
// worker's end arrives as a notification.
class EndWatcher : public TVQOperationObserver {
public:
    void OnProgress(const TVQNotification& n) override { lastStep = n.step; }
    void OnError(const TVQNotification&) override {}
    void OnTitle(const TVQNotification&) override {}
    void OnEnded(const TVQNotification&) override { ++ended; }
    int lastStep = 0;
    int ended = 0;
};

TEST_F(WindowThread, RequestCancelReturnsAtOnceAndTheEndOfTheWorkerIsNotified) {
    Make(false, {{1, 1}});
    TVQTransfer transfer(*project, TVQOperationContext::kWrite);
    TVQOperationContext& context = transfer.Context();
    context.SetEnvironment(Environment());
    // The worker holds at the start of the tag table until the window has cancelled.
    context.SetWakeUp([&context] {
        if (context.Step() != TVQProjectHelper::kStepTagsStart) return;
        while (!context.IsCancelled()) std::this_thread::yield();
    });
    EndWatcher window;
    transfer.SetWindow(&window);
    ASSERT_TRUE(transfer.Start("COM1"));
    while (window.lastStep != TVQProjectHelper::kStepTagsStart &&
           transfer.Pump(std::chrono::milliseconds(100))) {
    }
    ASSERT_EQ(window.lastStep, TVQProjectHelper::kStepTagsStart) << testing::PrintToString(host.Texts());
    transfer.RequestCancel();
    EXPECT_TRUE(transfer.IsClosed());
    while (window.ended == 0 && transfer.Pump(std::chrono::milliseconds(100))) {
    }
    EXPECT_FALSE(transfer.IsRunning());
    EXPECT_EQ(window.ended, 1);
    // The worker cleared the panel again on its way out.
    EXPECT_EQ(device->Opcodes().back(), TVQClrMemCmd::kOpcode);
    EXPECT_THAT(host.Failures(), IsEmpty());
}

}  // namespace
}  // namespace vq
