// The simulator's byte-trace reader (--replay) on any text. A refusal names a line of the
// text or says there is no command; what it accepts is written again the way the link's
// trace writes it and reads back the same, and played back in its own order each command
// gets the bytes that followed it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "TVQSimReplay.h"
#include "TVQSimReplayScript.h"

namespace {

using vq::TVQSimReplayScript;
using vq::fuzz::Check;
using Byte = TVQSimReplayScript::Byte;
using Exchange = TVQSimReplayScript::Exchange;

// The line of text with its number (from 1), without its line feed and one carriage return.
std::string LineOf(const std::string& text, int number) {
    std::size_t begin = 0;
    for (int n = 1; n < number; ++n) {
        begin = text.find('\n', begin);
        if (begin == std::string::npos) return {};
        ++begin;
    }
    std::string line = text.substr(begin, text.find('\n', begin) - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

int LineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    return lines + (text.empty() || text.back() == '\n' ? 0 : 1);
}

void CheckRefusal(const std::string& text, const std::string& error) {
    Check(!error.empty(), "a refused trace says why");
    if (error.rfind(" no command in it", 0) == 0) return;
    const int number = std::atoi(error.c_str());
    Check(number >= 1 && number <= LineCount(text), "a refusal names a line of the text");
    Check(error.find(": not a line of a byte trace") != std::string::npos,
          "a refusal says what the line is not");
}

void CheckAccepted(const std::string& text, const std::vector<Exchange>& exchanges) {
    Check(!exchanges.empty(), "an accepted trace holds a command");
    int previous = 0;
    for (const Exchange& exchange : exchanges) {
        Check(exchange.line > previous, "exchanges stand in the order of their lines");
        previous = exchange.line;
        Check(LineOf(text, exchange.line) == "I said:", "an exchange's line is its \"I said:\"");
        for (const auto* bytes : {&exchange.command, &exchange.reply}) {
            for (Byte b : *bytes)
                Check(b >= TVQSimReplayScript::kMasked && b <= 255, "a byte is 0-255 or masked");
        }
    }
}

// The exchanges as the link's trace writes them: 40 bytes to a line, each followed by a
// space or the line end, lower-case hex, "**" for a masked byte, a note before each
// command. Gives the line of each "I said:".
std::string Write(const std::vector<Exchange>& exchanges, std::vector<int>& lines) {
    std::string text = "-- Program version: 0.0.0\n";
    int line = 1;
    const auto bytes = [&](const std::vector<Byte>& block) {
        for (std::size_t i = 0; i < block.size(); ++i) {
            char word[4];
            std::snprintf(word, sizeof word, "%02x", static_cast<unsigned>(block[i]) & 0xFFu);
            text += block[i] == TVQSimReplayScript::kMasked ? "**" : word;
            text += i % 40 == 39 ? '\n' : ' ';
            line += i % 40 == 39 ? 1 : 0;
        }
        if (block.size() % 40 != 0) {
            text += '\n';
            ++line;
        }
    };
    lines.clear();
    for (const Exchange& exchange : exchanges) {
        text += "-- Status ID\nI said:\n";
        line += 2;
        lines.push_back(line);
        bytes(exchange.command);
        text += "Panel said:\n";
        ++line;
        bytes(exchange.reply);
    }
    return text;
}

void CheckRewritten(TVQSimReplayScript& script, const std::vector<Exchange>& exchanges) {
    std::vector<int> lines;
    const std::string text = Write(exchanges, lines);
    std::string error;
    // The same reader again: a second parse starts afresh.
    Check(script.Parse(text, error), "a trace written again reads back", error.c_str());
    const std::vector<Exchange>& again = script.Exchanges();
    Check(again.size() == exchanges.size(), "written again: as many exchanges");
    for (std::size_t i = 0; i < again.size(); ++i) {
        Check(again[i].command == exchanges[i].command && again[i].reply == exchanges[i].reply,
              "written again: the same bytes");
        Check(again[i].line == lines[i], "written again: each exchange at its line");
    }
}

bool AnyMaskedCommand(const std::vector<Exchange>& exchanges) {
    for (const Exchange& exchange : exchanges) {
        for (Byte b : exchange.command) {
            if (b == TVQSimReplayScript::kMasked) return true;
        }
    }
    return false;
}

std::vector<std::uint8_t> Frame(const std::vector<Byte>& command) {
    std::vector<std::uint8_t> frame;
    for (Byte b : command) frame.push_back(static_cast<std::uint8_t>(b));
    return frame;
}

// A masked command matches more than its own kind, so only traces without one are played.
// The device is handed whole frames (its reader's smallest is 7 bytes).
void CheckPlayback(const std::shared_ptr<const TVQSimReplayScript>& script) {
    const std::vector<Exchange>& exchanges = script->Exchanges();
    if (AnyMaskedCommand(exchanges)) return;
    vq::TVQSimReplay device(script);
    for (const Exchange& exchange : exchanges) {
        if (exchange.command.size() < 7) continue;
        const vq::TVQSimAnswer answer = device.Handle(Frame(exchange.command));
        Check(answer.frame == vq::TVQSimReplay::ReplyBytes(exchange.reply),
              "a command gets what followed it");
        Check(answer.silent == exchange.reply.empty(), "only an empty reply is silence");
    }
    for (const Exchange& exchange : exchanges) {
        if (exchange.command.size() < 7) continue;
        Check(device.Handle(Frame(exchange.command)).silent, "a command once more than traced gets nothing");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto script = std::make_shared<TVQSimReplayScript>();
    std::string error;
    if (!script->Parse(text, error)) {
        CheckRefusal(text, error);
        return 0;
    }
    const std::vector<Exchange> exchanges = script->Exchanges();
    CheckAccepted(text, exchanges);
    CheckPlayback(script);
    CheckRewritten(*script, exchanges);
    return 0;
}
