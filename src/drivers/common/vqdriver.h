/*
 * vqdriver.h - the interface between VQSeries Scribon and a PLC driver module.
 *
 * A driver module is an ELF shared object placed in the "dll" folder of the
 * installation (any file name; the catalogue scans dll/*.dll). It exports, with
 * C linkage and unadorned names, the data items and functions declared below. The
 * program loads a module with dlopen, finds every export by name with dlsym, and may
 * load and unload the same module many times in one run.
 *
 * Ownership: the encoded address that ValidatePlc stores in PLC_ADDRESS_INFO is a
 * block of "address length" bytes allocated by the module with malloc(); the program
 * releases it with free(). Both sides use the C library's allocator.
 *
 * Messages and dialogs: a module shows message boxes and its attribute dialog through
 * the program's user-interface host (libvqplatform, see vqhost.h), so they appear in the
 * program's windows, on the console, or in a test's script.
 */
#ifndef VQ_DRIVER_H
#define VQ_DRIVER_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VQ_EXPORT __attribute__((visibility("default")))

/* Text sizes of PLC_DETAILS (each includes the terminating zero). */
#define VQ_PLC_NAME_SIZE 128
#define VQ_PLC_TEXT_SIZE 64
#define VQ_PLC_PATH_SIZE 260

/* The smallest text buffer the program passes to ReBuildAddress. */
#define VQ_ADDRESS_TEXT_SIZE 200

/* Access types of an address. */
enum {
    VQ_ACCESS_READ_WRITE = 0,
    VQ_ACCESS_READ_ONLY = 1,
    VQ_ACCESS_WRITE_ONLY = 2
};

/* Address error codes a module reports for a rejected address. */
enum {
    VQ_ADDR_ERR_UNIT = 1,          /* invalid station, unit or group number */
    VQ_ADDR_ERR_TYPE = 2,          /* invalid address type */
    VQ_ADDR_ERR_ADDRESS = 3,       /* invalid address (any other fault) */
    VQ_ADDR_ERR_BIT = 4,           /* invalid bit number */
    VQ_ADDR_ERR_DATA_TYPE = 5,     /* address type does not suit the tag data type */
    VQ_ADDR_ERR_EVEN = 6,          /* not word aligned, even address required */
    VQ_ADDR_ERR_ODD = 7            /* not word aligned, odd address required */
};

/*
 * What ValidatePlc returns and ReBuildAddress receives. A module reads and writes only
 * these four fields; the program's tag record continues after them, so a module must
 * never write beyond this struct.
 */
typedef struct PLC_ADDRESS_INFO {
    uint8_t* encoded;   /* "address length" bytes, malloc'ed by ValidatePlc */
    int32_t access;     /* VQ_ACCESS_* */
    int32_t discrete;   /* 1: a single bit, 0: a word */
    int32_t itemCount;  /* always 1 */
} PLC_ADDRESS_INFO;

/* What PlcDetails fills. The program passes a zeroed record. */
typedef struct PLC_DETAILS {
    char name[VQ_PLC_NAME_SIZE];              /* Plc_Name */
    char moduleName[VQ_PLC_TEXT_SIZE];        /* base name of the panel-side driver image */
    uint8_t manufacturerId;                   /* Plc_Mfg_Code */
    uint8_t modelId;                          /* Plc_Model_Code */
    uint8_t protocolCode;                     /* Plc_Protocol_code */
    char manufacturerName[VQ_PLC_TEXT_SIZE];
    char modelName[VQ_PLC_TEXT_SIZE];
    char protocolName[VQ_PLC_TEXT_SIZE];
    char helpFileName[VQ_PLC_PATH_SIZE];
    int32_t plcHelpContext;
    int32_t dialogHelpContext;
    int32_t addressLength;                    /* bytes of an encoded address */
    int32_t property1;
    int32_t property2;
    int32_t property3;
    int32_t property4;
    uint8_t property5;
    uint8_t property6;
    uint8_t property7;
} PLC_DETAILS;

/* ---- Data exports ------------------------------------------------------------ */
/* extern const uint8_t Plc_Mfg_Code;        manufacturer id                       */
/* extern const uint8_t Plc_Model_Code;      model id                              */
/* extern const uint8_t Plc_Protocol_code;   protocol code                         */
/* extern const char    Plc_Name[];          display name; empty = not a module    */

/* ---- Function exports, with the pointer types the program resolves them as ---- */
typedef bool (*VqValidatePlcFn)(PLC_ADDRESS_INFO* info, const char* text, int32_t access,
                                int32_t dataType, int32_t flagA, int32_t flagB);
typedef bool (*VqValidatePlcWithOutMsgFn)(PLC_ADDRESS_INFO* info, const char* text, int32_t access,
                                          int32_t dataType, int32_t flagA, int32_t flagB);
typedef bool (*VqReBuildAddressFn)(PLC_ADDRESS_INFO* info, char* text, char* spare);
typedef bool (*VqReBuildAddressWithOutMsgFn)(PLC_ADDRESS_INFO* info, char* text, char* spare);
typedef void (*VqPlcDetailsFn)(PLC_DETAILS* details);
typedef bool (*VqIsAtrFileExistFn)(const char* path);
typedef bool (*VqIsAtrFileMatchingWithPLCDllFn)(const char* path);
typedef bool (*VqCreateAtrFileWithDefaultAttributesFn)(const char* path);
typedef bool (*VqLaunchObjectFn)(const char* path);
typedef bool (*VqLaunchObjectVqTextFn)(const char* path);
typedef int32_t (*VqCompareMapStringsFn)(const uint8_t* a, const uint8_t* b);
typedef void (*VqSetApplicationTypeFn)(int32_t type);
typedef bool (*VqInitializeGlobalAttributeValuesFn)(const char* path);
typedef void (*VqRemoveTempPLCAttributeFileFn)(void);
typedef bool (*VqLoadResourceDllFn)(int32_t which);
typedef bool (*VqUnloadResourceDllFn)(void);

#ifdef __cplusplus
}
#endif

#endif /* VQ_DRIVER_H */
