/*
 * Sets up one scanned test environment per process, on first use, and writes maximal projects into
 * its folder for the benchmarks to read.
 */
#include "BenchInstallation.h"

#include <fstream>

#include "TestEnvironment.h"
#include "files/MaximalProject.h"
#include "plchost/TVQPlcCatalogue.h"

namespace vq::bench {

BenchInstallation& BenchInstallation::Get() {
    static BenchInstallation installation;
    return installation;
}

namespace {

// The environment first, then the scan, as in the program.
TVQPlcCatalogue& ScannedCatalogue() {
    test::TestEnvironment::SetUp(test::TestEnvironment::Level::kProgram);
    return test::TestEnvironment::Catalogue();
}

}  // namespace

// The set-up runs inside this initialiser, because lookup_ needs the scanned catalogue from its
// first moment.
BenchInstallation::BenchInstallation() : lookup_(ScannedCatalogue()) {}

const std::string& BenchInstallation::Scratch() const { return test::TestEnvironment::Folder(); }

std::string BenchInstallation::Stage() { return test::TestEnvironment::StageDir(); }

std::string BenchInstallation::WriteMaximalProject(int panelCount, const std::string& name) {
    const TVQPlcAttributes plc = test::MaximalProject::IdecPlc(Stage() + "/dll/VQSeriesText_Tolvane.dll");
    if (plc.Bytes().empty()) return std::string();
    const std::string path = Scratch() + "/" + name;
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before a caller gets the path to open.
    std::ofstream(path, std::ios::binary)
        << test::MaximalProject::FileText(*test::MaximalProject::Build(panelCount, plc));
    return path;
}

}  // namespace vq::bench
