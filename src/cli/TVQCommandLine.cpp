/*
 * Turns the program's arguments into TVQCliOptions with CLI11. Parse declares the global options
 * and the commands, binds them to fields of the caller's options and lets the library fill them
 * in; then it notes the chosen command, takes the first port as the main one and makes the paths
 * absolute. A return of kContinue means the options are ready for the command; other returns are
 * exit codes, with the text to show left in output. Several commands write to the same field,
 * which works because exactly one command is accepted per run.
 */
#include "TVQCommandLine.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <sstream>

#include "TVQExitCode.h"
#include "TVQPrintCommands.h"
#include "app/TVQVersionModule.h"
#include "platform/SerialPort.h"
#include "platform/TVQSettings.h"

namespace vq {

namespace {

// Takes one to three decimal digits and nothing else, so signs and spaces that stoi would accept
// are refused, and stoi cannot throw, the largest number being 999. "255" passes, "256" does not,
// and value is changed only on success.
bool ToByte(const std::string& text, std::uint8_t& value) {
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const int number = std::stoi(text);
    if (number > 255) return false;
    value = static_cast<std::uint8_t>(number);
    return true;
}

// The subcommands belong to the CLI::App they were added to, so these pointers hold only as long
// as that app lives.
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
    CLI::App* report;
    CLI::App* ports;
};

constexpr const char* kProjectText = "the project file (.vqx)";

// --port once or more, and --ports A,B,...: write, verify, clear and info run on every port
// named at once.
void AddPortOptions(CLI::App& app, TVQCliOptions& options) {
    // Without TakeAll a second --port would be a parse error. The callback runs for each value and
    // appends it to options.ports; Parse later copies the first entry to options.port.
    app.add_option("--port",
                   "COM1 ... COM4 as mapped in the settings, a device path, or \"sim\" for the built-in "
                   "simulator (the system last written to it, a VQ-M1 panel before); given more than once, "
                   "write, verify, clear and info run on every port at once")
        ->type_name("NAME")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->each([&options](const std::string& port) {
            // An empty name would quietly become the remembered port.
            if (port.empty()) throw CLI::ValidationError("a port name cannot be empty");
            options.ports.push_back(port);
        });
    app.add_option("--ports", "several ports at once, as --port A --port B ...")
        ->type_name("A,B,...")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->each([&options](const std::string& list) {
            // Splits at the commas and skips empty names: "COM1,,sim" adds COM1 and sim, while ","
            // adds none and is refused, since the command would otherwise run as if no port had
            // been given.
            std::istringstream ports(list);
            bool named = false;
            for (std::string port; std::getline(ports, port, ',');) {
                if (port.empty()) continue;
                options.ports.push_back(port);
                named = true;
            }
            if (!named) throw CLI::ValidationError("\"" + list + "\" names no port");
        });
}

void AddProgressOption(CLI::App& app, TVQCliOptions& options) {
    app.add_option("--progress",
                   "json: the device commands write one JSON object a line on stdout for every step, title, "
                   "percent and status change, and a last one with the result")
        ->type_name("json")
        ->check(CLI::IsMember({"json"}))
        ->each([&options](const std::string&) { options.progressJson = true; });
}

void AddGlobalOptions(CLI::App& app, TVQCliOptions& options) {
    // The fields are bound by reference, so options must outlive the parse. A field keeps its
    // default when its option is absent: an empty path, a baud of 0, a false flag.
    app.add_option("--install-dir", options.installDir,
                   "the installation folder (default: settings, else the folder above the program)")
        ->type_name("DIR");
    AddPortOptions(app, options);
    app.add_option("--baud", options.baud,
                   "force the link speed of every exchange (default: 9600 single panel, 38400 multiplexer)")
        ->type_name("N")
        ->check([](const std::string& text) {
            // A CLI11 check returns an empty string to accept a value and the reason to refuse it.
            // stoul throws on text with no leading number and on a number out of range, and the
            // catch turns both into a usage message.
            std::uint32_t baud = 0;
            try {
                baud = static_cast<std::uint32_t>(std::stoul(text));
            } catch (...) {
                return std::string("not a number");
            }
            return SerialPort::IsSupportedBaud(baud) ? std::string() : std::string("unsupported baud rate");
        });
    app.add_option("--trace", options.trace, "write the byte trace of the link to FILE")->type_name("FILE");
    app.add_flag("--yes", options.yes,
                 "answer Yes/OK to every confirmation; without it a confirmation is asked on the terminal, "
                 "and without a terminal the command stops (exit 1)");
    app.add_option(
           "--backup", options.backup,
           "back up a project file of the previous format into FILE before it is read (without it: no "
           "backup); a backup that cannot be written stops the command")
        ->type_name("FILE");
    app.add_flag("--quiet", options.quiet, "no progress display");
    AddProgressOption(app, options);
    app.add_option("--sim-store", options.simStore, "where the built-in simulator keeps its memory")
        ->type_name("FILE");
}

void AddProject(CLI::App& command, TVQCliOptions& options) {
    command.add_option("PROJECT", options.file, kProjectText)->type_name("")->required();
}

// The commands that read a project file in tag-name mode with a map other than its own.
void AddTagMap(CLI::App& command, TVQCliOptions& options) {
    command
        .add_option("--tag-map", options.tagMap,
                    "the Think & Do tag map to use instead of the one the project names")
        ->type_name("FILE");
}

// Only 1 to 5 pass the range check, so a panelPort of 0 can only mean that the option was not
// given.
CLI::Option* AddPanelPort(CLI::App& command, TVQCliOptions& options, const char* description) {
    // The range is in the description; the help names the value K as the usage does.
    return command.add_option("--panel-port", options.panelPort, description)
        ->check(CLI::Range(1, 5))
        ->option_text("K");
}

// Registers the commands with their own options. The file arguments declared here, whether
// PROJECT, OUT or FILE, go to options.file, so the meaning of that field follows from the command;
// TVQCommandFiles::Files uses the command to tell a file that is read from one that is written.
Commands AddCommands(CLI::App& app, TVQCliOptions& options) {
    Commands c{};
    c.plcs = app.add_subcommand("plcs", "the driver catalogue: MFG<TAB>MODEL<TAB>NAME<TAB>PATH");
    c.show = app.add_subcommand("show", "a readable summary of a project");
    AddProject(*c.show, options);
    AddTagMap(*c.show, options);
    c.resave = app.add_subcommand("resave", "read a project and write it in the current format");
    AddProject(*c.resave, options);
    AddTagMap(*c.resave, options);
    c.resave
        ->add_option("-o", options.output,
                     "where to write (default: in place; the project under any path is saved in place too)")
        ->type_name("FILE");
    c.check = app.add_subcommand(
        "check", "check every PLC address with the project's driver, and every value the panel cannot hold");
    AddProject(*c.check, options);
    AddTagMap(*c.check, options);
    c.exportPanel = app.add_subcommand("export", "one panel as a single-panel project file");
    AddProject(*c.exportPanel, options);
    AddTagMap(*c.exportPanel, options);
    // The option text replaces what the help would print after the name, the mark for a required
    // option included, so that mark is written out again here.
    AddPanelPort(*c.exportPanel, options, "the port of the panel to export (1-5)")
        ->required()
        ->option_text("K REQUIRED");
    // Required here, while resave and change-plc take an empty output to mean saving in place.
    c.exportPanel->add_option("-o", options.output, "the single-panel project file to write")
        ->type_name("FILE")
        ->required();
    c.addresses = app.add_subcommand("addresses", "the address list of a panel");
    AddProject(*c.addresses, options);
    AddTagMap(*c.addresses, options);
    AddPanelPort(*c.addresses, options, "the port of the panel (1-5; default: the project's current panel)");
    c.addresses->add_option("--pdf", options.pdf, "write the overview's printout to this PDF file")
        ->type_name("FILE");
    c.changePlc = app.add_subcommand("change-plc", "change the project's PLC");
    AddProject(*c.changePlc, options);
    // No field is bound; the callback splits the value into two, so "3:17" gives manufacturer 3
    // and model 17.
    c.changePlc->add_option("--plc", "the new PLC's ids as `plcs` lists them")
        ->type_name("MFG:MODEL")
        ->required()
        ->each([&options](const std::string& text) {
            if (!TVQCommandLine::ParsePlcIds(text, options.plcManufacturer, options.plcModel)) {
                // The parser puts the option's name in front.
                throw CLI::ValidationError("\"" + text + "\" is not MFG:MODEL with ids 0-255");
            }
        });
    c.changePlc->add_option("-o", options.output, "where to save (default: in place)")->type_name("FILE");
    c.changePlc->add_option("--log", options.log, "write the conversion log to FILE")->type_name("FILE");
    c.changePlc
        ->add_option(
            "--tag-map", options.tagMap,
            "the Think & Do tag map: the new PLC's when it needs one, and the one to read the project "
            "with")
        ->type_name("FILE");
    c.info = app.add_subcommand("info", "identity, firmware revision, memory and driver of the device");
    c.write = app.add_subcommand("write", "write a project to the panel or the multiplexer and its panels");
    AddProject(*c.write, options);
    AddTagMap(*c.write, options);
    c.read = app.add_subcommand("read", "read the connected system into a new project file");
    c.read->add_option("OUT", options.file, "the project file to write")->type_name("")->required();
    c.verify = app.add_subcommand("verify", "compare the device with a project (exit 3 when it differs)");
    AddProject(*c.verify, options);
    AddTagMap(*c.verify, options);
    c.clear = app.add_subcommand("clear", "clear the panel (or the multiplexer and every panel)");
    c.clear->add_flag("--multi", options.multi, "a multiplexer with panels");
    c.firmware = app.add_subcommand("firmware", "replace panel firmware (Intel HEX)");
    c.firmware->add_option("FILE", options.file, "the firmware file (Intel HEX)")->type_name("")->required();
    CLI::Option* multi =
        c.firmware->add_flag("--multi", options.multi, "the panel sits behind a multiplexer");
    CLI::Option* port = AddPanelPort(*c.firmware, options, "its multiplexer port (1-5), with --multi");
    // Checked here rather than with needs(), which the help would print beside the options.
    c.firmware->callback([multi, port] {
        // Each option demands the other, so --multi alone and --panel-port alone are both usage
        // errors. The two pointers are captured by value because the local variables are gone by
        // the time the callback runs during the parse.
        if (multi->count() > 0 && port->count() == 0) throw CLI::RequiresError("--multi", "--panel-port");
        if (port->count() > 0 && multi->count() == 0) throw CLI::RequiresError("--panel-port", "--multi");
    });
    c.muxFirmware = app.add_subcommand("mux-firmware", "replace multiplexer firmware (S-records)");
    c.muxFirmware->add_option("FILE", options.file, "the firmware file (Motorola S-records)")
        ->type_name("")
        ->required();
    c.ports = app.add_subcommand(
        "ports", "named ports and their devices, the serial devices found, whether each may be opened");
    c.report = TVQPrintCommands::AddReportCommand(app, options);
    return c;
}

TVQCliOptions::Command ChosenCommand(const Commands& c) {
    using Command = TVQCliOptions::Command;
    // A command missing from this table would parse without an error and yet leave Command::None,
    // so each new one needs a row.
    const std::pair<CLI::App*, Command> table[] = {
        {c.plcs, Command::Plcs},           {c.show, Command::Show},
        {c.resave, Command::Resave},       {c.check, Command::Check},
        {c.exportPanel, Command::Export},  {c.addresses, Command::Addresses},
        {c.changePlc, Command::ChangePlc}, {c.info, Command::Info},
        {c.write, Command::Write},         {c.read, Command::Read},
        {c.verify, Command::Verify},       {c.clear, Command::Clear},
        {c.firmware, Command::Firmware},   {c.muxFirmware, Command::MuxFirmware},
        {c.report, Command::Report},       {c.ports, Command::Ports},
    };
    for (const auto& [app, command] : table) {
        // parsed() is true once the command's name was met, even when its arguments then failed.
        // UnknownCommand depends on this to leave errors in the arguments to the parser's own
        // message.
        if (app->parsed()) return command;
    }
    return Command::None;
}

// Where a command was expected and a word came that names none, says so with the commands
// (an option no command has first: that option); empty otherwise (the parser's own message
// then says what went wrong).
std::string UnknownCommand(CLI::App& app, const Commands& commands) {
    if (ChosenCommand(commands) != TVQCliOptions::Command::None) return std::string();
    // The words the parser could not place. The test for an empty first word also guards the look
    // at its first character below.
    const std::vector<std::string> rest = app.remaining();
    if (rest.empty() || rest.front().empty()) return std::string();
    if (rest.front()[0] == '-')
        return "vqscribon-cli: unknown option \"" + rest.front() +
               "\"\nRun with --help for more information.\n";
    std::string text = "vqscribon-cli: unknown command \"" + rest.front() + "\"; the commands are:";
    const char* separator = " ";
    // An empty filter returns the declared subcommands; without an argument the call would return
    // only those met in the parse, and there are none here.
    for (const CLI::App* command : app.get_subcommands({})) {
        text += separator + command->get_name();
        separator = ", ";
    }
    return text + "\nRun with --help for more information.\n";
}

}  // namespace

// Makes relative paths absolute, so that they keep naming the same files if the current folder
// changes later. In /work, "a/../p.vqx" becomes "/work/p.vqx". The ports are left alone, since
// "sim" or COM1 is a name and not a path.
void TVQCommandLine::MakePathsAbsolute(TVQCliOptions& options) {
    for (std::string* path : {&options.installDir, &options.trace, &options.backup, &options.simStore,
                              &options.file, &options.output, &options.log, &options.tagMap, &options.pdf}) {
        // An empty path means the option was not given, and later code such as
        // TVQCommandFiles::Files tests for that, so it must stay empty.
        if (path->empty()) continue;
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(*path, error);
        if (!error) *path = absolute.lexically_normal().string();
    }
}

bool TVQCommandLine::ParsePlcIds(const std::string& text, std::uint8_t& manufacturer, std::uint8_t& model) {
    // The text is cut at the first colon, so "1:2:3" fails on "2:3", and "7" fails for want of a
    // colon. In "1:300" the manufacturer is already stored when the model fails, so the two values
    // count only when true is returned.
    const auto colon = text.find(':');
    return colon != std::string::npos && ToByte(text.substr(0, colon), manufacturer) &&
           ToByte(text.substr(colon + 1), model);
}

int TVQCommandLine::Parse(int argc, const char* const* argv, TVQCliOptions& options, std::string& output) {
    CLI::App app{"Configures VQSeries Scribon panels and multiplexers.", "vqscribon-cli"};
    // Lets global options follow the command, as in "show p.vqx --quiet". Subcommands take this
    // setting over when they are created, so it has to come before AddCommands.
    app.fallthrough();
    // Exactly one command is accepted, so after a successful parse ChosenCommand has a single
    // match to find.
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
    // exit() writes help and version text to the first stream and errors to the second; collecting
    // both leaves the printing to the caller.
    std::ostringstream out;
    std::ostringstream err;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (const std::string unknown = UnknownCommand(app, commands); !unknown.empty()) {
            output = unknown;
            return kExitUsage;
        }
        // --help and --version also arrive here as exceptions, with code 0. The library's other
        // codes are all folded into kExitUsage.
        const int code = app.exit(e, out, err);
        output = out.str() + err.str();
        return code == 0 ? kExitSuccess : kExitUsage;
    }
    options.command = ChosenCommand(commands);
    // With no port given, options.port stays empty and the settings decide.
    if (!options.ports.empty()) options.port = options.ports.front();
    MakePathsAbsolute(options);
    return kContinue;
}

}  // namespace vq
