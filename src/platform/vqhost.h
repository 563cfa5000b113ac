/*
 * vqhost.h - capture the messages and answer the dialogs of VQSeries Scribon code from C.
 *
 * Driver modules and the utility libraries show every message box, attribute dialog and
 * help request through one user-interface host that lives in libvqplatform. A program
 * that loads a module with dlopen (written in C or anything else that can call C) installs
 * its own host here: a set of callbacks with a context pointer. Everything shown until the
 * host is restored goes to the callbacks.
 *
 *   static int32_t on_box(void* ctx, const char* text, const char* caption, uint32_t flags)
 *   {
 *       fprintf(stderr, "%s\n", text);
 *       return (flags & VQ_MB_TYPEMASK) == VQ_MB_YESNO ? VQ_IDNO : VQ_IDOK;
 *   }
 *   static int32_t on_form(void* ctx, VQ_FORM* form)
 *   {
 *       int32_t focus = 0;
 *       vqFormSetText(form, 1001, "5");            -- edit a number field by control id
 *       return vqFormAccept(form, &focus) ? VQ_IDOK : VQ_IDCANCEL;
 *   }
 *   VQ_HOST_CALLBACKS callbacks = { NULL, on_box, on_form, NULL };
 *   VQ_HOST_INSTALLATION* installed = vqInstallHost(&callbacks);
 *   ... call the module ...
 *   vqRestoreHost(installed);
 *
 * Link with libvqplatform (the module loads the same library, so both see one host).
 * Callbacks run on the thread that shows the box or form, during the call into the
 * module; they may call into the module again. The functions here are not meant to be
 * called concurrently from several threads.
 */
#ifndef VQ_HOST_H
#define VQ_HOST_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VQ_HOST_API __attribute__((visibility("default")))

/* Message box flags: buttons | icon | default button. */
enum {
    VQ_MB_OK = 0x00,
    VQ_MB_OKCANCEL = 0x01,
    VQ_MB_YESNOCANCEL = 0x03,
    VQ_MB_YESNO = 0x04,
    VQ_MB_TYPEMASK = 0x0F,
    VQ_MB_ICONSTOP = 0x10,
    VQ_MB_ICONQUESTION = 0x20,
    VQ_MB_ICONEXCLAMATION = 0x30,
    VQ_MB_ICONINFORMATION = 0x40,
    VQ_MB_ICONMASK = 0xF0,
    VQ_MB_DEFBUTTON1 = 0x000,
    VQ_MB_DEFBUTTON2 = 0x100,
    VQ_MB_DEFBUTTON3 = 0x200,
    VQ_MB_DEFMASK = 0xF00
};

/* Results of a box or form. */
enum { VQ_IDOK = 1, VQ_IDCANCEL = 2, VQ_IDYES = 6, VQ_IDNO = 7 };

/* Kinds of form controls. */
enum { VQ_CONTROL_NUMBER = 0, VQ_CONTROL_DROPDOWN = 1, VQ_CONTROL_CHECKBOX = 2, VQ_CONTROL_STATIC = 3 };

/*
 * A form dialog while it is shown. It is valid only during the runForm callback that
 * received it; read and change it only through the vqForm functions below.
 */
typedef struct VQ_FORM VQ_FORM;

/*
 * A copy of one control's state. The text pointers stay valid until that control is
 * changed or the runForm callback returns.
 */
typedef struct VQ_FORM_CONTROL {
    int32_t id;
    int32_t kind;      /* VQ_CONTROL_* */
    const char* label; /* caption beside the control; a static text's text */
    int32_t enabled;   /* 1 or 0 */
    int32_t visible;   /* 1 or 0 */
    const char* text;  /* number: the text as edited */
    int64_t value;     /* number: the value last accepted */
    int64_t min;       /* number: allowed range */
    int64_t max;
    int32_t itemCount; /* drop-down: number of entries */
    int32_t selection; /* drop-down: selected position, -1 none */
    int32_t checked;   /* check box: 1 or 0 */
} VQ_FORM_CONTROL;

/* The form's title; never NULL. */
VQ_HOST_API const char* vqFormTitle(const VQ_FORM* form);
/* The help file of the Help button ("" when the form has no Help button) and its topic. */
VQ_HOST_API const char* vqFormHelpFile(const VQ_FORM* form);
VQ_HOST_API int32_t vqFormHelpTopic(const VQ_FORM* form);
/* Number of controls, and the control at a position 0..count-1 (1, or 0 when out of range). */
VQ_HOST_API int32_t vqFormControlCount(const VQ_FORM* form);
VQ_HOST_API int32_t vqFormControl(const VQ_FORM* form, int32_t index, VQ_FORM_CONTROL* out);
/* The position of the control with this id, -1 when there is none. */
VQ_HOST_API int32_t vqFormFindControl(const VQ_FORM* form, int32_t id);
/* Entry item of the drop-down list at position index; NULL when out of range. */
VQ_HOST_API const char* vqFormListItem(const VQ_FORM* form, int32_t index, int32_t item);

/* Edits, by control id; 1 when applied, 0 when the form has no such control of that kind
 * (or, for a selection, no such entry; -1 clears the selection). */
VQ_HOST_API int32_t vqFormSetText(VQ_FORM* form, int32_t id, const char* text);
VQ_HOST_API int32_t vqFormSetSelection(VQ_FORM* form, int32_t id, int32_t item);
VQ_HOST_API int32_t vqFormSetChecked(VQ_FORM* form, int32_t id, int32_t checked);

/*
 * OK pressed: runs the form's checks (its own message boxes go to the installed
 * callbacks). 1: the form may close, return VQ_IDOK. 0: it stays open, *focusId (if not
 * NULL) names the control to focus; edit and try again, or return VQ_IDCANCEL.
 * A runForm callback that returns VQ_IDOK without a successful vqFormAccept after its
 * last edit gets one run of the checks; when they refuse, the form counts as cancelled.
 */
VQ_HOST_API int32_t vqFormAccept(VQ_FORM* form, int32_t* focusId);
/* Help pressed: opens the form's help through the installed host. */
VQ_HOST_API void vqFormHelp(const VQ_FORM* form);

/*
 * The host. Any callback may be NULL: a NULL messageBox answers IDOK to an OK-only box
 * and No/Cancel to a question; a NULL runForm cancels every form; a NULL showHelp ignores
 * help. messageBox returns one of VQ_ID*, runForm VQ_IDOK or VQ_IDCANCEL.
 */
typedef struct VQ_HOST_CALLBACKS {
    void* context; /* passed to every callback */
    int32_t (*messageBox)(void* context, const char* text, const char* caption, uint32_t flags);
    int32_t (*runForm)(void* context, VQ_FORM* form);
    void (*showHelp)(void* context, const char* file, int32_t topic);
} VQ_HOST_CALLBACKS;

typedef struct VQ_HOST_INSTALLATION VQ_HOST_INSTALLATION;

/*
 * Installs a host made of copies of the callbacks; returns the installation, NULL when
 * callbacks is NULL. Installations nest: restore them in reverse order.
 */
VQ_HOST_API VQ_HOST_INSTALLATION* vqInstallHost(const VQ_HOST_CALLBACKS* callbacks);
/*
 * Puts back the host that was installed before and releases the installation; 1 on
 * success. 0, and nothing changes, when installation is NULL or is not the host installed
 * now (a later installation has not been restored yet).
 */
VQ_HOST_API int32_t vqRestoreHost(VQ_HOST_INSTALLATION* installation);

/* Shows a message box / opens help through the installed host (for modules written in C). */
VQ_HOST_API int32_t vqMessageBox(const char* text, const char* caption, uint32_t flags);
VQ_HOST_API void vqShowHelp(const char* file, int32_t topic);

#ifdef __cplusplus
}
#endif

#endif /* VQ_HOST_H */
