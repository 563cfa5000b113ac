// What a panel operation tells its window, through the operation context: status texts,
// steps, the title, errors with the port they concern, the failure of a reply, and the
// percentage of the bytes sent; also the trace notes, the waits, and the work it hands to
// the window thread. It keeps the operation's port and its progress account.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "TVQProgressAccount.h"

namespace vq {

class TVQOperationContext;
struct TVQOperationEnvironment;
class TVQPanel;
class TVQProject;
class TVQXResp;

class TVQOperationReport {
public:
    static constexpr const char* kErrorPrefix = "ERROR On ";

    // The context must outlive the report; the operation's port starts as its port.
    explicit TVQOperationReport(TVQOperationContext& context);

    TVQOperationContext& Context() const { return context_; }
    TVQProject& Project() const;
    TVQPanel* CurrentPanel() const;
    const TVQOperationEnvironment& Environment() const;

    // The multiplexer port the link was last switched to (0 for the multiplexer itself or
    // a panel connected directly).
    int CurrentPort() const { return currentPort_; }
    void SetCurrentPort(int port) { currentPort_ = port; }
    TVQProgressAccount& Progress() { return progress_; }
    const TVQProgressAccount& Progress() const { return progress_; }

    // ---- to the window
    void ShowStatus(unsigned stringId);
    // Unless cancelled.
    void PostStep(int step);
    // Unless cancelled: the model code and the port the title names.
    void PostTitle(int model, int port);
    // "ERROR On " and the port part, then the text.
    void ReportError(const std::string& text);
    void ReportError(unsigned stringId);
    // A text that says itself what failed.
    void ReportText(const std::string& text);
    // The failure text of a reply; after a cancel only a link error is reported.
    void ReportReplyFailure(const TVQXResp* reply);
    // An acknowledgement with result code 0; otherwise its failure is reported.
    bool IsAcknowledged(const TVQXResp* reply);
    bool IsCancelled() const;
    // "COM Port. " for port 0, "Port k. " for 1-5, nothing otherwise.
    static std::string PortPart(int port);

    void SetMessage(const std::string& text);
    void SetPercent(int percent);
    void PostProgress();
    // The message, then a progress notification.
    void PostMessage(const std::string& text);
    // The progress account's percentage, posted.
    void UpdatePercent();
    // Bytes sent, counted and their percentage posted.
    void CountSent(std::int64_t bytes);
    // Percent 100 and the finished flag, a short wait for the window, then the step. False
    // when a cancel came first, after the operation's last look at the flag: the caller
    // then cleans up as the cancel would have.
    [[nodiscard]] bool Succeed(int step);

    // ---- around the operation
    // A note in the communication trace.
    void Note(const std::string& text) const;
    // Wakes a window left waiting since the last exchange, then waits.
    void Sleep(int ms) const;
    // The context's RunOnWindowThread: false when the operation was cancelled first.
    bool RunOnWindowThread(const std::function<void()>& work) const;

    // printf-style text.
    template <typename... Args>
    static std::string Format(const char* format, Args... args) {
        const int size = std::snprintf(nullptr, 0, format, args...);
        if (size <= 0) return {};
        std::string text(static_cast<std::size_t>(size) + 1, '\0');
        std::snprintf(text.data(), text.size(), format, args...);
        text.resize(static_cast<std::size_t>(size));
        return text;
    }

private:
    TVQOperationContext& context_;
    int currentPort_ = 0;
    TVQProgressAccount progress_;
};

}  // namespace vq
