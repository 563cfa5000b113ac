#include "TVQCliApp.h"

#include <iostream>
#include <string>

#include "TVQCliHost.h"
#include "TVQCommandLine.h"
#include "TVQDeviceCommands.h"
#include "TVQExitCode.h"
#include "TVQProjectCommands.h"
#include "app/TVQCatalogueLookup.h"
#include "app/TVQVersionModule.h"
#include "model/TVQProjectReader.h"
#include "platform/SerialPort.h"
#include "platform/TVQSettings.h"
#include "platform/UiHost.h"
#include "plchost/TVQModuleBinding.h"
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
        (parsed == kExitSuccess ? out_ : std::cerr) << text;
        return parsed;
    }
    SetUpHost();
    SetUpInstallation();
    int code = RunCommand();
    // The modules the scan has loaded must not be unloaded by the exit handlers while
    // the scan thread still runs in them.
    TVQPlcCatalogue::Application().Wait();
    out_.flush();
    if (host_->ConfirmationUnanswered()) {
        std::cerr << kUnansweredText << std::endl;
        if (code == kExitSuccess) code = kExitFailed;
    }
    return code;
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
    InstallHost(host_.get());
}

void TVQCliApp::SetUpInstallation() {
    TVQSettings& settings = TVQSettings::Process();
    if (!options_.installDir.empty()) settings.OverrideInstallDir(options_.installDir);
    SerialPort::SetPortMapping(settings.PortMapping());
    const std::string installDir = settings.InstallDir();
    TVQVersionModule::Load(installDir);
    TVQModuleBinding::Install();
    TVQPlcCatalogue::Application().StartScan(installDir);
}

int TVQCliApp::RunCommand() {
    using Command = TVQCliOptions::Command;
    TVQPlcCatalogue& catalogue = TVQPlcCatalogue::Application();
    TVQCatalogueLookup lookup(catalogue);
    TVQProjectCommands project(options_, catalogue, lookup, out_);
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
            return project.Addresses();
        case Command::ChangePlc:
            return project.ChangePlc();
        default:
            break;
    }
    TVQDeviceCommands device(options_, lookup, *host_, out_);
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
