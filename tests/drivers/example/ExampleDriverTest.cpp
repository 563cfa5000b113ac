// The example module of docs/driver-abi.md, loaded and called the way the program does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DriverDataBuilder.h"
#include "DriverIdentity.h"
#include "DriverModule.h"
#include "platform/ScriptedHost.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// Each test gets its own scripted host, its own loaded module and its own temporary folder. The
// module is loaded by its full path in the test binary directory, because the example driver is
// not expected in the staged folder where catalogue drivers lie.
class ExampleDriverTest : public ::testing::Test {
protected:
    // A module that fails to load ends the test here with the loader's error, so the test bodies
    // can call its entries without checking again.
    void SetUp() override { ASSERT_TRUE(module_.IsLoaded()) << module_.Error(); }

    // Returns the texts shown since the last call. The failures have to be read before Clear,
    // which forgets everything the host recorded, forms included, so a test that looks at a form
    // must do so before calling this.
    std::vector<std::string> TakeTexts() {
        auto texts = host_.Texts();
        EXPECT_THAT(host_.Failures(), IsEmpty());
        host_.Clear();
        return texts;
    }

    // The order of these members matters: the scoped host refers to host_ and so follows it, and
    // since members are destroyed in reverse, the module goes while its host is still installed.
    ScriptedHost host_;
    ScopedHost installed_{host_};
    DriverModule module_{VQ_TEST_BINARY_DIR "/ExampleDriver.dll"};
    TempFolder folder_;
};

TEST_F(ExampleDriverTest, IsNotStagedForTheCatalogue) {
    EXPECT_FALSE(std::filesystem::exists(DriverModule::StagedPath("ExampleDriver.dll")));
}

TEST_F(ExampleDriverTest, IdentityAndDetails) {
    EXPECT_EQ(module_.MfgCode(), 250);
    EXPECT_EQ(module_.ModelCode(), 1);
    EXPECT_EQ(module_.Name(), "Example Demo Serial - Rev A");
    const PLC_DETAILS details = module_.Details();
    EXPECT_STREQ(details.name, "Example Demo Serial - Rev A");
    EXPECT_STREQ(details.moduleName, "Example");
    EXPECT_EQ(details.addressLength, 5);
}

// The match works both ways, in any order: a missing entry fails, and so does an extra symbol that
// leaks out of the module.
TEST_F(ExampleDriverTest, ExportsOnlyTheInterface) {
    EXPECT_THAT(DefinedDynamicSymbols(module_.Path()), UnorderedElementsAreArray(DriverInterfaceSymbols()));
}

// Every row is encoded and, when valid, rebuilt from its own bytes. A refused row must show
// exactly one message in the normal call and none in the quiet one.
TEST_F(ExampleDriverTest, AddressesEncodeRebuildAndReport) {
    struct Case {
        const char* text;
        std::int32_t dataType;
        bool valid;
        EncodedAddress bytes;
        std::int32_t access;
        const char* canonicalOrMessage;
    };
    // The encoding is 255, type (R is 0, X is 1), number high byte, number low byte, 255. "r0999"
    // gives 0x03 and 0xE7, that is 3 * 256 + 231 = 999, and comes back as "R999" without the
    // leading zero and in upper case.
    const Case cases[] = {
        {"R0", VQ_UNSIGNED_INT_16, true, {255, 0, 0, 0, 255}, VQ_ACCESS_READ_WRITE, "R0"},
        {"r0999", VQ_BCD_INT_16, true, {255, 0, 0x03, 0xE7, 255}, VQ_ACCESS_READ_WRITE, "R999"},
        {"X99", VQ_DISCRETE, true, {255, 1, 0, 99, 255}, VQ_ACCESS_READ_ONLY, "X99"},
        {"R1000", VQ_UNSIGNED_INT_16, false, {}, -1, "Invalid address"},
        {"R", VQ_UNSIGNED_INT_16, false, {}, -1, "Invalid address"},
        {"R1a", VQ_UNSIGNED_INT_16, false, {}, -1, "Invalid address"},
        {"Y1", VQ_UNSIGNED_INT_16, false, {}, -1, "Invalid address type"},
        {"X1", VQ_UNSIGNED_INT_16, false, {}, -1, "Address type does not match the tag data type"},
    };
    for (const Case& c : cases) {
        const AddressResult result = module_.Validate(c.text, c.dataType);
        EXPECT_EQ(result.valid, c.valid) << c.text;
        EXPECT_EQ(result.access, c.access) << c.text;
        if (c.valid) {
            EXPECT_THAT(result.bytes, ElementsAreArray(c.bytes)) << c.text;
            EXPECT_EQ(module_.Rebuild(result.bytes), std::optional<std::string>(c.canonicalOrMessage));
            EXPECT_THAT(TakeTexts(), IsEmpty()) << c.text;
        } else {
            EXPECT_THAT(TakeTexts(), ElementsAre(c.canonicalOrMessage)) << c.text;
            // The third argument asks for the quiet check, which must refuse the same text without
            // a message.
            EXPECT_FALSE(module_.Validate(c.text, c.dataType, true).valid) << c.text;
            EXPECT_THAT(TakeTexts(), IsEmpty()) << c.text;
        }
    }
}

// Walks the full range of both types, R0 to R999 and X0 to X99. The texts carry no leading zeros,
// so each must come back unchanged.
TEST_F(ExampleDriverTest, EveryAddressRebuildsToItself) {
    for (const auto& [name, last, dataType] :
         {std::tuple{"R", 999u, VQ_UNSIGNED_INT_16}, std::tuple{"X", 99u, VQ_DISCRETE}}) {
        for (unsigned number = 0; number <= last; ++number) {
            const std::string text = name + std::to_string(number);
            const AddressResult result = module_.Validate(text, dataType, true);
            ASSERT_TRUE(result.valid) << text;
            ASSERT_EQ(module_.Rebuild(result.bytes, true), std::optional<std::string>(text));
        }
    }
    // 0x03E8 is 1000, one past the last R number, and type 2 is one past X. Rebuilding must refuse
    // both, or stored bytes could name an address that Validate would not accept.
    EXPECT_FALSE(module_.Rebuild({255, 0, 0x03, 0xE8, 255}, true).has_value());
    EXPECT_FALSE(module_.Rebuild({255, 2, 0, 0, 255}, true).has_value());
}

// R1 against R256 shows that the high byte decides first: its low byte 1 is larger than 0, yet R1
// sorts before. X0 sorts after R256 because the type byte comes before the number.
TEST_F(ExampleDriverTest, CompareFollowsTheBytes) {
    const EncodedAddress r1{255, 0, 0, 1, 255};
    const EncodedAddress r256{255, 0, 1, 0, 255};
    const EncodedAddress x0{255, 1, 0, 0, 255};
    EXPECT_EQ(module_.CompareMapStrings(r1.data(), r256.data()), -1);
    EXPECT_EQ(module_.CompareMapStrings(x0.data(), r256.data()), 1);
    EXPECT_EQ(module_.CompareMapStrings(x0.data(), x0.data()), 0);
}

TEST_F(ExampleDriverTest, AttributeFileAndDialog) {
    const std::string path = folder_.File("example.atr");
    ASSERT_TRUE(module_.CreateAtrFileWithDefaultAttributes(path));
    // The two attribute bytes 3 and 0 land at offsets 34 and 35 of the file, which is where the
    // edits further down are expected.
    std::vector<std::uint8_t> expected = DriverDataBuilder::AttributeFile(250, 1, {3, 0});
    EXPECT_THAT(ReadFileBytes(path), ElementsAreArray(expected));
    EXPECT_TRUE(module_.IsAtrFileMatchingWithPLCDll(path));

    // The same edits are made twice. With Cancel the file must keep its defaults; with OK the list
    // position 4 and the number 17 must become bytes 34 and 35.
    host_.AnswerForm({ScriptedHost::SetSelection(1, 4), ScriptedHost::SetNumber(2, 17)},
                     ScriptedHost::Button::Cancel);
    EXPECT_TRUE(module_.LaunchObjectVqText(path));
    EXPECT_THAT(ReadFileBytes(path), ElementsAreArray(expected));

    host_.AnswerForm({ScriptedHost::SetSelection(1, 4), ScriptedHost::SetNumber(2, 17)},
                     ScriptedHost::Button::OK);
    EXPECT_TRUE(module_.LaunchObject(path));
    expected[34] = 4;
    expected[35] = 17;
    EXPECT_THAT(ReadFileBytes(path), ElementsAreArray(expected));
    // This has to stand before TakeTexts, which clears the recorded forms.
    EXPECT_EQ(host_.Forms().at(0).title, "Example Attributes");
    EXPECT_THAT(TakeTexts(), IsEmpty());
}

}  // namespace
}  // namespace vq::test
