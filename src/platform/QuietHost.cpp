#include "QuietHost.h"

namespace vq {

int QuietHost::MessageBox(const std::string& /*text*/, const std::string& /*caption*/, unsigned flags) {
    return NegativeAnswer(flags);
}

int QuietHost::RunForm(FormDialog& /*form*/) { return IDCANCEL; }

void QuietHost::ShowHelp(const std::string& /*file*/, int /*topic*/) {}

bool QuietHost::ChooseFile(const FileDialogRequest& /*request*/, std::string& /*path*/) { return false; }

}  // namespace vq
