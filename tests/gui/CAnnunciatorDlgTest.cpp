/*
 * Runs the annunciator window in its two forms, one with a typed address and one with a tag name
 * selector, and compares the result with the tag stored in the panel. The steps inside the window
 * are queued on the driver before exec(), which blocks until one of them closes it. A panel
 * without lamps gets no window at all.
 */
#include "editors/CAnnunciatorDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "EditorWindowFixture.h"
#include "editors/CPLCAnnunciatorDlg.h"
#include "editors/CTNDAnnunciatorDlg.h"
#include "model/TVQPanel.h"
#include "tagmap/CMerrowCombo.h"

namespace vq::test {
namespace {

using ::testing::IsEmpty;

class CAnnunciatorDlgTest : public EditorWindowFixture {};

TEST_F(CAnnunciatorDlgTest, ARefusedWordKeepsTheWindowOpenOnTheFieldAndAnAcceptedOneIsStored) {
    OpenExample("single-m1p.vqx");
    CPLCAnnunciatorDlg dialog(Project(), nullptr);
    driver_.Then([&](QWidget* modal) {
        ExpectAccessible(modal);
        EXPECT_EQ(modal->windowTitle(), "Annunciator Setup");
        EXPECT_EQ(dialog.AddressField()->text().toStdString(), Panel().Annunciator().Address());
        EXPECT_EQ(modal->focusWidget(), dialog.AddressField()) << "the field first";
        QTest::keyClick(dialog.AddressField(), Qt::Key_Tab);
        ASSERT_NE(qobject_cast<QPushButton*>(modal->focusWidget()), nullptr);
        EXPECT_EQ(qobject_cast<QPushButton*>(modal->focusWidget())->text(), "OK") << "then the buttons";
        Screenshot(modal, "CPLCAnnunciatorDlg");
        PressButton(modal, "Help");
        ASSERT_EQ(host_.Helps().size(), 1u) << "the driver's help on address formats";
        EXPECT_NE(host_.Helps()[0].file.find(".hlp"), std::string::npos) << host_.Helps()[0].file;
        // "D7/1" is refused: the window stays, with the whole entry selected so that typing
        // replaces it. "d7" is then accepted and stored as "D7".
        Type(dialog.AddressField(), "D7/1");
        PressButton(modal, "OK");
        EXPECT_TRUE(modal->isVisible());
        EXPECT_EQ(modal->focusWidget(), dialog.AddressField());
        EXPECT_EQ(FocusedSelection(modal), "D7/1");
        Type(dialog.AddressField(), "d7");
        PressButton(modal, "OK");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.AddressField()->text(), "D7") << "the stored tag shown";
    EXPECT_EQ(Panel().Annunciator().Address(), "D7");
}

TEST_F(CAnnunciatorDlgTest, TheTagNameSelectorStoresTheChosenTag) {
    // The example is opened under another panel model than its own name gives, as this window
    // needs a panel with lamps.
    OpenExampleAs("thinkdo-tags.vqx", TVQPanelModel::kVQM1P);
    CTNDAnnunciatorDlg dialog(Project(), nullptr);
    driver_.Then([&](QWidget* modal) {
        ExpectAccessible(modal);
        EXPECT_EQ(dialog.AddressSelector()->currentIndex(), 0);
        Choose(dialog.AddressSelector(), kPump1);
        Screenshot(modal, "CTNDAnnunciatorDlg");
        PressButton(modal, "OK");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(Panel().Annunciator().TagName(), kPump1);
    // Choosing a name stores two things, the name and the map entry that belongs to it.
    EXPECT_EQ(Panel().Annunciator().Address(), kPump1Entry);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(CAnnunciatorDlgTest, IsNotShownForAPanelWithoutLamps) {
    for (const char* example : {"single-m1.vqx", "single-m2.vqx", "single-s1.vqx"}) {
        OpenExample(example);
        CPLCAnnunciatorDlg dialog(Project(), nullptr);
        // No step is queued here, so nothing would close an opened window; exec() has to return by
        // itself.
        EXPECT_EQ(dialog.exec(), QDialog::Rejected) << example;
    }
}

}  // namespace
}  // namespace vq::test
