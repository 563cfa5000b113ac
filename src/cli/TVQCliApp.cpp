/*
 * Runs one command line from parsing to exit code. Run parses the options, rejects conflicting
 * files, installs a console host primed with the answers the options give, and passes the command
 * to the project, print or device commands. Afterwards it asks the host what went wrong on the
 * way, adds hints on the error stream and may turn a success into a failure.
 */
#include "TVQCliApp.h"

#include <filesystem>
#include <iostream>
#include <string>

#include "TVQCliHost.h"
#include "TVQCommandFiles.h"
#include "TVQCommandLine.h"
#include "TVQDeviceCommands.h"
#include "TVQExitCode.h"
#include "TVQPrintCommands.h"
#include "TVQProjectCommands.h"
#include "app/TVQApplication.h"
#include "model/TVQProjectReader.h"
#include "platform/UiHost.h"
#include "plchost/TVQPlcCatalogue.h"

namespace vq {

TVQCliApp::TVQCliApp(std::ostream& out) : out_(out) {}

// The installed host is a plain pointer to host_, so it is withdrawn before the member is
// destroyed. host_ is still null when Run ended before SetUpHost.
TVQCliApp::~TVQCliApp() {
    if (host_) InstallHost(nullptr);
}

int TVQCliApp::Run(int argc, const char* const* argv) {
    std::string text;
    const int parsed = TVQCommandLine::Parse(argc, argv, options_, text);
    // Any value but kContinue ends the run and is itself the exit code; text goes to the normal
    // output on success, otherwise to the error stream.
    if (parsed != TVQCommandLine::kContinue) {
        (parsed == kExitSuccess ? out_ : std::cerr) << text;
        return parsed;
    }
    if (const std::string conflict = TVQCommandFiles::Conflict(options_); !conflict.empty()) {
        std::cerr << conflict << '\n';
        return kExitUsage;
    }
    SetUpHost();
    int code = RunCommand();
    // Flushed first so that the command's own output comes before the hints below.
    out_.flush();
    if (const std::string map = host_->MissingTagMap(); !map.empty() && code != kExitSuccess) {
        std::cerr << kMissingTagMapText << BesideProject(map) << kMissingTagMapAdvice << std::endl;
    }
    if (const std::string button = host_->RefusedOnTerminal(); !button.empty() && code == kExitFailed) {
        std::cerr << kRefusedText << button << ")." << std::endl;
    }
    // A question nobody answered must not pass as success, but a failure code already set is kept.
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
    // With a backup path the question is answered yes and the file choice that goes with it is
    // preset too; without one the answer is no and no file is preset.
    if (!options_.backup.empty()) {
        host_->PresetFile(true, std::string(TVQProjectReader::kProjectFilter), options_.backup);
    }
    if (!options_.tagMap.empty()) host_->PresetTagMap(options_.tagMap);
    // Installed last, when the preset answers are already in place.
    InstallHost(host_.get());
}

std::string TVQCliApp::BesideProject(const std::string& path) const {
    // The reader finds a relative map path in the project file's folder.
    const std::filesystem::path map(path);
    // For a project "/work/a/p" and a map "../tags", the parent folder "/work/a" gives
    // "/work/a/../tags", normalised to "/work/tags".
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
            return false;
        // A command not listed above counts as needing a driver.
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
    // Lives until the command returns, because the command objects below work with references
    // taken from it.
    TVQApplication application(options_.installDir);
    if (NeedsDriver(options_.command) && !HasDrivers(application)) return kExitFailed;
    TVQPlcLookup& lookup = application.Lookup();
    TVQProjectCommands project(options_, application.Catalogue(), lookup, out_, host_.get());
    // The first switch returns for the project and print commands; the rest leave it through
    // default, so the device commands are built only for them. A command in neither switch ends as
    // a usage error.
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
