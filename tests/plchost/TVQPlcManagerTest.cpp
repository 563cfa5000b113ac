// TVQPlcManager on the real modules: identity, the program's address rules on top of the
// modules' answers, canonical texts, ordering, and the missing-export rules on modules
// that lack them.
#include "PlcHostTestSupport.h"
#include "TVQPlcManager.h"
#include "TVQPlcManager2.h"
#include "TVQPlcMessages.h"
#include "model/TVQAddressInfo.h"
#include "model/TVQPlcAttributes.h"
#include "model/TVQTag.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Copies the bytes out by pointer and length, so the result stays valid after the info changes or
// dies and can be compared as a container.
std::vector<std::uint8_t> EncodedOf(const TVQAddressInfo& info) {
    return std::vector<std::uint8_t>(info.Encoded(), info.Encoded() + info.EncodedLength());
}

// The modules are members, so they are loaded anew for each test, after the HostTest base has been
// built. Loading these three has to show no box, because several tests compare the complete list
// of boxes without clearing it first.
class ManagerTest : public HostTest {
protected:
    TVQPlcManager2 idec_{StagedModule(kIdecFile)};
    TVQPlcManager2 thinkDo_{StagedModule(kThinkDoFile)};
    TVQPlcManager2 ct_{StagedModule(kCtFile)};
};

TEST_F(ManagerTest, IdentityOfTheThreeModules) {
    struct {
        // The loaded modules are reached through TVQPlcManager, so the identity calls below go
        // through the interface that the rest of the tests use too.
        const TVQPlcManager* module;
        std::string name, moduleName, helpFile;
        int manufacturer;
    } const modules[] = {
        {&idec_, kIdecName, "Brisco", "Brisco.hlp", 39},
        // Application type 2 was set on loading: the Think & Do help file follows it.
        {&thinkDo_, kThinkDoName, "Think&Do_Modbus_RTU", "MerrowX.hlp", 34},
        {&ct_, kCtName, "Danvik", "Danvik.hlp", 35},
    };
    for (const auto& m : modules) {
        // A failed ASSERT leaves the whole test, not just this pass of the loop, so the modules
        // after a missing one go unchecked.
        ASSERT_TRUE(m.module->HasModule()) << m.name;
        EXPECT_EQ(m.module->GetPlcName(), m.name);
        const PLC_DETAILS details = m.module->GetPlcDetails();
        // The name fields are character arrays; turning them into strings compares their content
        // and not two addresses.
        EXPECT_EQ(std::string(details.name), m.name);
        EXPECT_EQ(std::string(details.moduleName), m.moduleName);
        EXPECT_EQ(std::string(details.helpFileName), m.helpFile);
        EXPECT_EQ(details.manufacturerId, m.manufacturer);
        EXPECT_EQ(details.modelId, 1);
        // The same for all three, so it is not in the table. CheckAddressTest expects blocks of
        // this length after a successful check.
        EXPECT_EQ(details.addressLength, 5);
        EXPECT_EQ(details.plcHelpContext, 0x30005);
    }
}

// Within 0 to 3 the even values are BCD and the odd ones binary, and 0 and 1 are 16 bits wide
// while 2 and 3 are 32. So 2 is BCD 32 and 1 is unsigned 16.
TEST_F(ManagerTest, ValueTypesMapToTheDriverDataTypes) {
    EXPECT_EQ(TVQPlcManager::DataTypeOf(0), VQ_BCD_INT_16);
    EXPECT_EQ(TVQPlcManager::DataTypeOf(1), VQ_UNSIGNED_INT_16);
    EXPECT_EQ(TVQPlcManager::DataTypeOf(2), VQ_BCD_INT_32);
    EXPECT_EQ(TVQPlcManager::DataTypeOf(3), VQ_UNSIGNED_INT_32);
    // 4 and -1 lie just outside the two ends of the range: an unknown value type is no error but
    // falls back to unsigned 16.
    EXPECT_EQ(TVQPlcManager::DataTypeOf(4), VQ_UNSIGNED_INT_16);
    EXPECT_EQ(TVQPlcManager::DataTypeOf(-1), VQ_UNSIGNED_INT_16);
}

// One address through CheckAddress: the module's verdict, then the program's rules.
struct CheckCase {
    const char* module;
    const char* text;
    int access;
    int valueType;
    // Stands for two results at once: what CheckAddress returns and whether the info holds an
    // encoded block afterwards.
    bool valid;
    // This is the complete list, so an empty one demands that nothing at all is shown.
    std::vector<std::string> boxes;  // the texts shown, in order
};

// Each row runs as a test of its own with a new fixture, so boxes and encoded blocks of one row
// cannot reach the next.
class CheckAddressTest : public ManagerTest, public ::testing::WithParamInterface<CheckCase> {
protected:
    // Any name other than "IDEC" and "T&D" gives the Control Techniques module, so a row for a
    // further module needs a branch here first.
    const TVQPlcManager& Module(const std::string& name) {
        return name == "IDEC"  ? static_cast<const TVQPlcManager&>(idec_)
               : name == "T&D" ? static_cast<const TVQPlcManager&>(thinkDo_)
                               : static_cast<const TVQPlcManager&>(ct_);
    }
};

// These two strings have to stand above the table: objects at namespace scope in one source file
// are initialised in the order of their definitions, and the rows copy the strings. The two blanks
// after the colon belong to the text, which is compared exactly.
const std::string kT02_7 =
    "Error T02_7:  Address type does not match Tag data type, or the address is invalid.";
// Shown ahead of T02_7 for one and the same refusal, so the BCD row for this module expects two
// boxes.
const std::string kCtUnsupported = "This tag data type is not supported by Emerson controls.";

const CheckCase kCheckCases[] = {
    // IDEC TC (timer current value) is a read-only word.
    {"IDEC", "TC5", TVQPlcManager::kAccessRead, 1, true, {}},
    {"IDEC", "TC5", TVQPlcManager::kAccessWrite, 1, false, {TVQPlcMessages::kT002}},
    {"IDEC", "TC5", TVQPlcManager::kAccessReadWrite, 1, false, {TVQPlcMessages::kT002}},
    {"IDEC", "TC5", 7, 1, false, {TVQPlcMessages::kT002}},
    // ... and a 16-bit one: value type 2 is BCD 32.
    {"IDEC", "TC5", TVQPlcManager::kAccessRead, 2, false, {kT02_7}},
    {"IDEC", "TC5", TVQPlcManager::kAccessRead, 9, true, {}},  // unknown value types check as binary 16
    {"IDEC", "D100", TVQPlcManager::kAccessReadWrite, 0, true, {}},
    {"IDEC", "D100", TVQPlcManager::kAccessWrite, 3, true, {}},
    // IDEC bits need the discrete data type, which the program never asks for.
    {"IDEC", "I17", TVQPlcManager::kAccessRead, 1, false, {kT02_7}},
    {"IDEC", "X100", TVQPlcManager::kAccessRead, 1, false, {"Error T02_2: Invalid Address Type"}},
    // Think & Do coils and discrete inputs are accepted by the module and refused here.
    {"T&D", "1-O5", TVQPlcManager::kAccessRead, 1, false, {TVQPlcMessages::kZ007}},
    {"T&D", "1-I5", TVQPlcManager::kAccessRead, 1, false, {TVQPlcMessages::kZ007}},
    {"T&D", "1-N5", TVQPlcManager::kAccessReadWrite, 1, true, {}},
    // Control Techniques refuses BCD value types itself.
    {"CT", "12-0105", TVQPlcManager::kAccessReadWrite, 1, true, {}},
    {"CT", "12-0105", TVQPlcManager::kAccessReadWrite, 3, true, {}},
    {"CT",
     "12-0105",
     TVQPlcManager::kAccessReadWrite,
     0,
     false,
     {kCtUnsupported, "Error T02_7:  Address type does not match Tag data type, or the address is invalid."}},
    {"CT", "1-0105", TVQPlcManager::kAccessRead, 1, false, {"Error T02_3:  Invalid Address."}},
};

// A false can come from two layers. The module refuses "X100" and shows its own text; it accepts
// "1-O5" and "TC5" for writing, and the program then turns the acceptance into a refusal with
// kZ007 or kT002. The texts tell which layer spoke.
TEST_P(CheckAddressTest, ModuleVerdictThenDiscreteAndAccessRules) {
    const CheckCase& c = GetParam();
    TVQAddressInfo info;
    EXPECT_EQ(Module(c.module).CheckAddress(info, c.text, c.access, c.valueType), c.valid);
    // Compares number and order as well as content, so an extra box fails the row.
    EXPECT_THAT(host_.Texts(), ElementsAreArray(c.boxes));
    // The icon is checked just for the two texts that come from the program; the icons of the
    // modules' boxes are left open.
    for (const ScriptedHost::Box& box : host_.Boxes()) {
        if (box.text == TVQPlcMessages::kZ007 || box.text == TVQPlcMessages::kT002) {
            EXPECT_EQ(box.Icon(), MB_ICONSTOP);
        }
    }
    // The info starts without a block, so a refusal has to leave it that way.
    EXPECT_EQ(info.HasEncoded(), c.valid);
    if (c.valid) {
        EXPECT_EQ(info.EncodedLength(), 5u);
    }
}

// Rows get their test names from their position in the table, starting at 0. A row inserted in the
// middle renumbers those after it, which matters to anyone who filters by number.
INSTANTIATE_TEST_SUITE_P(RealModules, CheckAddressTest, ::testing::ValuesIn(kCheckCases));

TEST_F(ManagerTest, ACheckKeepsTheEncodedAddressOnlyWhenItSucceeds) {
    TVQAddressInfo info;
    // The 5 typed before the dash comes back as the first byte of the block. An address typed
    // without a prefix has 255 there, as the tag test below shows.
    ASSERT_TRUE(idec_.CheckAddress(info, "5-D2", TVQPlcManager::kAccessRead, 1));
    EXPECT_THAT(EncodedOf(info), ElementsAre(5, 3, 0, 2, 255));
    // The access stored is what the address allows, not what was asked for: the check asked for
    // read, and D2 reports read and write.
    EXPECT_EQ(info.Access(), VQ_ACCESS_READ_WRITE);
    EXPECT_EQ(info.Discrete(), 0);
    EXPECT_EQ(info.ItemCount(), 1);

    // Refused by the module, by the access rule and by the discrete rule: nothing changes.
    EXPECT_FALSE(idec_.CheckAddress(info, "X1", TVQPlcManager::kAccessRead, 1));
    EXPECT_FALSE(idec_.CheckAddress(info, "TC1", TVQPlcManager::kAccessWrite, 1));
    EXPECT_FALSE(thinkDo_.CheckAddress(info, "1-O5", TVQPlcManager::kAccessRead, 1));
    // The same five bytes as after the first check, even though the last refusal came from a
    // different module than the one that filled the info.
    EXPECT_THAT(EncodedOf(info), ElementsAre(5, 3, 0, 2, 255));
    // One box for each refusal, which shows that all three calls reached their rule instead of
    // giving up early in silence.
    EXPECT_EQ(host_.Boxes().size(), 3u);
}

TEST_F(ManagerTest, EmptyTextsAreValidWithoutAskingTheModule) {
    const TVQPlcManager none;  // would show P001 if it were asked
    TVQAddressInfo info;
    EXPECT_TRUE(none.CheckAddressIfAny(info, "", TVQPlcManager::kAccessRead, 0));
    std::string text;
    EXPECT_TRUE(none.CheckAndNormalizeAddress(info, text, TVQPlcManager::kAccessRead, 0));
    EXPECT_EQ(text, "");
    TVQTag tag;
    // A new tag has an empty address, so it takes the same short way out.
    EXPECT_TRUE(none.CheckTagAddress(tag));
    // No P001 here proves that the missing module was not asked.
    EXPECT_THAT(host_.Boxes(), IsEmpty());

    // The counterpart: as soon as there is a text, the same manager needs its module, reports P001
    // and refuses.
    EXPECT_FALSE(none.CheckAddressIfAny(info, "D1", TVQPlcManager::kAccessRead, 0));
    EXPECT_THAT(host_.Texts(), ElementsAre(TVQPlcMessages::kP001));
}

TEST_F(ManagerTest, NormalizingStoresTheRebuiltText) {
    // The canonical text is built from the encoded block and not by tidying what was typed. So
    // "D100XYZ" loses its tail, "105" gains a leading zero, and "1-N1024" can even return under
    // another letter, as "1-S0".
    struct {
        const TVQPlcManager* module;
        std::string typed, canonical;
        int valueType;
    } const cases[] = {
        {&idec_, "d100", "D100", 0},        {&idec_, "D100XYZ", "D100", 1},    {&idec_, "31-d7", "31-D7", 1},
        {&thinkDo_, "01-n5", "1-N5", 1},    {&thinkDo_, "1-N1024", "1-S0", 1}, {&ct_, "105", "0105", 1},
        {&ct_, "12-0105XYZ", "12-0105", 3},
    };
    for (const auto& c : cases) {
        TVQAddressInfo info;
        std::string text = c.typed;
        // The check reads and then overwrites the same string, so each case works on a copy of the
        // typed text.
        ASSERT_TRUE(c.module->CheckAndNormalizeAddress(info, text, TVQPlcManager::kAccessRead, c.valueType))
            << c.typed;
        EXPECT_EQ(text, c.canonical);
        // Ties the two ways to a canonical text together: the one stored by the check has to equal
        // the one rebuilt later from the block.
        EXPECT_EQ(text, c.module->RebuildAddressText(info));

        std::string kept = c.typed;
        TVQAddressInfo other;
        // With keepText the string is left alone, but the info is filled just the same; the two
        // comparisons below check both halves.
        ASSERT_TRUE(c.module->CheckAndNormalizeAddress(other, kept, TVQPlcManager::kAccessRead, c.valueType,
                                                       /*keepText=*/true));
        EXPECT_EQ(kept, c.typed);
        EXPECT_EQ(EncodedOf(other), EncodedOf(info));
    }
    // A refused text stays as typed.
    TVQAddressInfo info;
    std::string text = "TC5";
    // The module knows TC5, so this refusal comes from the access rule, after the module's own
    // acceptance. Even then the string must not be replaced.
    EXPECT_FALSE(idec_.CheckAndNormalizeAddress(info, text, TVQPlcManager::kAccessWrite, 1));
    EXPECT_EQ(text, "TC5");
    EXPECT_THAT(host_.Texts(), ElementsAre(TVQPlcMessages::kT002));
}

TEST_F(ManagerTest, CheckingATagRefreshesItsEncodingAndKeepsItsText) {
    TVQTag tag;
    // The check takes its value type from the tag, so this has to be set before CheckTagAddress; 1
    // checks as unsigned 16.
    tag.SetValueType(1);
    tag.SetAddress("d100");
    ASSERT_TRUE(idec_.CheckTagAddress(tag));
    // Unlike CheckAndNormalizeAddress by default, this check leaves the lower-case "d" in place
    // and refreshes the encoding alone.
    EXPECT_EQ(tag.Address(), "d100");
    EXPECT_THAT(EncodedOf(tag.AddressInfo()), ElementsAre(255, 3, 0, 100, 255));

    // Checked as a read address: a read-only one passes ...
    tag.SetAddress("TC5");
    ASSERT_TRUE(idec_.CheckTagAddress(tag));
    EXPECT_THAT(EncodedOf(tag.AddressInfo()), ElementsAre(255, 5, 0, 5, 255));
    // ... one the module refuses leaves the tag as it was.
    tag.SetAddress("Q1");
    EXPECT_FALSE(idec_.CheckTagAddress(tag));
    EXPECT_EQ(tag.Address(), "Q1");
    // SetAddress does not touch the encoding. After the refusal the tag holds the text "Q1" beside
    // the block of TC5, so a caller has to go by the returned value before using the block.
    EXPECT_THAT(EncodedOf(tag.AddressInfo()), ElementsAre(255, 5, 0, 5, 255));
    EXPECT_THAT(host_.Texts(), ElementsAre(kT02_7));
}

TEST_F(ManagerTest, RebuildingEncodedAddresses) {
    TVQAddressInfo info;
    // The blocks are written by hand, so that rebuilding is tested without a check having filled
    // the info.
    const std::uint8_t tnd[] = {1, 3, 0x10, 0x0B, 0};
    // A new block replaces the one before it, which lets a single info serve for the whole test.
    // Sizes are given in bytes, and the elements are bytes, so sizeof is the length.
    ASSERT_TRUE(info.SetEncoded(tnd, sizeof tnd));
    EXPECT_EQ(thinkDo_.RebuildAddressText(info), "1-N5");
    const std::uint8_t ct[] = {1, 2, 1, 5, 255};
    ASSERT_TRUE(info.SetEncoded(ct, sizeof ct));
    EXPECT_EQ(ct_.RebuildAddressText(info), "12-0105");

    // No encoded address, or one the module refuses: an empty text.
    EXPECT_EQ(idec_.RebuildAddressText(TVQAddressInfo()), "");
    const std::uint8_t badType[] = {255, 9, 0, 1, 255};
    ASSERT_TRUE(info.SetEncoded(badType, sizeof badType));
    EXPECT_EQ(idec_.RebuildAddressText(info), "");
    // Two calls gave an empty text but only one box appeared: an info without a block is answered
    // in silence, a block that the module refuses brings the module's message.
    EXPECT_THAT(host_.Texts(), ElementsAre("Error T02_2: Invalid Address Type"));

    // A stored block shorter than the module's address length is padded, never overread.
    const std::uint8_t shortBlock[] = {255, 3};
    ASSERT_TRUE(info.SetEncoded(shortBlock, sizeof shortBlock));
    // The missing bytes read as 0. The fifth one makes the difference here: D100 carries 255 there
    // and rebuilds without a suffix, while 0 gives "/0".
    EXPECT_EQ(idec_.RebuildAddressText(info), "D0/0");
}

TEST_F(ManagerTest, ComparingEncodedAddressesThroughTheModule) {
    auto encode = [&](const TVQPlcManager& module, const char* text) {
        TVQAddressInfo info;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // stand in a lambda that returns one.
        EXPECT_TRUE(module.CheckAddress(info, text, TVQPlcManager::kAccessRead, 1)) << text;
        return EncodedOf(info);
    };
    // Kept in named vectors because CompareAddresses gets bare pointers. The unnamed vectors of
    // the last comparison live until the end of their full expression, which covers the call.
    const auto d100 = encode(idec_, "D100");
    const auto d101 = encode(idec_, "D101");
    // The exact values -1, 1 and 0 are fixed here, not merely their signs.
    EXPECT_EQ(idec_.CompareAddresses(d100.data(), d101.data()), -1);
    EXPECT_EQ(idec_.CompareAddresses(d101.data(), d100.data()), 1);
    EXPECT_EQ(idec_.CompareAddresses(d100.data(), d100.data()), 0);
    // Control Techniques does not compare the unit number.
    EXPECT_EQ(ct_.CompareAddresses(encode(ct_, "12-0105").data(), encode(ct_, "13-0105").data()), 0);
}

TEST_F(ManagerTest, DriverImagePathsFollowTheModuleName) {
    // The folder holds for this test's scope, so that full paths can be compared on any machine.
    const ScopedInstallDir install("/opt/vq");
    std::string path;
    // "hex" selects the .plx file; the other two kinds tried below both give .plc. The file name
    // in front is the moduleName from the details, not the display name.
    ASSERT_TRUE(idec_.GetDriverImagePath(path, "hex"));
    EXPECT_EQ(path, "/opt/vq/driver/Brisco.plx");
    ASSERT_TRUE(idec_.GetDriverImagePath(path, "S"));
    EXPECT_EQ(path, "/opt/vq/driver/Brisco.plc");
    ASSERT_TRUE(idec_.GetDriverImagePath(path, "HEX"));  // the kind is compared exactly
    EXPECT_EQ(path, "/opt/vq/driver/Brisco.plc");
    ASSERT_TRUE(thinkDo_.GetDriverImagePath(path, "hex"));
    EXPECT_EQ(path, "/opt/vq/driver/Think&Do_Modbus_RTU.plx");
    // The multiplexer image has the same name whatever the module, yet the call still fails on a
    // manager without one, as shown below.
    ASSERT_TRUE(ct_.GetMultiplexerImagePath(path));
    EXPECT_EQ(path, "/opt/vq/driver/multiplexer.plx");

    const TVQPlcManager none;
    // A marker that no call would produce, to show that a failure leaves the caller's string
    // alone.
    path = "unchanged";
    EXPECT_FALSE(none.GetDriverImagePath(path, "hex"));
    EXPECT_FALSE(none.GetMultiplexerImagePath(path));
    EXPECT_EQ(path, "unchanged");
    // A module without a display name has no image.
    const TVQPlcManager2 nameless(TestModule("EMPTY_NAME"));
    // An empty Plc_Name does not stop the loading, so IsLoaded alone does not promise that an
    // image path can be built.
    ASSERT_TRUE(nameless.IsLoaded());
    EXPECT_FALSE(nameless.GetDriverImagePath(path, "hex"));
}

TEST_F(ManagerTest, PlcHelpOpensTheModulesHelpFileInTheDllFolder) {
    const ScopedInstallDir install("/opt/vq");
    idec_.ShowPlcHelp();
    ASSERT_EQ(host_.Helps().size(), 1u);
    EXPECT_EQ(host_.Helps()[0].file, "/opt/vq/dll/Brisco.hlp");
    // The topic is the plcHelpContext of the module's details.
    EXPECT_EQ(host_.Helps()[0].topic, 0x30005);
    // Without a module the call does nothing: the number of help requests stays at one.
    TVQPlcManager().ShowPlcHelp();
    EXPECT_EQ(host_.Helps().size(), 1u);
}

// ---- modules that lack exports

TEST_F(ManagerTest, MissingExportsGiveTheirMessagesAndResults) {
    // Loading a named module without SetApplicationType reports P009.
    const TVQPlcManager2 partial(TestModule("PARTIAL"));
    // The message does not undo the loading: the module stays in use with what it does export.
    ASSERT_TRUE(partial.IsLoaded());
    EXPECT_THAT(host_.Texts(), ElementsAre(TVQPlcMessages::kP009));
    // Cleared so that the next list holds just the boxes of the three calls that follow.
    host_.Clear();

    TVQAddressInfo info;
    EXPECT_FALSE(partial.CheckAddress(info, "D1", TVQPlcManager::kAccessRead, 0));
    const std::uint8_t a[5] = {}, b[5] = {};
    // 0 is also the answer for equal addresses, so the returned value alone does not tell a caller
    // that the comparison was impossible; the P008 box does.
    EXPECT_EQ(partial.CompareAddresses(a, b), 0);
    EXPECT_FALSE(partial.SetModuleAppType(2));
    EXPECT_THAT(host_.Texts(),
                ElementsAre(TVQPlcMessages::kP001, TVQPlcMessages::kP008, TVQPlcMessages::kP009));
    // These messages are plain boxes without an icon, unlike the stop icon of kZ007 and kT002.
    for (const ScriptedHost::Box& box : host_.Boxes()) EXPECT_EQ(box.flags, static_cast<unsigned>(MB_OK));
    host_.Clear();

    // The rest fail without a word.
    ASSERT_TRUE(info.SetEncoded(a, sizeof a));
    // The info now holds a block, so this empty text comes from the missing export and not from
    // the rule for an info without one.
    EXPECT_EQ(partial.RebuildAddressText(info), "");
    EXPECT_FALSE(partial.CreateDefaultAtr("/tmp/never.atr"));
    EXPECT_FALSE(partial.LaunchAttributeDialog("/tmp/never.atr"));
    TVQPlcAttributes attributes;
    // Two recognisable bytes, so that the comparison below can show that neither failed call
    // cleared or replaced them.
    attributes.SetBytes({39, 1});
    EXPECT_FALSE(partial.LoadDefaultAttributes(attributes));
    EXPECT_FALSE(partial.EditAttributes(attributes));
    EXPECT_THAT(attributes.Bytes(), ElementsAre(39, 1));
    EXPECT_THAT(host_.Boxes(), IsEmpty());

    // Without a module at all, identity is empty.
    const TVQPlcManager none;
    EXPECT_EQ(none.GetPlcName(), "");
    // The details come back cleared, so the name can be read as an empty string and the length as
    // 0 without testing HasModule first.
    EXPECT_EQ(std::string(none.GetPlcDetails().name), "");
    EXPECT_EQ(none.GetPlcDetails().addressLength, 0);
}

TEST_F(ManagerTest, P009TextIsQuoted) {
    // The quotation marks at both ends and the line breaks are part of the message itself.
    EXPECT_EQ(std::string(TVQPlcMessages::kP009),
              "\"Error P009: Load dll Procedure failed\nUnable to Set Application Type\n\n"
              "Possible reason: Unable to locate correct PLC DLL.\"");
}

TEST_F(ManagerTest, ACarelessModuleNeitherLeaksNorOverrunsNorPassesABlocklessAddress) {
    // This variant exports SetApplicationType, so loading it brings no P009. The last check of the
    // test, that no box was shown, depends on that.
    const TVQPlcManager2 careless(TestModule("CARELESS"));
    ASSERT_TRUE(careless.IsLoaded());
    TVQAddressInfo info;
    // A block left behind by a refusal is released (the leak checker would see it).
    EXPECT_FALSE(careless.CheckAddress(info, "leak", TVQPlcManager::kAccessRead, 0));
    // An acceptance without a block keeps no address.
    EXPECT_FALSE(careless.CheckAddress(info, "noblock", TVQPlcManager::kAccessRead, 0));
    // The module returned true here, but CheckAddress returned false: an acceptance counts only
    // together with a block.
    EXPECT_FALSE(info.HasEncoded());
    // An unterminated rebuilt text is cut at the buffer's end.
    ASSERT_TRUE(careless.CheckAddress(info, "R1", TVQPlcManager::kAccessRead, 0));
    // The module fills all VQ_ADDRESS_TEXT_SIZE places with 'A'. The last place is given up for
    // the terminator, which leaves one character fewer than the buffer's size.
    EXPECT_EQ(careless.RebuildAddressText(info), std::string(VQ_ADDRESS_TEXT_SIZE - 1, 'A'));
    // Neither the module nor the manager explains the two refusals above, so a caller gets a bare
    // false.
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

}  // namespace
}  // namespace vq::test
