// The host that vqInstallHost installs: forwards boxes, forms and help to C callbacks.
#pragma once

#include <string>

#include "UiHost.h"
#include "vqhost.h"

namespace vq {

class CallbackHost : public UiHost {
public:
    explicit CallbackHost(const VQ_HOST_CALLBACKS& callbacks) : callbacks_(callbacks) {}

    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int RunForm(FormDialog& form) override;
    void ShowHelp(const std::string& file, int topic) override;

private:
    VQ_HOST_CALLBACKS callbacks_;
};

}  // namespace vq

// The C view of a form while a runForm callback has it.
struct VQ_FORM {
    vq::FormDialog* form;
    // Whether Accept() succeeded after the last edit.
    bool accepted;
};
