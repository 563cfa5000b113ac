/*
 * Shows the boxes of one port through the installed host with the port's name in front; the other
 * calls go on to it unchanged.
 */
#include "TVQParallelPortHost.h"

namespace vq {

TVQParallelPortHost::TVQParallelPortHost(std::string port, Shown shown)
    : port_(std::move(port)), shown_(std::move(shown)) {}

std::string TVQParallelPortHost::Named(const std::string& port, const std::string& text) {
    return port + ": " + text;
}

int TVQParallelPortHost::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    // The record is told once the box has been answered, and gets the text without the port's
    // name, since the progress line and the summary table put the port in front themselves.
    const int answer = InstalledHost().MessageBox(Named(port_, text), caption, flags);
    if (shown_) shown_(text, flags, answer);
    return answer;
}

int TVQParallelPortHost::RunForm(FormDialog& form) { return InstalledHost().RunForm(form); }

void TVQParallelPortHost::ShowHelp(const std::string& file, int topic) {
    InstalledHost().ShowHelp(file, topic);
}

bool TVQParallelPortHost::ChooseFile(const FileDialogRequest& request, std::string& path) {
    return InstalledHost().ChooseFile(request, path);
}

void TVQParallelPortHost::BeginWaitCursor() { InstalledHost().BeginWaitCursor(); }

void TVQParallelPortHost::EndWaitCursor() { InstalledHost().EndWaitCursor(); }

}  // namespace vq
