/*
 * One table of the real modules drives both the copying and the expected results, so the two
 * cannot drift apart. The constructor fills a temporary folder of its own and the destructor
 * removes it. Expected paths are built from that folder, as it differs for each object.
 */
#include "PluginInstall.h"

#include <stdlib.h>

#include <filesystem>

namespace vq::test {

namespace {

namespace fs = std::filesystem;

struct RealModule {
    const char* file;
    const char* name;
    const char* ids;  // as plcs prints them
};

// In file name order, the order of the scan.
const RealModule kRealModules[] = {
    {"Merrow.dll", "Entivity (Think & Do)  Modbus - Rev D", "34\t1"},
    {"VQSeriesText_Danvik.dll", "Control Techniques (ANSI) Unidrive - Rev E", "35\t1"},
    {"VQSeriesText_Tolvane.dll", "IDEC  Computer Link - Rev B", "39\t1"},
};

}  // namespace

PluginInstall::PluginInstall() {
    std::string pattern = (fs::temp_directory_path() / "vq-plugins-XXXXXX").string();
    // mkdtemp replaces the X characters in place; when it fails, path_ stays empty, which is how a
    // test can tell.
    if (::mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    fs::create_directories(path_ + "/dll");
    // Copies, so each module's $ORIGIN/.. is this folder and finds the links below.
    for (const RealModule& module : kRealModules) fs::copy_file(StagedModule(module.file), Dll(module.file));
    for (const char* shared :
         {"VQSeriesText_Sarvel.dll", "Sarvel.dll", "libvqplatform.so", "Relvox.dll", "driver"}) {
        fs::create_symlink(std::string(VQ_STAGE_DIR) + "/" + shared, path_ + "/" + shared);
    }
}

PluginInstall::~PluginInstall() {
    std::error_code ignored;
    // Links are removed without being followed, so the staged files they point to stay.
    if (!path_.empty()) fs::remove_all(path_, ignored);
}

std::vector<TVQPlcCatalogue::Entry> PluginInstall::RealEntries() const {
    std::vector<TVQPlcCatalogue::Entry> entries;
    for (const RealModule& module : kRealModules) entries.push_back({module.name, Dll(module.file)});
    return entries;
}

std::string PluginInstall::RealPlcsLines() const {
    std::string lines;
    for (const RealModule& module : kRealModules) {
        // The ids already hold a tab, so a line has four fields, such as 34, 1, name and path.
        lines += std::string(module.ids) + "\t" + module.name + "\t" + Dll(module.file) + "\n";
    }
    return lines;
}

std::string PluginInstall::StagedModule(const std::string& file) {
    return std::string(VQ_STAGE_DIR) + "/dll/" + file;
}

}  // namespace vq::test
