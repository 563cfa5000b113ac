// What the operation tests share: the staged installation with its real driver modules
// and demonstration images, projects whose addresses the real modules have checked, the
// simulator as the device, and a window that records every notification.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TVQNotification.h"
#include "TVQOperationContext.h"
#include "TVQOperationEnvironment.h"
#include "TVQOperationObserver.h"
#include "TVQOperationWorker.h"
#include "TVQSimMultiplexer.h"
#include "TVQSimPanel.h"
#include "TVQSimulator.h"
#include "TestEnvironment.h"
#include "link/TVQXComm.h"
#include "model/TVQLineWriter.h"
#include "model/TVQMessage.h"
#include "model/TVQPanel.h"
#include "model/TVQPlcLookup.h"
#include "model/TVQProject.h"
#include "platform/ScriptedHost.h"
#include "platform/TVQSettings.h"
#include "platform/UiHost.h"
#include "plchost/TVQModuleBinding.h"
#include "plchost/TVQPlcCatalogue.h"
#include "plchost/TVQPlcManager.h"

namespace vq::test {

using Bytes = std::vector<std::uint8_t>;

// The staged installation as the program would find it (the suite's environment: settings
// files of its own, the stage as installation folder, projects binding their modules),
// looked up in the catalogue of the stage's dll folder.
class Installation : public TVQPlcLookup {
public:
    static Installation& Get() {
        static Installation installation;
        return installation;
    }

    Entry LookUpPlc(std::uint8_t manufacturer, std::uint8_t model) override {
        const TVQPlcCatalogue::Entry entry = TestEnvironment::Catalogue().LookUpPlc(manufacturer, model);
        return {entry.name, entry.path};
    }

    static std::string Dir() { return TestEnvironment::StageDir(); }

private:
    // Also where a test reaches it before the suite's set-up has run.
    Installation() { TestEnvironment::SetUp(TestEnvironment::Level::kProgram); }
};

// One of the system's PLCs and a way to name many of its addresses.
struct Plc {
    const char* name;
    std::uint8_t manufacturer;
    std::uint8_t model;
    const char* moduleName;
    // The n-th address (n from 0), as the user would type it.
    std::string (*address)(int n);
    // Whether the PLC has BCD values (else binary ones of the same width are used).
    bool bcd;
};

inline std::string IdecAddress(int n) { return "D" + std::to_string(n); }
inline std::string ThinkDoAddress(int n) { return "1-N" + std::to_string(n); }
inline std::string CtAnsiAddress(int n) {
    const int menu = 1 + n / 90;
    const int parameter = 1 + n % 90;
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d", menu, parameter);
    return text;
}

inline const Plc kIdec{"IDEC", 39, 1, "Brisco", IdecAddress, true};
inline const Plc kThinkDo{"Think & Do", 34, 1, "Think&Do_Modbus_RTU", ThinkDoAddress, true};
inline const Plc kCtAnsi{"Control Techniques", 35, 1, "Danvik", CtAnsiAddress, false};

// Projects built as the project view builds them: the PLC's module bound, its address
// length and default attributes, every address checked by the module.
class ProjectMaker {
public:
    // The PLC's module is looked up in the staged installation, or in catalogue.
    explicit ProjectMaker(const Plc& plc, TVQPlcLookup* catalogue = nullptr)
        : plc_(plc), catalogue_(catalogue) {
        Installation::Get();
    }

    std::unique_ptr<TVQProject> Make(bool multiPanel) const {
        auto project = std::make_unique<TVQProject>();
        project->SetSystemType(multiPanel ? TVQProject::kMultiPanel : TVQProject::kSinglePanel);
        TVQPlcLookup& catalogue = catalogue_ != nullptr ? *catalogue_ : Installation::Get();
        const TVQPlcLookup::Entry entry = catalogue.LookUpPlc(plc_.manufacturer, plc_.model);
        EXPECT_FALSE(entry.IsEmpty()) << plc_.name << " is not in the staged dll folder";
        project->Attributes().SetPlcName(entry.name);
        project->Attributes().SetModulePath(entry.modulePath);
        EXPECT_TRUE(project->BindDriver());
        const TVQPlcManager module = TVQPlcManager::ForProject(*project);
        project->Attributes().SetEncodedAddressLength(module.GetPlcDetails().addressLength);
        EXPECT_TRUE(module.LoadDefaultAttributes(project->Attributes()));
        return project;
    }

    // A panel of the model on the port (1 for a single panel), filled with messages and
    // addresses that start at the n-th address of the PLC.
    TVQPanel& AddPanel(TVQProject& project, int model, int port, int firstAddress = 0) const {
        TVQPanel& panel = project.AddPanel(model);
        panel.SetPort(port);
        if (project.IsMultiPanel()) project.PortTable().SetEntry(port, model);
        next_ = firstAddress;
        if (panel.IsSetPointPanel()) {
            FillSetPointPanel(project, panel);
        } else {
            FillTextPanel(project, panel);
        }
        return panel;
    }

    void SetAddress(const TVQProject& project, TVQTag& tag, const std::string& text,
                    std::int32_t valueType = TVQTag::kBcd16, int access = TVQPlcManager::kAccessRead) const {
        std::string canonical = text;
        if (!plc_.bcd && valueType == TVQTag::kBcd16) valueType = TVQTag::kBinary16;
        if (!plc_.bcd && valueType == TVQTag::kBcd32) valueType = TVQTag::kBinary32;
        tag.SetValueType(valueType);
        ASSERT_TRUE(TVQPlcManager::ForProject(project).CheckAndNormalizeAddress(tag.AddressInfo(), canonical,
                                                                                access, valueType))
            << text;
        tag.SetAddress(canonical);
    }
    std::string NextAddress() const { return plc_.address(next_++); }

    const Plc& plc() const { return plc_; }

private:
    static std::string Cells(unsigned char marker, int count) {
        return std::string(count, static_cast<char>(marker));
    }

    void FillTextPanel(TVQProject& project, TVQPanel& panel) const {
        std::vector<TVQMessage> plc;
        for (std::int32_t number : {1, 2, 5}) {
            TVQMessage message(&panel);
            message.SetNumber(number);
            message.SetPlcMessage(1);
            message.SetText("Speed " + Cells(TVQMessage::kData1Marker, 4) + " rpm " +
                            Cells(TVQMessage::kData2Marker, 3));
            SetAddress(project, message.Data1(), NextAddress(), TVQTag::kBcd16,
                       TVQPlcManager::kAccessReadWrite);
            message.Data1().SetLimitsPresent(true);
            message.Data1().SetMaximum(5000 + number);
            message.Data1().SetMinimum(number);
            SetAddress(project, message.Data2(), NextAddress(), TVQTag::kBinary16);
            message.SetLeadingZeroes(2, number == 2);
            plc.push_back(message);
        }
        std::vector<TVQMessage> locals;
        TVQMessage folder(&panel);
        folder.SetText("Setup");
        folder.SetFolder(1);
        locals.push_back(folder);
        TVQMessage entry(&panel);
        entry.SetText("Temp " + Cells(TVQMessage::kData1Marker, 5));
        entry.SetLevel(1);
        SetAddress(project, entry.Data1(), NextAddress(), TVQTag::kBinary32, TVQPlcManager::kAccessReadWrite);
        locals.push_back(entry);
        panel.CommitMessages(plc, locals);

        if (panel.Model() != 5) {
            SetAddress(project, panel.LedButtons().LedWord(), NextAddress(), TVQTag::kBinary16);
            SetAddress(project, panel.LedButtons().ButtonWord(), NextAddress(), TVQTag::kBinary16,
                       TVQPlcManager::kAccessWrite);
            panel.LedButtons().SetLedMode(1, 1);
            panel.LedButtons().SetLedMode(3, 2);
            panel.LedButtons().SetButtonAction(2, 1);
        }
        for (int n = 1; n <= panel.DisplayLineCount(); ++n) {
            SetAddress(project, panel.LineRegister(n), NextAddress(), TVQTag::kBinary16);
        }
        if (panel.Model() == 3) {
            SetAddress(project, panel.Annunciator(), NextAddress(), TVQTag::kBinary16);
            panel.SetLocalPassword(4321);
        }
        panel.SetPlcMessageDelay(false);
    }

    void FillSetPointPanel(TVQProject& project, TVQPanel& panel) const {
        std::vector<TVQMessage> rows;
        for (std::int32_t number : {3, 4, 9}) {
            TVQMessage row(&panel);
            row.SetNumber(number);
            row.SetPlcMessage(1);
            row.SetSetPointEnabled(true);
            row.SetText("Setpoint " + std::to_string(number));
            SetAddress(project, row.Data1(), NextAddress(), TVQTag::kBcd32, TVQPlcManager::kAccessReadWrite);
            row.Data1().SetFixedDecimalPoint(2);
            row.Data1().SetLimitsPresent(true);
            row.Data1().SetMaximum(900000 + number);
            rows.push_back(row);
        }
        panel.CommitSetPointRows(rows);
        SetAddress(project, panel.LineRegister(1), NextAddress(), TVQTag::kBinary16);
    }

    const Plc& plc_;
    TVQPlcLookup* catalogue_;
    mutable int next_ = 0;
};

// The project's file lines, for a readable failure when two projects differ.
inline std::string ProjectLines(const TVQProject& project) {
    TVQLineWriter out = TVQLineWriter::ForText();
    project.Write(out);
    return out.TakeText();
}

// A window that keeps every notification it is given.
class RecordingWindow : public TVQOperationObserver {
public:
    void OnProgress(const TVQNotification& n) override { all.push_back(n); }
    void OnError(const TVQNotification& n) override {
        all.push_back(n);
        errors.push_back(n.message);
    }
    void OnTitle(const TVQNotification& n) override { all.push_back(n); }

    std::vector<int> Steps() const {
        std::vector<int> steps;
        for (const TVQNotification& n : all) {
            if (n.kind == TVQNotification::Kind::kProgress && (steps.empty() || steps.back() != n.step)) {
                steps.push_back(n.step);
            }
        }
        return steps;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const TVQNotification& n : all) {
            if (n.kind == TVQNotification::Kind::kProgress) messages.push_back(n.message);
        }
        return messages;
    }

    std::vector<TVQNotification> all;
    std::vector<std::string> errors;
};

// One command the device took: the port it went to, its opcode and payload.
struct Command {
    int port = 0;
    std::uint8_t opcode = 0;
    Bytes payload;
};

// A simulated installation the operations talk to in-process, with what it received.
class SimulatedDevice {
public:
    explicit SimulatedDevice(const TVQSimConfig& config) : simulator_(config) {
        simulator_.Line()->KeepExchanges(true);
    }

    static TVQSimConfig Panel(int model) {
        TVQSimConfig config;
        config.panel.model = model;
        return config;
    }
    // A multiplexer with a panel of each given (port, model).
    static TVQSimConfig Multiplexer(const std::vector<std::pair<int, int>>& panels) {
        TVQSimConfig config;
        config.multiplexer = true;
        for (const auto& [port, model] : panels) {
            TVQSimPanelConfig panel;
            panel.model = model;
            config.mux.ports[static_cast<std::size_t>(port - 1)] = panel;
        }
        return config;
    }

    // An environment whose links reach this device; waits are counted, not slept.
    TVQOperationEnvironment Environment() {
        TVQOperationEnvironment environment;
        environment.openLink = [this](const std::string&, const TVQProject* project) {
            ++linksOpened;
            if (refuseLinks) return std::make_unique<TVQXComm>(std::unique_ptr<TVQTransport>(), project);
            return std::make_unique<TVQXComm>(simulator_.MakeTransport(), project);
        };
        environment.catalogue = &Installation::Get();
        environment.installDir = Installation::Dir();
        environment.sleep = [this](int ms) { waits.push_back(ms); };
        return environment;
    }

    std::vector<Command> Commands() const {
        std::vector<Command> commands;
        for (const TVQSimExchange& exchange : simulator_.Line()->Exchanges()) {
            const Bytes& frame = exchange.command;
            if (frame.size() < 7) continue;
            commands.push_back({exchange.port, frame[4], Bytes(frame.begin() + 5, frame.end() - 2)});
        }
        return commands;
    }
    std::vector<std::uint8_t> Opcodes() const {
        std::vector<std::uint8_t> opcodes;
        for (const Command& command : Commands()) opcodes.push_back(command.opcode);
        return opcodes;
    }
    void ForgetCommands() { simulator_.Line()->ClearExchanges(); }

    TVQSimulator& Simulator() { return simulator_; }
    TVQSimPanel& PanelOn(int port) { return *simulator_.Panel(port); }
    TVQSimMultiplexer& Mux() { return *simulator_.Multiplexer(); }

    std::vector<int> waits;
    int linksOpened = 0;
    bool refuseLinks = false;

private:
    TVQSimulator simulator_;
};

// Runs the context's operation on the calling thread and delivers its notifications.
inline void RunOperation(TVQOperationContext& context, RecordingWindow& window) {
    context.SetObserver(&window);
    TVQOperationWorker::Run(context);
    context.Dispatch();
}

// A test of one operation at a time against a simulated device, with the scripted host
// answering and recording every message box.
class OperationTest : public testing::Test {
protected:
    void UseDevice(const TVQSimConfig& config) { device = std::make_unique<SimulatedDevice>(config); }

    // Runs the operation on project; onPost runs on the operation's thread after every
    // notification it posts (to cancel at a chosen step, say).
    bool Run(TVQProject& project, int operation, RecordingWindow& window,
             const std::string& firmware = std::string(),
             std::function<void(TVQOperationContext&)> onPost = {}) {
        TVQOperationContext context(project, operation, firmware);
        context.SetEnvironment(device->Environment());
        if (onPost) context.SetWakeUp([&context, onPost] { onPost(context); });
        RunOperation(context, window);
        return context.IsFinished();
    }

    static std::string Timeout() {
        return "Error C009: Time out Error.\n\nMake sure Panel is in Setup Mode.\nTo enter Setup Mode, press "
               "the up "
               "and down arrow keys\nsimultaneously.";
    }

    ScriptedHost host;
    ScopedHost scope{host};
    std::unique_ptr<SimulatedDevice> device;
};

// The bytes the demonstration image generator made for an image file of the build.
inline Bytes GeneratedBytes(const std::string& imageName) {
    std::ifstream file(std::string(VQ_DEMO_IMAGE_DIR) + "/" + imageName + ".bin", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace vq::test
