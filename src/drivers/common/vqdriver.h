/*
 * vqdriver.h - the interface between VQSeries Scribon and a PLC driver module.
 *
 * A driver module teaches the configuration program one PLC family: its identity, how
 * its addresses are written, checked, encoded and ordered, and the PLC-side serial
 * settings kept in a small attribute file. This header is all an outside author needs;
 * docs/driver-abi.md walks through a complete minimal module.
 *
 * 1. The file
 *    An ELF shared object placed in the "dll" folder of the installation. The catalogue
 *    scans dll/ for files ending in ".dll" (the ending is kept from the Windows origin;
 *    the loader does not care). It is loaded with dlopen(RTLD_NOW | RTLD_LOCAL), so every
 *    symbol must be resolvable at load time (link with -Wl,--no-undefined), and it must
 *    export nothing but the names below: build with -fvisibility=hidden and mark each
 *    export VQ_EXPORT. A module is loaded and unloaded many times in one run; keep no
 *    state that must survive an unload, and register nothing that pins it in memory.
 *
 * 2. Exports
 *    All exports have C linkage and unadorned names; the program finds each one by name
 *    with dlsym at the time it needs it. A module without a non-empty Plc_Name is not a
 *    driver module and is skipped. Functions the program does not find are reported by
 *    the program (ValidatePlc, CompareMapStrings, SetApplicationType) or skipped.
 *
 *    Order of calls as the program makes them: load; read Plc_Name; SetApplicationType(2)
 *    (1 while the settings dialog of a multi-panel project is open); then any of
 *    PlcDetails, ValidatePlc, ReBuildAddress, CompareMapStrings,
 *    CreateAtrFileWithDefaultAttributes, LaunchObjectVqText / LaunchObject; unload.
 *    When a project binds its module (on opening or copying it, after a PLC change, after
 *    a read has learnt the PLC's attributes), the load and SetApplicationType(2) are
 *    followed, if the module has both InitializeGlobalAttributeValues and
 *    CreateAtrFileWithDefaultAttributes and the project holds attribute bytes, by
 *    CreateAtrFileWithDefaultAttributes on a temporary file and, when the project's
 *    attribute file has the defaults' size and this module's ids, by
 *    InitializeGlobalAttributeValues on a temporary copy of it. The program never calls
 *    ValidatePlcWithOutMsg, ReBuildAddressWithOutMsg, IsAtrFileExist,
 *    IsAtrFileMatchingWithPLCDll, RemoveTempPLCAttributeFile, LoadResourceDll or
 *    UnloadResourceDll.
 *
 * 3. Threads
 *    Every call, and every load and unload, comes from the program's user-interface
 *    (window) thread, except during the start-up catalogue scan, which loads each module
 *    on a thread of its own and calls only Plc_Name, SetApplicationType and PlcDetails.
 *    A panel operation that runs on a worker thread hands each of its module calls to the
 *    window thread and waits there for it. Module state touched by the three scan calls
 *    must be safe to read and write from the scan thread (plain constants, or atomics).
 *    The message boxes and dialogs a module shows (5.) therefore appear on the window
 *    thread too.
 *
 * 4. Memory
 *    The encoded address that ValidatePlc stores in PLC_ADDRESS_INFO.encoded is a block of
 *    exactly PLC_DETAILS.addressLength bytes allocated by the module with malloc(); from
 *    then on it belongs to the caller, who releases it with free(). ValidatePlc stores a
 *    new block without looking at the old pointer: the caller frees a previous block
 *    itself. No other memory crosses the boundary: texts go through caller buffers.
 *
 * 5. Messages and dialogs
 *    A module shows its message boxes and its attribute dialog through the program's
 *    user-interface host in libvqplatform (C++: vq::MessageBox, vq::FormDialog run by
 *    vq::CurrentHost().RunForm, vq::ShowHelp in platform/UiHost.h and platform/FormDialog.h;
 *    C: the functions of platform/vqhost.h). They appear in the program's windows, on the
 *    console of vqscribon-cli, or in a test's script. Any program that dlopens a module can
 *    install its own host through vqhost.h to capture the boxes and answer the dialogs.
 *
 *    Each module has a message switch, on when it is loaded. While it is off the module
 *    shows no message box at all (results stay the same). The "WithOutMsg" exports turn it
 *    off, call their normal counterpart with the same arguments, turn it on again and
 *    return the result.
 *
 * 6. The attribute file (.atr)
 *    A binary file whose path the caller chooses (the program passes a private temporary
 *    file and keeps the bytes in the project; the panel receives the file from offset 32 on):
 *
 *      offset  size        content
 *      0       1           manufacturer id of the module that wrote it (Plc_Mfg_Code)
 *      1       1           model id (Plc_Model_Code)
 *      2       1           protocol code (Plc_Protocol_code, 0)
 *      3       29          reserved, written as 0
 *      32      2           block length, unsigned 16-bit little-endian, counted from
 *                          offset 32 to the end of the file (it includes these two bytes)
 *      34      length - 2  the module's attribute bytes
 *
 *    A file "matches" a module when bytes 0 and 1 equal its manufacturer and model ids.
 *    The attribute bytes' meaning is the module's own; keep their count fixed, because the
 *    program stores files byte for byte in projects and compares them byte for byte.
 */
#ifndef VQ_DRIVER_H
#define VQ_DRIVER_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VQ_EXPORT __attribute__((visibility("default")))

/* Text sizes of PLC_DETAILS (each includes the terminating zero). A module cuts a longer
 * text and always terminates it. */
#define VQ_PLC_NAME_SIZE 128
#define VQ_PLC_TEXT_SIZE 64
#define VQ_PLC_PATH_SIZE 260

/* The smallest text buffer the program passes to ReBuildAddress. */
#define VQ_ADDRESS_TEXT_SIZE 200

/* Application types the program gives a module with SetApplicationType. */
enum {
    VQ_APP_TYPE_DEFAULT = 0,     /* the module's state when loaded */
    VQ_APP_TYPE_MULTI_PANEL = 1, /* the settings dialog of a multi-panel project */
    VQ_APP_TYPE_SCRIBON = 2      /* everything else the program does */
};

/* Access types of an address. */
enum { VQ_ACCESS_READ_WRITE = 0, VQ_ACCESS_READ_ONLY = 1, VQ_ACCESS_WRITE_ONLY = 2 };

/* Tag data types: the dataType argument of ValidatePlc. The program passes 8, 5, 9 and 6
 * for its value types BCD 16, binary 16, BCD 32 and binary 32. */
enum {
    VQ_DISCRETE = 0,
    VQ_SIGNED_INT_8 = 1,
    VQ_SIGNED_INT_16 = 2,
    VQ_SIGNED_INT_32 = 3,
    VQ_UNSIGNED_INT_8 = 4,
    VQ_UNSIGNED_INT_16 = 5,
    VQ_UNSIGNED_INT_32 = 6,
    VQ_BCD_INT_8 = 7,
    VQ_BCD_INT_16 = 8,
    VQ_BCD_INT_32 = 9,
    VQ_FLOATING_PT_32 = 10,
    VQ_NOTHING = 11,
    VQ_ASCII_STRING = 12
};

/* Address error codes a module reports for a rejected address (each module shows its own
 * text for them). */
enum {
    VQ_ADDR_ERR_UNIT = 1,      /* invalid station, unit or group number */
    VQ_ADDR_ERR_TYPE = 2,      /* invalid address type */
    VQ_ADDR_ERR_ADDRESS = 3,   /* invalid address (any other fault) */
    VQ_ADDR_ERR_BIT = 4,       /* invalid bit number */
    VQ_ADDR_ERR_DATA_TYPE = 5, /* address type does not suit the tag data type */
    VQ_ADDR_ERR_EVEN = 6,      /* not word aligned, even address required */
    VQ_ADDR_ERR_ODD = 7        /* not word aligned, odd address required */
};

/*
 * What ValidatePlc returns and ReBuildAddress receives. A module reads and writes only
 * these four fields; the program's tag record continues after them, so a module must
 * never write beyond this struct (it may copy the whole record it was given, but changes
 * nothing past itemCount).
 */
typedef struct PLC_ADDRESS_INFO {
    uint8_t* encoded;  /* addressLength bytes, malloc'ed by ValidatePlc, freed by the caller */
    int32_t access;    /* VQ_ACCESS_* */
    int32_t discrete;  /* 1: a single bit, 0: a word */
    int32_t itemCount; /* always 1 */
} PLC_ADDRESS_INFO;

/* What PlcDetails fills. The program passes a zeroed record and copies every field out.
 * The program uses name, moduleName, manufacturerId, modelId, helpFileName,
 * plcHelpContext and addressLength; property1 to property7 are not read. */
typedef struct PLC_DETAILS {
    char name[VQ_PLC_NAME_SIZE];             /* = Plc_Name */
    char moduleName[VQ_PLC_TEXT_SIZE];       /* base name of the panel-side driver image:
                                                driver/<moduleName>.plx and .plc */
    uint8_t manufacturerId;                  /* = Plc_Mfg_Code */
    uint8_t modelId;                         /* = Plc_Model_Code */
    uint8_t protocolCode;                    /* = Plc_Protocol_code */
    char manufacturerName[VQ_PLC_TEXT_SIZE]; /* first part of the display name */
    char modelName[VQ_PLC_TEXT_SIZE];        /* second part */
    char protocolName[VQ_PLC_TEXT_SIZE];     /* third part */
    char helpFileName[VQ_PLC_PATH_SIZE];     /* file name in dll/; reset by SetApplicationType */
    int32_t plcHelpContext;                  /* help topic for help on this PLC */
    int32_t dialogHelpContext;               /* help topic of the attribute dialog */
    int32_t addressLength;                   /* bytes of an encoded address (5 in this system) */
    int32_t property1;
    int32_t property2;
    int32_t property3;
    int32_t property4;
    uint8_t property5;
    uint8_t property6;
    uint8_t property7;
} PLC_DETAILS;

/* ---- Data exports ---------------------------------------------------------------------
 * The program reads these by address. Plc_Name is a ready, zero-terminated text from the
 * moment the module is loaded: manufacturer name + " " + model name + " " + protocol
 * name + revision text. An empty Plc_Name disqualifies the module. */
extern VQ_EXPORT const uint8_t Plc_Mfg_Code;      /* manufacturer id */
extern VQ_EXPORT const uint8_t Plc_Model_Code;    /* model id */
extern VQ_EXPORT const uint8_t Plc_Protocol_code; /* protocol code */
extern VQ_EXPORT const char Plc_Name[];           /* display name */

/* ---- Function exports -----------------------------------------------------------------
 * Each is declared here so a module's definition is checked against it, and has a pointer
 * type under which the program resolves it. Never call these directly from a program:
 * resolve them from the loaded module. Every argument may be NULL; a module then fails
 * (false, 0 or nothing) instead of crashing. */

/* Checks that text is a valid address of this PLC for a tag of dataType (VQ_DISCRETE ...).
 * On success fills the four fields of *info, with a newly malloc'ed encoded address, and
 * returns true. On failure shows the message for its address error code (while the
 * message switch is on), leaves *info unchanged and returns false. access is the access
 * the caller needs (1 read, 2 write, other: both); flagA and flagB select extra checks of
 * a module and are 0 from the program. */
VQ_EXPORT bool ValidatePlc(PLC_ADDRESS_INFO* info, const char* text, int32_t access, int32_t dataType,
                           int32_t flagA, int32_t flagB);
typedef bool (*VqValidatePlcFn)(PLC_ADDRESS_INFO* info, const char* text, int32_t access, int32_t dataType,
                                int32_t flagA, int32_t flagB);

/* ValidatePlc with the message switch off for the call; the switch is on afterwards. */
VQ_EXPORT bool ValidatePlcWithOutMsg(PLC_ADDRESS_INFO* info, const char* text, int32_t access,
                                     int32_t dataType, int32_t flagA, int32_t flagB);
typedef bool (*VqValidatePlcWithOutMsgFn)(PLC_ADDRESS_INFO* info, const char* text, int32_t access,
                                          int32_t dataType, int32_t flagA, int32_t flagB);

/* Clears text (the caller provides VQ_ADDRESS_TEXT_SIZE bytes), writes the canonical text
 * of info->encoded into it and returns true; on failure shows its message (while allowed)
 * and returns false. spare is a second buffer of the same size that a module may use. */
VQ_EXPORT bool ReBuildAddress(PLC_ADDRESS_INFO* info, char* text, char* spare);
typedef bool (*VqReBuildAddressFn)(PLC_ADDRESS_INFO* info, char* text, char* spare);

/* ReBuildAddress with the message switch off for the call; the switch is on afterwards. */
VQ_EXPORT bool ReBuildAddressWithOutMsg(PLC_ADDRESS_INFO* info, char* text, char* spare);
typedef bool (*VqReBuildAddressWithOutMsgFn)(PLC_ADDRESS_INFO* info, char* text, char* spare);

/* Fills every field of *details. */
VQ_EXPORT void PlcDetails(PLC_DETAILS* details);
typedef void (*VqPlcDetailsFn)(PLC_DETAILS* details);

/* True when the file at path can be opened for reading. */
VQ_EXPORT bool IsAtrFileExist(const char* path);
typedef bool (*VqIsAtrFileExistFn)(const char* path);

/* True when the file opens and its bytes 0 and 1 are this module's manufacturer and model
 * ids (at most three bytes are read). */
VQ_EXPORT bool IsAtrFileMatchingWithPLCDll(const char* path);
typedef bool (*VqIsAtrFileMatchingWithPLCDllFn)(const char* path);

/* Creates or truncates the file at path and writes a complete attribute file with this
 * module's ids and default attributes. False after the module's M03_7 message for an empty
 * path; false without a message when the file cannot be created. */
VQ_EXPORT bool CreateAtrFileWithDefaultAttributes(const char* path);
typedef bool (*VqCreateAtrFileWithDefaultAttributesFn)(const char* path);

/* Shows the module's modal attribute dialog for the file at path. A file of another module
 * is replaced by the defaults first. On OK the file is rewritten; on Cancel it stays as it
 * was. Returns true whether the user pressed OK or Cancel. */
VQ_EXPORT bool LaunchObject(const char* path);
typedef bool (*VqLaunchObjectFn)(const char* path);

/* The same as LaunchObject; the program calls this one when present. */
VQ_EXPORT bool LaunchObjectVqText(const char* path);
typedef bool (*VqLaunchObjectVqTextFn)(const char* path);

/* -1, 0 or 1 as encoded address a sorts before, equal to or after b. */
VQ_EXPORT int32_t CompareMapStrings(const uint8_t* a, const uint8_t* b);
typedef int32_t (*VqCompareMapStringsFn)(const uint8_t* a, const uint8_t* b);

/* Sets the application type (VQ_APP_TYPE_*) and resets the help file name. */
VQ_EXPORT void SetApplicationType(int32_t type);
typedef void (*VqSetApplicationTypeFn)(int32_t type);

/* Optional. Reads module-wide settings from the attribute file at path; false when it
 * cannot be read. */
VQ_EXPORT bool InitializeGlobalAttributeValues(const char* path);
typedef bool (*VqInitializeGlobalAttributeValuesFn)(const char* path);

/* Optional. No effect. */
VQ_EXPORT void RemoveTempPLCAttributeFile(void);
typedef void (*VqRemoveTempPLCAttributeFileFn)(void);

/* Optional. 0: use the already-loaded core module as the source of dialogs and texts;
 * 1: load the module's resource module. Any other value: false. A module that cannot be
 * found shows "Unable to load <file name>" (no icon) and gives false. The program never
 * calls these two. */
VQ_EXPORT bool LoadResourceDll(int32_t which);
typedef bool (*VqLoadResourceDllFn)(int32_t which);

/* Optional. Releases what LoadResourceDll loaded; true. */
VQ_EXPORT bool UnloadResourceDll(void);
typedef bool (*VqUnloadResourceDllFn)(void);

#ifdef __cplusplus
}
#endif

#endif /* VQ_DRIVER_H */
