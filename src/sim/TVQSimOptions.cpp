/*
 * Turns the command line into a TVQSimOptions, or into a text to print and an exit code. Parse
 * lets CLI11 check the plain numbers and then runs the small parsers for revisions, driver ids and
 * the port list, whose formats CLI11 is not told about. Those parsers take the whole text or
 * refuse it, with no trimming of blanks. The results end up in the settings of either one direct
 * panel or a multiplexer, depending on whether --mux was given.
 */
#include "TVQSimOptions.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <sstream>

namespace vq {

namespace {
// Accepts digits alone, so signs and blanks fail, while leading zeros pass ("007" is 7). The limit
// of six digits keeps std::stoi from overflowing and throwing. An out-of-range number is still
// written to value, so use it only after true.
bool ToInt(const std::string& text, int low, int high, int& value) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stoi(text);
    return value >= low && value <= high;
}

// The program takes a revision as its help says, LETTER.NUMBER.
bool IsLetterRevision(const std::string& text) {
    // The cast matters because std::isalpha is undefined for negative char values. This is
    // stricter than ParseRevision: "1.3" passes there but not here.
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text[0])) != 0;
}
}  // namespace

// "B.3" gives letter 'B' and number 3; "B.256" and "B." fail. Both outputs keep their old values
// on failure.
bool TVQSimOptions::ParseRevision(const std::string& text, char& letter, std::uint8_t& number) {
    int value = 0;
    // The size test comes first so that text[1] and the part from index 2 exist. The bounds on
    // text[0] shut out blanks, control characters and bytes above ASCII, whether char is signed or
    // not.
    if (text.size() < 3 || text[1] != '.' || text[0] < 0x21 || text[0] > 0x7E || text[0] == '.' ||
        !ToInt(text.substr(2), 0, 255, value)) {
        return false;
    }
    letter = text[0];
    number = static_cast<std::uint8_t>(value);
    return true;
}

// In "3:1:A" the colons are at 1 and 3, the model is the one character from index 2, and the size
// must be 3 + 2 = 5. The driver is assigned only when all parts are valid.
bool TVQSimOptions::ParseDriver(const std::string& text, TVQSimDriverId& driver) {
    const auto first = text.find(':');
    // Without a first colon this becomes npos too, so the single test of second below covers both.
    const auto second = first == std::string::npos ? first : text.find(':', first + 1);
    int manufacturer = 0;
    int model = 0;
    // Exactly one printable character must follow the second colon. It may be a space or another
    // colon, as it is not split any further.
    if (second == std::string::npos || !ToInt(text.substr(0, first), 0, 255, manufacturer) ||
        !ToInt(text.substr(first + 1, second - first - 1), 0, 255, model) || text.size() != second + 2 ||
        text[second + 1] < 0x20 || text[second + 1] > 0x7E) {
        return false;
    }
    driver = {static_cast<std::uint8_t>(manufacturer), static_cast<std::uint8_t>(model), text[second + 1]};
    return true;
}

// "1=4,3=1" sets ports[0] to 4 and ports[2] to 1 and leaves the others empty. After a failure
// ports may hold the pairs read so far, so it is of use only after true.
bool TVQSimOptions::ParseMuxSpec(const std::string& text, std::array<std::optional<int>, 5>& ports,
                                 std::string& error) {
    ports = {};
    if (text.empty()) {
        return true;
    }
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        const auto equals = item.find('=');
        int port = 0;
        int model = 0;
        // An empty item, as in "1=4,,3=1", has no equals sign and is refused here.
        if (equals == std::string::npos || !ToInt(item.substr(0, equals), 1, 5, port) ||
            !ToInt(item.substr(equals + 1), 1, 5, model)) {
            error = "--mux: \"" + item + "\" is not PORT=MODEL with a port 1-5 and a model 1-5";
            return false;
        }
        if (ports[port - 1]) {
            error = "--mux: port " + std::to_string(port) + " is given twice";
            return false;
        }
        ports[port - 1] = model;
    }
    // std::getline yields no empty last item after a trailing comma, so the loop alone would
    // accept "1=4,".
    if (text.back() == ',') {
        error = "--mux: \"" + text + "\" ends with a comma";
        return false;
    }
    return true;
}

// CLI11 writes into the locals and into options while parsing, so options may be partly filled
// when the result is not kContinue.
int TVQSimOptions::Parse(int argc, const char* const* argv, TVQSimOptions& options, std::string& output) {
    CLI::App app{"Simulates a VQSeries Scribon panel or a multiplexer with panels on a serial line.",
                 "vqscribon-sim"};
    app.set_version_flag("--version", std::string("vqscribon-sim ") + VQ_PROJECT_VERSION);
    // The text defaults go through the same parsers below as given values, so they must stay
    // valid.
    int model = 1;
    std::string revision = "B.3";
    std::string driver = "0:0:0";
    int memory = 32;
    std::string mux;
    std::string muxRevision = "B.3";
    long muxMemory = 32768;
    int wrongModelPort = 0;
    int restartPolls = 3;
    TVQSimFaults& faults = options.config.faults;

    app.add_option("--model", model, "1-5: the directly connected panel's model")->check(CLI::Range(1, 5));
    app.add_option("--revision", revision, "firmware revision of the panels, letter.number (default B.3)");
    app.add_option("--driver", driver,
                   "PLC driver ids and revision the device reports, M:D:R (default 0:0:0)");
    app.add_option("--memory", memory, "reported panel memory in KB (default 32)")->check(CLI::Range(1, 255));
    auto* muxOption =
        app.add_option("--mux", mux, "a multiplexer with panels, e.g. \"1=4,3=1\" (port=model)");
    app.add_option("--mux-revision", muxRevision, "the multiplexer's firmware revision (default B.3)");
    // The upper limit, 16 << 20 = 16777216 bytes, fits the 32-bit field this is cast to later.
    app.add_option("--mux-memory", muxMemory, "the multiplexer's memory in bytes (default 32768)")
        ->check(CLI::Range(1024L, 16L << 20));
    app.add_option("--link", options.linkPath,
                   "serve this tty as it is set; default: create a pseudo-terminal");
    app.add_option("--store", options.config.storePath, "keep device memory in this file across runs");
    app.add_option("--noise", faults.noiseBytes, "stray bytes before each reply")->check(CLI::Range(0, 1000));
    app.add_option("--corrupt-every", faults.corruptEvery, "every K-th reply with a wrong checksum")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--drop-every", faults.dropEvery, "every K-th reply lost")->check(CLI::Range(1, 1000000));
    app.add_option("--delay-ms", faults.delayMs, "delay before each reply")->check(CLI::Range(0, 600000));
    app.add_flag("--wire-speed", faults.wireSpeed, "take as long as the wire would at the link's baud rate");
    bool wrongModel = false;
    app.add_flag("--wrong-model", wrongModel,
                 "the directly connected device reports a device family the program does not know");
    // Refused without --mux. Since the range starts at 1, the initial 0 can stand for "not given".
    app.add_option("--wrong-model-port", wrongModelPort, "the panel on this multiplexer port does so")
        ->check(CLI::Range(1, 5))
        ->needs(muxOption);
    app.add_option("--restart-polls", restartPolls,
                   "commands a panel leaves unanswered after a restart (default 3)")
        ->check(CLI::Range(0, 100000));
    app.add_flag("--log-frames", options.logFrames, "add each command's bytes to its log line");
    app.add_flag("--quiet", options.quiet, "do not log the commands");

    std::ostringstream out;
    std::ostringstream err;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // With the two streams, exit writes its text there and not to the console. Help and
        // version also arrive as a ParseError, with code 0; other codes become 2.
        const int code = app.exit(e, out, err);
        output = out.str() + err.str();
        return code == 0 ? 0 : 2;
    }

    auto usage = [&output](const std::string& text) {
        output = "vqscribon-sim: " + text + "\n";
        return 2;
    };
    // Serves as the direct panel or as the pattern for each port's panel, so revision, memory and
    // restart polls are the same on all ports.
    TVQSimPanelConfig panel;
    panel.model = model;
    // The range check of 1-255 on the option makes this cast lossless.
    panel.memoryKB = static_cast<std::uint8_t>(memory);
    panel.restartSilentPolls = restartPolls;
    if (!IsLetterRevision(revision) || !ParseRevision(revision, panel.revisionLetter, panel.revisionNumber)) {
        return usage("--revision: \"" + revision + "\" is not LETTER.NUMBER (for instance B.3)");
    }
    TVQSimDriverId driverId;
    if (!ParseDriver(driver, driverId)) {
        return usage("--driver: \"" + driver + "\" is not MFG:MODEL:REV (for instance 3:1:A)");
    }
    TVQSimMuxConfig& muxConfig = options.config.mux;
    if (!IsLetterRevision(muxRevision) ||
        !ParseRevision(muxRevision, muxConfig.revisionLetter, muxConfig.revisionNumber)) {
        return usage("--mux-revision: \"" + muxRevision + "\" is not LETTER.NUMBER (for instance B.3)");
    }
    // The presence of the option decides, not its text: an empty list is valid and means a
    // multiplexer without panels.
    options.config.multiplexer = muxOption->count() > 0;
    if (options.config.multiplexer) {
        std::array<std::optional<int>, 5> ports;
        std::string error;
        if (!ParseMuxSpec(mux, ports, error)) {
            return usage(error);
        }
        // Has to wait for the parsed list: with "1=4" and wrong-model port 3, ports[2] is empty
        // and the run is refused.
        if (wrongModelPort != 0 && !ports[wrongModelPort - 1]) {
            return usage("--wrong-model-port: there is no panel on port " + std::to_string(wrongModelPort));
        }
        muxConfig.memoryBytes = static_cast<std::uint32_t>(muxMemory);
        // The driver and the wrong model apply to the device on the line, here the multiplexer;
        // the panels behind it are not given this driver.
        muxConfig.driver = driverId;
        muxConfig.wrongModel = wrongModel;
        for (int port = 1; port <= 5; ++port) {
            if (ports[port - 1]) {
                TVQSimPanelConfig onPort = panel;
                onPort.model = *ports[port - 1];
                // With wrongModelPort left at 0 no port matches, so each panel reports its real
                // family.
                onPort.wrongModel = port == wrongModelPort;
                muxConfig.ports[port - 1] = onPort;
            }
        }
    } else {
        panel.driver = driverId;
        panel.wrongModel = wrongModel;
        options.config.panel = panel;
    }
    return kContinue;
}

}  // namespace vq
