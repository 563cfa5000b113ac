// Attribute files between the program and the real modules: default attributes, the
// module's dialog on the project's bytes (driven through the scripted host), the PLC
// settings command, and the private temporary file that carries them.
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "PlcHostTestSupport.h"
#include "TVQPlcManager2.h"
#include "TVQPlcMessages.h"
#include "TVQTempAttributeFile.h"
#include "model/TVQPlcAttributes.h"
#include "model/TVQProject.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Button = ScriptedHost::Button;

// FolderContent sorts by byte value, so capitals come before lower case and this list must keep
// that order. The dll and driver folders are empty because the fixture loads its modules from the
// stage; a leftover temporary file would show up as an additional name.
const std::vector<std::string> kInstallContent = {"VQSeriesText_Sarvel.dll", "dll", "driver",
                                                  "libvqplatform.so"};

// Runs the staged modules against a private installation folder. The order of the members matters:
// the folder exists before the process is pointed at it, and on destruction the managers go first,
// then the override, then the folder.
class AttributeFileTest : public HostTest {
protected:
    // The ids of a module's dialog controls by caption, learned from a cancelled dialog.
    std::map<std::string, int> DialogIds(const TVQPlcManager& module) {
        TempDir scratch;
        host_.AnswerForm(Button::Cancel);
        EXPECT_TRUE(module.LaunchAttributeDialog(scratch.File("learn.atr")));
        std::map<std::string, int> ids;
        const auto forms = host_.Forms();
        if (!forms.empty()) {
            for (const FormControl& control : forms.back().controls) ids[control.label] = control.id;
        }
        host_.Clear();
        return ids;
    }
    // A failed load is reported but does not stop the test, so callers also check the size or the
    // content of what they get.
    TVQPlcAttributes Defaults(const TVQPlcManager& module) {
        TVQPlcAttributes attributes;
        EXPECT_TRUE(module.LoadDefaultAttributes(attributes));
        return attributes;
    }

    TestInstall install_;
    ScopedInstallDir scopedInstall_{install_.Path()};
    TVQPlcManager2 idec_{StagedModule(kIdecFile)};
    TVQPlcManager2 thinkDo_{StagedModule(kThinkDoFile)};
};

TEST_F(AttributeFileTest, DefaultAttributesAreTheModulesFileAndLeaveNoFileBehind) {
    const TVQPlcAttributes idec = Defaults(idec_);
    ASSERT_EQ(idec.Bytes().size(), 43u);
    EXPECT_EQ(idec.ManufacturerId(), 39);
    EXPECT_EQ(idec.ModelId(), 1);
    // The first 32 bytes are left out of the comparison; the 11 values listed are bytes 32 to 42
    // and complete the 43. Later tests change byte 39, here 30, through the time-out field and
    // byte 41, here 0, through the station number.
    EXPECT_THAT(std::vector<std::uint8_t>(idec.Bytes().begin() + 32, idec.Bytes().end()),
                ElementsAre(11, 0, 3, 2, 0, 2, 0, 30, 0, 0, 0));
    EXPECT_EQ(Defaults(thinkDo_).Bytes().size(), 46u);
    EXPECT_EQ(FolderContent(install_.Path()), kInstallContent);
}

TEST_F(AttributeFileTest, WithoutAWritableInstallationFolderAPrivateFolderIsUsed) {
    // The folder is made before TMPDIR changes, so it lies in the usual temporary folder. The
    // scoped objects undo their changes in reverse order, which puts the original TMPDIR back
    // last.
    TempDir tmp;
    const ScopedEnv tmpdir("TMPDIR", tmp.Path());
    const ScopedInstallDir missing(install_.Path() + "/not there");
    EXPECT_EQ(Defaults(idec_).Bytes().size(), 43u);
    EXPECT_THAT(FolderContent(tmp.Path()), IsEmpty());

    // Nowhere to write at all: a message, and nothing changes.
    const ScopedEnv nowhere("TMPDIR", tmp.Path() + "/not there either");
    TVQPlcAttributes attributes;
    // Known bytes are set first, so the check after the failure can tell untouched attributes from
    // emptied or partly loaded ones.
    attributes.SetBytes({1, 2, 3});
    EXPECT_FALSE(idec_.LoadDefaultAttributes(attributes));
    EXPECT_THAT(attributes.Bytes(), ElementsAre(1, 2, 3));
    ASSERT_EQ(host_.Boxes().size(), 1u);
    // The message names the installation folder, although the temporary folder was also unusable.
    EXPECT_EQ(host_.Boxes()[0].text, "Unable to create a temporary PLC attributes file (*.atr) in\n" +
                                         install_.Path() + "/not there.");
}

// The inner block ends the life of both files before the folder is examined, since removal happens
// in their destructors. Both exist at once, so their paths have to differ.
TEST(TempAttributeFileTest, IsPrivateUniqueAndGoneAfterUse) {
    TempDir folder;
    std::string first;
    {
        const TVQTempAttributeFile a(folder.Path());
        const TVQTempAttributeFile b(folder.Path());
        ASSERT_TRUE(a.IsCreated());
        ASSERT_TRUE(b.IsCreated());
        EXPECT_NE(a.Path(), b.Path());
        EXPECT_EQ(std::filesystem::path(a.Path()).parent_path(), folder.Path());
        EXPECT_EQ(std::filesystem::path(a.Path()).extension(), ".atr");
        struct stat info {};
        ASSERT_EQ(::stat(a.Path().c_str(), &info), 0);
        // The mask keeps just the permission bits; 0600 lets the owner read and write and gives
        // nobody else access.
        EXPECT_EQ(info.st_mode & 0777, 0600u);

        ASSERT_TRUE(a.Save({39, 1, 0, 7}));
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(a.Load(bytes));
        EXPECT_THAT(bytes, ElementsAre(39, 1, 0, 7));
        // A file larger than any attribute file is refused.
        ASSERT_TRUE(a.Save(std::vector<std::uint8_t>(TVQTempAttributeFile::kMaxFileSize + 1)));
        // The file is one byte over the limit. The refused load must leave the output as it was,
        // so the four bytes read before are still there.
        EXPECT_FALSE(a.Load(bytes));
        EXPECT_THAT(bytes, ElementsAre(39, 1, 0, 7));
    }
    EXPECT_THAT(FolderContent(folder.Path()), IsEmpty());
}

// EditAttributes returns true when the bytes differ afterwards, not when OK was pressed. OK
// without an edit and an edit that is cancelled therefore both give false.
TEST_F(AttributeFileTest, EditingWithOkUnchangedOrCancelChangesNothing) {
    const auto ids = DialogIds(idec_);
    TVQPlcAttributes attributes = Defaults(idec_);
    attributes.SetPlcName(kIdecName);
    const TVQPlcAttributes before = attributes;

    host_.AnswerForm(Button::OK);
    EXPECT_FALSE(idec_.EditAttributes(attributes));
    host_.AnswerForm({ScriptedHost::SetNumber(ids.at("Default Station Number"), 7)}, Button::Cancel);
    EXPECT_FALSE(idec_.EditAttributes(attributes));
    EXPECT_EQ(attributes.Bytes(), before.Bytes());
    // Two forms are counted because DialogIds cleared the one it opened to learn the ids.
    ASSERT_EQ(host_.Forms().size(), 2u);
    EXPECT_EQ(host_.Forms()[0].title, "IDEC Computer Link Attributes");

    // A real change is taken, byte for byte as the module wrote it.
    host_.AnswerForm({ScriptedHost::SetNumber(ids.at("Default Station Number"), 7)}, Button::OK);
    EXPECT_TRUE(idec_.EditAttributes(attributes));
    std::vector<std::uint8_t> expected = before.Bytes();
    // Just byte 41 may differ from the earlier bytes: the station number 7 is stored there and the
    // rest must come back unchanged.
    expected[41] = 7;
    EXPECT_EQ(attributes.Bytes(), expected);
    EXPECT_EQ(attributes.PlcName(), kIdecName);
    EXPECT_EQ(FolderContent(install_.Path()), kInstallContent);
}

// The attributes belong to the other module, so they are replaced by this module's defaults before
// the dialog opens. Cancelling keeps those defaults, and the result is true because the bytes are
// no longer the ones passed in.
TEST_F(AttributeFileTest, EditingAnotherPlcsAttributesStartsFromTheDefaultsAndReportsAChange) {
    TVQPlcAttributes attributes = Defaults(thinkDo_);
    host_.AnswerForm(Button::Cancel);
    EXPECT_TRUE(idec_.EditAttributes(attributes));
    EXPECT_EQ(attributes.Bytes(), Defaults(idec_).Bytes());
}

TEST_F(AttributeFileTest, TheDialogFallsBackToLaunchObject) {
    const TVQPlcManager2 careless(TestModule("CARELESS"));
    TVQPlcAttributes attributes;
    // The block starts with 36 zero bytes, so the 200 and the 0x5A found later must have been
    // written by the module. No form answer is queued, as this module shows no dialog through the
    // scripted host.
    attributes.SetBytes(std::vector<std::uint8_t>(36, 0));
    EXPECT_TRUE(careless.EditAttributes(attributes));
    // The stand-in writes its application type and a marker into its file.
    EXPECT_EQ(attributes.Bytes().size(), 36u);
    EXPECT_EQ(attributes.Bytes()[0], 200);
    EXPECT_EQ(attributes.Bytes()[34], VQ_APP_TYPE_SCRIBON);
    EXPECT_EQ(attributes.Bytes()[35], 0x5A);
}

// Adds a project that already holds the IDEC name, path and default bytes. A change reported by
// the settings command then comes from the dialog and not from replacing foreign attributes.
class PlcSettingsTest : public AttributeFileTest {
protected:
    void SetUp() override {
        project_.Attributes().SetPlcName(kIdecName);
        project_.Attributes().SetModulePath(StagedModule(kIdecFile));
        project_.Attributes().SetBytes(Defaults(idec_).Bytes());
    }
    TVQProject project_;
};

// The project counts as modified when its bytes really change. The time-out goes from 30 to 99 in
// the first dialog but is cancelled, so Modified stays 0; the same edit with OK raises it to 1 and
// puts 99 in byte 39.
TEST_F(PlcSettingsTest, CancelOrUnchangedOkLeavesTheProjectUnmodified) {
    const auto ids = DialogIds(idec_);
    const std::string folder = std::filesystem::current_path().string();
    const std::vector<std::uint8_t> before = project_.Attributes().Bytes();

    host_.AnswerForm({ScriptedHost::SetNumber(ids.at("Time Out (1 - 255)"), 99)}, Button::Cancel);
    EXPECT_FALSE(idec_.RunPlcSettings(project_));
    host_.AnswerForm(Button::OK);
    EXPECT_FALSE(idec_.RunPlcSettings(project_));
    EXPECT_EQ(project_.Modified(), 0);
    EXPECT_EQ(project_.Attributes().Bytes(), before);

    host_.AnswerForm({ScriptedHost::SetNumber(ids.at("Time Out (1 - 255)"), 99)}, Button::OK);
    EXPECT_TRUE(idec_.RunPlcSettings(project_));
    EXPECT_EQ(project_.Modified(), 1);
    EXPECT_EQ(project_.Attributes().Bytes()[39], 99);
    // The previous folder is current again.
    EXPECT_EQ(std::filesystem::current_path().string(), folder);
}

// A scripted host that notes the current folder whenever a dialog is up.
class FolderNotingHost : public ScriptedHost {
public:
    // The folder is noted before the base class consumes the scripted answers, so it is the one in
    // force when the dialog opens.
    int RunForm(FormDialog& form) override {
        folders.push_back(std::filesystem::current_path().string());
        return ScriptedHost::RunForm(form);
    }
    std::vector<std::string> folders;
};

TEST_F(PlcSettingsTest, TheDialogAndItsHelpLeaveTheCurrentFolderAlone) {
    const std::string folder = std::filesystem::current_path().string();
    FolderNotingHost host;
    // This host replaces the fixture's for the rest of the test. The fixture's TearDown looks at
    // its own host alone, so the failures of this one are checked at the end of the test.
    const ScopedHost scoped(host);
    host.AnswerForm(Button::Help);
    host.AnswerForm(Button::Cancel);
    EXPECT_FALSE(idec_.RunPlcSettings(project_));
    // Help and Cancel are two answers to one dialog, so a single folder is noted.
    EXPECT_THAT(host.folders, ElementsAre(folder));
    // The scripted host keeps the module's own help file name; hosts that open help look
    // for it in the dll folder.
    ASSERT_EQ(host.Helps().size(), 1u);
    EXPECT_EQ(host.Helps()[0].file, "Brisco.hlp");
    EXPECT_EQ(std::filesystem::current_path().string(), folder);
    EXPECT_THAT(host.Failures(), IsEmpty());
}

TEST_F(PlcSettingsTest, AMultiPanelProjectEditsWithApplicationType1) {
    // The Think & Do baud-rate list shows all six rates for application types 0 and 1
    // and four otherwise.
    auto rates = [&](bool multi) {
        // The system type must be set before the settings run, because it decides the application
        // type the module is given. The dialog is cancelled, since the list can be counted from
        // the recorded form.
        project_.SetSystemType(multi ? TVQProject::kMultiPanel : TVQProject::kSinglePanel);
        project_.Attributes().SetBytes(Defaults(thinkDo_).Bytes());
        host_.AnswerForm(Button::Cancel);
        thinkDo_.RunPlcSettings(project_);
        const auto forms = host_.Forms();
        // Forms pile up in the host over both calls, so the last one belongs to this run. If no
        // control has the caption, -1 matches neither expected count.
        for (const FormControl& control : forms.back().controls) {
            if (control.label == "Baud Rate") return control.list.GetCount();
        }
        return -1;
    };
    // The multi-panel run comes first on purpose. The four rates of the second run show that the
    // type 1 it used did not stick to the module, which stays loaded between the two.
    EXPECT_EQ(rates(true), 6);
    // Back at type 2 afterwards.
    EXPECT_EQ(rates(false), 4);
}

}  // namespace
}  // namespace vq::test
