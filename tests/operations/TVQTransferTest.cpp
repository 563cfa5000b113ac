// The progress window's work on a real worker thread: start, success, error and retry,
// cancel before the start and in the middle of a write.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "OperationsTestSupport.h"
#include "TVQProjectHelper.h"
#include "TVQTransfer.h"

namespace vq {
namespace {

using test::ProjectMaker;
using test::RecordingWindow;
using test::SimulatedDevice;

// Draws nothing; keeps the notifications and the titles the window would show.
class TitleWindow : public RecordingWindow {
public:
    // Keeps only a reference, so the transfer must outlive the window.
    explicit TitleWindow(const TVQTransfer& transfer) : transfer_(transfer) {}
    void OnTitle(const TVQNotification& n) override {
        RecordingWindow::OnTitle(n);
        // Relies on the transfer having applied the notification to its state before it calls the
        // window. Otherwise each title kept here would be one behind.
        titles.push_back(transfer_.State().Title());
    }
    std::vector<std::string> titles;

private:
    const TVQTransfer& transfer_;
};

class Transfer : public test::OperationTest {
protected:
    // Must come first in each test: it makes the project, the device and then the transfer, which
    // works on that project. The environment at the end leads the transfer to the simulated
    // device.
    void Make(bool multiPanel, const std::vector<std::pair<int, int>>& panels) {
        TVQXComm::SetCommBaudRate(multiPanel ? 38400 : 9600);
        project = maker.Make(multiPanel);
        for (const auto& [port, model] : panels) maker.AddPanel(*project, model, port);
        UseDevice(multiPanel ? SimulatedDevice::Multiplexer(panels)
                             : SimulatedDevice::Panel(panels[0].second));
        transfer = std::make_unique<TVQTransfer>(*project, TVQOperationContext::kWrite);
        transfer->Context().SetEnvironment(device->Environment());
    }

    ProjectMaker maker{test::kIdec};
    std::unique_ptr<TVQProject> project;
    // Declared after the project it refers to, so it is destroyed before it.
    std::unique_ptr<TVQTransfer> transfer;
};

TEST_F(Transfer, CancelBeforeStartClosesAtOnce) {
    Make(false, {{1, 1}});
    transfer->Cancel();
    EXPECT_TRUE(transfer->IsClosed());
    // A transfer closed by Cancel cannot be started again, and no link is opened for the attempt.
    EXPECT_FALSE(transfer->Start("COM1"));
    EXPECT_EQ(device->linksOpened, 0);
    EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(Transfer, SuccessfulWriteClosesTheWindowThenSaysSo) {
    Make(false, {{1, 2}});
    ASSERT_TRUE(transfer->RunToEnd("COM2"));
    EXPECT_TRUE(transfer->IsClosed());
    EXPECT_TRUE(transfer->Context().IsFinished());
    EXPECT_EQ(transfer->Context().PortName(), "COM2");
    EXPECT_EQ(host.Texts(),
              (std::vector<std::string>{"Project has been written to the panel successfully."}));
}

TEST_F(Transfer, MultiplexerWriteNamesEachPanelInTheTitleAndEndsWithItsOwnMessage) {
    Make(true, {{3, 4}, {5, 1}});
    TitleWindow window(*transfer);
    transfer->SetWindow(&window);
    ASSERT_TRUE(transfer->RunToEnd("COM1"));
    // Searched for instead of compared by position, since titles of other stages come in between.
    // Only the last title has a fixed place.
    EXPECT_NE(std::find(window.titles.begin(), window.titles.end(), "Port 3 - VQ-M2 Panel"),
              window.titles.end());
    EXPECT_NE(std::find(window.titles.begin(), window.titles.end(), "Port 5 - VQ-M1/VQ-M1V Panel"),
              window.titles.end());
    EXPECT_EQ(window.titles.back(), "COM Port - Multiplexer Panel");
    EXPECT_EQ(
        host.Texts(),
        (std::vector<std::string>{"Project has been written to the multiplexer and panel(s) successfully."}));
}

TEST_F(Transfer, AfterAnErrorStartRunsTheWholeOperationAgain) {
    Make(false, {{1, 1}});
    device->refuseLinks = true;
    // RunToEnd returns true although the port cannot be opened: it tells that the operation ran to
    // its end. IsFinished on the context tells whether it succeeded.
    ASSERT_TRUE(transfer->RunToEnd("COM1"));
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].text, "Error C003: Error opening port");
    EXPECT_EQ(host.Boxes()[0].Icon(), MB_ICONSTOP);
    EXPECT_TRUE(transfer->State().StartEnabled());
    EXPECT_FALSE(transfer->Context().IsFinished());

    device->refuseLinks = false;
    ASSERT_TRUE(transfer->RunToEnd("COM1"));
    EXPECT_TRUE(transfer->Context().IsFinished());
    EXPECT_EQ(host.Texts().back(), "Project has been written to the panel successfully.");
    // The refused attempt counts as well: one link for the failed run and one for the retry.
    EXPECT_EQ(device->linksOpened, 2);
}

TEST_F(Transfer, PortThatCannotBeRememberedStartsNothing) {
    Make(false, {{1, 1}});
    std::string kept;
    transfer->SetPortKeeper([&kept](const std::string& port) {
        kept = port;
        // False means that the port could not be kept. Start then gives up before a worker or a
        // link exists.
        return false;
    });
    EXPECT_FALSE(transfer->Start("COM3"));
    EXPECT_EQ(kept, "COM3");
    EXPECT_FALSE(transfer->IsRunning());
    EXPECT_EQ(device->linksOpened, 0);
}

TEST_F(Transfer, CancelDuringTheTagTableClearsThePanelBeforeTheWindowCloses) {
    Make(false, {{1, 1}});
    TVQOperationContext& context = transfer->Context();
    // The worker holds at the start of the tag table until the window has cancelled.
    context.SetWakeUp([&context] {
        // Only the tag table step is held; at other steps the worker goes on at once. Without the
        // hold it could finish the write before the window had seen the step and cancelled.
        if (context.Step() != TVQProjectHelper::kStepTagsStart) return;
        while (!context.IsCancelled()) std::this_thread::yield();
    });
    RecordingWindow window;
    transfer->SetWindow(&window);
    ASSERT_TRUE(transfer->Start("COM1"));
    // Pumps until the tag table step has reached the window. Cancelling from this thread then sets
    // the flag for which the worker is waiting.
    while (transfer->Pump(std::chrono::milliseconds(100))) {
        if (!window.all.empty() && window.all.back().step == TVQProjectHelper::kStepTagsStart) {
            transfer->Cancel();
            break;
        }
    }
    EXPECT_TRUE(transfer->IsClosed());
    // Checked straight after Cancel, with no more pumping: Cancel itself waits for the worker to
    // end.
    EXPECT_FALSE(transfer->IsRunning());
    EXPECT_FALSE(context.IsFinished());
    // Opcode 11 clears the panel's memory. It is sent last so that a cancelled write leaves no
    // half-written project behind, and the messages already written are gone.
    EXPECT_EQ(device->Opcodes().back(), 11);
    EXPECT_TRUE(device->PanelOn(0).Memory().messages.empty());
    EXPECT_TRUE(host.Boxes().empty()) << testing::PrintToString(host.Texts());
}

// A cancel in the last moments of a write: before the write has finished it still clears
// the panel and nothing says success; once it has finished the cancel changes nothing and
// the success is shown. Either way one outcome, never a success that was cancelled.
struct LateCancel {
    const char* moment;
    // Where the worker waits for the window's cancel: after posting this step, or (0) in
    // the last percentage's wait, once the write has finished.
    int step;
    bool cancelled;
};

class LateCancelTest : public Transfer, public testing::WithParamInterface<LateCancel> {};

TEST_P(LateCancelTest, EndsOneWayOnly) {
    const LateCancel& c = GetParam();
    Make(false, {{1, 1}});
    TVQOperationContext& context = transfer->Context();
    std::atomic<bool> atMoment{false};
    std::atomic<bool> decided{false};
    // The worker holds until the window has cancelled (or the cancel was refused).
    auto hold = [&] {
        if (atMoment.exchange(true)) return;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!decided && !context.IsCancelled() && std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();
    };
    TVQOperationEnvironment environment = device->Environment();
    environment.sleep = [&](int) {
        if (c.step == 0 && context.IsFinished()) hold();
    };
    context.SetEnvironment(environment);
    context.SetWakeUp([&] {
        if (c.step != 0 && context.Step() == c.step) hold();
    });
    ASSERT_TRUE(transfer->Start("COM1"));
    bool cancelled = false;
    while (transfer->Pump(std::chrono::milliseconds(10))) {
        if (atMoment && !decided) {
            cancelled = transfer->Cancel();
            decided = true;
        }
    }
    ASSERT_TRUE(decided);
    EXPECT_EQ(cancelled, c.cancelled);
    EXPECT_EQ(context.IsFinished(), !c.cancelled);
    EXPECT_EQ(context.IsCancelled(), c.cancelled);
    EXPECT_TRUE(transfer->IsClosed());
    // Cleared again after a cancel, the driver left in place after a success.
    EXPECT_EQ(device->Opcodes().back() == 11, c.cancelled);
    EXPECT_EQ(device->PanelOn(0).Memory().messages.empty(), c.cancelled);
    const std::vector<std::string> shown =
        c.cancelled ? std::vector<std::string>{}
                    : std::vector<std::string>{"Project has been written to the panel successfully."};
    EXPECT_EQ(host.Texts(), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, LateCancelTest,
    testing::Values(LateCancel{"PlcAttributesSent", TVQProjectHelper::kStepPlcAttrStart, true},
                    LateCancel{"AllSentNotYetFinished", TVQProjectHelper::kStepDeviceDone, true},
                    LateCancel{"FinishedNotYetShown", 0, false}),
    [](const testing::TestParamInfo<LateCancel>& info) { return std::string(info.param.moment); });

}  // namespace
}  // namespace vq
