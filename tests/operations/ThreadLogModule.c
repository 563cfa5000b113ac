/* A driver module that works like a small real one (registers "R0"-"R65535", a two-byte
 * attribute block) and counts, for every export the program may call, the calls and the
 * calls made on a thread other than the one named by ThreadLogStart. It lives in an
 * installation folder of its own, where the catalogue finds it; the test keeps it loaded
 * so the counts outlive every bind and release. */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "drivers/common/vqdriver.h"

/* Implements a small loadable PLC driver that keeps count of its own use. Each driver function
   passes its enum value to Record and then does its little job, while the ThreadLog functions
   reset or read the counts and are not counted themselves. That enum value is the index into the
   name table and both counter arrays, so their order must agree. A test calls ThreadLogStart on
   the thread it expects, runs its operations and then reads the indexes from 0 up to
   ThreadLogExportCount. Addresses make a round trip: the validating functions encode the text and
   the rebuilding ones turn the bytes back into it. */
#define THREAD_LOG_MANUFACTURER 241
#define THREAD_LOG_MODEL 7

/* The same two codes go into PlcDetails and the attribute file header, and
   IsAtrFileMatchingWithPLCDll compares against them, so all take them from the macros. */
VQ_EXPORT const uint8_t Plc_Mfg_Code = THREAD_LOG_MANUFACTURER;
VQ_EXPORT const uint8_t Plc_Model_Code = THREAD_LOG_MODEL;
VQ_EXPORT const uint8_t Plc_Protocol_code = 0;
VQ_EXPORT const char Plc_Name[] = "Thread Log Test PLC";

/* A new export goes before kExportCount, which must stay last because it sizes the arrays, and its
   name goes to the same position in kExportNames. */
enum {
    kPlcDetails,
    kSetApplicationType,
    kValidatePlc,
    kValidatePlcWithOutMsg,
    kReBuildAddress,
    kReBuildAddressWithOutMsg,
    kCompareMapStrings,
    kIsAtrFileExist,
    kIsAtrFileMatchingWithPLCDll,
    kCreateAtrFileWithDefaultAttributes,
    kLaunchObject,
    kLaunchObjectVqText,
    kInitializeGlobalAttributeValues,
    kRemoveTempPLCAttributeFile,
    kLoadResourceDll,
    kUnloadResourceDll,
    kExportCount
};

/* The size is fixed by the enum, so a forgotten name would not stop the build but leave a null
   pointer at the end. */
static const char* const kExportNames[kExportCount] = {
    "PlcDetails",
    "SetApplicationType",
    "ValidatePlc",
    "ValidatePlcWithOutMsg",
    "ReBuildAddress",
    "ReBuildAddressWithOutMsg",
    "CompareMapStrings",
    "IsAtrFileExist",
    "IsAtrFileMatchingWithPLCDll",
    "CreateAtrFileWithDefaultAttributes",
    "LaunchObject",
    "LaunchObjectVqText",
    "InitializeGlobalAttributeValues",
    "RemoveTempPLCAttributeFile",
    "LoadResourceDll",
    "UnloadResourceDll",
};

/* Guards the four variables below, since exports may be called from several threads at once. */
static pthread_mutex_t logMutex = PTHREAD_MUTEX_INITIALIZER;
static pthread_t expectedThread;
static int started;
static int calls[kExportCount];
static int callsOffThread[kExportCount];

static void Record(int which) {
    pthread_mutex_lock(&logMutex);
    ++calls[which];
    /* Until ThreadLogStart has run, each call counts as off the thread, and expectedThread is not
       looked at. Thread identifiers are compared with pthread_equal because their type is opaque. */
    if (!started || !pthread_equal(pthread_self(), expectedThread)) ++callsOffThread[which];
    pthread_mutex_unlock(&logMutex);
}

static int Read(const int* counts, int which) {
    /* An index outside the table reads as 0. The test comes before the lock, so this return cannot
       leave the mutex held. */
    if (which < 0 || which >= kExportCount) return 0;
    pthread_mutex_lock(&logMutex);
    const int count = counts[which];
    pthread_mutex_unlock(&logMutex);
    return count;
}

/* ---- the log, for the test */

/* Forgets the counts; from now on every call is expected on the calling thread. */
VQ_EXPORT void ThreadLogStart(void) {
    /* Thread and counts change under one lock, so a call recorded meanwhile falls wholly before or
       wholly after the reset. */
    pthread_mutex_lock(&logMutex);
    expectedThread = pthread_self();
    started = 1;
    memset(calls, 0, sizeof calls);
    memset(callsOffThread, 0, sizeof callsOffThread);
    pthread_mutex_unlock(&logMutex);
}

VQ_EXPORT int ThreadLogExportCount(void) { return kExportCount; }

/* The string is static and must not be freed; an index out of range gives an empty string, not
   null. */
VQ_EXPORT const char* ThreadLogExportName(int which) {
    return which >= 0 && which < kExportCount ? kExportNames[which] : "";
}

VQ_EXPORT int ThreadLogCalls(int which) { return Read(calls, which); }

VQ_EXPORT int ThreadLogCallsOffThread(int which) { return Read(callsOffThread, which); }

/* ---- identity */

VQ_EXPORT void PlcDetails(PLC_DETAILS* details) {
    /* Recorded before the null check, so a call without a structure counts too. */
    Record(kPlcDetails);
    if (details == NULL) return;
    snprintf(details->name, sizeof details->name, "%s", Plc_Name);
    snprintf(details->moduleName, sizeof details->moduleName, "%s", "ThreadLog");
    snprintf(details->helpFileName, sizeof details->helpFileName, "%s", "ThreadLog.hlp");
    details->manufacturerId = THREAD_LOG_MANUFACTURER;
    details->modelId = THREAD_LOG_MODEL;
    /* Matches the five bytes that Check allocates and CompareMapStrings compares. */
    details->addressLength = 5;
}

VQ_EXPORT void SetApplicationType(int32_t type) {
    (void)type;
    Record(kSetApplicationType);
}

/* ---- addresses: "R<n>", encoded as 255, 1, n high, n low, 255 */

static bool Check(PLC_ADDRESS_INFO* info, const char* text) {
    /* At least one character must follow the R. For a bare "R", strtoul would give 0 and the text
       would pass as R0. */
    if (info == NULL || text == NULL || text[0] != 'R' || text[1] == '\0') return false;
    char* end = NULL;
    const unsigned long number = strtoul(text + 1, &end, 10);
    /* Parsing must reach the end of the text, so "R12x" is refused, and 65535 is the largest
       number that fits the two bytes. */
    if (*end != '\0' || number > 65535) return false;
    /* The buffer goes to the caller through info->encoded; nothing in this module frees it. */
    uint8_t* encoded = malloc(5);
    if (encoded == NULL) return false;
    encoded[0] = 255;
    encoded[1] = 1;
    /* Splits the number with the high byte first: 300 becomes 1 and 44, so R300 is encoded as 255,
       1, 1, 44, 255. */
    encoded[2] = (uint8_t)(number >> 8);
    encoded[3] = (uint8_t)number;
    encoded[4] = 255;
    /* The structure is filled only after each check has passed, so a refused address leaves it
       unchanged. */
    info->encoded = encoded;
    info->access = VQ_ACCESS_READ_WRITE;
    info->discrete = 0;
    info->itemCount = 1;
    return true;
}

static bool Rebuild(PLC_ADDRESS_INFO* info, char* text) {
    /* Accepts only encodings whose second byte is the 1 that Check writes. */
    if (info == NULL || info->encoded == NULL || text == NULL || info->encoded[1] != 1) return false;
    /* Clears the full size, so the caller's buffer must really have VQ_ADDRESS_TEXT_SIZE bytes,
       however short the address is. */
    memset(text, 0, VQ_ADDRESS_TEXT_SIZE);
    snprintf(text, VQ_ADDRESS_TEXT_SIZE, "R%u", (unsigned)(info->encoded[2] << 8 | info->encoded[3]));
    return true;
}

VQ_EXPORT bool ValidatePlc(PLC_ADDRESS_INFO* info, const char* text, int32_t access, int32_t dataType,
                           int32_t flagA, int32_t flagB) {
    (void)access;
    (void)dataType;
    (void)flagA;
    (void)flagB;
    Record(kValidatePlc);
    return Check(info, text);
}

VQ_EXPORT bool ValidatePlcWithOutMsg(PLC_ADDRESS_INFO* info, const char* text, int32_t access,
                                     int32_t dataType, int32_t flagA, int32_t flagB) {
    (void)access;
    (void)dataType;
    (void)flagA;
    (void)flagB;
    Record(kValidatePlcWithOutMsg);
    return Check(info, text);
}

VQ_EXPORT bool ReBuildAddress(PLC_ADDRESS_INFO* info, char* text, char* spare) {
    (void)spare;
    Record(kReBuildAddress);
    return Rebuild(info, text);
}

VQ_EXPORT bool ReBuildAddressWithOutMsg(PLC_ADDRESS_INFO* info, char* text, char* spare) {
    (void)spare;
    Record(kReBuildAddressWithOutMsg);
    return Rebuild(info, text);
}

VQ_EXPORT int32_t CompareMapStrings(const uint8_t* a, const uint8_t* b) {
    Record(kCompareMapStrings);
    if (a == NULL || b == NULL) return 0;
    /* With the high byte first, byte order equals register order: R255 (0, 255) sorts before R256
       (1, 0). The result is then reduced to -1, 0 or 1. */
    const int order = memcmp(a, b, 5);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

/* ---- the attribute file: the header, block length 4, baud code 9 and station 1 */

static bool ReadHeader(const char* path, unsigned char header[2]) {
    /* A null path is treated like a file that cannot be opened. */
    FILE* in = path != NULL ? fopen(path, "rb") : NULL;
    if (in == NULL) return false;
    const size_t got = fread(header, 1, 2, in);
    fclose(in);
    /* A file shorter than two bytes fails, and the header may then be only partly filled, so
       callers may use it only after true. */
    return got == 2;
}

VQ_EXPORT bool IsAtrFileExist(const char* path) {
    Record(kIsAtrFileExist);
    unsigned char header[2];
    return ReadHeader(path, header);
}

VQ_EXPORT bool IsAtrFileMatchingWithPLCDll(const char* path) {
    Record(kIsAtrFileMatchingWithPLCDll);
    unsigned char header[2];
    /* The order matters: the header bytes are compared only once ReadHeader has filled them. */
    return ReadHeader(path, header) && header[0] == THREAD_LOG_MANUFACTURER && header[1] == THREAD_LOG_MODEL;
}

VQ_EXPORT bool CreateAtrFileWithDefaultAttributes(const char* path) {
    Record(kCreateAtrFileWithDefaultAttributes);
    unsigned char file[36] = {THREAD_LOG_MANUFACTURER, THREAD_LOG_MODEL, 0};
    /* The length at offset 32 includes its own bytes: 32 + 4 = 36, the size of the file. */
    file[32] = 4;
    file[34] = 9;
    file[35] = 1;
    FILE* out = path != NULL ? fopen(path, "wb") : NULL;
    if (out == NULL) return false;
    const size_t written = fwrite(file, 1, sizeof file, out);
    /* fclose stands first so that the file is closed even after a short write. Its result counts
       as well, because buffered data may reach the disk only then. */
    return fclose(out) == 0 && written == sizeof file;
}

VQ_EXPORT bool LaunchObject(const char* path) {
    (void)path;
    Record(kLaunchObject);
    return true;
}

VQ_EXPORT bool LaunchObjectVqText(const char* path) {
    (void)path;
    Record(kLaunchObjectVqText);
    return true;
}

VQ_EXPORT bool InitializeGlobalAttributeValues(const char* path) {
    Record(kInitializeGlobalAttributeValues);
    unsigned char header[2];
    /* Succeeds whenever the two header bytes can be read; their values are not compared here. */
    return ReadHeader(path, header);
}

VQ_EXPORT void RemoveTempPLCAttributeFile(void) { Record(kRemoveTempPLCAttributeFile); }

VQ_EXPORT bool LoadResourceDll(int32_t which) {
    Record(kLoadResourceDll);
    /* Only resource 0 is reported as loaded; any other number gives false. */
    return which == 0;
}

VQ_EXPORT bool UnloadResourceDll(void) {
    Record(kUnloadResourceDll);
    return true;
}
