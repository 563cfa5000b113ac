// Multi-panel systems: the port switching of a write, the multiplexer's tag table, the
// panel test, clearing every memory and the information of a panel behind it.
#include <gtest/gtest.h>

#include <algorithm>

#include "OperationsTestSupport.h"
#include "TVQOperationSteps.h"
#include "TVQProjectHelper.h"
#include "link/TVQTagTableFormat.h"

namespace vq {
namespace {

using test::Bytes;
using test::Command;
using test::ProjectMaker;
using test::RecordingWindow;
using test::SimulatedDevice;

// The payload of this command starts with the port to switch to; port 0 stands for the multiplexer
// itself.
constexpr std::uint8_t kSwitchPort = 193;
constexpr std::uint8_t kClear = 11;

class Multiplexer : public test::OperationTest {
protected:
    // The baud rate is set through a static call and so outlives a single test; setting it here
    // gives each test the same starting rate.
    void SetUp() override { TVQXComm::SetCommBaudRate(38400); }

    // A multi-panel project with the (port, model) panels, and a multiplexer that has them.
    void Build(const std::vector<std::pair<int, int>>& panels, int sharedFrom = -1) {
        // The project and the simulated device are built from the same list, so they agree until a
        // test changes one of them. Making a new device also starts an empty command record, so
        // Switches() counts from the latest Build or UseDevice.
        project = maker.Make(true);
        int first = 0;
        for (const auto& [port, model] : panels) {
            // Without sharedFrom the panels start 20 addresses apart: the first at D0, the second
            // at D20. With sharedFrom 0 every panel starts at D0, so their addresses overlap.
            maker.AddPanel(*project, model, port, sharedFrom >= 0 ? sharedFrom : first);
            first += 20;
        }
        UseDevice(SimulatedDevice::Multiplexer(panels));
    }

    // Reads the device's record, not the project's port table, so it gives the ports in the order
    // the commands went out, repeats included.
    std::vector<int> Switches() const {
        std::vector<int> ports;
        for (const Command& c : device->Commands()) {
            if (c.opcode == kSwitchPort) ports.push_back(c.payload[0]);
        }
        return ports;
    }

    // A helper and a link of the test's own, for the steps the tests call directly.
    struct Direct {
        // The environment has to be set before the link is opened, because OpenLink comes from it.
        // Its functions keep a pointer to the device, so the device must outlive this object: call
        // Build or UseDevice first, not while a Direct is alive.
        Direct(TVQProject& project, SimulatedDevice& device) : context(project, TVQOperationContext::kWrite) {
            context.SetEnvironment(device.Environment());
            helper = std::make_unique<TVQProjectHelper>(context);
            link = context.Environment().OpenLink("sim", &project);
        }
        // Declared first so that it is destroyed last, after the helper and the link that were
        // made from it.
        TVQOperationContext context;
        std::unique_ptr<TVQProjectHelper> helper;
        std::unique_ptr<TVQXComm> link;
    };

    ProjectMaker maker{test::kIdec};
    std::unique_ptr<TVQProject> project;
};

TEST_F(Multiplexer, WriteTestsThePanelsThenWritesTheMultiplexerThenPanels2And5) {
    Build({{2, 4}, {5, 1}});
    RecordingWindow window;
    ASSERT_TRUE(Run(*project, TVQOperationContext::kWrite, window)) << testing::PrintToString(window.errors);
    // The panel test (0, 2, 5, back to 0), then the write itself.
    EXPECT_EQ(Switches(), (std::vector<int>{0, 2, 5, 0, 0, 2, 5, 0}));

    // The multiplexer gets its table, attributes and driver before panel 2 gets anything.
    std::vector<std::pair<int, std::uint8_t>> writes;
    for (const Command& c : device->Commands()) {
        // Port switches and opcode 18 also occur in a write that stops at the panel test, so they
        // are left out here to keep only what changes a memory.
        if (c.opcode == kSwitchPort || c.opcode == 18) continue;
        // Neighbouring commands with the same port and opcode count once, so the expected list
        // does not depend on how many commands a table or driver image is split into. An opcode
        // that came back after a different one would still show up again.
        if (writes.empty() || writes.back() != std::make_pair(c.port, c.opcode))
            writes.emplace_back(c.port, c.opcode);
    }
    // Each device is cleared before it receives anything else, and one device is finished before
    // the next begins.
    const std::vector<std::pair<int, std::uint8_t>> expected{
        {0, kClear}, {0, 183}, {0, 41},  {0, 186},                       // the multiplexer
        {2, kClear}, {2, 181}, {2, 183}, {2, 185}, {2, 186}, {2, 188},   // panel 2
        {5, kClear}, {5, 181}, {5, 183}, {5, 185}, {5, 186}, {5, 188}};  // panel 5
    EXPECT_EQ(writes, expected);
    // The PLC's own driver goes to the multiplexer, while the panel behind it gets the driver for
    // talking to the multiplexer.
    EXPECT_EQ(device->Mux().Memory().driverImage, test::GeneratedBytes("Brisco.plc"));
    EXPECT_EQ(device->Mux().Memory().driver.manufacturer, 39);
    EXPECT_EQ(device->PanelOn(2).Memory().driverImage, test::GeneratedBytes("multiplexer.plx"));
    EXPECT_EQ(device->Mux().Port(), 0);
    EXPECT_EQ(project->PortTable().CurrentPort(), 1);
}

TEST_F(Multiplexer, TitleNamesEachPanelWhileItIsWritten) {
    Build({{3, 4}});
    RecordingWindow window;
    ASSERT_TRUE(Run(*project, TVQOperationContext::kWrite, window));
    std::vector<std::pair<int, int>> titles;
    for (const TVQNotification& n : window.all) {
        // Kept as (model, port) pairs, so (4, 3) below is the model 4 panel on port 3. The last
        // title must be back on port 0.
        if (n.kind == TVQNotification::Kind::kTitle) titles.emplace_back(n.titleModel, n.port);
    }
    EXPECT_NE(std::find(titles.begin(), titles.end(), std::make_pair(4, 3)), titles.end());
    EXPECT_EQ(titles.back(), std::make_pair(6, 0));
}

TEST_F(Multiplexer, TwoPanelsSharingAnAddressShareOneTableEntry) {
    // Both panels use the same addresses with the same value types.
    Build({{2, 1}, {5, 1}}, 0);
    RecordingWindow window;
    ASSERT_TRUE(Run(*project, TVQOperationContext::kWrite, window)) << testing::PrintToString(window.errors);
    // The tables are parsed from the bytes the devices hold after the write, so this checks what
    // was sent and not the helper's own list.
    const auto mux = TVQTagTableFormat::Parse(device->Mux().Memory().tagTable, false);
    const auto panel2 = TVQTagTableFormat::Parse(device->PanelOn(2).Memory().tagTable, true);
    const auto panel5 = TVQTagTableFormat::Parse(device->PanelOn(5).Memory().tagTable, true);
    ASSERT_TRUE(mux && panel2 && panel5);
    // Unmerged, the multiplexer's table would have twice as many entries as one panel's.
    EXPECT_EQ(mux->entries.size(), panel2->entries.size());
    ASSERT_EQ(panel2->entries.size(), panel5->entries.size());
    for (std::size_t i = 0; i < panel2->entries.size(); ++i) {
        EXPECT_EQ(panel2->entries[i].position, panel5->entries[i].position) << i;
    }
    EXPECT_EQ(panel2->addressLength, 2u);
}

TEST_F(Multiplexer, TableIsInTheDriversAddressOrderWithoutDuplicates) {
    Build({{1, 4}, {2, 3}}, 0);
    Direct direct(*project, *device);
    // Fills the list that MultiplexerTags() returns, so it has to come first.
    direct.helper->BuildMultiplexerTagTable();
    const TVQTagList& tags = direct.helper->MultiplexerTags();
    ASSERT_GT(tags.size(), 2u);
    const TVQPlcManager module = TVQPlcManager::ForProject(*project);
    for (std::size_t i = 1; i < tags.size(); ++i) {
        // Zero is allowed because one address may appear with two value types, which are different
        // tags. The next check rejects neighbours that are the same tag.
        EXPECT_LE(
            module.CompareAddresses(tags[i - 1].AddressInfo().Encoded(), tags[i].AddressInfo().Encoded()), 0)
            << tags[i - 1].Address() << " before " << tags[i].Address();
        EXPECT_FALSE(tags[i - 1] == tags[i]) << tags[i].Address();
    }
    // Every tag of every panel is in the table.
    for (TVQPanel& panel : project->Panels()) {
        TVQTagList list;
        panel.BuildTagList(list);
        for (const TVQTag& tag : list)
            EXPECT_NE(std::find(tags.begin(), tags.end(), tag), tags.end()) << tag.Address();
    }
}

TEST_F(Multiplexer, WrongModelBehindTheMultiplexerStopsTheWriteBeforeTheMultiplexerIsTouched) {
    Build({{2, 1}, {5, 4}});
    // Changed on the device only, after Build: the project still expects model 4 on port 5.
    device->Mux().Panel(5)->Config().model = 2;
    RecordingWindow window;
    EXPECT_FALSE(Run(*project, TVQOperationContext::kWrite, window));
    EXPECT_EQ(window.errors,
              (std::vector<std::string>{
                  "ERROR On Port 5. The panel connected to the multiplexer is different from the "
                  "configured one. "}));
    // No clear command may have gone out, so the memories keep their contents when the test fails.
    for (const Command& c : device->Commands()) EXPECT_TRUE(c.opcode == kSwitchPort || c.opcode == 18);
    // Only the panel test's round appears; the write's own second round never starts.
    EXPECT_EQ(Switches(), (std::vector<int>{0, 2, 5, 0}));
    EXPECT_EQ(project->PortTable().CurrentPort(), 1);
}

TEST_F(Multiplexer, FailureWhileWritingAPanelSwitchesBackToTheMultiplexer) {
    Build({{2, 1}, {5, 1}});
    RecordingWindow window;
    bool dropped = false;
    // Panel 5 stops answering once its messages start, until the failure is reported.
    EXPECT_FALSE(Run(*project, TVQOperationContext::kWrite, window, "", [&](TVQOperationContext& context) {
        // Port 5 is also visited by the panel test, so the step is checked as well. The flag keeps
        // a later notification at this step from cutting the line again after it has been
        // restored.
        if (!dropped && context.Port() == 5 && context.Step() == TVQProjectHelper::kStepMessagesStart) {
            device->Simulator().Line()->Faults().dropEvery = 1;
            dropped = true;
        }
        // Restores the line as soon as the error is posted, so here the switch back to port 0 gets
        // its answer.
        if (context.Message().rfind("ERROR On", 0) == 0) device->Simulator().Line()->Faults().dropEvery = 0;
    }));
    ASSERT_EQ(window.errors.size(), 1u);
    EXPECT_EQ(window.errors[0].rfind("ERROR On Port 5. Error C009", 0), 0u) << window.errors[0];
    EXPECT_EQ(Switches().back(), 0);
    EXPECT_EQ(project->PortTable().CurrentPort(), 1);
}

// A line that dies with the panel: the switch back still goes out, and the one error the
// user sees is the failure, naming its port, not the switch's time-out on top of it.
TEST_F(Multiplexer, ALineThatDiesWithAPanelGivesOneErrorNamingThePort) {
    struct Case {
        const char* what;
        int operation;
        int step;  // the step from which nothing answers any more
    };
    const Case cases[] = {
        {"write", TVQOperationContext::kWrite, TVQProjectHelper::kStepMessagesStart},
        {"read", TVQOperationContext::kRead, TVQOperationSteps::kStepReadMessagesStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds a new device for each case, which also removes the dropped line left by the case
        // before.
        Build({{2, 1}, {5, 1}});
        RecordingWindow written;
        // A read needs a system with contents, so a complete write comes first while the line
        // still works.
        if (c.operation == TVQOperationContext::kRead) {
            ASSERT_TRUE(Run(*project, TVQOperationContext::kWrite, written));
        }
        RecordingWindow window;
        TVQProject target;
        TVQProject& subject = c.operation == TVQOperationContext::kRead ? target : *project;
        // In the read case the write before it already ended with a switch to 0. Counting first
        // proves that the last switch belongs to this run.
        const std::size_t before = Switches().size();
        EXPECT_FALSE(Run(subject, c.operation, window, "", [&](TVQOperationContext& context) {
            // The line is never restored here, unlike in the test above, so the switch back is
            // sent but gets no answer.
            if (context.Port() == 5 && context.Step() == c.step)
                device->Simulator().Line()->Faults().dropEvery = 1;
        }));
        ASSERT_EQ(window.errors.size(), 1u) << testing::PrintToString(window.errors);
        EXPECT_EQ(window.errors[0].rfind("ERROR On Port 5. Error C009", 0), 0u) << window.errors[0];
        ASSERT_GT(Switches().size(), before);
        EXPECT_EQ(Switches().back(), 0) << "the switch back is still sent";
    }
}

TEST_F(Multiplexer, ClearingTheSystemClearsEveryPanelAndNamesTheEmptyPort) {
    Build({{1, 1}, {2, 1}, {3, 1}, {5, 1}});
    RecordingWindow written;
    // The memories are filled first, so that finding them empty afterwards shows the clearing
    // worked.
    ASSERT_TRUE(Run(*project, TVQOperationContext::kWrite, written));
    Direct direct(*project, *device);
    direct.context.SetObserver(&written);
    written.errors.clear();
    // Returns true although port 4 fails: an empty port is reported and the ports after it are
    // still cleared, as port 5 shows. Port 4 has no panel in the project either.
    EXPECT_TRUE(direct.helper->ClearMultiplexerSystem(*direct.link));
    // Steps called directly only post their notifications; the window receives them here.
    // RunOperation does this for whole operations.
    direct.context.Dispatch();
    EXPECT_EQ(written.errors, (std::vector<std::string>{"ERROR On Port 4. " + Timeout()}));
    EXPECT_TRUE(device->Mux().Memory().tagTable.empty());
    for (int port : {1, 2, 3, 5}) EXPECT_TRUE(device->PanelOn(port).Memory().messages.empty()) << port;
    EXPECT_EQ(device->Mux().Port(), 0);
}

TEST_F(Multiplexer, PanelTestReportsAPortThatDoesNotAnswerAndGoesBackToPortZero) {
    Build({{2, 1}, {4, 1}});
    // Replaces the device with one that lacks the panel on port 4, which the project still has.
    // This must precede Direct, whose link goes to the current device.
    UseDevice(SimulatedDevice::Multiplexer({{2, 1}}));
    Direct direct(*project, *device);
    RecordingWindow window;
    direct.context.SetObserver(&window);
    EXPECT_FALSE(direct.helper->TestPanels(*direct.link));
    direct.context.Dispatch();
    EXPECT_EQ(window.errors, (std::vector<std::string>{"ERROR On Port 4. " + Timeout()}));
    EXPECT_EQ(Switches(), (std::vector<int>{0, 2, 4, 0}));
}

TEST_F(Multiplexer, PortInformationShowsThePanelWithTheMultiplexerAsItsDriver) {
    Build({{3, 2}});
    // The port to ask about is taken from the project's port table, not passed to the call.
    project->PortTable().SetCurrentPort(3);
    Direct direct(*project, *device);
    TVQPanelInfo info;
    ASSERT_TRUE(direct.helper->ReadPortInformation(*direct.link, info));
    EXPECT_EQ(info.model, "VQ-M1L");
    EXPECT_EQ(info.driver, "Multiplexer");
    EXPECT_EQ(info.bitmap, 138);
    // The panel is reached by switching to port 3, and the multiplexer is selected again
    // afterwards.
    EXPECT_EQ(Switches(), (std::vector<int>{0, 3, 0}));
}

}  // namespace
}  // namespace vq
