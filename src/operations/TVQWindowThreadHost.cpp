/*
 * Wraps each user-interface call in a lambda that RunOnWindowThread runs on the window thread,
 * where WindowHost picks the host that answers. The lambdas write results through references to
 * the caller's locals, which works only because the caller waits. Each result starts as the
 * refusal, so a dropped call returns it unchanged.
 */
#include "TVQWindowThreadHost.h"

#include "TVQOperationContext.h"

namespace vq {

UiHost& TVQWindowThreadHost::WindowHost() {
    // Run on the window thread itself, the thread may have this host as its own.
    UiHost& host = CurrentHost();
    // Picking this object again would forward the same call without end.
    return &host == this ? InstalledHost() : host;
}

int TVQWindowThreadHost::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    int answer = NegativeAnswer(flags);
    context_.RunOnWindowThread([&] { answer = WindowHost().MessageBox(text, caption, flags); });
    return answer;
}

int TVQWindowThreadHost::RunForm(FormDialog& form) {
    int answer = IDCANCEL;
    context_.RunOnWindowThread([&] { answer = WindowHost().RunForm(form); });
    return answer;
}

void TVQWindowThreadHost::ShowHelp(const std::string& file, int topic) {
    context_.RunOnWindowThread([&] { WindowHost().ShowHelp(file, topic); });
}

// The answering host writes straight into the caller's path, so a dropped call leaves it
// untouched.
bool TVQWindowThreadHost::ChooseFile(const FileDialogRequest& request, std::string& path) {
    bool chosen = false;
    context_.RunOnWindowThread([&] { chosen = WindowHost().ChooseFile(request, path); });
    return chosen;
}

void TVQWindowThreadHost::BeginWaitCursor() {
    context_.RunOnWindowThread([this] { WindowHost().BeginWaitCursor(); });
}

void TVQWindowThreadHost::EndWaitCursor() {
    context_.RunOnWindowThread([this] { WindowHost().EndWaitCursor(); });
}

}  // namespace vq
