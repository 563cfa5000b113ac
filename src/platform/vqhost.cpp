// The C installer of the user-interface host and the C view of form dialogs.
#include "vqhost.h"

#include <new>

#include "CallbackHost.h"
#include "FormDialog.h"

// Ties a callback host to the host it displaces. The installed-host pointer refers to the member
// host, so the object has to stay at one address until vqRestoreHost deletes it. A null previous
// means no host had been installed, and handing that null back to InstallHost brings the console
// host back.
struct VQ_HOST_INSTALLATION {
    explicit VQ_HOST_INSTALLATION(const VQ_HOST_CALLBACKS& callbacks) : host(callbacks) {}
    vq::CallbackHost host;
    vq::UiHost* previous = nullptr;
};

namespace {

// The search ends at the first control with this id. If its kind differs the result is null, even
// if a later control shares the id and has the right kind, so a setter can't write a field that
// its control kind doesn't use.
vq::FormControl* FindControl(VQ_FORM* form, int32_t id, vq::FormControl::Kind kind) {
    if (form == nullptr || form->form == nullptr) {
        return nullptr;
    }
    for (vq::FormControl& control : form->form->controls) {
        if (control.id == id) {
            return control.kind == kind ? &control : nullptr;
        }
    }
    return nullptr;
}

// Static text leaves the switch and shares the final return, so a kind without a case of its own
// is also reported as static.
int32_t KindCode(vq::FormControl::Kind kind) {
    switch (kind) {
        case vq::FormControl::Kind::Number:
            return VQ_CONTROL_NUMBER;
        case vq::FormControl::Kind::DropDown:
            return VQ_CONTROL_DROPDOWN;
        case vq::FormControl::Kind::CheckBox:
            return VQ_CONTROL_CHECKBOX;
        case vq::FormControl::Kind::StaticText:
            break;
    }
    return VQ_CONTROL_STATIC;
}

bool IsValid(const VQ_FORM* form) { return form != nullptr && form->form != nullptr; }

}  // namespace

extern "C" {

VQ_HOST_API const char* vqFormTitle(const VQ_FORM* form) {
    return IsValid(form) ? form->form->title.c_str() : "";
}

VQ_HOST_API const char* vqFormHelpFile(const VQ_FORM* form) {
    return IsValid(form) ? form->form->helpFile.c_str() : "";
}

VQ_HOST_API int32_t vqFormHelpTopic(const VQ_FORM* form) { return IsValid(form) ? form->form->helpTopic : 0; }

VQ_HOST_API int32_t vqFormControlCount(const VQ_FORM* form) {
    return IsValid(form) ? static_cast<int32_t>(form->form->controls.size()) : 0;
}

VQ_HOST_API int32_t vqFormControl(const VQ_FORM* form, int32_t index, VQ_FORM_CONTROL* out) {
    // The range is checked before the cast, because a negative index would turn into a huge
    // unsigned one. With 3 controls, 0 to 2 pass and 3 returns 0 with out untouched.
    if (!IsValid(form) || out == nullptr || index < 0 || index >= vqFormControlCount(form)) {
        return 0;
    }
    const vq::FormControl& control = form->form->controls[static_cast<std::size_t>(index)];
    out->id = control.id;
    out->kind = KindCode(control.kind);
    // Borrowed from the control's own string, not copied, so the caller must not free it.
    out->label = control.label.c_str();
    out->enabled = control.enabled ? 1 : 0;
    out->visible = control.visible ? 1 : 0;
    out->text = control.text.c_str();
    out->value = control.value;
    out->min = control.min;
    out->max = control.max;
    out->itemCount = control.list.GetCount();
    out->selection = control.list.GetCurSel();
    out->checked = control.checked ? 1 : 0;
    return 1;
}

// Turns an id into the position that vqFormControl and vqFormListItem expect; the setters take the
// id itself.
VQ_HOST_API int32_t vqFormFindControl(const VQ_FORM* form, int32_t id) {
    if (!IsValid(form)) {
        return -1;
    }
    const auto& controls = form->form->controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].id == id) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

VQ_HOST_API const char* vqFormListItem(const VQ_FORM* form, int32_t index, int32_t item) {
    if (!IsValid(form) || index < 0 || index >= vqFormControlCount(form)) {
        return nullptr;
    }
    const vq::ComboBox& list = form->form->controls[static_cast<std::size_t>(index)].list;
    // A control without list entries has a count of 0, so each item number gives null here.
    if (item < 0 || item >= list.GetCount()) {
        return nullptr;
    }
    return list.Items()[static_cast<std::size_t>(item)].c_str();
}

VQ_HOST_API int32_t vqFormSetText(VQ_FORM* form, int32_t id, const char* text) {
    vq::FormControl* control = FindControl(form, id, vq::FormControl::Kind::Number);
    if (control == nullptr) {
        return 0;
    }
    // The text is stored unparsed, even if it is no number; judging it is left to vqFormAccept.
    control->text = text != nullptr ? text : "";
    // An edit withdraws an earlier acceptance, since those checks ran on the old content.
    form->accepted = false;
    return 1;
}

VQ_HOST_API int32_t vqFormSetSelection(VQ_FORM* form, int32_t id, int32_t item) {
    vq::FormControl* control = FindControl(form, id, vq::FormControl::Kind::DropDown);
    // -1 is let through to clear the selection; with 3 entries the accepted range is -1 to 2.
    if (control == nullptr || item < -1 || item >= control->list.GetCount()) {
        return 0;
    }
    control->list.SetCurSel(item);
    form->accepted = false;
    return 1;
}

VQ_HOST_API int32_t vqFormSetChecked(VQ_FORM* form, int32_t id, int32_t checked) {
    vq::FormControl* control = FindControl(form, id, vq::FormControl::Kind::CheckBox);
    if (control == nullptr) {
        return 0;
    }
    control->checked = checked != 0;
    form->accepted = false;
    return 1;
}

VQ_HOST_API int32_t vqFormAccept(VQ_FORM* form, int32_t* focusId) {
    if (!IsValid(form)) {
        return 0;
    }
    int focus = 0;
    form->accepted = form->form->Accept(focus);
    // The caller's focusId is written only on refusal and keeps its old value on success.
    if (!form->accepted && focusId != nullptr) {
        *focusId = focus;
    }
    return form->accepted ? 1 : 0;
}

VQ_HOST_API void vqFormHelp(const VQ_FORM* form) {
    if (IsValid(form)) {
        form->form->Help();
    }
}

VQ_HOST_API VQ_HOST_INSTALLATION* vqInstallHost(const VQ_HOST_CALLBACKS* callbacks) {
    if (callbacks == nullptr) {
        return nullptr;
    }
    // The nothrow form reports a failed allocation as null, which a C caller can test, where an
    // exception could not be caught.
    auto* installation = new (std::nothrow) VQ_HOST_INSTALLATION(*callbacks);
    if (installation != nullptr) {
        installation->previous = vq::InstallHost(&installation->host);
    }
    return installation;
}

VQ_HOST_API int32_t vqRestoreHost(VQ_HOST_INSTALLATION* installation) {
    // Compares with the installed host, not the calling thread's own. If A and then B are
    // installed, restoring A first returns 0; B and then A both return 1.
    if (installation == nullptr || &vq::InstalledHost() != &installation->host) {
        return 0;
    }
    // The previous host goes back before the delete, so the installed pointer never refers to a
    // destroyed host. After this the caller's installation pointer is dead.
    vq::InstallHost(installation->previous);
    delete installation;
    return 1;
}

VQ_HOST_API int32_t vqMessageBox(const char* text, const char* caption, uint32_t flags) {
    // Null becomes an empty text because a std::string can't be built from a null pointer. A host
    // set for the calling thread answers before the installed one.
    return vq::MessageBox(text != nullptr ? text : "", caption != nullptr ? caption : "", flags);
}

VQ_HOST_API void vqShowHelp(const char* file, int32_t topic) {
    vq::ShowHelp(file != nullptr ? file : "", topic);
}

}  // extern "C"
