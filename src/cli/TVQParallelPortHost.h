// The user-interface host of one port while several run at once: every box of that port
// (its workers' boxes reach it on the window thread) is shown by the installed host with
// the port's name in front, so that the messages of the ports can be told apart, and is
// then told to the port's own record with its answer. Forms, file windows and help go to
// the installed host as they are.
#pragma once

#include <functional>
#include <string>

#include "platform/UiHost.h"

namespace vq {

class TVQParallelPortHost : public UiHost {
public:
    using Shown = std::function<void(const std::string& text, unsigned flags, int answer)>;

    TVQParallelPortHost(std::string port, Shown shown);

    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int RunForm(FormDialog& form) override;
    void ShowHelp(const std::string& file, int topic) override;
    bool ChooseFile(const FileDialogRequest& request, std::string& path) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    // The text as the port's box shows it: "PORT: " and the text.
    static std::string Named(const std::string& port, const std::string& text);

private:
    const std::string port_;
    Shown shown_;
};

}  // namespace vq
