// The temporary attribute file between the program and each real driver module: while the
// module holds it (seen from inside its dialog) it is a new regular file of ours with mode
// 0600 whatever the umask, in the installation folder or else in a private folder of its
// own; afterwards nothing of it is left anywhere.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FilesTestSupport.h"
#include "e2e/CliProcess.h"
#include "platform/ScriptedHost.h"
#include "platform/TVQSettings.h"
#include "plchost/TVQPlcManager2.h"

namespace vq::test {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

// What a file looked like while a module's dialog was open.
struct Seen {
    std::string path;
    // Both stats and the bytes are copied while the dialog is open, because the checks run after
    // the module has returned, when the file should be gone.
    struct stat info {};
    struct stat folder {};
    std::vector<std::uint8_t> bytes;
};

// The scripted host, looking at the folders the temporary file may be in whenever a
// module opens its dialog.
class WatchingHost : public ScriptedHost {
public:
    std::vector<std::string> folders;
    std::vector<Seen> seen;

    // Looks before handing the form to the base class, so the snapshot is taken while the module
    // is still waiting for its dialog to return.
    int RunForm(FormDialog& form) override {
        for (const std::string& folder : folders) Look(folder);
        return ScriptedHost::RunForm(form);
    }

private:
    void Look(const std::string& folder) {
        // With an error_code, a folder that cannot be opened gives an empty walk instead of an
        // exception. The walk is recursive because the private folder lies one level below the
        // temporary one.
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
            if (entry.path().extension() != ".atr") continue;
            Seen file{entry.path().string(),
                      StatOf(entry.path().string()),
                      StatOf(entry.path().parent_path().string()),
                      {}};
            const std::string text = ReadWhole(file.path);
            file.bytes.assign(text.begin(), text.end());
            seen.push_back(file);
        }
    }
};

enum class Step { Defaults, EditOk, EditCancel };

struct PrivacyCase {
    const char* name;
    const char* module;
    Step step;
    bool installWritable;  // else the private folder under $TMPDIR takes the file
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PrivacyCase. Failures then show the case name instead of raw bytes.
void PrintTo(const PrivacyCase& c, std::ostream* out) { *out << c.name; }

class AttributeFilePrivacyTest : public ::testing::TestWithParam<PrivacyCase> {
protected:
    void SetUp() override {
        std::filesystem::create_directories(install_);
        std::filesystem::create_directories(tmp_);
        // With a umask of 0 nothing is masked off: a file created with 0666 would show as 0666, so
        // 0600 can only come from the creating code. The two folders above are made before this
        // and keep the usual mask.
        previousUmask_ = ::umask(0);
        // The "missing" subfolder is never created, so the installation folder cannot take the
        // file, while install_ itself is still watched and must stay empty.
        TVQSettings::Process().OverrideInstallDir(GetParam().installWritable ? install_
                                                                             : install_ + "/missing");
        // Copied into a string before setenv, which may invalidate the pointer from getenv. Empty
        // means there is nothing to restore, and TearDown then unsets the variable.
        previousTmp_ = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "";
        ::setenv("TMPDIR", tmp_.c_str(), 1);
        host_.folders = {install_, tmp_};
    }
    void TearDown() override {
        ::umask(previousUmask_);
        // Puts back the folder that FilesTestEnvironment set for the whole process, so later tests
        // find the staged installation again.
        TVQSettings::Process().OverrideInstallDir(VQ_STAGE_DIR);
        if (previousTmp_.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", previousTmp_.c_str(), 1);
        }
        EXPECT_THAT(host_.Failures(), IsEmpty());
    }

    // Declaration order matters: install_ and tmp_ are built from folder_, and scope_ refers to
    // host_, so it must be constructed after it and destroyed before it.
    TempFolder folder_;
    const std::string install_ = (folder_.Path() / "install").string();
    const std::string tmp_ = (folder_.Path() / "tmp").string();
    mode_t previousUmask_ = 0;
    std::string previousTmp_;
    WatchingHost host_;
    ScopedHost scope_{host_};
};

TEST_P(AttributeFilePrivacyTest, IsPrivateWhileHeldAndGoneAfterwards) {
    const PrivacyCase& c = GetParam();
    const TVQPlcManager2 module(kStage + "/dll/" + c.module, TVQPlcManager2::AppType::Quiet);
    ASSERT_TRUE(module.IsLoaded()) << module.ErrorText();

    TVQPlcAttributes attributes;
    ASSERT_TRUE(module.LoadDefaultAttributes(attributes));
    ASSERT_GE(attributes.Bytes().size(), 34u);
    if (c.step != Step::Defaults) {
        // The answer has to be set before EditAttributes, which runs the dialog inside the call.
        host_.AnswerForm(c.step == Step::EditOk ? ScriptedHost::Button::OK : ScriptedHost::Button::Cancel);
        const TVQPlcAttributes before = attributes;
        EXPECT_FALSE(module.EditAttributes(attributes));  // nothing was changed in the dialog
        EXPECT_EQ(attributes.Bytes(), before.Bytes());

        // Fatal on a mismatch, since the next line indexes the first entry.
        ASSERT_THAT(host_.seen, SizeIs(1)) << "one temporary file while the dialog is open";
        const Seen& file = host_.seen[0];
        EXPECT_TRUE(S_ISREG(file.info.st_mode));
        // The mask drops the file type but keeps the set-id and sticky bits: 0100600 & 07777 gives
        // 0600.
        EXPECT_EQ(file.info.st_mode & 07777, 0600u);
        EXPECT_EQ(file.info.st_nlink, 1u);
        EXPECT_EQ(file.info.st_uid, ::geteuid());
        EXPECT_EQ(file.bytes, before.Bytes()) << "the module is given the project's bytes";
        const std::filesystem::path where = std::filesystem::path(file.path).parent_path();
        if (c.installWritable) {
            EXPECT_EQ(where.string(), install_);
        } else {
            // The expected path is tmp_/folder/file.atr, so the parent of the file's folder is
            // tmp_.
            EXPECT_EQ(where.parent_path().string(), tmp_);
            EXPECT_EQ(file.folder.st_mode & 07777, 0700u);
            EXPECT_EQ(file.folder.st_uid, ::geteuid());
        }
    }
    // Both folders are checked in every case, so a private folder left behind empty fails too.
    EXPECT_THAT(Entries(install_), IsEmpty());
    EXPECT_THAT(Entries(tmp_), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    RealModules, AttributeFilePrivacyTest,
    ::testing::Values(PrivacyCase{"IdecDefaults", "VQSeriesText_Tolvane.dll", Step::Defaults, true},
                      PrivacyCase{"IdecEditOk", "VQSeriesText_Tolvane.dll", Step::EditOk, true},
                      PrivacyCase{"IdecEditCancel", "VQSeriesText_Tolvane.dll", Step::EditCancel, true},
                      PrivacyCase{"IdecEditOkPrivateFolder", "VQSeriesText_Tolvane.dll", Step::EditOk, false},
                      PrivacyCase{"ThinkDoDefaults", "Merrow.dll", Step::Defaults, true},
                      PrivacyCase{"ThinkDoEditOk", "Merrow.dll", Step::EditOk, true},
                      PrivacyCase{"ThinkDoEditCancelPrivateFolder", "Merrow.dll", Step::EditCancel, false},
                      PrivacyCase{"CtDefaults", "VQSeriesText_Danvik.dll", Step::Defaults, true},
                      PrivacyCase{"CtEditOk", "VQSeriesText_Danvik.dll", Step::EditOk, true},
                      PrivacyCase{"CtDefaultsPrivateFolder", "VQSeriesText_Danvik.dll", Step::Defaults,
                                  false}),
    [](const ::testing::TestParamInfo<PrivacyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vq::test
