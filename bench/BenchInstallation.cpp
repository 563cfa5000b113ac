#include "BenchInstallation.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "files/MaximalProject.h"
#include "platform/TVQSettings.h"
#include "plchost/TVQModuleBinding.h"

namespace vq::bench {

BenchInstallation& BenchInstallation::Get() {
    static BenchInstallation installation;
    return installation;
}

BenchInstallation::BenchInstallation() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vq-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) scratch_ = pattern;
    ::setenv(TVQSettings::kMachineEnv, (scratch_ + "/machine.ini").c_str(), 1);
    ::setenv(TVQSettings::kUserEnv, (scratch_ + "/user.ini").c_str(), 1);
    TVQSettings::Process().OverrideInstallDir(Stage());
    TVQModuleBinding::Install();
    catalogue_.StartScan(Stage());
    catalogue_.Wait();
}

BenchInstallation::~BenchInstallation() {
    std::error_code ignored;
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ignored);
}

std::string BenchInstallation::WriteMaximalProject(int panelCount, const std::string& name) {
    const TVQPlcAttributes plc = test::MaximalProject::IdecPlc(Stage() + "/dll/VQSeriesText_Tolvane.dll");
    if (plc.Bytes().empty()) return std::string();
    const std::string path = scratch_ + "/" + name;
    std::ofstream(path, std::ios::binary)
        << test::MaximalProject::FileText(*test::MaximalProject::Build(panelCount, plc));
    return path;
}

}  // namespace vq::bench
