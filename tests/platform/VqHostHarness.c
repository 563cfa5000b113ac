/*
 * Records what the installed host callbacks receive and plays the user's part from a
 * HarnessRecord. The record travels as the callback context, so a test fills in its answers first,
 * triggers a box, form or help call, then reads back what arrived. Strings are copied into the
 * record's fixed buffers, so checks can run after the form or message is gone.
 */
#include "VqHostHarness.h"

#include <stddef.h>
#include <string.h>

/* A NULL source becomes an empty string and longer text is cut to size - 1 characters. The last
   byte is set by hand because strncpy adds no terminator when the source fills the space. The size
   must be at least 1. */
static void Copy(char* to, size_t size, const char* from) {
    strncpy(to, from != NULL ? from : "", size - 1);
    to[size - 1] = '\0';
}

static int32_t OnBox(void* context, const char* text, const char* caption, uint32_t flags) {
    HarnessRecord* record = (HarnessRecord*)context;
    record->boxCount++;
    Copy(record->lastText, sizeof record->lastText, text);
    Copy(record->lastCaption, sizeof record->lastCaption, caption);
    record->lastFlags = flags;
    return record->boxAnswer;
}

static void SeeForm(HarnessRecord* record, const VQ_FORM* form) {
    VQ_FORM_CONTROL control;
    record->formCount++;
    Copy(record->formTitle, sizeof record->formTitle, vqFormTitle(form));
    record->controlCount = vqFormControlCount(form);
    if (vqFormControl(form, 0, &control)) {
        record->firstKind = control.kind;
        Copy(record->firstLabel, sizeof record->firstLabel, control.label);
        Copy(record->firstText, sizeof record->firstText, control.text);
        record->firstMin = control.min;
        record->firstMax = control.max;
    }
    /* The last list item is read at itemCount - 1, so a list of None, Odd and Even gives index 2,
       "Even". */
    if (vqFormControl(form, 1, &control)) {
        record->secondSelection = control.selection;
        Copy(record->secondItem, sizeof record->secondItem, vqFormListItem(form, 1, control.itemCount - 1));
    }
}

static int32_t OnForm(void* context, VQ_FORM* form) {
    HarnessRecord* record = (HarnessRecord*)context;
    int32_t focus = 0;
    SeeForm(record, form);
    if (record->pressHelp) {
        vqFormHelp(form);
    }
    vqFormSetText(form, record->editId, record->firstTry);
    if (record->selectId != 0) {
        vqFormSetSelection(form, record->selectId, 1);
    }
    if (record->checkId != 0) {
        vqFormSetChecked(form, record->checkId, 1);
    }
    if (record->skipAccept) {
        return VQ_IDOK;
    }
    record->acceptCalls++;
    if (vqFormAccept(form, &focus)) {
        return VQ_IDOK;
    }
    record->refusedFocus = focus;
    if (record->secondTry == NULL) {
        return VQ_IDCANCEL;
    }
    /* The retry goes to the control that the refused accept named in focus, not to editId, so a
       wrong focus would leave the bad text in place. */
    vqFormSetText(form, focus, record->secondTry);
    record->acceptCalls++;
    return vqFormAccept(form, &focus) ? VQ_IDOK : VQ_IDCANCEL;
}

static void OnHelp(void* context, const char* file, int32_t topic) {
    HarnessRecord* record = (HarnessRecord*)context;
    record->helpCount++;
    Copy(record->helpFile, sizeof record->helpFile, file);
    record->helpTopic = topic;
}

/* The record's address is kept as the callback context, so the record must outlive the
   installation. */
VQ_HOST_INSTALLATION* HarnessInstall(HarnessRecord* record) {
    VQ_HOST_CALLBACKS callbacks;
    callbacks.context = record;
    callbacks.messageBox = OnBox;
    callbacks.runForm = OnForm;
    callbacks.showHelp = OnHelp;
    return vqInstallHost(&callbacks);
}

VQ_HOST_INSTALLATION* HarnessInstallEmpty(void) {
    VQ_HOST_CALLBACKS callbacks;
    memset(&callbacks, 0, sizeof callbacks);
    return vqInstallHost(&callbacks);
}

int32_t HarnessMessageBox(const char* text, uint32_t flags) { return vqMessageBox(text, "C", flags); }
