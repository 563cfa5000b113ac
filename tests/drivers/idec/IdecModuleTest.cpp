// Attribute files, the PLC model flag and the resource module of the IDEC module, through
// its exports only (what the module says it is lies in the driver table of tests/drivers).
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "IdecFixture.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The path first holds 60 bytes of 0xFF, more than the 43 of a default file, so old bytes left in
// place would show in the comparison.
TEST_F(IdecTest, DefaultAttributeFileByteForByte) {
    const std::string path = folder_.File("default.atr");
    ASSERT_TRUE(WriteFileBytes(path, std::vector<std::uint8_t>(60, 0xFF)));
    ASSERT_TRUE(module_.CreateAtrFileWithDefaultAttributes(path));
    const std::vector<std::uint8_t> file = ReadFileBytes(path);
    EXPECT_THAT(file, ElementsAreArray(IdecDefaultFile()));
    // The 16-bit length at offset 32 has its low byte first and counts itself plus the nine
    // settings: 11, so the file has 32 + 11 = 43 bytes.
    EXPECT_EQ(file.size(), 32u + file[32] + 256u * file[33]);
    EXPECT_THAT(TakeBoxes(), IsEmpty());
}

// An empty and a null path both bring up the save message. A path in a folder that does not exist
// fails without a box, so there the return value has to tell.
TEST_F(IdecTest, DefaultAttributeFileFailures) {
    EXPECT_FALSE(module_.CreateAtrFileWithDefaultAttributes(""));
    EXPECT_THAT(TakeBoxes(), ElementsAre(Plain(kM03)));
    auto create =
        module_.Function<VqCreateAtrFileWithDefaultAttributesFn>("CreateAtrFileWithDefaultAttributes");
    EXPECT_FALSE(create(nullptr));
    EXPECT_THAT(TakeBoxes(), ElementsAre(Plain(kM03)));
    EXPECT_FALSE(module_.CreateAtrFileWithDefaultAttributes(folder_.File("missing/x.atr")));
    EXPECT_THAT(TakeBoxes(), IsEmpty());
}

// Both files exist whatever they contain, but ownership depends on the content: the foreign file
// begins with 34, 1 where this module's files begin with 39, 1. Missing and null paths answer
// false to both questions.
TEST_F(IdecTest, AttributeFileExistenceAndOwnership) {
    const std::string own = folder_.File("own.atr");
    const std::string foreign = folder_.File("foreign.atr");
    const std::string missing = folder_.File("missing.atr");
    ASSERT_TRUE(module_.CreateAtrFileWithDefaultAttributes(own));
    ASSERT_TRUE(
        WriteFileBytes(foreign, DriverDataBuilder::AttributeFile(34, 1, std::vector<std::uint8_t>(12, 0))));

    EXPECT_TRUE(module_.IsAtrFileExist(own));
    EXPECT_TRUE(module_.IsAtrFileExist(foreign));
    EXPECT_FALSE(module_.IsAtrFileExist(missing));
    EXPECT_TRUE(module_.IsAtrFileMatchingWithPLCDll(own));
    EXPECT_FALSE(module_.IsAtrFileMatchingWithPLCDll(foreign));
    EXPECT_FALSE(module_.IsAtrFileMatchingWithPLCDll(missing));
    EXPECT_FALSE(module_.Function<VqIsAtrFileExistFn>("IsAtrFileExist")(nullptr));
    EXPECT_FALSE(module_.Function<VqIsAtrFileMatchingWithPLCDllFn>("IsAtrFileMatchingWithPLCDll")(nullptr));
}

// The flag is module state that outlasts the call that set it. D2000 serves as the probe, refused
// unless the flag is 1, and the probes are quiet, so no boxes may be left at the end.
TEST_F(IdecTest, PlcModelFlagFollowsTheLastFileReadOrWritten) {
    EXPECT_FALSE(module_.Validate("D2000", VQ_UNSIGNED_INT_16, true).valid);
    SetPlcModel(1);
    EXPECT_TRUE(module_.Validate("D2000", VQ_UNSIGNED_INT_16, true).valid);
    // 0x07, 0xD0 is 2000 with the high byte first, so this probes the same limit from the encoded
    // side.
    EXPECT_TRUE(module_.Rebuild({255, 3, 0x07, 0xD0, 255}, true).has_value());
    // Writing the defaults is writing a file too: Micro3/3C again.
    ASSERT_TRUE(module_.CreateAtrFileWithDefaultAttributes(folder_.File("d.atr")));
    EXPECT_FALSE(module_.Validate("D2000", VQ_UNSIGNED_INT_16, true).valid);
    EXPECT_FALSE(module_.Rebuild({255, 3, 0x07, 0xD0, 255}, true).has_value());
    // Only 1 means MicroSmart.
    SetPlcModel(2);
    EXPECT_FALSE(module_.Validate("D2000", VQ_UNSIGNED_INT_16, true).valid);
    EXPECT_THAT(TakeBoxes(), IsEmpty());
}

// The flag lives in the loaded module: after a reload nothing has read model.atr again, so M8157
// is refused although the file still says 1.
TEST_F(IdecTest, PlcModelFlagIsResetWhenTheModuleIsLoadedAgain) {
    SetPlcModel(1);
    ASSERT_TRUE(module_.Validate("M8157", VQ_DISCRETE, true).valid);
    module_.Reload();
    ASSERT_TRUE(module_.IsLoaded()) << module_.Error();
    EXPECT_FALSE(module_.Validate("M8157", VQ_DISCRETE, true).valid);
}

TEST_F(IdecTest, InitializeGlobalAttributeValuesNeedsAReadableFile) {
    EXPECT_FALSE(module_.InitializeGlobalAttributeValues(folder_.File("missing.atr")));
    EXPECT_THAT(TakeBoxes(), ElementsAre(Plain(kM02)));
    const std::string shortFile = folder_.File("short.atr");
    // These bytes carry the right leading 39, 1 but stop before the length and the settings, so a
    // matching start is not enough to load a file.
    ASSERT_TRUE(WriteFileBytes(shortFile, {39, 1, 0}));
    EXPECT_FALSE(module_.InitializeGlobalAttributeValues(shortFile));
    EXPECT_THAT(TakeBoxes(), ElementsAre(Plain(kM02)));
    EXPECT_FALSE(module_.Validate("D2000", VQ_UNSIGNED_INT_16, true).valid);
}

// The export takes no path and must not delete the attribute file written last.
TEST_F(IdecTest, RemoveTempPLCAttributeFileLeavesFilesAlone) {
    const std::string path = folder_.File("temp.atr");
    ASSERT_TRUE(module_.CreateAtrFileWithDefaultAttributes(path));
    module_.RemoveTempPLCAttributeFile();
    EXPECT_TRUE(module_.IsAtrFileExist(path));
}

TEST_F(IdecTest, ResourceModulesThatCannotBeFoundAreReported) {
    // Indexes 0 and 1 stand for Brisco.dll and Brisco_Res.dll and name them when they fail; 2 and
    // -1 are refused without a box.
    EXPECT_FALSE(module_.LoadResourceDll(2));
    EXPECT_FALSE(module_.LoadResourceDll(-1));
    EXPECT_THAT(TakeBoxes(), IsEmpty());
    EXPECT_FALSE(module_.LoadResourceDll(0));
    EXPECT_FALSE(module_.LoadResourceDll(1));
    EXPECT_THAT(TakeBoxes(),
                ElementsAre(Plain("Unable to load Brisco.dll"), Plain("Unable to load Brisco_Res.dll")));
    EXPECT_TRUE(module_.UnloadResourceDll());
}

// With both libraries already opened by full path, the indexes that fail in the test above
// succeed. They are closed only after the module has unloaded its own.
TEST_F(IdecTest, ResourceModulesAreTakenWhenPresent) {
    void* core = ::dlopen(VQ_FAKE_RESOURCE_DIR "/Brisco.dll", RTLD_NOW | RTLD_LOCAL);
    void* resources = ::dlopen(VQ_FAKE_RESOURCE_DIR "/Brisco_Res.dll", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(core, nullptr);
    ASSERT_NE(resources, nullptr);
    EXPECT_TRUE(module_.LoadResourceDll(0));
    EXPECT_TRUE(module_.LoadResourceDll(1));
    // Everything keeps working with a resource module active.
    EXPECT_TRUE(module_.Validate("D100", VQ_UNSIGNED_INT_16).valid);
    EXPECT_FALSE(module_.Validate("X1", VQ_UNSIGNED_INT_16).valid);
    EXPECT_THAT(TakeBoxes(), ElementsAre(Stop(kT2)));
    EXPECT_TRUE(module_.UnloadResourceDll());
    ::dlclose(resources);
    ::dlclose(core);
}

}  // namespace
}  // namespace vq::test
