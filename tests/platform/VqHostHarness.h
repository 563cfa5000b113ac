/* A harness written in C that drives the host installer of vqhost.h, as an outside
 * program that loads a module would. */
#ifndef VQ_HOST_HARNESS_H
#define VQ_HOST_HARNESS_H

#include "platform/vqhost.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct HarnessRecord {
    /* boxes */
    int boxCount;
    char lastText[256];
    char lastCaption[64];
    uint32_t lastFlags;
    int32_t boxAnswer;
    /* forms: what was seen */
    int formCount;
    char formTitle[64];
    int32_t controlCount;
    int32_t firstKind;
    char firstLabel[32];
    char firstText[32];
    int64_t firstMin;
    int64_t firstMax;
    char secondItem[32];
    int32_t secondSelection;
    /* forms: what to do */
    int32_t editId;
    const char* firstTry;  /* text for editId before the first OK */
    const char* secondTry; /* text after a refused OK; NULL: cancel instead */
    int32_t selectId;      /* drop-down to set to position 1, 0: none */
    int32_t checkId;       /* check box to tick, 0: none */
    int skipAccept;        /* return OK without calling vqFormAccept */
    int pressHelp;
    /* forms: what happened */
    int acceptCalls;
    int32_t refusedFocus;
    /* help */
    int helpCount;
    char helpFile[64];
    int32_t helpTopic;
} HarnessRecord;

VQ_HOST_INSTALLATION* HarnessInstall(HarnessRecord* record);
/* Installs a host whose callbacks are all NULL. */
VQ_HOST_INSTALLATION* HarnessInstallEmpty(void);
/* Shows a box through the installed host from C. */
int32_t HarnessMessageBox(const char* text, uint32_t flags);

#ifdef __cplusplus
}
#endif

#endif
