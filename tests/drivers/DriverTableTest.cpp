// One table over the staged driver modules, checked the way a load of the table would
// check each module: its data exports agree with its PlcDetails, every field of the
// details, the exports and nothing else, the help file for each application type, and
// the baud rates its attribute dialog offers for each application type.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "DriverDataBuilder.h"
#include "DriverIdentity.h"
#include "DriverModule.h"
#include "platform/ScriptedHost.h"

namespace vq::test {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// The help file PlcDetails names after SetApplicationType(type).
struct HelpCase {
    std::int32_t type;
    const char* help;
};

// The baud rate list of the attribute dialog for a file storing code stored, after
// SetApplicationType(type), and the code OK writes back.
struct BaudCase {
    std::int32_t type;
    std::uint8_t stored;
    std::vector<std::string> items;
    const char* shown;
    std::uint8_t written;
};

struct DriverRow {
    const char* label;  // names the test instances
    const char* file;
    ExpectedDetails details;  // as loaded, before any SetApplicationType
    std::vector<std::string> exports;
    std::vector<HelpCase> help;  // in the order they are set
    // The module's default attributes, the position of the baud rate code among them, and
    // the entry that opens the dialog.
    std::vector<std::uint8_t> attributes;
    std::size_t baudIndex;
    bool (DriverModule::*launch)(const std::string&) const;
    std::vector<BaudCase> baud;
};

void PrintTo(const DriverRow& row, std::ostream* out) { *out << row.label; }

const std::vector<std::string> kIdecRates{"1200", "2400", "4800", "9600", "19200"};
// The utility library's lists: all rates for application types 0 and 1, four otherwise.
const std::vector<std::string> kAllRates{"1200", "2400", "4800", "9600", "19200", "38400"};
const std::vector<std::string> kProgramRates{"2400", "4800", "9600", "19200"};

const DriverRow kRows[] = {
    {.label = "Idec",
     .file = "VQSeriesText_Tolvane.dll",
     .details = {.name = "IDEC  Computer Link - Rev B",
                 .moduleName = "Brisco",
                 .manufacturerId = 39,
                 .modelId = 1,
                 .protocolCode = 0,
                 .manufacturerName = "IDEC",
                 .modelName = "",
                 .protocolName = "Computer Link",
                 .helpFileName = "Brisco.hlp",
                 .plcHelpContext = 0x30005,
                 .dialogHelpContext = 0x30000,
                 .addressLength = 5,
                 .properties = {4, 2, 2, 1, 1, 0, 1}},
     .exports = FullDriverInterfaceSymbols(),
     .help = {{0, "Brisco.hlp"}, {1, "Brisco.hlp"}, {2, "Brisco.hlp"}, {7, "Brisco.hlp"}},
     .attributes = {3, 2, 0, 2, 0, 30, 0, 0, 0},
     .baudIndex = 0,
     .launch = &DriverModule::LaunchObject,
     // Its own five rates whatever the application type; a code off the list reads as 9600.
     .baud = {{0, 0, kIdecRates, "1200", 0},
              {1, 4, kIdecRates, "19200", 4},
              {2, 3, kIdecRates, "9600", 3},
              {2, 5, kIdecRates, "9600", 3},
              {7, 9, kIdecRates, "9600", 3}}},
    {.label = "ThinkDo",
     .file = "Merrow.dll",
     .details = {.name = "Entivity (Think & Do)  Modbus - Rev D",
                 .moduleName = "Think&Do_Modbus_RTU",
                 .manufacturerId = 34,
                 .modelId = 1,
                 .protocolCode = 0,
                 .manufacturerName = "Entivity (Think & Do)",
                 .modelName = "",
                 .protocolName = "Modbus",
                 .helpFileName = "Merrow.hlp",
                 .plcHelpContext = 0x30005,
                 .dialogHelpContext = 0x30000,
                 .addressLength = 5,
                 .properties = {4, 2, 1, 1, 1, 0, 0}},
     // No InitializeGlobalAttributeValues, RemoveTempPLCAttributeFile or resource module
     // exports, and no stray C++ symbol (a unique one would keep the module loaded).
     .exports = DriverInterfaceSymbols(),
     .help =
         {{2, "MerrowX.hlp"}, {0, "Merrow.hlp"}, {1, "MerrowX.hlp"}, {-1, "MerrowX.hlp"}, {0, "Merrow.hlp"}},
     .attributes = {1, 3, 2, 0, 0, 0, 0, 3, 3, 30, 0, 0},
     .baudIndex = 1,
     .launch = &DriverModule::LaunchObject,
     // 1200 is not offered to the program: code 0 shows 9600 and is written as 3.
     .baud = {{0, 0, kAllRates, "1200", 0},
              {1, 5, kAllRates, "38400", 5},
              {2, 4, kProgramRates, "19200", 4},
              {2, 0, kProgramRates, "9600", 3},
              {2, 5, kProgramRates, "9600", 3},
              {0, 9, kAllRates, "9600", 3}}},
    {.label = "CtAnsi",
     .file = "VQSeriesText_Danvik.dll",
     .details = {.name = "Control Techniques (ANSI) Unidrive - Rev E",
                 .moduleName = "Danvik",
                 .manufacturerId = 35,
                 .modelId = 1,
                 .protocolCode = 0,
                 .manufacturerName = "Control Techniques",
                 .modelName = "(ANSI)",
                 .protocolName = "Unidrive",
                 .helpFileName = "Danvik.hlp",
                 .plcHelpContext = 0x30005,
                 .dialogHelpContext = 0x30000,
                 .addressLength = 5,
                 .properties = {4, 2, 2, 1, 1, 0, 1}},
     .exports = FullDriverInterfaceSymbols(),
     .help = {{0, "Danvik.hlp"}, {1, "Danvik.hlp"}, {2, "Danvik.hlp"}, {5, "Danvik.hlp"}, {-1, "Danvik.hlp"}},
     .attributes = {1, 1, 4, 2, 0, 0, 0, 0, 14},
     .baudIndex = 2,
     .launch = &DriverModule::LaunchObjectVqText,
     .baud = {{0, 4, kAllRates, "19200", 4},
              {1, 4, kAllRates, "19200", 4},
              {2, 4, kProgramRates, "19200", 4},
              {0, 0, kAllRates, "1200", 0},
              {1, 5, kAllRates, "38400", 5},
              {2, 0, kProgramRates, "9600", 3},
              {2, 5, kProgramRates, "9600", 3},
              {7, 1, kProgramRates, "2400", 1},
              {2, 9, kProgramRates, "9600", 3}}},
};

class DriverTable : public ::testing::TestWithParam<DriverRow> {
protected:
    void SetUp() override { ASSERT_TRUE(module_.IsLoaded()) << module_.Error(); }
    void TearDown() override {
        EXPECT_THAT(host_.Failures(), IsEmpty());
        EXPECT_EQ(host_.PendingAnswers(), 0u);
    }

    // The module's default attribute file with the baud rate code set to code.
    static std::vector<std::uint8_t> FileWithBaudCode(const DriverRow& row, std::uint8_t code) {
        std::vector<std::uint8_t> attributes = row.attributes;
        attributes[row.baudIndex] = code;
        return DriverDataBuilder::AttributeFile(static_cast<std::uint8_t>(row.details.manufacturerId),
                                                static_cast<std::uint8_t>(row.details.modelId), attributes);
    }

    static const FormControl* Labelled(const ScriptedHost::Form& form, const std::string& label) {
        for (const FormControl& control : form.controls) {
            if (control.label == label) return &control;
        }
        return nullptr;
    }

    ScriptedHost host_;
    ScopedHost scope_{host_};
    DriverModule module_{GetParam().file};
    TempFolder folder_;
};

TEST_P(DriverTable, IdentityDataExports) {
    const ExpectedDetails& details = GetParam().details;
    EXPECT_EQ(module_.MfgCode(), details.manufacturerId);
    EXPECT_EQ(module_.ModelCode(), details.modelId);
    EXPECT_EQ(module_.ProtocolCode(), details.protocolCode);
    EXPECT_EQ(module_.Name(), details.name);
}

TEST_P(DriverTable, DetailsFillEveryField) {
    ExpectDetails(module_.Details(), GetParam().details);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_P(DriverTable, HelpFileFollowsTheApplicationTypeUntilReload) {
    const DriverRow& row = GetParam();
    for (const HelpCase& c : row.help) {
        SCOPED_TRACE(::testing::Message() << "application type " << c.type);
        module_.SetApplicationType(c.type);
        ExpectedDetails expected = row.details;
        expected.helpFileName = c.help;
        ExpectDetails(module_.Details(), expected);
    }
    module_.SetApplicationType(VQ_APP_TYPE_SCRIBON);
    module_.Reload();
    ASSERT_TRUE(module_.IsLoaded()) << module_.Error();
    EXPECT_STREQ(module_.Details().helpFileName, row.details.helpFileName);
}

TEST_P(DriverTable, ExportsItsInterfaceAndNothingElse) {
    EXPECT_THAT(DefinedDynamicSymbols(module_.Path()), UnorderedElementsAreArray(GetParam().exports));
    // The symbol names without nm's "R " or "T ", each found by dlsym.
    for (const std::string& symbol : GetParam().exports) {
        const std::string name = symbol.substr(2);
        EXPECT_TRUE(module_.Has(name.c_str())) << name;
    }
}

TEST_P(DriverTable, BaudRateListFollowsTheApplicationType) {
    const DriverRow& row = GetParam();
    const std::string path = folder_.File("plc.atr");
    for (const BaudCase& c : row.baud) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " byte " << int(c.stored));
        ASSERT_TRUE(WriteFileBytes(path, FileWithBaudCode(row, c.stored)));
        module_.SetApplicationType(c.type);
        host_.Clear();
        host_.AnswerForm(ScriptedHost::Button::OK);
        EXPECT_TRUE((module_.*row.launch)(path));
        const std::vector<ScriptedHost::Form> forms = host_.Forms();
        ASSERT_EQ(forms.size(), 1u);
        const FormControl* baud = Labelled(forms[0], "Baud Rate");
        ASSERT_NE(baud, nullptr);
        EXPECT_EQ(baud->list.Items(), c.items);
        EXPECT_EQ(baud->list.GetLBText(baud->list.GetCurSel()), c.shown);
        EXPECT_EQ(ReadFileBytes(path), FileWithBaudCode(row, c.written));
        EXPECT_EQ(forms[0].helpFile, module_.Details().helpFileName);
    }
}

INSTANTIATE_TEST_SUITE_P(Module, DriverTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<DriverRow>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
}  // namespace vq::test
