#include "TVQCliApp.h"

#include <filesystem>
#include <iostream>
#include <string>

#include "TVQCliHost.h"
#include "TVQCommandFiles.h"
#include "TVQCommandLine.h"
#include "TVQDeviceCommands.h"
#include "TVQExitCode.h"
#include "TVQJsonProgress.h"
#include "TVQParallelPorts.h"
#include "TVQPortsCommand.h"
#include "TVQPrintCommands.h"
#include "TVQProjectCommands.h"
#include "app/TVQApplication.h"
#include "model/TVQProjectReader.h"
#include "platform/UiHost.h"
#include "plchost/TVQPlcCatalogue.h"

namespace vq {

TVQCliApp::TVQCliApp(std::ostream& out) : out_(out) {}

TVQCliApp::~TVQCliApp() {
    if (host_) InstallHost(nullptr);
}

int TVQCliApp::Run(int argc, const char* const* argv) {
    std::string text;
    const int parsed = TVQCommandLine::Parse(argc, argv, options_, text);
    if (parsed != TVQCommandLine::kContinue) {
        if (parsed == kExitUsage) return RefuseUsage(text, AsksForJson(argc, argv));
        (parsed == kExitSuccess ? out_ : std::cerr) << text;
        return parsed;
    }
    if (const std::string problem = UsageProblem(); !problem.empty()) {
        return RefuseUsage(problem + "\n", options_.progressJson);
    }
    if (options_.progressJson) json_ = std::make_unique<TVQJsonProgress>(out_);
    SetUpHost();
    int code = RunCommand();
    out_.flush();
    if (const std::string map = host_->MissingTagMap(); !map.empty() && code != kExitSuccess) {
        Say(kMissingTagMapText + BesideProject(map) + kMissingTagMapAdvice);
    }
    if (const std::string button = host_->RefusedOnTerminal(); !button.empty() && code == kExitFailed) {
        Say(kRefusedText + button + ").");
    }
    if (host_->ConfirmationUnanswered()) {
        Say(kUnansweredText);
        if (code == kExitSuccess) code = kExitFailed;
    }
    if (json_) json_->Result(code);
    return code;
}

std::string TVQCliApp::UsageProblem() const {
    if (std::string conflict = TVQCommandFiles::Conflict(options_); !conflict.empty()) return conflict;
    if (std::string ports = TVQParallelPorts::UsageProblem(options_); !ports.empty()) return ports;
    return TVQJsonProgress::UsageProblem(options_);
}

int TVQCliApp::RefuseUsage(const std::string& text, bool json) {
    std::cerr << text;
    if (json) {
        TVQJsonProgress result(out_);
        std::string message = text;
        while (!message.empty() && message.back() == '\n') message.pop_back();
        result.Message(message, MB_ICONSTOP);
        result.Result(kExitUsage);
    }
    return kExitUsage;
}

void TVQCliApp::Say(const std::string& text) {
    std::cerr << text << std::endl;
    if (json_) json_->Message(text, MB_ICONSTOP);
}

bool TVQCliApp::AsksForJson(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--progress=json" ||
            (word == "--progress" && i + 1 < argc && std::string(argv[i + 1]) == "json"))
            return true;
    }
    return false;
}

void TVQCliApp::SetUpHost() {
    ConsoleHost::Options hostOptions;
    hostOptions.assumeYes = options_.yes;
    host_ = std::make_unique<TVQCliHost>(hostOptions);
    // Whether to back up a file of the previous format is decided on the command line.
    host_->PresetAnswer(std::string(TVQProjectReader::kBackupQuestion),
                        options_.backup.empty() ? IDNO : IDYES);
    if (!options_.backup.empty()) {
        host_->PresetFile(true, std::string(TVQProjectReader::kProjectFilter), options_.backup);
    }
    if (!options_.tagMap.empty()) host_->PresetTagMap(options_.tagMap);
    if (json_) {
        host_->SetShowListener([json = json_.get()](const std::string& text, unsigned flags, int answer) {
            json->Message(text, flags, answer);
        });
    }
    InstallHost(host_.get());
}

std::string TVQCliApp::BesideProject(const std::string& path) const {
    // The reader finds a relative map path in the project file's folder.
    const std::filesystem::path map(path);
    if (map.is_absolute() || options_.file.empty()) return path;
    return (std::filesystem::path(options_.file).parent_path() / map).lexically_normal().string();
}

bool TVQCliApp::NeedsDriver(TVQCliOptions::Command command) {
    using Command = TVQCliOptions::Command;
    switch (command) {
        case Command::Info:
        case Command::Clear:
        case Command::Firmware:
        case Command::MuxFirmware:
        case Command::Ports:
            return false;
        default:
            return true;
    }
}

bool TVQCliApp::HasDrivers(const TVQApplication& application) {
    if (!application.Catalogue().Entries().empty()) return true;
    const std::filesystem::path folder = std::filesystem::path(application.InstallDir()) / "dll";
    MessageBox(kNoDriversText + folder.lexically_normal().string(), "", MB_ICONSTOP);
    return false;
}

int TVQCliApp::RunCommand() {
    using Command = TVQCliOptions::Command;
    TVQApplication application(options_.installDir);
    if (NeedsDriver(options_.command) && !HasDrivers(application)) return kExitFailed;
    TVQPlcLookup& lookup = application.Lookup();
    TVQProjectCommands project(options_, application.Catalogue(), lookup, out_, host_.get());
    switch (options_.command) {
        case Command::Plcs:
            return project.Plcs();
        case Command::Show:
            return project.Show();
        case Command::Resave:
            return project.Resave();
        case Command::Check:
            return project.Check();
        case Command::Export:
            return project.Export();
        case Command::Addresses:
            return options_.pdf.empty() ? project.Addresses()
                                        : TVQPrintCommands(options_, project, out_).Addresses();
        case Command::Report:
            return TVQPrintCommands(options_, project, out_).Report();
        case Command::ChangePlc:
            return project.ChangePlc();
        case Command::Ports:
            return TVQPortsCommand().Run(out_);
        default:
            break;
    }
    if (TVQParallelPorts::IsParallel(options_)) {
        if (const std::string same = TVQParallelPorts::SameDevice(options_.ports); !same.empty()) {
            MessageBox(same, "", MB_ICONSTOP);
            return kExitUsage;
        }
    }
    TVQDeviceCommands device(options_, lookup, *host_, out_);
    device.SetJsonProgress(json_.get());
    if (!device.LockSimulator()) return kExitFailed;
    switch (options_.command) {
        case Command::Info:
            return device.Info();
        case Command::Write:
            return device.Write();
        case Command::Read:
            return device.Read();
        case Command::Verify:
            return device.Verify();
        case Command::Clear:
            return device.Clear();
        case Command::Firmware:
            return device.Firmware();
        case Command::MuxFirmware:
            return device.MuxFirmware();
        default:
            break;
    }
    return kExitUsage;
}

}  // namespace vq
