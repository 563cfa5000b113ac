/*
 * Checks TVQMuxExec against S-record files written by real objcopy and srec_cat runs. The
 * parameterised test writes a byte pattern, has one tool convert it at a chosen load address,
 * reads the result back and expects the same bytes. The second fixture compiles a small object,
 * converts it both to S-records and to a flat binary with the same section layout, and compares
 * the image with that binary.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "TVQMuxExec.h"
#include "images/ImageToolFiles.h"

namespace vq {
namespace {

using test::Hex;
using test::Quoted;

enum class SrecTool { kObjcopy, kSrecCat };

struct SrecToolCase {
    const char* name;
    SrecTool tool;
    std::uint32_t loadAddress;
    std::size_t size;
    const char* options;
    const char* dataRecord;  // the data record kind the tool must have written
};

// objcopy picks S2 for these addresses by itself; forced S3, short records and srec_cat's
// S1/S2/S3 with odd record lengths and its S5 count record cover the other variants.
const SrecToolCase kSrecToolCases[] = {
    {"ObjcopyMuxFirmware101", SrecTool::kObjcopy, TVQMuxExec::kMuxFirmwareAddress, 101, "", "S2"},
    {"ObjcopyMuxFirmware4099", SrecTool::kObjcopy, TVQMuxExec::kMuxFirmwareAddress, 4099, "", "S2"},
    {"ObjcopyMuxDriver37", SrecTool::kObjcopy, TVQMuxExec::kMuxDriverAddress, 37, "", "S2"},
    {"ObjcopyMuxFirmwareForcedS3", SrecTool::kObjcopy, TVQMuxExec::kMuxFirmwareAddress, 125,
     "--srec-forceS3 --srec-len=11", "S3"},
    {"SrecCatS1", SrecTool::kSrecCat, 0x8000, 77, "-address-length=2 -obs=9", "S1"},
    {"SrecCatMuxDriverS2", SrecTool::kSrecCat, TVQMuxExec::kMuxDriverAddress, 777,
     "-address-length=3 -obs=13", "S2"},
    {"SrecCatMuxFirmwareS3OneByteRecords", SrecTool::kSrecCat, TVQMuxExec::kMuxFirmwareAddress, 50,
     "-address-length=4 -obs=1", "S3"},
    {"SrecCatMuxDriverS3LongRecords", SrecTool::kSrecCat, TVQMuxExec::kMuxDriverAddress, 1001,
     "-address-length=4 -obs=250", "S3"},
};

void PrintTo(const SrecToolCase& c, std::ostream* os) { *os << c.name; }

class TVQMuxExecToolFiles : public test::ScratchFolder, public ::testing::WithParamInterface<SrecToolCase> {};

TEST_P(TVQMuxExecToolFiles, ReadsBackTheBinaryAtItsLoadAddress) {
    const SrecToolCase& c = GetParam();
    const std::vector<std::uint8_t> bytes = test::PatternBytes(c.size);
    WriteBytes("image.bin", bytes);
    const std::string in = Quoted(PathOf("image.bin"));
    const std::string out = Quoted(PathOf("image.s"));
    // A raw binary starts at address 0, so both tools must shift it to the load address: objcopy
    // with --change-addresses, srec_cat with -offset, which has to follow the input file it
    // applies to.
    if (c.tool == SrecTool::kObjcopy) {
        Run(Quoted(test::kObjcopy) + " -I binary -O srec --change-addresses " + Hex(c.loadAddress) + " " +
            c.options + " " + in + " " + out);
    } else {
        Run(Quoted(test::kSrecCat) + " " + in + " -binary -offset " + Hex(c.loadAddress) + " -o " + out +
            " -motorola " + c.options);
    }
    const std::vector<std::string> lines = ReadLines("image.s");
    // rfind from position 0 is a starts-with test. It guards the coverage: had the tool picked
    // another record kind, the read-back could still succeed without exercising the intended one.
    ASSERT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.rfind(c.dataRecord, 0) == 0; }));

    std::ifstream file(PathOf("image.s"));
    ASSERT_TRUE(file.is_open());
    TVQMuxExec exec(file, c.loadAddress);
    ASSERT_TRUE(exec.IsValid());
    EXPECT_EQ(exec.Image(), bytes);
}

// GoogleTest accepts letters, digits and underscores in these names and needs them to be unique,
// which new table entries have to respect.
INSTANTIATE_TEST_SUITE_P(Tools, TVQMuxExecToolFiles, ::testing::ValuesIn(kSrecToolCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TVQMuxExecCompiledObject : public test::ScratchFolder {};

// Code and data of a compiled object moved apart at the multiplexer driver address: the
// hole between them comes back as objcopy's 0xFF fill.
TEST_F(TVQMuxExecCompiledObject, ReadsCodeAndDataWithTheHoleFilled) {
    CompileTinyDriver("tiny.o");
    // Both conversions share this string, so they select the same sections at the same addresses.
    // .data starts 0x400 bytes after .text, which puts its first byte at image offset 0x400.
    const std::string sections =
        " -j .text -j .data --change-section-address .text=0x210000"
        " --change-section-address .data=0x210400 " +
        Quoted(PathOf("tiny.o")) + " ";
    Run(Quoted(test::kObjcopy) + " -O srec" + sections + Quoted(PathOf("tiny.s")));
    Run(Quoted(test::kObjcopy) + " -O binary --gap-fill 0xff" + sections + Quoted(PathOf("tiny.bin")));
    const std::vector<std::uint8_t> expected = ReadBytes("tiny.bin");
    // The binary must reach past the hole into .data; otherwise the comparison would not cover the
    // fill, and offset 0x400 below would not exist.
    ASSERT_GT(expected.size(), 0x400u);

    std::ifstream file(PathOf("tiny.s"));
    TVQMuxExec exec(file, TVQMuxExec::kMuxDriverAddress);
    ASSERT_TRUE(exec.IsValid());
    EXPECT_EQ(exec.Image(), expected);
    EXPECT_EQ(exec.Image()[0x3FF], 0xFF);
    EXPECT_EQ(exec.Image()[0x400], 1);
}

}  // namespace
}  // namespace vq
