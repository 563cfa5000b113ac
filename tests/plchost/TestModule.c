/* Driver modules that real ones are not, for the driver host's missing-export and
 * robustness rules. One source, built in several variants:
 *   PARTIAL     a name and details, nothing else
 *   CARELESS    a name, details, SetApplicationType, and a ValidatePlc, ReBuildAddress and
 *               LaunchObject (no LaunchObjectVqText) that do what a careless module might
 *   EMPTY_NAME  an empty Plc_Name: not a driver module
 *   NO_NAME     no Plc_Name at all */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "drivers/common/vqdriver.h"

#if defined(EMPTY_NAME)
VQ_EXPORT const char Plc_Name[] = "";
#elif !defined(NO_NAME)
VQ_EXPORT const char Plc_Name[] = MODULE_NAME;
#endif

VQ_EXPORT void PlcDetails(PLC_DETAILS* details) {
    if (details == NULL) return;
#if !defined(NO_NAME) && !defined(EMPTY_NAME)
    snprintf(details->name, sizeof details->name, "%s", MODULE_NAME);
#endif
    snprintf(details->moduleName, sizeof details->moduleName, "%s", "TestImage");
    snprintf(details->helpFileName, sizeof details->helpFileName, "%s", "Test.hlp");
    details->manufacturerId = 200;
    details->modelId = 1;
    details->plcHelpContext = 0x30005;
    details->dialogHelpContext = 0x30000;
    details->addressLength = 5;
}

#if defined(CARELESS)
static int appType;

VQ_EXPORT void SetApplicationType(int32_t type) { appType = type; }

/* "leak": refuses but leaves a block behind; "noblock": accepts without a block;
 * anything else: accepted, read and write, word. */
VQ_EXPORT bool ValidatePlc(PLC_ADDRESS_INFO* info, const char* text, int32_t access, int32_t dataType,
                           int32_t flagA, int32_t flagB) {
    (void)access;
    (void)dataType;
    (void)flagA;
    (void)flagB;
    if (info == NULL || text == NULL) return false;
    if (strcmp(text, "leak") == 0) {
        info->encoded = malloc(5);
        return false;
    }
    info->access = VQ_ACCESS_READ_WRITE;
    info->discrete = 0;
    info->itemCount = 1;
    if (strcmp(text, "noblock") == 0) {
        info->encoded = NULL;
        return true;
    }
    info->encoded = calloc(5, 1);
    return info->encoded != NULL;
}

/* Fills the whole buffer and never terminates it. */
VQ_EXPORT bool ReBuildAddress(PLC_ADDRESS_INFO* info, char* text, char* spare) {
    (void)spare;
    if (info == NULL || text == NULL) return false;
    memset(text, 'A', VQ_ADDRESS_TEXT_SIZE);
    return true;
}

/* Always writes the same 36-byte file of its own. */
VQ_EXPORT bool LaunchObject(const char* path) {
    unsigned char file[36] = {200, 1, 0};
    file[32] = 4;
    file[34] = (unsigned char)appType;
    file[35] = 0x5A;
    FILE* out = fopen(path, "wb");
    if (out == NULL) return true;
    fwrite(file, 1, sizeof file, out);
    fclose(out);
    return true;
}
#endif
