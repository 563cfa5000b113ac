// A module file cut short inside what the loader maps, as an interrupted copy leaves it:
// the program must skip it like any other file it cannot load, not die of SIGBUS when the
// loader touches a page the file does not have.
#include <elf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "PluginInstall.h"
#include "e2e/CliProcess.h"

namespace vq::test {
namespace {

// Where the last loadable segment of a 64-bit ELF file ends; 0 when there is none.
std::size_t LoadableEnd(const std::string& elf) {
    Elf64_Ehdr header{};
    if (elf.size() < sizeof header) return 0;
    std::memcpy(&header, elf.data(), sizeof header);
    std::size_t end = 0;
    for (std::size_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        const std::size_t at = header.e_phoff + i * header.e_phentsize;
        if (at + sizeof segment > elf.size()) return 0;
        std::memcpy(&segment, elf.data() + at, sizeof segment);
        if (segment.p_type == PT_LOAD) end = std::max<std::size_t>(end, segment.p_offset + segment.p_filesz);
    }
    return end;
}

TEST(TruncatedModuleTest, AModuleCutShortIsSkippedAndTheProgramGoesOn) {
    const std::string idec = ReadWhole(PluginInstall::StagedModule("VQSeriesText_Tolvane.dll"));
    const std::size_t loadable = LoadableEnd(idec);
    ASSERT_GT(loadable, 8192u);
    for (const std::size_t size : {std::size_t{4096}, loadable / 2, loadable - 4096}) {
        SCOPED_TRACE(std::to_string(size) + " of the " + std::to_string(loadable) + " loadable bytes");
        PluginInstall install;
        std::ofstream(install.Dll("Copying.dll"), std::ios::binary) << idec.substr(0, size);
        TempFolder settings;
        const CliResult plcs = CliProcess(settings.Path()).Run({"--install-dir", install.Path(), "plcs"});
        EXPECT_EQ(plcs.code, 0) << plcs.err;
        EXPECT_EQ(plcs.out, install.RealPlcsLines());
    }
}

}  // namespace
}  // namespace vq::test
