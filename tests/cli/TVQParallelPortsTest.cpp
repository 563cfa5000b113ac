// Several ports at once in one process: every port's worker leaves its boxes and its
// driver module calls to the main thread, which pumps every port, as a window's thread
// would; each port's link keeps a speed of its own; and the worst exit code wins. The
// devices are simulated panels and multiplexers in process, the module is the test module
// that records the thread of every call.
#include "TVQParallelPorts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <thread>

#include "OperationsTestSupport.h"
#include "TVQCliOptions.h"
#include "TVQExitCode.h"
#include "TVQProgressBar.h"
#include "ThreadLog.h"

namespace vq {
namespace {

using test::SimulatedDevice;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class TVQParallelPortsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(log_.IsLoaded());
        TVQSettings::Process().OverrideInstallDir(ThreadLog::Dir());
    }
    void TearDown() override {
        TVQSettings::Process().OverrideInstallDir(test::Installation::Dir());
        TVQXComm::SetCommBaudRate(TVQXComm::kPanelBaudRate);
    }

    // A device for each port name; the environment opens the link of a port to its device.
    TVQOperationEnvironment Environment() {
        TVQOperationEnvironment environment;
        environment.openLink = [this](const std::string& port, const TVQProject* project) {
            return devices_.at(port)->Environment().OpenLink(port, project);
        };
        environment.catalogue = &catalogue_;
        environment.installDir = ThreadLog::Dir();
        environment.sleep = [](int) {};
        return environment;
    }
    int Run(TVQCliOptions::Command command, const TVQProject* project) {
        options_.command = command;
        options_.ports.clear();
        for (const auto& [port, device] : devices_) options_.ports.push_back(port);
        TVQProgressBar bar(-1, false);
        TVQParallelPorts ports(options_, Environment(), nullptr, out_, bar, nullptr);
        switch (command) {
            case TVQCliOptions::Command::Write:
                return ports.Write(*project);
            case TVQCliOptions::Command::Verify:
                return ports.Verify(*project);
            default:
                return ports.Information();
        }
    }
    void ExpectAllOnThisThread() {
        for (const ScriptedHost::Box& box : host_.Boxes())
            EXPECT_EQ(box.thread, std::this_thread::get_id()) << box.text;
        EXPECT_THAT(log_.OffThread(), IsEmpty());
        EXPECT_THAT(host_.Failures(), IsEmpty());
    }

    ScriptedHost host_;
    ScopedHost scope_{host_};
    ThreadLog log_;
    ThreadLogCatalogue catalogue_;
    test::ProjectMaker maker_{kThreadLogPlc, &catalogue_};
    std::map<std::string, std::unique_ptr<SimulatedDevice>> devices_;
    TVQCliOptions options_;
    std::ostringstream out_;
};

TEST_F(TVQParallelPortsTest, EveryPortsBoxesAndModuleCallsAreTheMainThreads) {
    for (const char* port : {"A", "B", "C"})
        devices_[port] = std::make_unique<SimulatedDevice>(SimulatedDevice::Panel(4));
    const auto project = maker_.Make(false);
    maker_.AddPanel(*project, 4, 1);
    log_.Start();
    EXPECT_EQ(Run(TVQCliOptions::Command::Write, project.get()), kExitSuccess);
    const std::string written = "Project has been written to the panel successfully.";
    EXPECT_THAT(host_.Texts(), UnorderedElementsAre("A: " + written, "B: " + written, "C: " + written));
    host_.Clear();
    EXPECT_EQ(Run(TVQCliOptions::Command::Verify, project.get()), kExitSuccess);
    const std::string read = "Project has been read from the panel successfully.";
    const std::string same = "Project file on PC is same as the \nproject loaded in the panel";
    EXPECT_THAT(host_.Texts(), UnorderedElementsAre("A: " + read, "B: " + read, "C: " + read, "A: " + same,
                                                    "B: " + same, "C: " + same));
    ExpectAllOnThisThread();
    // The module was bound and asked, on this thread only.
    EXPECT_FALSE(log_.Calls().empty());
}

TEST_F(TVQParallelPortsTest, APanelAndAMultiplexerEachAnswerAtTheirOwnSpeed) {
    // The simulated devices hear only their own speed: a link at another is not answered.
    devices_["panel"] = std::make_unique<SimulatedDevice>(SimulatedDevice::Panel(1));
    devices_["mux"] = std::make_unique<SimulatedDevice>(SimulatedDevice::Multiplexer({{2, 4}, {5, 1}}));
    // Whatever the application-wide speed says.
    TVQXComm::SetCommBaudRate(TVQXComm::kMultiplexerBaudRate);
    log_.Start();
    EXPECT_EQ(Run(TVQCliOptions::Command::Info, nullptr), kExitSuccess);
    EXPECT_THAT(out_.str(), HasSubstr("panel\tScribon Model:\tVQ-M1/VQ-M1V\n"));
    EXPECT_THAT(out_.str(), HasSubstr("mux\tScribon Model:\tMultiplexer\n"));
    ExpectAllOnThisThread();
}

TEST_F(TVQParallelPortsTest, TheWorstExitCodeWins) {
    const std::pair<int, int> cases[] = {{0, 0}, {0, 3}, {3, 1}, {1, 0}, {1, 3}, {2, 1}};
    for (const auto& [a, b] : cases) {
        const int worse = TVQParallelPorts::Worse(a, b);
        const int expected = (a == 2 || b == 2) ? 2 : (a == 1 || b == 1) ? 1 : (a == 3 || b == 3) ? 3 : 0;
        EXPECT_EQ(worse, expected) << a << " and " << b;
        EXPECT_EQ(TVQParallelPorts::Worse(b, a), expected) << b << " and " << a;
    }
}

}  // namespace
}  // namespace vq
