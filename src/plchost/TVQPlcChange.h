// Changing a project's PLC to another catalogue entry. Compatible PLCs (by the utility
// library's rules) keep the addresses: each is checked by the new module and rewritten in
// its canonical form, with a conversion log. Incompatible PLCs clear every address after
// the user agrees. A change that is abandoned leaves the project as it was.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TVQConversionLog.h"
#include "TVQPlcCatalogue.h"

namespace vq {

class TVQPlcManager;
class TVQProject;
class TVQTag;

class TVQPlcChange {
public:
    // The manufacturer id of Think & Do PLCs, whose projects carry tag names.
    static constexpr int kThinkAndDoManufacturer = 34;
    static constexpr const char* kTagMapTitle = "Open Tag Map File";
    static constexpr const char* kTagMapFilter = "Think & Do Map Files (*.map)|*.map|All Files (*.*)|*.*||";

    enum class Result {
        Unchanged,  // the PLC chosen is the project's
        Abandoned,  // the selection goes back to the project's PLC
        Changed,
    };

    struct Options {
        // Ask none of the two confirmation questions (a project nobody has touched yet).
        bool withoutConfirmation = false;
        // Loads the Think & Do tag map file at a path into the project's tag tables;
        // false must leave the project as it was. Without it a Think & Do change of a
        // project without a tag map is abandoned.
        std::function<bool(TVQProject& project, const std::string& path)> loadTagMap;
        // The tag map chosen beforehand; empty: the user is asked for one.
        std::string tagMapPath;
        // Shows the conversion log ("Address conversion log") when it has lines.
        std::function<void(const TVQConversionLog& log)> showLog;
    };

    TVQPlcChange(TVQProject& project, std::vector<TVQPlcCatalogue::Entry> catalogue, Options options);
    TVQPlcChange(TVQProject& project, std::vector<TVQPlcCatalogue::Entry> catalogue)
        : TVQPlcChange(project, std::move(catalogue), Options()) {}

    // The position of the project's PLC in a catalogue: the entry with the project's PLC
    // name and module path.
    static std::optional<std::size_t> PositionOf(const TVQProject& project,
                                                 const std::vector<TVQPlcCatalogue::Entry>& catalogue);

    // Changes from the PLC at current (none when the project names no catalogue entry)
    // to the one at position.
    Result Run(std::optional<std::size_t> current, std::size_t position);

    // Whether the last run found the two PLCs compatible.
    bool WasCompatible() const { return compatible_; }
    const TVQConversionLog& Log() const { return log_; }

    // Checks every tag of the project with the new module and rewrites its address; shows
    // the log when a tag had an address.
    void ConvertAllAddresses(const TVQPlcManager& newModule);
    // One tag: its address checked as a read address and replaced by the new canonical
    // text, or emptied when the new module refuses it; a log line for a tag that had an
    // address. False when the address was refused.
    static bool ConvertTagAddress(const TVQPlcManager& newModule, TVQTag& tag, TVQConversionLog& log);

private:
    bool Confirm(const char* format, const std::string& newName, const std::string& currentName) const;
    bool RunCompatible(const TVQPlcManager& newModule, const std::string& newName,
                       const std::string& currentName);
    bool RunIncompatible(const TVQPlcManager& newModule, const std::string& newName,
                         const std::string& currentName);
    bool EnsureTagMap();
    void Finish(const TVQPlcManager& newModule, const TVQPlcCatalogue::Entry& entry);

    TVQProject& project_;
    std::vector<TVQPlcCatalogue::Entry> catalogue_;
    Options options_;
    bool compatible_ = false;
    TVQConversionLog log_;
};

}  // namespace vq
