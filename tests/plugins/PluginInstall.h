// An installation folder of a test: copies of the three staged driver modules in dll/,
// the staged libraries and driver images linked beside it, and whatever a test adds.
#pragma once

#include <string>
#include <vector>

#include "plchost/TVQPlcCatalogue.h"

namespace vq::test {

class PluginInstall {
public:
    PluginInstall();
    ~PluginInstall();
    PluginInstall(const PluginInstall&) = delete;
    PluginInstall& operator=(const PluginInstall&) = delete;

    const std::string& Path() const { return path_; }
    std::string Dll(const std::string& file) const { return path_ + "/dll/" + file; }

    // The real modules as a catalogue of this folder lists them.
    std::vector<TVQPlcCatalogue::Entry> RealEntries() const;
    // The lines `vqscribon-cli plcs` prints for them.
    std::string RealPlcsLines() const;

    static std::string StagedModule(const std::string& file);

private:
    std::string path_;
};

}  // namespace vq::test
