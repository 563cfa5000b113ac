/*
 * Answers user-interface calls without showing anything. Install registers one process-wide host,
 * whose counter goes up with each message box.
 */
#include "FuzzQuietHost.h"

namespace vq::fuzz {

int FuzzQuietHost::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    (void)text;
    (void)caption;
    ++boxes_;
    return NegativeAnswer(flags);
}

int FuzzQuietHost::RunForm(FormDialog& form) {
    (void)form;
    return IDCANCEL;
}

void FuzzQuietHost::ShowHelp(const std::string& file, int topic) {
    (void)file;
    (void)topic;
}

bool FuzzQuietHost::ChooseFile(const FileDialogRequest& request, std::string& path) {
    (void)request;
    (void)path;
    return false;
}

FuzzQuietHost& FuzzQuietHost::Install() {
    static FuzzQuietHost host;
    // A static initialiser runs once, so later calls skip InstallHost and just return the host.
    static const bool installed = (InstallHost(&host), true);
    (void)installed;
    return host;
}

}  // namespace vq::fuzz
