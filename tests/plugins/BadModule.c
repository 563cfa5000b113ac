/* Files in the dll folder that look like driver modules and are not loadable ones. One
 * source, built in several variants:
 *   NO_EXPORTS           a shared object that exports nothing at all
 *   UNRESOLVED_FUNCTION  a name and details, but PlcDetails calls a function nothing defines
 *   MISSING_LIBRARY      a name and details, but it needs a library that is not installed */
#include <stdio.h>

#include "drivers/common/vqdriver.h"

#if defined(NO_EXPORTS)
/* Hidden like everything else here: dlopen succeeds, dlsym finds nothing. */
int BadModuleUnused(void) { return 0; }
#else
#if defined(UNRESOLVED_FUNCTION)
void vq_function_nobody_defines(PLC_DETAILS* details);
#define FILL(details) vq_function_nobody_defines(details)
#elif defined(MISSING_LIBRARY)
#include "AbsentLibrary.h"
#define FILL(details) AbsentLibraryFill(details->name, sizeof details->name)
#endif

VQ_EXPORT const char Plc_Name[] = "Not a loadable module";

VQ_EXPORT void PlcDetails(PLC_DETAILS* details) {
    if (details == NULL) return;
    FILL(details);
    details->manufacturerId = 201;
    details->modelId = 1;
    details->addressLength = 5;
}
#endif
