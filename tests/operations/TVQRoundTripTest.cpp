// Write, read back and compare, on a simulated panel of every model and on a multiplexer
// with panels on ports 2 and 5, for every PLC of the system.
#include <gtest/gtest.h>

#include "OperationsTestSupport.h"
#include "platform/UiHost.h"

namespace vq {
namespace {

using test::ProjectMaker;
using test::RecordingWindow;
using test::SimulatedDevice;

// One system to build, write and read. The PLC is only pointed to, so it must outlive the
// registered cases.
struct RoundTripCase {
    const test::Plc* plc;
    bool multiPanel;
    std::vector<std::pair<int, int>> panels;  // port, model
    std::string name;
};

// googletest finds this overload by the argument's type and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class RoundTrip : public testing::TestWithParam<RoundTripCase> {
protected:
    void SetUp() override {
        const RoundTripCase& c = GetParam();
        ProjectMaker maker(*c.plc);
        project = maker.Make(c.multiPanel);
        int firstAddress = 0;
        // The first panel starts at address 0 and the second at 5, so their ranges overlap without
        // being equal.
        for (const auto& [port, model] : c.panels) {
            maker.AddPanel(*project, model, port, firstAddress);
            // The second panel shares some addresses with the first.
            firstAddress += 5;
        }
        // The device has to match the project's models and ports. A single panel has no port to
        // choose, so only its model is passed.
        device = std::make_unique<SimulatedDevice>(c.multiPanel ? SimulatedDevice::Multiplexer(c.panels)
                                                                : SimulatedDevice::Panel(c.panels[0].second));
        TVQXComm::SetCommBaudRate(c.multiPanel ? 38400 : 9600);
    }

    // Each call makes its own context, so nothing but the device's memory carries over from the
    // write to the read.
    bool Run(TVQProject& on, int operation, RecordingWindow& window) {
        TVQOperationContext context(on, operation);
        context.SetEnvironment(device->Environment());
        test::RunOperation(context, window);
        return context.IsFinished();
    }

    ScriptedHost host;
    // Declared after host so that it is destroyed first, while the host it refers to still exists.
    ScopedHost scope{host};
    std::unique_ptr<TVQProject> project;
    std::unique_ptr<SimulatedDevice> device;
};

TEST_P(RoundTrip, WhatWasWrittenReadsBackEqual) {
    RecordingWindow written;
    ASSERT_TRUE(Run(*project, TVQOperationContext::kWrite, written))
        << testing::PrintToString(written.errors);

    TVQProject read;
    read.AddPanel(1);
    RecordingWindow reading;
    ASSERT_TRUE(Run(read, TVQOperationContext::kRead, reading)) << testing::PrintToString(reading.errors);
    // The read leaves the port table on the last panel read; the read command resets it.
    read.PortTable().SetCurrentPort(project->PortTable().CurrentPort());
    // Compared as lines first, so that a mismatch shows which part of the project differs. The
    // equality after it gives only true or false.
    EXPECT_EQ(test::ProjectLines(read), test::ProjectLines(*project));
    EXPECT_TRUE(read == *project);
    EXPECT_EQ(read.SystemType(), project->SystemType());
    EXPECT_EQ(read.Attributes().PlcName(), project->Attributes().PlcName());
    EXPECT_TRUE(host.Failures().empty()) << testing::PrintToString(host.Failures());
    EXPECT_TRUE(host.Boxes().empty()) << testing::PrintToString(host.Texts());
}

std::vector<RoundTripCase> Cases() {
    std::vector<RoundTripCase> cases;
    for (int model = 1; model <= 5; ++model) {
        // The names become part of the test names, so they must be unique and hold only letters,
        // digits and underscores.
        cases.push_back({&test::kIdec, false, {{1, model}}, "IdecModel" + std::to_string(model)});
    }
    cases.push_back({&test::kThinkDo, false, {{1, 3}}, "ThinkDoModel3"});
    cases.push_back({&test::kCtAnsi, false, {{1, 4}}, "CtAnsiModel4"});
    // Pairs are port, then model: model 4 on port 2 and model 1 on port 5.
    cases.push_back({&test::kIdec, true, {{2, 4}, {5, 1}}, "IdecMultiplexerPorts2And5"});
    cases.push_back({&test::kThinkDo, true, {{2, 3}, {5, 5}}, "ThinkDoMultiplexerPorts2And5"});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Systems, RoundTrip, testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vq
