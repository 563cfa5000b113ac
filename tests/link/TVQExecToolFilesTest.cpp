#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "TVQExec.h"
#include "images/ImageToolFiles.h"

namespace vq {
namespace {

using test::Hex;
using test::Quoted;

enum class HexTool { kObjcopy, kSrecCat };

struct HexToolCase {
    const char* name;
    HexTool tool;
    std::uint32_t loadAddress;
    std::size_t size;
    const char* options;  // extra srec_cat options
};

// Sizes around the 16-byte records and the 50-byte transfer blocks, at the program's
// load addresses; srec_cat adds odd record lengths and its leading zero upper-address record.
const HexToolCase kHexToolCases[] = {
    {"ObjcopyFirmware125", HexTool::kObjcopy, TVQExec::kPanelFirmwareAddress, 125, ""},
    {"ObjcopyFirmwareOneByte", HexTool::kObjcopy, TVQExec::kPanelFirmwareAddress, 1, ""},
    {"ObjcopyFirmware4099", HexTool::kObjcopy, TVQExec::kPanelFirmwareAddress, 4099, ""},
    {"ObjcopyDriver37", HexTool::kObjcopy, TVQExec::kPanelDriverAddress, 37, ""},
    {"ObjcopyDriver100", HexTool::kObjcopy, TVQExec::kPanelDriverAddress, 100, ""},
    {"SrecCatDriverWithUpperAddressRecord", HexTool::kSrecCat, TVQExec::kPanelDriverAddress, 200, ""},
    {"SrecCatFirmwareSevenByteRecords", HexTool::kSrecCat, TVQExec::kPanelFirmwareAddress, 101,
     "-address-length=2 -obs=7"},
    {"SrecCatDriverLongestRecords", HexTool::kSrecCat, TVQExec::kPanelDriverAddress, 1000,
     "-address-length=2 -obs=255"},
};

void PrintTo(const HexToolCase& c, std::ostream* os) { *os << c.name; }

class TVQExecToolFiles : public test::ScratchFolder, public ::testing::WithParamInterface<HexToolCase> {};

TEST_P(TVQExecToolFiles, ReadsBackTheBinaryAtItsLoadAddress) {
    const HexToolCase& c = GetParam();
    const std::vector<std::uint8_t> bytes = test::PatternBytes(c.size);
    WriteBytes("image.bin", bytes);
    const std::string in = Quoted(PathOf("image.bin"));
    const std::string out = Quoted(PathOf("image.hex"));
    if (c.tool == HexTool::kObjcopy) {
        // objcopy also writes a start-address record for the moved start.
        Run(Quoted(test::kObjcopy) + " -I binary -O ihex --change-addresses " + Hex(c.loadAddress) + " " +
            in + " " + out);
    } else {
        Run(Quoted(test::kSrecCat) + " " + in + " -binary -offset " + Hex(c.loadAddress) + " -o " + out +
            " -intel " + c.options);
    }

    std::ifstream file(PathOf("image.hex"));
    ASSERT_TRUE(file.is_open());
    TVQExec exec(file, c.loadAddress);
    ASSERT_TRUE(exec.IsValid());
    EXPECT_EQ(exec.Image(), bytes);
}

INSTANTIATE_TEST_SUITE_P(Tools, TVQExecToolFiles, ::testing::ValuesIn(kHexToolCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TVQExecCompiledObject : public test::ScratchFolder {};

// A compiled object with its code and data moved apart: the HEX file has a hole that must
// come back as the 0xFF fill objcopy puts into the flat binary.
TEST_F(TVQExecCompiledObject, ReadsCodeAndDataWithTheHoleFilled) {
    CompileTinyDriver("tiny.o");
    const std::string sections =
        " -j .text -j .data --change-section-address .text=0x8000"
        " --change-section-address .data=0x8400 " +
        Quoted(PathOf("tiny.o")) + " ";
    Run(Quoted(test::kObjcopy) + " -O ihex" + sections + Quoted(PathOf("tiny.hex")));
    Run(Quoted(test::kObjcopy) + " -O binary --gap-fill 0xff" + sections + Quoted(PathOf("tiny.bin")));
    const std::vector<std::uint8_t> expected = ReadBytes("tiny.bin");
    ASSERT_GT(expected.size(), 0x400u);

    std::ifstream file(PathOf("tiny.hex"));
    TVQExec exec(file, TVQExec::kPanelDriverAddress);
    ASSERT_TRUE(exec.IsValid());
    EXPECT_EQ(exec.Image(), expected);
    // The table's first entry (int 1, little-endian) starts the data section.
    EXPECT_EQ(exec.Image()[0x400], 1);
    EXPECT_EQ(exec.Image()[0x3FF], 0xFF);
}

}  // namespace
}  // namespace vq
