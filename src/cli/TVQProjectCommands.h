// The commands that work on a project file without a device: plcs, show, resave, check,
// export, addresses and change-plc. Results go to the output stream; every message goes
// through the user-interface host. Each command returns its exit code.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "TVQCliOptions.h"

namespace vq {

class TVQCliHost;
class TVQDocument;
class TVQPanel;
class TVQPlcCatalogue;
class TVQPlcLookup;
class TVQProject;

class TVQProjectCommands {
public:
    // %d: the port.
    static constexpr const char* kNoPanelOnPort = "There is no panel on port %d of this project.";
    static constexpr const char* kNoPanel = "The project holds no panel.";
    // %s: the PLC.
    static constexpr const char* kAllAddressesValid = "Every PLC address of the project is valid for %s.";
    static constexpr const char* kSamePlc = "The project already uses %s.";

    // host: the console host the commands' messages go through, which tells what they
    // need to know about them (none: nothing is asked of it).
    TVQProjectCommands(const TVQCliOptions& options, TVQPlcCatalogue& catalogue, TVQPlcLookup& lookup,
                       std::ostream& out, const TVQCliHost* host = nullptr);

    int Plcs();
    int Show();
    int Resave();
    int Check();
    int Export();
    int Addresses();
    int ChangePlc();

    // The project file named on the command line; null (reported) when it cannot be read.
    std::unique_ptr<TVQDocument> Open() const;
    // The panel --panel-port names, else the project's current panel; null (reported)
    // when there is none.
    const TVQPanel* ChosenPanel(const TVQProject& project) const;

private:
    void PrintConversionLog(const class TVQConversionLog& log) const;
    static std::string Formatted(const char* format, int number);

    const TVQCliOptions& options_;
    TVQPlcCatalogue& catalogue_;
    TVQPlcLookup& lookup_;
    std::ostream& out_;
    const TVQCliHost* host_;
};

}  // namespace vq
