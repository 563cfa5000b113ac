// The --progress json lines of a device command (or of one port among several, each line
// then naming it), written on the results stream as they happen, one object a line:
//   {"type":"title","title":T}
//   {"type":"step","current":LABEL,"steps":[{"step":N,"label":L,"started":B,"done":B},...]}
//   {"type":"percent","percent":N,"text":"N%"}
//   {"type":"status","status":S}
//   {"type":"message","text":S,"icon":"stop"|"question"|"exclamation"|"information"|""
//    [,"answer":"Yes"|"No"|"OK"|"Cancel" for a question]}
// and last {"type":"result","result":R,"exit":N,"message":M,"messages":[...],"seconds":S}
// with R one of "success", "failed", "usage", "different", M the last message shown (every
// one in "messages"), S the time since the command started, and what the command prints
// otherwise: "information" (info's KEY: VALUE fields), "differences" (verify's lines). Title, steps, percent
// and status come from the progress window's state, so they read as the window shows them; a part that did
// not change since the last line is not written again. Used on the window thread only.
#pragma once

#include <array>
#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/UiHost.h"

namespace vq {

struct TVQCliOptions;
class TVQJsonWriter;
class TVQTransferState;

class TVQJsonProgress {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    using Clock = std::chrono::steady_clock;
    static constexpr const char* kDeviceCommandsOnly =
        "vqscribon-cli: --progress json is for the device commands: info, write, read, verify, clear, "
        "firmware, mux-firmware.";

    // port: the tag of every line (empty: none); the seconds count from start.
    explicit TVQJsonProgress(std::ostream& out, std::string port = std::string(),
                             Clock::time_point start = Clock::now());
    Clock::time_point Start() const { return start_; }

    // The progress window's state after a notification; current is the label of the step
    // in progress.
    void Take(const TVQTransferState& state, const std::string& current);
    // A message box as it was shown, and its answer.
    void Message(const std::string& text, unsigned flags, int answer = IDOK);
    void SetInformation(Fields fields) { information_ = std::move(fields); }
    void SetDifferences(std::vector<std::string> lines) { differences_ = std::move(lines); }
    // The result's message when it is not the last one shown (the worst port's).
    void SetResultMessage(std::string text) { resultMessage_ = std::move(text); }
    // Another field of the result line, JSON already.
    void AddResultField(const std::string& key, const std::string& json);
    // Writes the result line.
    void Result(int exitCode);

    const std::vector<std::string>& Messages() const { return messages_; }
    // The last message shown; empty when none was.
    std::string LastMessage() const { return messages_.empty() ? std::string() : messages_.back(); }

    // Why the options cannot have --progress json (a command that is not a device
    // command); empty when they can.
    static std::string UsageProblem(const TVQCliOptions& options);

    // "success", "failed", "usage" or "different" for an exit code.
    static const char* ResultWord(int exitCode);
    // The button word of a dialog result.
    static const char* AnswerWord(int answer);
    // The icon word of message box flags.
    static const char* IconWord(unsigned flags);

private:
    struct Step {
        bool started = false;
        bool done = false;
    };

    TVQJsonWriter Line(const char* type) const;
    void Write(const TVQJsonWriter& line);
    bool StepsChanged(const TVQTransferState& state) const;
    void WriteSteps(const TVQTransferState& state, const std::string& current);

    std::ostream& out_;
    const std::string port_;
    const Clock::time_point start_;
    bool first_ = true;
    std::string title_;
    std::array<Step, 6> steps_{};
    int percent_ = 0;
    std::string status_;
    std::vector<std::string> messages_;
    std::optional<Fields> information_;
    std::optional<std::vector<std::string>> differences_;
    std::vector<std::pair<std::string, std::string>> extra_;
    std::optional<std::string> resultMessage_;
};

}  // namespace vq
