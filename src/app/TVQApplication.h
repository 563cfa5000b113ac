// A program's run from start to end, besides its own face: the settings (the program may
// name the installation folder), the serial port names, the version text, the binding of
// projects to their driver modules and the catalogue scan; at the end, the wait for the
// scan, whichever way the program leaves. One per program, made once its user-interface
// host is installed, so that the version module's failure reaches it.
#pragma once

#include <string>

#include "TVQCatalogueLookup.h"

namespace vq {

class TVQPlcCatalogue;

class TVQApplication {
public:
    // installDir: the installation folder to use instead of the settings' (empty: theirs).
    explicit TVQApplication(const std::string& installDir = std::string());
    // Waits for the catalogue scan: the exit handlers unload the modules the scan has
    // loaded, which must not happen while the scan thread still runs in them.
    ~TVQApplication();
    TVQApplication(const TVQApplication&) = delete;
    TVQApplication& operator=(const TVQApplication&) = delete;

    // The driver catalogue; each of its readers waits for the scan.
    TVQPlcCatalogue& Catalogue() const { return catalogue_; }
    // The catalogue as the project reader and the panel operations ask it.
    TVQPlcLookup& Lookup() { return lookup_; }
    // What the version module returned; empty without one.
    const std::string& VersionText() const;
    // The installation folder of this run.
    const std::string& InstallDir() const { return installDir_; }

private:
    // The settings with the folder the program names; the serial port names they map.
    static std::string UseSettings(const std::string& installDir);

    TVQPlcCatalogue& catalogue_;
    TVQCatalogueLookup lookup_;
    const std::string installDir_;
};

}  // namespace vq
