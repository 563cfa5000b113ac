/*
 * Drives the Qt host's message boxes, form dialogs, help and file windows as a user would, and
 * checks what the calls give back. These calls block while their window is open, so a test first
 * queues its actions on the driver and only then makes the call; the actions are used up in the
 * order the windows appear. Checks on the widgets therefore sit inside the queued lambdas, and
 * checks on results, captured boxes and form values follow the call. The file filter conversion is
 * tested as a plain function, without a window.
 */
#include "host/QtHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "ModalDriver.h"
#include "host/QtFileFilter.h"
#include "host/QtFormDialog.h"
#include "platform/FormDialog.h"

namespace vq {
namespace {

using ::testing::ElementsAre;

// The order of the members matters: scope is built from host, so host has to be constructed before
// it and destroyed after it.
class QtHostTest : public ::testing::Test {
protected:
    QtHost host;
    ScopedHost scope{host};
    test::ModalDriver driver;
};

// One row of the table below: the flags passed in and the box expected for them. Button names are
// written without their mnemonic mark.
struct BoxCase {
    unsigned flags;
    QMessageBox::Icon icon;
    std::vector<QString> buttons;  // in the order shown
    QString defaultButton;
};

TEST_F(QtHostTest, MessageBoxesShowTheClassicIconsButtonsAndDefaultsAndAnswerWithTheClassicResults) {
    // The MB_DEFBUTTON flags count the buttons from one: with MB_YESNO, MB_DEFBUTTON2 makes "No"
    // the default, and without such a flag the first button is.
    const BoxCase cases[] = {
        {MB_OK, QMessageBox::NoIcon, {"OK"}, "OK"},
        {MB_OK | MB_ICONSTOP, QMessageBox::Critical, {"OK"}, "OK"},
        {MB_OKCANCEL | MB_ICONEXCLAMATION, QMessageBox::Warning, {"OK", "Cancel"}, "OK"},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, {"Yes", "No"}, "Yes"},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, QMessageBox::Question, {"Yes", "No"}, "No"},
        {MB_YESNOCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON3, QMessageBox::Information, {"Yes", "No", "Cancel"},
         "Cancel"},
    };
    const std::map<QString, int> results = {{"OK", IDOK}, {"Cancel", IDCANCEL}, {"Yes", IDYES}, {"No", IDNO}};
    for (const BoxCase& c : cases) {
        // Pressing a button closes the box, so each button gets a box of its own: the six rows
        // open eleven boxes.
        for (const QString& press : c.buttons) {
            SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << press.toStdString());
            driver.Then([&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                // A failed ASSERT returns from this lambda only; the test itself goes on.
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->icon(), c.icon);
                std::vector<QString> shown;
                // The mark is taken out so that "&Yes" and "Yes" compare equal.
                for (QAbstractButton* button : box->buttons()) shown.push_back(button->text().remove('&'));
                EXPECT_THAT(shown, testing::UnorderedElementsAreArray(c.buttons));
                EXPECT_EQ(box->defaultButton()->text().remove('&'), c.defaultButton);
                EXPECT_TRUE(test::PressButton(box, press));
            });
            EXPECT_EQ(MessageBox("Proceed?", "Warning", c.flags), results.at(press));
        }
    }
}

// The P006 question breaks after "is not compatible with"; a long PLC name must not make
// the box break its first line again before that.
TEST_F(QtHostTest, ABoxKeepsTheLineBreaksOfItsTextAndAddsNone) {
    const QString text =
        "Error P006: Control Techniques Unidrive ANSI Rev E (Danvik) is not compatible with\n"
        "IDEC Computer Link.\n\nDo you want to change the PLC anyway?";
    int shownLines = 0;
    driver.Then([&](QWidget* modal) {
        auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        // The whole division counts text lines and drops a remainder smaller than one line.
        shownLines = label->height() / label->fontMetrics().lineSpacing();
        test::Screenshot(modal, "QtHost-line-breaks");
        // The click closes the box; until then the MessageBox call below does not return and
        // shownLines is not read.
        static_cast<QMessageBox*>(modal)->defaultButton()->click();
    });
    MessageBox(text.toStdString(), "Warning", MB_YESNO | MB_ICONEXCLAMATION);
    // Three line breaks make four lines, the empty one included. A fifth would mean that the box
    // wrapped a line itself.
    EXPECT_EQ(shownLines, 4);
}

TEST_F(QtHostTest, ABoxShowsItsTextExactlyUnderItsCaptionOrTheProgramsName) {
    driver.PressInBox();
    driver.PressInBox();
    MessageBox("Error Z002: You are trying to read from an invalid file", "Error", MB_ICONSTOP);
    // The tag has to appear as typed, not as bold text, and the two spaces at the end have to
    // survive. The empty caption calls for the program's name.
    MessageBox("a <b>tag</b>\nsecond line  ", "", MB_OK);
    ASSERT_EQ(driver.Boxes().size(), 2u);
    EXPECT_EQ(driver.Boxes()[0].title, "Error");
    EXPECT_EQ(driver.Boxes()[0].text, "Error Z002: You are trying to read from an invalid file");
    EXPECT_EQ(driver.Boxes()[1].title, "VQSeries Scribon");
    EXPECT_EQ(driver.Boxes()[1].text, "a <b>tag</b>\nsecond line  ");
}

// The form shared by the dialog tests. The numbers 1 to 4 are the ids by which the tests find both
// the widgets and the form's values again.
FormDialog SlaveForm() {
    FormDialog form;
    form.title = "Modbus RTU Setup";
    form.AddNumber(1, "Slave &address:", 1, 1, 247);
    FormControl& baud = form.AddDropDown(2, "&Baud rate:");
    // The list is filled before the next control is added, so nothing depends on the returned
    // reference staying valid after a later Add call.
    for (const char* rate : {"9600", "19200", "38400"}) baud.list.AddString(rate);
    baud.list.SetCurSel(0);
    form.AddCheckBox(3, "&RS 485", false);
    form.AddStatic(4, "Settings of the PLC port");
    return form;
}

TEST_F(QtHostTest, AFormDialogRefusesAnOutOfRangeNumberWithTheStandardMessageAndKeepsTheFocusOnIt) {
    FormDialog form = SlaveForm();
    driver.Then([](QWidget* modal) {
        auto* dialog = qobject_cast<QtFormDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Modbus RTU Setup");
        auto* slave = qobject_cast<QLineEdit*>(dialog->ControlWidget(1));
        ASSERT_NE(slave, nullptr);
        // Found from its caption, as assistive technology finds it.
        bool labelled = false;
        for (QLabel* label : dialog->findChildren<QLabel*>()) labelled |= label->buddy() == slave;
        EXPECT_TRUE(labelled);
        // 300 is above the limit of 247, so the OK click below brings up the range message and the
        // dialog stays open.
        slave->setText("300");
        // These two are set only in this first round; finding them in the form at the end shows
        // that the refusal did not lose them.
        static_cast<QComboBox*>(dialog->ControlWidget(2))->setCurrentIndex(2);
        static_cast<QCheckBox*>(dialog->ControlWidget(3))->setChecked(true);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // Queued between the two dialog actions because the box opens from within the first OK click,
    // before the dialog is seen again.
    driver.PressInBox("OK");  // the range message
    driver.Then([](QWidget* modal) {
        // The same dialog, still open: the refused field has the focus.
        auto* dialog = qobject_cast<QtFormDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* slave = static_cast<QLineEdit*>(dialog->ControlWidget(1));
        // The dialog's own focusWidget() is asked, which gives an answer even if the window is not
        // the active one.
        EXPECT_EQ(dialog->focusWidget(), slave);
        slave->setText("17");
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // The second action waits for the same dialog: let the driver see it again.
    EXPECT_EQ(CurrentHost().RunForm(form), IDOK);
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "Please enter an integer between 1 and 247.");
    EXPECT_EQ(form.Control(1).value, 17);
    EXPECT_EQ(form.Control(2).list.GetCurSel(), 2);
    EXPECT_TRUE(form.Control(3).checked);
}

TEST_F(QtHostTest, AFormDialogCancelledLeavesTheFormAsItWas) {
    FormDialog form = SlaveForm();
    driver.Then([](QWidget* modal) {
        auto* dialog = qobject_cast<QtFormDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // 99 lies within the range, so nothing but the cancelling keeps it out of the form.
        static_cast<QLineEdit*>(dialog->ControlWidget(1))->setText("99");
        EXPECT_EQ(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help), nullptr);
        dialog->reject();
    });
    EXPECT_EQ(CurrentHost().RunForm(form), IDCANCEL);
    EXPECT_EQ(form.Control(1).value, 1);
    EXPECT_EQ(form.Control(1).text, "1");
}

TEST_F(QtHostTest, HelpWithoutAHelpFileSaysSoInABox) {
    driver.PressInBox();
    ShowHelp("/nonexistent/Brisco.hlp", 0x30000);
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "No help is available: the help file /nonexistent/Brisco.hlp is not installed.");
}

TEST(QtFileFilterTest, ClassicFiltersBecomeQtNameFiltersAndStarDotStarMeansEveryFile) {
    // The classic string alternates names and patterns, split by bars and ended by two. "*.*" has
    // to become "*", since as a Qt wildcard it would miss names without a dot.
    EXPECT_THAT(QtFileFilter::NameFilters("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"),
                ElementsAre("Text Files (*.txt)", "All Files (*)"));
    EXPECT_THAT(QtFileFilter::NameFilters("Think & Do Map Files (*.map)|*.map|All Files (*.*)|*.*||"),
                ElementsAre("Think & Do Map Files (*.map)", "All Files (*)"));
    // A name without patterns of its own gets them added in brackets, with spaces in place of the
    // semicolons.
    EXPECT_THAT(QtFileFilter::NameFilters("Images|*.hex;*.s19||"), ElementsAre("Images (*.hex *.s19)"));
    EXPECT_THAT(QtFileFilter::NameFilters(""), ElementsAre());
}

TEST_F(QtHostTest, AFileWindowIsQtsOwnTakesATypedPathAndAddsTheDefaultExtension) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    driver.Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The steps below look for widgets inside the dialog, which a native file window would not
        // offer.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->windowTitle(), "Create Project");
        EXPECT_THAT(dialog->nameFilters(), ElementsAre("VQSeries Scribon Files (*.vqx)", "All Files (*)"));
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        // Typed without an extension, so "plant" has to come back as "plant.vqx".
        name->setText(folder.filePath("plant"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    FileDialogRequest request;
    request.save = true;
    request.title = "Create Project";
    request.filter = "VQSeries Scribon Files (*.vqx)|*.vqx|All Files (*.*)|*.*||";
    request.defaultExtension = ".vqx";
    request.initialPath = folder.path().toStdString();
    std::string path;
    ASSERT_TRUE(ChooseFile(request, path));
    EXPECT_EQ(path, folder.filePath("plant.vqx").toStdString());
}

TEST_F(QtHostTest, WaitCursorsNestAndEndInOrder) {
    {
        WaitCursor outer;
        // Qt keeps override cursors on a stack. The inner object is destroyed first and then the
        // outer, and the cursor is null only after both have taken theirs off.
        WaitCursor inner;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    host.EndWaitCursor();  // an end without a begin changes nothing
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace vq
