/*
 * Checks the dialogs that edit a panel's message-line registers and password settings, in a
 * variant with address fields and one with tag selectors. The tests open an example project
 * through the fixture, build a dialog on it and compare the controls with the panel model. Where a
 * dialog runs modally, the steps are queued on driver_ before exec(), because exec() blocks until
 * a step closes the window. What was stored is read from Panel() only after exec() has returned.
 */
#include "editors/CMsgGeneralDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "EditorWindowFixture.h"
#include "editors/CMsgGeneralDlgPicture.h"
#include "editors/CPLCGeneralDlg.h"
#include "editors/CTNDGeneralDlg.h"
#include "model/TVQPanel.h"
#include "tagmap/CMerrowCombo.h"

namespace vq::test {
namespace {

using ::testing::IsEmpty;

class CMsgGeneralDlgTest : public EditorWindowFixture {};

// Opens each of the two examples as three models. The expected flags depend on the model alone, so
// the rows of one example repeat those of the other and both variants must agree.
TEST_F(CMsgGeneralDlgTest, TheFieldsTheModelLacksAreDisabledInBothVariants) {
    const struct {
        const char* example;
        int model;
        std::array<bool, 4> lines;
        bool passwords;
    } cases[] = {
        {"single-m1.vqx", TVQPanelModel::kVQM1, {true, true, false, false}, false},
        {"single-m1.vqx", TVQPanelModel::kVQM2, {true, true, true, true}, false},
        {"single-m1.vqx", TVQPanelModel::kVQM1P, {true, true, false, false}, true},
        {"thinkdo-tags.vqx", TVQPanelModel::kVQM1, {true, true, false, false}, false},
        {"thinkdo-tags.vqx", TVQPanelModel::kVQM2, {true, true, true, true}, false},
        {"thinkdo-tags.vqx", TVQPanelModel::kVQM1P, {true, true, false, false}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.example) + " model " + std::to_string(c.model));
        OpenExampleAs(c.example, c.model);
        // The open project decides which class is built, not the table. Widgets that only the
        // concrete class exposes are collected here, and the rest is reached through the base
        // pointer, so one set of checks serves both variants.
        const bool tagNames = Project().TagNameMode();
        // Owned per pass, so the dialog is destroyed before the next OpenExampleAs call.
        std::unique_ptr<CMsgGeneralDlg> dialog;
        std::array<QWidget*, 4> lines{};
        QWidget* passwordRegister = nullptr;
        if (tagNames) {
            auto* tnd = new CTNDGeneralDlg(Project(), nullptr);
            for (int n = 1; n <= 4; ++n) lines[static_cast<std::size_t>(n - 1)] = tnd->LineSelector(n);
            passwordRegister = tnd->PasswordRegisterSelector();
            dialog.reset(tnd);
        } else {
            auto* plc = new CPLCGeneralDlg(Project(), nullptr);
            for (int n = 1; n <= 4; ++n) lines[static_cast<std::size_t>(n - 1)] = plc->LineField(n);
            passwordRegister = plc->PasswordRegisterField();
            dialog.reset(plc);
        }
        EXPECT_EQ(dialog->windowTitle(), "Panel System PLC Address Setup");
        ExpectAccessible(dialog.get());
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(lines[static_cast<std::size_t>(n - 1)]->isEnabled(), c.lines[static_cast<std::size_t>(n - 1)]) << n;
            EXPECT_EQ(dialog->LineType(n)->isEnabled(), c.lines[static_cast<std::size_t>(n - 1)]) << n;
        }
        EXPECT_EQ(passwordRegister->isEnabled(), c.passwords);
        EXPECT_EQ(dialog->PasswordType()->isEnabled(), c.passwords);
        EXPECT_EQ(dialog->LocalPassword()->isEnabled(), c.passwords);
        EXPECT_EQ(dialog->LocalPassword()->echoMode(), QLineEdit::Password);
        // Of the three models this is the one with the password controls enabled; taking one model
        // per example gives each variant a single screenshot.
        if (c.model == TVQPanelModel::kVQM1P) {
            dialog->show();
            ProcessEvents();
            Screenshot(dialog.get(), tagNames ? "CTNDGeneralDlg" : "CPLCGeneralDlg");
            dialog->hide();
        }
    }
}

TEST_F(CMsgGeneralDlgTest, ShowsTheStoredSettingsAndFocusesARefusedPasswordWithItsTextSelected) {
    OpenExample("single-m1p.vqx");
    // Set before the dialog is built, so that the checks below can tell values read from the panel
    // from the dialog's own defaults.
    Panel().SetLocalPassword(4321);
    Panel().SetDisplayCursor(false);
    CPLCGeneralDlg dialog(Project(), nullptr);
    driver_.Then([&](QWidget* modal) {
        EXPECT_EQ(dialog.LineField(1)->text(), "D20");
        // The keyboard goes across each line, then to the passwords.
        EXPECT_EQ(modal->focusWidget(), dialog.LineField(1));
        for (QWidget* next : std::initializer_list<QWidget*>{dialog.LineType(1), dialog.LineField(2), dialog.LineType(2),
                                                             dialog.LocalPassword(), dialog.PasswordRegisterField()}) {
            // The key goes to whichever widget has the focus now, so each step relies on the one
            // before it.
            QTest::keyClick(modal->focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(modal->focusWidget(), next);
        }
        EXPECT_EQ(dialog.LineField(2)->text(), "D21");
        EXPECT_EQ(dialog.PasswordRegisterField()->text(), "D213");
        EXPECT_EQ(dialog.LocalPassword()->text(), "4321");
        EXPECT_TRUE(dialog.Beeper()->isChecked());
        EXPECT_FALSE(dialog.DisplayCursor()->isChecked());
        bool plcShown = false;
        // One matching label anywhere in the window is enough; the test does not depend on its
        // position.
        for (QLabel* label : modal->findChildren<QLabel*>())
            plcShown |= label->text().toStdString() == Project().Attributes().PlcName();
        EXPECT_TRUE(plcShown);

        Type(dialog.LocalPassword(), "4294967296");
        Type(dialog.LineField(2), "DX2");
        PressButton(modal, "OK");
        EXPECT_EQ(host_.Texts().back(), "Please enter an integer between 0 and 4294967295.");
        EXPECT_EQ(modal->focusWidget(), dialog.LocalPassword());
        EXPECT_EQ(dialog.LocalPassword()->selectedText(), "4294967296");

        Type(dialog.LocalPassword(), "77");
        PressButton(modal, "OK");
        EXPECT_TRUE(modal->isVisible());
        EXPECT_EQ(modal->focusWidget(), dialog.LineField(2));
        EXPECT_EQ(FocusedSelection(modal), "DX2");
        Type(dialog.LineField(2), "");
        dialog.LineType(1)->setCurrentIndex(1);
        PressButton(modal, "OK");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(Panel().LocalPassword(), 77u);
    EXPECT_TRUE(Panel().LineRegister(2).IsEmpty());
    EXPECT_EQ(Panel().LineRegister(1).ValueType(), TVQTag::kBinary16);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(CMsgGeneralDlgTest, TagNameSelectorsStoreTheChosenTagAndTheEmptyEntryEmptiesIt) {
    OpenExampleAs("thinkdo-tags.vqx", TVQPanelModel::kVQM2);
    ASSERT_EQ(Panel().LineRegister(1).TagName(), "MessageLine1");
    CTNDGeneralDlg dialog(Project(), nullptr);
    driver_.Then([&](QWidget* modal) {
        EXPECT_EQ(dialog.LineSelector(1)->GetSelectedTagName(), "MessageLine1");
        Choose(dialog.LineSelector(1), "");
        Choose(dialog.LineSelector(4), kPump1);
        PressButton(modal, "OK");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(Panel().LineRegister(1).IsEmpty());
    EXPECT_EQ(Panel().LineRegister(1).TagName(), "");
    EXPECT_EQ(Panel().LineRegister(4).TagName(), kPump1);
    // Only a name was chosen in the dialog; the address must have come along with it.
    EXPECT_EQ(Panel().LineRegister(4).Address(), kPump1Entry);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(CMsgGeneralDlgTest, TheLinePictureScalesToItsWidget) {
    CMsgGeneralDlgPicture picture(nullptr);
    // Twice the preferred size makes the drawing scale, which the screenshot then records.
    picture.resize(picture.sizeHint() * 2);
    Screenshot(&picture, "CMsgGeneralDlgPicture");
    EXPECT_FALSE(picture.accessibleName().isEmpty());
}

}  // namespace
}  // namespace vq::test
