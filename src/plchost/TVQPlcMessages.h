// The driver host's message texts, as the program's string table holds them.
#pragma once

namespace vq {

struct TVQPlcMessages {
    static constexpr const char* kP001 =
        "Error P001: Load dll Procedure failed\nUnable to validate PLC address\n\n"
        "Possible reason: Unable to locate correct PLC DLL.";
    static constexpr const char* kP002 = "Error P002: Unable to load library : Sarvel.dll";
    // %s: the module path without its ".dll" ending.
    static constexpr const char* kP003 = "Error P003: Unable to load %s.dll.  ";
    // %s: the new PLC, then the current one.
    static constexpr const char* kP006 =
        "Error P006: %s is not compatible with\n%s.\n\nDo you want to change the PLC anyway?";
    // %d: manufacturer id, then model id.
    static constexpr const char* kP007 =
        "Error P007: PLC dll for this PLC (Manufacturer ID : %d, Model ID : %d)\nnot found in this system";
    static constexpr const char* kP008 =
        "Error P008: Load dll Procedure failed\nUnable to compare PLC address\n\n"
        "Possible reason: Unable to locate correct PLC DLL.";
    // The double quotes are part of the text.
    static constexpr const char* kP009 =
        "\"Error P009: Load dll Procedure failed\nUnable to Set Application Type\n\n"
        "Possible reason: Unable to locate correct PLC DLL.\"";
    static constexpr const char* kT002 = "Error T002: Invalid Access Type";
    static constexpr const char* kZ007 = "Error Z007: Discrete addresses are not allowed here.";
    // %s: the new PLC, then the current one.
    static constexpr const char* kCompatible =
        "%s is compatible with\n%s.\nChanging the PLC will convert all the compatible addresses.\n\nChange?";
    static constexpr const char* kWarningCaption = "Warning";
    // %s: the new PLC.
    static constexpr const char* kNoDefaults = "Unable to load the default PLC attributes of\n%s.";
    // %s: the folder that refused the file.
    static constexpr const char* kNoTemporaryFile =
        "Unable to create a temporary PLC attributes file (*.atr) in\n%s.";
};

}  // namespace vq
