// The user-interface host of the windowed program: message boxes, form dialogs, file
// windows, help and the wait cursor as Qt widgets, modal over the active window. It runs
// on the window thread only; the operation worker reaches it through its context.
#pragma once

#include <QString>
#include <string>

#include "platform/UiHost.h"

class QWidget;

namespace vq {

class QtHost : public UiHost {
public:
    // The caption of a box that names none.
    static constexpr const char* kDefaultCaption = "VQSeries Scribon";
    // %1: the help file.
    static constexpr const char* kNoHelpFile = "No help is available: the help file %1 is not installed.";

    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int RunForm(FormDialog& form) override;
    void ShowHelp(const std::string& file, int topic) override;
    bool ChooseFile(const FileDialogRequest& request, std::string& path) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    // The window a modal box or dialog belongs to: the active modal one, else the active
    // window.
    static QWidget* ParentWindow();

private:
    static bool OnWindowThread();
    int waitDepth_ = 0;
};

}  // namespace vq
