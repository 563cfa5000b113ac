/*
 * Passes boxes, forms and help to C function pointers together with the stored context pointer,
 * and where a pointer is null gives the refusal, or does nothing for help.
 */
#include "CallbackHost.h"

#include "FormDialog.h"

namespace vq {

int CallbackHost::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    if (callbacks_.messageBox == nullptr) {
        return NegativeAnswer(flags);
    }
    return callbacks_.messageBox(callbacks_.context, text.c_str(), caption.c_str(), flags);
}

int CallbackHost::RunForm(FormDialog& form) {
    if (callbacks_.runForm == nullptr) {
        return IDCANCEL;
    }
    // The view lives in this stack frame, so the callback must not keep its address after
    // returning.
    VQ_FORM view{&form, false};
    const int result = callbacks_.runForm(callbacks_.context, &view);
    // A result other than IDOK cancels even when view.accepted is already true.
    if (result != IDOK) {
        return IDCANCEL;
    }
    if (view.accepted) {
        return IDOK;
    }
    // OK without a successful check after the last edit: the checks still decide.
    int focusId = 0;
    return form.Accept(focusId) ? IDOK : IDCANCEL;
}

void CallbackHost::ShowHelp(const std::string& file, int topic) {
    if (callbacks_.showHelp != nullptr) {
        callbacks_.showHelp(callbacks_.context, file.c_str(), topic);
    }
}

}  // namespace vq
