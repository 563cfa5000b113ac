#include "TVQCliApp.h"

#include <iostream>
#include <string>

#include "TVQCliHost.h"
#include "TVQCommandLine.h"
#include "TVQDeviceCommands.h"
#include "TVQExitCode.h"
#include "TVQPrintCommands.h"
#include "TVQProjectCommands.h"
#include "app/TVQApplication.h"
#include "model/TVQProjectReader.h"
#include "platform/UiHost.h"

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
    int code = RunCommand();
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

int TVQCliApp::RunCommand() {
    using Command = TVQCliOptions::Command;
    TVQApplication application(options_.installDir);
    TVQPlcLookup& lookup = application.Lookup();
    TVQProjectCommands project(options_, application.Catalogue(), lookup, out_);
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
            return options_.pdf.empty() ? project.Addresses() : TVQPrintCommands(options_, project, out_).Addresses();
        case Command::Report:
            return TVQPrintCommands(options_, project, out_).Report();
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
