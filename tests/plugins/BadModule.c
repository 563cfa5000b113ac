/* Modules for a test's dll folder: files that look like driver modules and do not load,
 * and one that does but takes its time. One source, built in several variants:
 *   NO_EXPORTS           a shared object that exports nothing at all
 *   UNRESOLVED_FUNCTION  a name and details, but PlcDetails calls a function nothing defines
 *   MISSING_LIBRARY      a name and details, but it needs a library that is not installed
 *   SLOW_SCAN            a name and details that take a second, and an exit handler of the
 *                        module's own; it notes each step in the file $VQ_SCAN_MARK */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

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
#elif defined(SLOW_SCAN)
static void Note(const char* what) {
    const char* path = getenv("VQ_SCAN_MARK");
    FILE* mark = path != NULL ? fopen(path, "a") : NULL;
    if (mark == NULL) return;
    fprintf(mark, "%s\n", what);
    fclose(mark);
}

static void NoteExit(void* unused) {
    (void)unused;
    Note(gettid() == getpid() ? "exit handler on the main thread" : "exit handler on another thread");
}

/* Registered the way a C++ module's static objects register their destructors: it runs
 * when the module is unloaded, or with the process's exit handlers if the process exits
 * first. */
extern void* __dso_handle;
int __cxa_atexit(void (*handler)(void*), void* argument, void* dso);
__attribute__((constructor)) static void RegisterExitHandler(void) {
    __cxa_atexit(NoteExit, NULL, &__dso_handle);
}

static void NoteScan(void) {
    Note("details asked");
    const struct timespec pause = {1, 0};
    nanosleep(&pause, NULL);
    Note("details answered");
}
#define FILL(details) NoteScan()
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
