// The staged installation as the benchmarks use it: the tests' environment (settings files
// of their own, the stage as installation folder, projects binding their modules, a scanned
// catalogue) and its private folder as scratch folder, removed at exit.
#pragma once

#include <string>

#include "app/TVQCatalogueLookup.h"

namespace vq::bench {

class BenchInstallation {
public:
    static BenchInstallation& Get();

    static std::string Stage();
    static std::string Program(const std::string& name) { return Stage() + "/bin/" + name; }

    const std::string& Scratch() const;
    TVQCatalogueLookup& Lookup() { return lookup_; }

    // The maximal project with panelCount panels written to the scratch folder; its path,
    // or an empty text when the IDEC module gives no attributes.
    std::string WriteMaximalProject(int panelCount, const std::string& name);

private:
    BenchInstallation();

    TVQCatalogueLookup lookup_;
};

}  // namespace vq::bench
