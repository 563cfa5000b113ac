// Files in the dll folder that are not loadable driver modules, each beside copies of the
// three real ones: the catalogue scan skips it without a word, and vqscribon-cli lists the
// real modules and checks a project with one of them as if it were not there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PluginInstall.h"
#include "e2e/CliProcess.h"
#include "platform/ScriptedHost.h"
#include "plchost/TVQPlcCatalogue.h"

namespace vq::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each row of a table names a file and a function that makes it, and the fixture runs that
// function in a new installation before each test. One test scans the folder in this process, the
// other runs the command line program on it. Both compare with what PluginInstall expects of the
// real modules alone, so a row that got listed would break the comparison.
const std::string kIdec = PluginInstall::StagedModule("VQSeriesText_Tolvane.dll");

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete on return;
    // an empty string still creates it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// With 64, the size of a 64-bit ELF header, the tables the header points to are cut off.
std::string Prefix(const std::string& path, std::size_t size) { return ReadWhole(path).substr(0, size); }

void CopyBuilt(const char* variant, const std::string& path) {
    fs::copy_file(std::string(VQ_PLUGIN_MODULE_DIR) + "/" + variant + ".dll", path);
}

struct NotAModule {
    const char* name;
    const char* file;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*make)(const std::string& path);
};

void PrintTo(const NotAModule& c, std::ostream* out) { *out << c.name; }

const NotAModule kNotModules[] = {
    {"TextFile", "Readme.dll", [](const std::string& p) { WriteBytes(p, "Install the modules here.\n"); }},
    {"EmptyFile", "Empty.dll", [](const std::string& p) { WriteBytes(p, ""); }},
    {"ElfHeaderOnly", "Header.dll", [](const std::string& p) { WriteBytes(p, Prefix(kIdec, 64)); }},
    {"WrongElfClass", "Class32.dll",
     [](const std::string& p) {
         std::string bytes = ReadWhole(kIdec);
         // Byte 4 of an ELF file is its class; all else stays as in the module that loads.
         bytes[4] = 1;  // ELFCLASS32
         WriteBytes(p, bytes);
     }},
    {"Program", "Simulator.dll",
     [](const std::string& p) { fs::copy_file(std::string(VQ_STAGE_DIR) + "/bin/vqscribon-sim", p); }},
    {"NoExports", "NoExports.dll", [](const std::string& p) { CopyBuilt("NO_EXPORTS", p); }},
    {"UnresolvedFunction", "Unresolved.dll",
     [](const std::string& p) { CopyBuilt("UNRESOLVED_FUNCTION", p); }},
    {"MissingLibrary", "NeedsMore.dll", [](const std::string& p) { CopyBuilt("MISSING_LIBRARY", p); }},
    {"DanglingLink", "Moved.dll", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }},
};

class NotAModuleTest : public ::testing::TestWithParam<NotAModule> {
protected:
    void SetUp() override {
        // With an empty path the next line would write to /dll at the root of the file system.
        ASSERT_FALSE(install_.Path().empty());
        GetParam().make(install_.Dll(GetParam().file));
        // exists follows links and is false for the dangling one, so the link itself is checked
        // first.
        ASSERT_TRUE(fs::is_symlink(install_.Dll(GetParam().file)) ||
                    fs::exists(install_.Dll(GetParam().file)));
    }

    CliResult Run(const std::vector<std::string>& args) const {
        std::vector<std::string> all{"--install-dir", install_.Path()};
        all.insert(all.end(), args.begin(), args.end());
        return CliProcess(settings_.Path()).Run(all);
    }

    PluginInstall install_;
    TempFolder settings_;
};

TEST_P(NotAModuleTest, TheScanSkipsItSilently) {
    ScriptedHost host;
    // In place before the catalogue is made, and destroyed after it.
    const ScopedHost scope(host);
    TVQPlcCatalogue catalogue;
    ASSERT_TRUE(catalogue.StartScan(install_.Path()));
    EXPECT_EQ(catalogue.Entries(), install_.RealEntries());
    // 39 and 1 are the ids PluginInstall's table gives for this module.
    EXPECT_EQ(catalogue.LookUpPlc(39, 1).path, install_.Dll("VQSeriesText_Tolvane.dll"));
    EXPECT_THAT(host.Boxes(), IsEmpty());
    EXPECT_THAT(host.Failures(), IsEmpty());
}

TEST_P(NotAModuleTest, TheProgramGoesOn) {
    const CliResult plcs = Run({"plcs"});
    EXPECT_EQ(plcs.code, 0) << plcs.err;
    EXPECT_EQ(plcs.out, install_.RealPlcsLines());
    EXPECT_THAT(plcs.err, IsEmpty());

    const CliResult check = Run({"check", std::string(VQ_SOURCE_DIR) + "/examples/single-m1.vqx"});
    EXPECT_EQ(check.code, 0) << check.err;
    EXPECT_THAT(check.out,
                HasSubstr("Every PLC address of the project is valid for IDEC  Computer Link - Rev B"));
    EXPECT_THAT(check.err, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(InTheDllFolder, NotAModuleTest, ::testing::ValuesIn(kNotModules),
                         [](const ::testing::TestParamInfo<NotAModule>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vq::test
