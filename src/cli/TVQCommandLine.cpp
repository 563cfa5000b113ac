#include "TVQCommandLine.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <sstream>

#include "TVQExitCode.h"
#include "app/TVQVersionModule.h"
#include "platform/SerialPort.h"
#include "platform/TVQSettings.h"

namespace vq {

namespace {

bool ToByte(const std::string& text, std::uint8_t& value) {
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const int number = std::stoi(text);
    if (number > 255) return false;
    value = static_cast<std::uint8_t>(number);
    return true;
}

struct Commands {
    CLI::App* plcs;
    CLI::App* show;
    CLI::App* resave;
    CLI::App* check;
    CLI::App* exportPanel;
    CLI::App* addresses;
    CLI::App* changePlc;
    CLI::App* info;
    CLI::App* write;
    CLI::App* read;
    CLI::App* verify;
    CLI::App* clear;
    CLI::App* firmware;
    CLI::App* muxFirmware;
};

void AddGlobalOptions(CLI::App& app, TVQCliOptions& options) {
    app.add_option("--install-dir", options.installDir,
                   "the installation folder (default: settings, else the folder above the program)");
    app.add_option("--port", options.port,
                   "COM1 ... COM4 as mapped in the settings, a device path, or \"sim\" for the built-in "
                   "simulator (a VQ-M1 panel)");
    app.add_option("--baud", options.baud,
                   "force the link speed (default: 9600 single panel, 38400 multiplexer)")
        ->check([](const std::string& text) {
            std::uint32_t baud = 0;
            try {
                baud = static_cast<std::uint32_t>(std::stoul(text));
            } catch (...) {
                return std::string("not a number");
            }
            return SerialPort::IsSupportedBaud(baud) ? std::string() : std::string("unsupported baud rate");
        });
    app.add_option("--trace", options.trace, "write the byte trace of the link to FILE");
    app.add_flag("--yes", options.yes, "answer Yes/OK to every confirmation");
    app.add_option("--backup", options.backup,
                   "back up a project file of the previous format into FILE (without it: no backup)");
    app.add_flag("--quiet", options.quiet, "no progress display");
    app.add_option("--sim-store", options.simStore, "where the built-in simulator keeps its memory");
}

Commands AddCommands(CLI::App& app, TVQCliOptions& options) {
    Commands c{};
    c.plcs = app.add_subcommand("plcs", "the driver catalogue: MFG<TAB>MODEL<TAB>NAME<TAB>PATH");
    c.show = app.add_subcommand("show", "a readable summary of a project");
    c.show->add_option("PROJECT", options.file)->required();
    c.resave = app.add_subcommand("resave", "read a project and write it in the current format");
    c.resave->add_option("PROJECT", options.file)->required();
    c.resave->add_option("-o", options.output, "where to write (default: in place)");
    c.check = app.add_subcommand("check", "check every PLC address with the project's driver");
    c.check->add_option("PROJECT", options.file)->required();
    c.exportPanel = app.add_subcommand("export", "one panel as a single-panel project file");
    c.exportPanel->add_option("PROJECT", options.file)->required();
    c.exportPanel->add_option("--panel-port", options.panelPort)->required()->check(CLI::Range(1, 5));
    c.exportPanel->add_option("-o", options.output)->required();
    c.addresses = app.add_subcommand("addresses", "the address list of a panel");
    c.addresses->add_option("PROJECT", options.file)->required();
    c.addresses->add_option("--panel-port", options.panelPort)->check(CLI::Range(1, 5));
    c.changePlc = app.add_subcommand("change-plc", "change the project's PLC");
    c.changePlc->add_option("PROJECT", options.file)->required();
    c.changePlc->add_option("--plc", "MFG:MODEL, the new PLC's ids as `plcs` lists them")
        ->required()
        ->each([&options](const std::string& text) {
            if (!TVQCommandLine::ParsePlcIds(text, options.plcManufacturer, options.plcModel)) {
                throw CLI::ValidationError("--plc", "\"" + text + "\" is not MFG:MODEL with ids 0-255");
            }
        });
    c.changePlc->add_option("-o", options.output, "where to save (default: in place)");
    c.changePlc->add_option("--log", options.log, "write the conversion log to FILE");
    c.changePlc->add_option("--tag-map", options.tagMap, "the tag map file when the new PLC needs one");
    c.info = app.add_subcommand("info", "identity, firmware revision, memory and driver of the device");
    c.write = app.add_subcommand("write", "write a project to the panel or the multiplexer and its panels");
    c.write->add_option("PROJECT", options.file)->required();
    c.read = app.add_subcommand("read", "read the connected system into a new project file");
    c.read->add_option("OUT", options.file)->required();
    c.verify = app.add_subcommand("verify", "compare the device with a project (exit 3 when it differs)");
    c.verify->add_option("PROJECT", options.file)->required();
    c.clear = app.add_subcommand("clear", "clear the panel (or the multiplexer and every panel)");
    c.clear->add_flag("--multi", options.multi, "a multiplexer with panels");
    c.firmware = app.add_subcommand("firmware", "replace panel firmware (Intel HEX)");
    c.firmware->add_option("FILE", options.file)->required();
    auto* multi = c.firmware->add_flag("--multi", options.multi, "the panel sits behind a multiplexer");
    c.firmware->add_option("--panel-port", options.panelPort, "its multiplexer port")
        ->check(CLI::Range(1, 5))
        ->needs(multi);
    multi->needs(c.firmware->get_option("--panel-port"));
    c.muxFirmware = app.add_subcommand("mux-firmware", "replace multiplexer firmware (S-records)");
    c.muxFirmware->add_option("FILE", options.file)->required();
    return c;
}

TVQCliOptions::Command ChosenCommand(const Commands& c) {
    using Command = TVQCliOptions::Command;
    const std::pair<CLI::App*, Command> table[] = {
        {c.plcs, Command::Plcs},           {c.show, Command::Show},
        {c.resave, Command::Resave},       {c.check, Command::Check},
        {c.exportPanel, Command::Export},  {c.addresses, Command::Addresses},
        {c.changePlc, Command::ChangePlc}, {c.info, Command::Info},
        {c.write, Command::Write},         {c.read, Command::Read},
        {c.verify, Command::Verify},       {c.clear, Command::Clear},
        {c.firmware, Command::Firmware},   {c.muxFirmware, Command::MuxFirmware},
    };
    for (const auto& [app, command] : table) {
        if (app->parsed()) return command;
    }
    return Command::None;
}

}  // namespace

void TVQCommandLine::MakePathsAbsolute(TVQCliOptions& options) {
    for (std::string* path : {&options.installDir, &options.trace, &options.backup, &options.simStore,
                              &options.file, &options.output, &options.log, &options.tagMap}) {
        if (path->empty()) continue;
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(*path, error);
        if (!error) *path = absolute.lexically_normal().string();
    }
}

bool TVQCommandLine::ParsePlcIds(const std::string& text, std::uint8_t& manufacturer, std::uint8_t& model) {
    const auto colon = text.find(':');
    return colon != std::string::npos && ToByte(text.substr(0, colon), manufacturer) &&
           ToByte(text.substr(colon + 1), model);
}

int TVQCommandLine::Parse(int argc, const char* const* argv, TVQCliOptions& options, std::string& output) {
    CLI::App app{"Configures VQSeries Scribon panels and multiplexers.", "vqscribon-cli"};
    app.fallthrough();
    app.require_subcommand(1);
    AddGlobalOptions(app, options);
    // The version module's text, else the version this program was built as; after
    // --install-dir, which names where the module lies.
    app.set_version_flag("--version", [&options] {
        TVQVersionModule::Load(options.installDir.empty() ? GetInstallDir() : options.installDir);
        const std::string& text = TVQVersionModule::Text();
        return "vqscribon-cli " + (text.empty() ? std::string(VQ_PROJECT_VERSION) : text);
    });
    const Commands commands = AddCommands(app, options);
    std::ostringstream out;
    std::ostringstream err;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e, out, err);
        output = out.str() + err.str();
        return code == 0 ? kExitSuccess : kExitUsage;
    }
    options.command = ChosenCommand(commands);
    MakePathsAbsolute(options);
    return kContinue;
}

}  // namespace vq
