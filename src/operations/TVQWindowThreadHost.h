// The user-interface host of an operation's worker thread: it shows nothing itself but
// carries every call over to the window thread, where the host installed there answers,
// and waits for the answer. A call the window drops because the operation was cancelled
// gets the negative answer: NegativeAnswer(flags) for a box, IDCANCEL for a form, false
// for a file window, nothing for help and the wait cursor.
#pragma once

#include "platform/UiHost.h"

namespace vq {

class TVQOperationContext;

class TVQWindowThreadHost : public UiHost {
public:
    // The context must outlive the host.
    explicit TVQWindowThreadHost(TVQOperationContext& context) : context_(context) {}

    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int RunForm(FormDialog& form) override;
    void ShowHelp(const std::string& file, int topic) override;
    bool ChooseFile(const FileDialogRequest& request, std::string& path) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

private:
    // The host that answers on the window thread (never this one).
    UiHost& WindowHost();

    TVQOperationContext& context_;
};

}  // namespace vq
