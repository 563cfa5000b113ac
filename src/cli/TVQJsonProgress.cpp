/*
 * Writes the progress of a device command as JSON lines and sums it up in a last one. Take
 * compares the window's state with the values written last and writes a line for each part that
 * differs. Message writes its line at once and also keeps the text for the result. Information,
 * differences and extra fields are only stored until Result writes them, so they must be set
 * before it is called. Each line starts in Line, which adds type and port, and ends in Write,
 * which flushes it.
 */
#include "TVQJsonProgress.h"

#include <ostream>

#include "TVQCliOptions.h"
#include "TVQExitCode.h"
#include "TVQJsonWriter.h"
#include "operations/TVQTransferState.h"
#include "platform/UiHost.h"

namespace vq {

TVQJsonProgress::TVQJsonProgress(std::ostream& out, std::string port, Clock::time_point start)
    : out_(out), port_(std::move(port)), start_(start) {}

std::string TVQJsonProgress::UsageProblem(const TVQCliOptions& options) {
    using Command = TVQCliOptions::Command;
    if (!options.progressJson) return std::string();
    switch (options.command) {
        case Command::Info:
        case Command::Write:
        case Command::Read:
        case Command::Verify:
        case Command::Clear:
        case Command::Firmware:
        case Command::MuxFirmware:
            return std::string();
        // A new device command has to be listed above, or it is refused here.
        default:
            return kDeviceCommandsOnly;
    }
}

const char* TVQJsonProgress::ResultWord(int exitCode) {
    switch (exitCode) {
        case kExitSuccess:
            return "success";
        case kExitUsage:
            return "usage";
        case kExitDifferent:
            return "different";
        // Any other code counts as a failure, so a new exit code reads "failed" until it gets its
        // own word.
        default:
            return "failed";
    }
}

const char* TVQJsonProgress::AnswerWord(int answer) {
    switch (answer) {
        case IDYES:
            return "Yes";
        case IDNO:
            return "No";
        case IDCANCEL:
            return "Cancel";
        default:
            return "OK";
    }
}

const char* TVQJsonProgress::IconWord(unsigned flags) {
    switch (flags & MB_ICONMASK) {
        case MB_ICONSTOP:
            return "stop";
        case MB_ICONQUESTION:
            return "question";
        case MB_ICONEXCLAMATION:
            return "exclamation";
        case MB_ICONINFORMATION:
            return "information";
        default:
            return "";
    }
}

TVQJsonWriter TVQJsonProgress::Line(const char* type) const {
    TVQJsonWriter line;
    line.Add("type", type);
    if (!port_.empty()) line.Add("port", port_);
    return line;
}

// The flush hands each line over at once; a reader on a pipe could otherwise get them late and in
// blocks.
void TVQJsonProgress::Write(const TVQJsonWriter& line) { out_ << line.Text() << '\n' << std::flush; }

bool TVQJsonProgress::StepsChanged(const TVQTransferState& state) const {
    for (int n = 1; n <= TVQTransferState::kSteps; ++n) {
        const Step& step = steps_[static_cast<std::size_t>(n - 1)];
        // Only these two flags are compared, so a change of a label's text or visibility alone
        // writes no line.
        if (step.started != state.StepLabel(n).enabled || step.done != state.MarkShown(n)) return true;
    }
    return false;
}

void TVQJsonProgress::WriteSteps(const TVQTransferState& state, const std::string& current) {
    std::vector<std::string> steps;
    for (int n = 1; n <= TVQTransferState::kSteps; ++n) {
        const TVQTransferState::Label& label = state.StepLabel(n);
        // Hidden steps are stored too, before they are skipped. Otherwise a change in one would
        // keep StepsChanged true and repeat the line on each later call.
        steps_[static_cast<std::size_t>(n - 1)] = {label.enabled, state.MarkShown(n)};
        if (!label.visible) continue;
        TVQJsonWriter step;
        step.Add("step", n)
            .Add("label", label.text)
            .Add("started", label.enabled)
            .Add("done", state.MarkShown(n));
        steps.push_back(step.Text());
    }
    Write(Line("step").Add("current", current).AddJson("steps", TVQJsonWriter::List(steps)));
}

void TVQJsonProgress::Take(const TVQTransferState& state, const std::string& current) {
    if (first_ || state.Title() != title_) {
        title_ = state.Title();
        Write(Line("title").Add("title", title_));
    }
    if ((first_ && !current.empty()) || StepsChanged(state)) WriteSteps(state, current);
    // first_ forces the percentage out even when it equals the initial 0: the values 0, 0, 5 write
    // a line for the first and the third.
    if (first_ || state.Percent() != percent_) {
        percent_ = state.Percent();
        Write(Line("percent").Add("percent", percent_).Add("text", state.PercentText()));
    }
    // first_ is not asked here, so a status that is empty from the start writes no line.
    if (state.StatusText() != status_) {
        status_ = state.StatusText();
        Write(Line("status").Add("status", status_));
    }
    first_ = false;
}

void TVQJsonProgress::Message(const std::string& text, unsigned flags, int answer) {
    messages_.push_back(text);
    TVQJsonWriter line = Line("message");
    line.Add("text", text).Add("icon", IconWord(flags));
    // A box with only an OK button offers no choice, so its line carries no answer.
    if ((flags & MB_TYPEMASK) != MB_OK) line.Add("answer", AnswerWord(answer));
    Write(line);
}

void TVQJsonProgress::AddResultField(const std::string& key, const std::string& json) {
    extra_.emplace_back(key, json);
}

void TVQJsonProgress::Result(int exitCode) {
    TVQJsonWriter line = Line("result");
    line.Add("result", ResultWord(exitCode))
        .Add("exit", exitCode)
        .Add("message", resultMessage_ ? *resultMessage_ : LastMessage())
        .Add("messages", messages_);
    // These ask whether a value was set, not whether it holds anything, so an empty list is still
    // written.
    if (information_) line.Add("information", *information_);
    if (differences_) line.Add("differences", *differences_);
    for (const auto& [key, json] : extra_) line.AddJson(key, json);
    line.Add("seconds", std::chrono::duration<double>(Clock::now() - start_).count(), 2);
    Write(line);
}

}  // namespace vq
