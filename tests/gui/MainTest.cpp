// The program's own options: --help and --version answer before Qt needs a display, and
// the usage names every option the program takes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace vq::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct ProgramRun {
    int code = -1;
    std::string out;
};

// The staged program with no display of any kind (stderr joins stdout).
ProgramRun WithoutDisplay(const std::string& arguments) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " VQ_STAGE_DIR
                                "/bin/vqscribon " +
                                arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.out += buffer;
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(MainTest, HelpAndVersionAnswerWithoutADisplay) {
    for (const char* help : {"--help", "-h", "FILE.vqx --help"}) {
        SCOPED_TRACE(help);
        const ProgramRun run = WithoutDisplay(help);
        EXPECT_EQ(run.code, 0) << run.out;
        EXPECT_THAT(run.out, StartsWith("usage: vqscribon"));
        for (const char* option : {"FILE.vqx", "--exit-when-ready", "--help", "--version"})
            EXPECT_THAT(run.out, HasSubstr(option));
    }
    const ProgramRun version = WithoutDisplay("--version");
    EXPECT_EQ(version.code, 0) << version.out;
    EXPECT_THAT(version.out, StartsWith("vqscribon "));
}

}  // namespace
}  // namespace vq::test
