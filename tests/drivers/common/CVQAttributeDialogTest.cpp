#include "CVQAttributeDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DriverModule.h"
#include "platform/ScriptedHost.h"

namespace vq {
namespace {

using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// A module dialog with one number field (byte 0, 0-99) and one list (byte 1, "A"/"B").
class TestDialog : public CVQAttributeDialog {
public:
    static constexpr int kNumber = 1;
    static constexpr int kList = 2;

    TestDialog(std::string path, const TVQAtrFile& format, const TVQMessageSwitch& messages,
               bool createsMissing, bool closesOnWriteFailure)
        : CVQAttributeDialog(std::move(path), format, messages),
          createsMissing_(createsMissing),
          closesOnWriteFailure_(closesOnWriteFailure) {}

    int loaded = 0;
    int written = 0;

protected:
    std::vector<std::uint8_t> DefaultAttributes() const override { return {7, 1}; }
    bool CreatesMissingFile() const override { return createsMissing_; }
    void OnLoaded(const std::vector<std::uint8_t>&) override { ++loaded; }
    void BuildForm(FormDialog& form, const std::vector<std::uint8_t>& attributes) override {
        form.title = "Test Attributes";
        form.AddNumber(kNumber, "Number", attributes[0], 0, 99);
        FormControl& list = form.AddDropDown(kList, "List");
        list.list.AddString("A");
        list.list.AddString("B");
        list.list.SetCurSel(attributes[1]);
    }
    bool StoreForm(FormDialog& form, std::vector<std::uint8_t>& attributes, int&) override {
        attributes[0] = static_cast<std::uint8_t>(form.Control(kNumber).value);
        attributes[1] = static_cast<std::uint8_t>(form.Control(kList).list.GetCurSel());
        return true;
    }
    void OnWritten(const std::vector<std::uint8_t>&) override { ++written; }
    bool ClosesOnWriteFailure() const override { return closesOnWriteFailure_; }
    std::string ReadFailureText() const override { return "cannot read"; }
    std::string WriteFailureText() const override { return "cannot write"; }

private:
    bool createsMissing_;
    bool closesOnWriteFailure_;
};

class AttributeDialogTest : public ::testing::Test {
protected:
    std::vector<std::uint8_t> File(std::vector<std::uint8_t> attributes) const {
        return format_.Image(attributes);
    }

    ScriptedHost host_;
    ScopedHost installed_{host_};
    TVQMessageSwitch messages_;
    TVQAtrFile format_{200, 3, 0, 2};
    TempFolder folder_;
    std::string path_ = folder_.File("t.atr");
};

TEST_F(AttributeDialogTest, MissingFileStaysMissingOnCancelAndIsCreatedOnOk) {
    TestDialog cancelled(path_, format_, messages_, false, false);
    host_.AnswerForm(ScriptedHost::Button::Cancel);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_FALSE(TVQAtrFile::Exists(path_));

    TestDialog accepted(path_, format_, messages_, false, false);
    host_.AnswerForm(ScriptedHost::Button::OK);
    EXPECT_EQ(accepted.DoModal(), IDOK);
    EXPECT_THAT(ReadFileBytes(path_), ElementsAreArray(File({7, 1})));
    EXPECT_EQ(accepted.loaded, 0);
    EXPECT_EQ(accepted.written, 1);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(AttributeDialogTest, MissingFileIsCreatedFirstWhenTheModuleSaysSo) {
    TestDialog dialog(path_, format_, messages_, true, false);
    host_.AnswerForm(ScriptedHost::Button::Cancel);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_THAT(ReadFileBytes(path_), ElementsAreArray(File({7, 1})));
}

TEST_F(AttributeDialogTest, ForeignFileIsReplacedByDefaultsBeforeTheDialog) {
    ASSERT_TRUE(WriteFileBytes(path_, std::vector<std::uint8_t>(46, 0x22)));
    TestDialog dialog(path_, format_, messages_, false, false);
    host_.AnswerForm(ScriptedHost::Button::Cancel);
    dialog.DoModal();
    EXPECT_THAT(ReadFileBytes(path_), ElementsAreArray(File({7, 1})));
    ASSERT_EQ(host_.Forms().size(), 1u);
    EXPECT_EQ(host_.Forms()[0].Control(TestDialog::kNumber).value, 7);
}

TEST_F(AttributeDialogTest, OwnFileIsShownAndRewrittenWithTheEdits) {
    ASSERT_TRUE(WriteFileBytes(path_, File({42, 0})));
    TestDialog unchanged(path_, format_, messages_, false, false);
    host_.AnswerForm(ScriptedHost::Button::OK);
    unchanged.DoModal();
    EXPECT_THAT(ReadFileBytes(path_), ElementsAreArray(File({42, 0})));
    EXPECT_EQ(unchanged.loaded, 1);

    TestDialog edited(path_, format_, messages_, false, false);
    host_.AnswerForm(
        {ScriptedHost::SetNumber(TestDialog::kNumber, 99), ScriptedHost::SetSelection(TestDialog::kList, 1)},
        ScriptedHost::Button::OK);
    edited.DoModal();
    EXPECT_THAT(ReadFileBytes(path_), ElementsAreArray(File({99, 1})));
    EXPECT_THAT(edited.Attributes(), ElementsAre(99, 1));
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(AttributeDialogTest, UnreadableOwnFileIsReportedAndDefaultsShown) {
    ASSERT_TRUE(WriteFileBytes(path_, {200, 3, 0}));
    TestDialog dialog(path_, format_, messages_, false, false);
    host_.AnswerForm(ScriptedHost::Button::Cancel);
    dialog.DoModal();
    EXPECT_THAT(host_.Texts(), ElementsAre("cannot read"));
    EXPECT_EQ(host_.Forms()[0].Control(TestDialog::kNumber).value, 7);
    EXPECT_EQ(dialog.loaded, 0);
    EXPECT_THAT(ReadFileBytes(path_), ElementsAre(200, 3, 0));
}

TEST_F(AttributeDialogTest, WriteFailureKeepsTheDialogOpenUnlessTheModuleClosesIt) {
    const std::string unwritable = folder_.File("missing/t.atr");
    TestDialog staying(unwritable, format_, messages_, false, false);
    host_.AnswerForm(ScriptedHost::Button::OK);
    host_.AnswerForm(ScriptedHost::Button::Cancel);
    EXPECT_EQ(staying.DoModal(), IDCANCEL);
    EXPECT_THAT(host_.Texts(), ElementsAre("cannot write"));
    EXPECT_EQ(host_.Forms().size(), 2u);
    EXPECT_EQ(staying.written, 0);

    host_.Clear();
    TestDialog closing(unwritable, format_, messages_, false, true);
    host_.AnswerForm(ScriptedHost::Button::OK);
    EXPECT_EQ(closing.DoModal(), IDOK);
    EXPECT_THAT(host_.Texts(), ElementsAre("cannot write"));
    EXPECT_EQ(closing.written, 0);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

}  // namespace
}  // namespace vq
