// Everything the program asks a loaded PLC driver module, with the program's own address
// rules on top of the module's answers. A handle only: it does not own the module, and it
// looks up each export by name at the time of the call, so it never holds a function
// address of a module that may since have been unloaded.
#pragma once

#include <cstdint>
#include <string>

#include "drivers/common/vqdriver.h"

namespace vq {

class TVQAddressInfo;
class TVQPlcAttributes;
class TVQProject;
class TVQTag;

class TVQPlcManager {
public:
    // Access a caller needs.
    static constexpr int kAccessRead = 1;
    static constexpr int kAccessWrite = 2;
    static constexpr int kAccessReadWrite = 0;
    // Kind of driver image of a panel connected to the PLC directly.
    static constexpr const char* kHexImage = "hex";
    // Kind of driver image of the multiplexer (any kind but kHexImage names it).
    static constexpr const char* kMultiplexerImage = "S";

    // No module: every operation fails as for a missing export.
    TVQPlcManager() = default;
    // A module handle from dlopen. A module with a name is told it serves the
    // configuration program (application type 2).
    explicit TVQPlcManager(void* module);
    // The module the project has bound, if any.
    static TVQPlcManager ForProject(const TVQProject& project);

    void* Module() const { return module_; }
    bool HasModule() const { return module_ != nullptr; }

    // The TAG_DATA_TYPE code passed to ValidatePlc for a value type (5 for unknown ones).
    static int DataTypeOf(int valueType);

    // ---- identity
    // PlcDetails, with every text terminated; an all-empty record without the export.
    PLC_DETAILS GetPlcDetails() const;
    // The Plc_Name data export; empty without it.
    std::string GetPlcName() const;
    // SetApplicationType; P009 and false without it.
    bool SetModuleAppType(int type) const;

    // ---- addresses
    // ValidatePlc with the program's rules: no discrete address (Z007), the address's
    // access must allow the one needed (T002). info is changed only on success.
    bool CheckAddress(TVQAddressInfo& info, const std::string& text, int access, int valueType) const;
    // An empty text is valid.
    bool CheckAddressIfAny(TVQAddressInfo& info, const std::string& text, int access, int valueType) const;
    // An empty text is valid and left alone; a valid one is replaced by its canonical
    // text unless keepText is set.
    bool CheckAndNormalizeAddress(TVQAddressInfo& info, std::string& text, int access, int valueType,
                                  bool keepText = false) const;
    // The tag's address checked as a read address of its value type; on success the
    // tag's address information is refreshed, its text stays as it is.
    bool CheckTagAddress(TVQTag& tag) const;
    // The canonical text of an encoded address; empty when the module cannot build it.
    std::string RebuildAddressText(const TVQAddressInfo& info) const;
    // CompareMapStrings: -1, 0 or 1; P008 and 0 without it.
    int CompareAddresses(const std::uint8_t* a, const std::uint8_t* b) const;
    // Whether the module has CompareMapStrings.
    bool CanCompareAddresses() const { return Symbol("CompareMapStrings") != nullptr; }

    // ---- driver images and attribute files
    // <install>/driver/<module name>.plx for kind "hex", .plc for any other kind.
    bool GetDriverImagePath(std::string& path, const std::string& kind) const;
    // <install>/driver/multiplexer.plx.
    bool GetMultiplexerImagePath(std::string& path) const;
    // CreateAtrFileWithDefaultAttributes; false without it.
    bool CreateDefaultAtr(const std::string& path) const;
    // LaunchObjectVqText, else LaunchObject; false without both.
    bool LaunchAttributeDialog(const std::string& path) const;
    // The module's default attribute file into attributes' bytes.
    bool LoadDefaultAttributes(TVQPlcAttributes& attributes) const;
    // The module's dialog on attributes' bytes; true when the user changed them.
    bool EditAttributes(TVQPlcAttributes& attributes) const;

    // ---- commands
    // The PLC settings command: the module's dialog for the project's attributes, with
    // application type 1 for a multi-panel project (the host finds the help file the
    // dialog names in the dll folder). A change sets the project's modified byte; true then.
    bool RunPlcSettings(TVQProject& project) const;
    // Opens the module's help file (in the dll folder) at its PLC help topic.
    void ShowPlcHelp() const;

protected:
    void SetModule(void* module) { module_ = module; }
    // SetApplicationType when the module has it, without a message otherwise.
    void SetModuleAppTypeQuietly(int type) const;
    void* Symbol(const char* name) const;
    template <typename Fn>
    Fn Resolve(const char* name) const {
        return reinterpret_cast<Fn>(Symbol(name));
    }

private:
    void* module_ = nullptr;
};

}  // namespace vq
