// A host that shows nothing: every box gets the answer that changes nothing (No,
// Cancel, OK for a plain box), every form and file window is cancelled. For work whose
// messages would only repeat what the user is told later anyway.
#pragma once

#include "UiHost.h"

namespace vq {

class QuietHost : public UiHost {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int RunForm(FormDialog& form) override;
    void ShowHelp(const std::string& file, int topic) override;
    bool ChooseFile(const FileDialogRequest& request, std::string& path) override;
};

}  // namespace vq
