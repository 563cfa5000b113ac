// The user-interface host of the fuzz targets: every box is answered at once with the
// answer that changes nothing (No, Cancel, OK for a plain box), every form and file
// window is cancelled, so no input can make a target wait or write a file.
#pragma once

#include "platform/UiHost.h"

namespace vq::fuzz {

class FuzzQuietHost : public UiHost {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int RunForm(FormDialog& form) override;
    void ShowHelp(const std::string& file, int topic) override;
    bool ChooseFile(const FileDialogRequest& request, std::string& path) override;

    int Boxes() const { return boxes_; }

    // Installs one host for the whole process (a fuzz target runs inputs one after another).
    static FuzzQuietHost& Install();

private:
    int boxes_ = 0;
};

}  // namespace vq::fuzz
