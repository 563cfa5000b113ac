/*
 * Drives message boxes, forms and help on a console through real file descriptors. Pipes stand for
 * redirected input, where questions get the negative answer, or the affirmative one when the first
 * option is true. A pseudo-terminal stands for a user at the keyboard. Each test runs on one
 * thread, so input has to be typed before the call that reads it, and the output is read back
 * afterwards and compared.
 */
#include "platform/ConsoleHost.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/FormDialog.h"
#include "platform/TVQSettings.h"

namespace vq {
namespace {

using ::testing::HasSubstr;

// A pipe pair: the host writes into one and reads from the other, so its input is not a
// terminal.
class Pipe {
public:
    Pipe() {
        // On failure both ends become -1, so the destructor does not close descriptors that were
        // never opened.
        if (::pipe(fds_) != 0) {
            fds_[0] = fds_[1] = -1;
        }
    }
    ~Pipe() {
        CloseWrite();
        if (fds_[0] >= 0) ::close(fds_[0]);
    }
    int ReadEnd() const { return fds_[0]; }
    int WriteEnd() const { return fds_[1]; }
    // Sets the descriptor to -1 after closing, so that a test, Drain and the destructor can each
    // call this without closing the same number twice.
    void CloseWrite() {
        if (fds_[1] >= 0) ::close(fds_[1]);
        fds_[1] = -1;
    }
    // Everything written so far (the write end must be closed).
    std::string Drain() {
        // read reports end of file only when no write end is open; without this close the loop
        // would block after the last byte. Nothing empties the pipe before this point, so the
        // host's whole output has to fit into the pipe's buffer.
        CloseWrite();
        std::string text;
        char buffer[256];
        ssize_t n = 0;
        while ((n = ::read(fds_[0], buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

private:
    int fds_[2];
};

// A pseudo-terminal whose slave side is the host's terminal, without echo or output
// processing so that what the host writes arrives unchanged.
class PseudoTerminal {
public:
    // Opens the master, then grants and unlocks the slave before opening it by name, the order
    // POSIX asks for. If a step up to that open fails, a descriptor stays negative and IsOpen
    // returns false. O_NOCTTY keeps the terminal from becoming the controlling terminal of the
    // test process.
    PseudoTerminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
            return;
        }
        slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        termios settings{};
        if (slave_ >= 0 && ::tcgetattr(slave_, &settings) == 0) {
            // Echo would mix the typed lines into the text read from the master, and output
            // processing could turn \n into \r\n. Line mode is left as it is, so input still
            // arrives line by line and Ctrl-D still ends it.
            settings.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
            settings.c_oflag &= static_cast<tcflag_t>(~OPOST);
            ::tcsetattr(slave_, TCSANOW, &settings);
        }
    }
    ~PseudoTerminal() {
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
    }
    bool IsOpen() const { return master_ >= 0 && slave_ >= 0; }
    int Slave() const { return slave_; }
    // Types a line for the host to read.
    void Type(const std::string& text) const {
        // A failed ASSERT_EQ leaves only this method; the calling test carries on.
        ASSERT_EQ(::write(master_, text.data(), text.size()), ssize_t(text.size()));
    }
    // Reads what the host wrote until it ends with the given text.
    std::string ReadUntil(const std::string& ending) {
        char c = 0;
        // Reads single bytes so that nothing after the ending is consumed. seen_ is kept between
        // calls, so a later call also returns the earlier output. If the ending does not come
        // while the slave is open, this blocks.
        while (!EndsWith(seen_, ending) && ::read(master_, &c, 1) == 1) {
            seen_ += c;
        }
        return seen_;
    }

private:
    static bool EndsWith(const std::string& text, const std::string& ending) {
        return text.size() >= ending.size() &&
               text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
    }
    int master_ = -1;
    int slave_ = -1;
    std::string seen_;
};

// One box shown without a terminal: its flags, the expected answer, and whether the host must
// report a question that nobody answered.
struct NoTerminalCase {
    unsigned flags;
    int answer;
    bool unanswered;
};

TEST(ConsoleHostTest, WithoutATerminalQuestionsAreAnsweredNegativelyAndRecorded) {
    // An OK box offers no choice, so it does not count as unanswered. With three buttons the
    // negative answer is IDCANCEL, not IDNO.
    const NoTerminalCase cases[] = {
        {MB_OK | MB_ICONSTOP, IDOK, false},
        {MB_YESNO | MB_ICONQUESTION, IDNO, true},
        {MB_OKCANCEL, IDCANCEL, true},
        {MB_YESNOCANCEL, IDCANCEL, true},
    };
    for (const NoTerminalCase& c : cases) {
        SCOPED_TRACE(c.flags);
        Pipe input;
        Pipe output;
        // With the write end closed a read returns end of file at once, so a host that tried to
        // read would not hang the test.
        input.CloseWrite();
        ConsoleHost host({false, input.ReadEnd(), output.WriteEnd()});
        EXPECT_EQ(host.MessageBox("Error T02_3:  Invalid Address ", "Error", c.flags), c.answer);
        EXPECT_EQ(host.ConfirmationUnanswered(), c.unanswered);
        EXPECT_EQ(output.Drain(), "Error T02_3:  Invalid Address \n") << "one block with the exact text";
    }
}

TEST(ConsoleHostTest, AssumeYesAnswersTheAffirmativeButtonAndPresetsWinOverEverything) {
    Pipe input;
    Pipe output;
    // The write end of the input stays open here, so a host that read instead of answering by
    // itself would block.
    ConsoleHost host({true, input.ReadEnd(), output.WriteEnd()});
    EXPECT_EQ(host.MessageBox("Change?", "", MB_YESNO), IDYES);
    EXPECT_EQ(host.MessageBox("Proceed?", "", MB_OKCANCEL), IDOK);
    EXPECT_EQ(host.MessageBox("Save?", "", MB_YESNOCANCEL), IDYES);
    // The preset is found by its text and beats the general yes: this box gives IDNO where the
    // same flags gave IDYES above.
    host.PresetAnswer("Backup?", IDNO);
    EXPECT_EQ(host.MessageBox("Backup?", "", MB_YESNO), IDNO);
    EXPECT_FALSE(host.ConfirmationUnanswered());
    EXPECT_EQ(output.Drain(), "Change?\nProceed?\nSave?\nBackup?\n");
}

TEST(ConsoleHostTest, OnATerminalTheQuestionIsAskedUntilAnAnswerFits) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.IsOpen());
    ConsoleHost host({false, terminal.Slave(), terminal.Slave()});
    // Two lines for one question: maybe fits no button, so the prompt appears a second time and N
    // answers it.
    terminal.Type("maybe\nN\n");
    EXPECT_EQ(host.MessageBox("Delete current message?", "", MB_YESNO), IDNO);
    const std::string shown = terminal.ReadUntil("[Y]es / [N]o? [Y]es / [N]o? ");
    EXPECT_EQ(shown, "Delete current message?\n[Y]es / [N]o? [Y]es / [N]o? ");
    terminal.Type("\n");
    EXPECT_EQ(host.MessageBox("Continue?", "", MB_YESNO | MB_DEFBUTTON2), IDNO) << "Enter takes the default";
    // A whole word is accepted as well as the single letter used above.
    terminal.Type("cancel\n");
    EXPECT_EQ(host.MessageBox("Save?", "", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_FALSE(host.ConfirmationUnanswered());
}

// Builds the form shared by the tests below, with a number from 1 to 247, a drop-down that starts
// on None and an unticked check box.
FormDialog SlaveForm() {
    FormDialog form;
    form.title = "Think & Do Attributes";
    form.AddNumber(1, "Slave", 1, 1, 247);
    FormControl& parity = form.AddDropDown(2, "Parity");
    parity.list.AddString("None");
    parity.list.AddString("Odd");
    parity.list.SetCurSel(0);
    form.AddCheckBox(3, "RS 485", false);
    return form;
}

TEST(ConsoleHostTest, OnATerminalAFormIsAskedFieldByFieldAndARefusedFieldAgain) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.IsOpen());
    ConsoleHost host({false, terminal.Slave(), terminal.Slave()});
    // Accepting a form raises its refusal box through the current host, so this host has to be
    // installed for the message to reach the terminal.
    ScopedHost scope(host);
    FormDialog form = SlaveForm();
    // The first round enters 300, Odd and y, then o for OK, which is refused because 300 is above
    // 247. The second round asks for the refused field alone, takes 20, and o accepts the form.
    terminal.Type("300\nOdd\ny\no\n20\no\n");
    EXPECT_EQ(host.RunForm(form), IDOK);
    EXPECT_EQ(form.Control(1).value, 20);
    EXPECT_EQ(form.Control(2).list.GetCurSel(), 1);
    EXPECT_TRUE(form.Control(3).checked);
    // Echo is off, so the typed 20 does not show and the OK prompt follows directly after the
    // field prompt.
    const std::string shown = terminal.ReadUntil("Slave [300]: [O]K / [C]ancel? ");
    EXPECT_THAT(shown, HasSubstr("Think & Do Attributes\n  Slave: 1\n  Parity: None\n  RS 485: [ ]\n"));
    EXPECT_THAT(shown, HasSubstr("Parity (1 None, 2 Odd) [None]: "));
    EXPECT_THAT(shown, HasSubstr("Please enter an integer between 1 and 247.\n"));
}

TEST(ConsoleHostTest, FormsAreAcceptedAsShownWithAssumeYesAndCancelledWithoutATerminal) {
    {
        Pipe input;
        Pipe output;
        ConsoleHost host({true, input.ReadEnd(), output.WriteEnd()});
        ScopedHost scope(host);
        FormDialog form = SlaveForm();
        EXPECT_EQ(host.RunForm(form), IDOK);
        // Only the text is changed; accepting the form converts it, and 0 is below the minimum of
        // 1. No one can be asked for a better value, so the form ends as cancelled.
        form.Control(1).text = "0";
        EXPECT_EQ(host.RunForm(form), IDCANCEL) << "values the form refuses cannot be accepted";
        EXPECT_THAT(output.Drain(), HasSubstr("Please enter an integer between 1 and 247.\n"));
        EXPECT_FALSE(host.ConfirmationUnanswered());
    }
    {
        Pipe input;
        Pipe output;
        input.CloseWrite();
        ConsoleHost host({false, input.ReadEnd(), output.WriteEnd()});
        FormDialog form = SlaveForm();
        EXPECT_EQ(host.RunForm(form), IDCANCEL);
        EXPECT_TRUE(host.ConfirmationUnanswered());
    }
}

TEST(ConsoleHostTest, EndOfInputOnATerminalCountsAsUnanswered) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.IsOpen());
    ConsoleHost host({false, terminal.Slave(), terminal.Slave()});
    // In line mode this byte ends the host's read with zero bytes, although the terminal itself
    // stays open.
    terminal.Type(std::string(1, '\x04'));  // Ctrl-D on an empty line
    EXPECT_EQ(host.MessageBox("Proceed?", "", MB_OKCANCEL), IDCANCEL);
    EXPECT_TRUE(host.ConfirmationUnanswered());
}

TEST(ConsoleHostTest, AModulesHelpFileIsFoundInTheDllFolderAndAFullPathStaysAsItIs) {
    // The settings object is shared by the whole process, so the folder is replaced again below,
    // before the check and before later tests run.
    TVQSettings::Process().OverrideInstallDir("/opt/vqscribon");
    Pipe input;
    Pipe output;
    ConsoleHost host({false, input.ReadEnd(), output.WriteEnd()});
    ScopedHost scope(host);
    FormDialog form = SlaveForm();
    form.helpFile = "Merrow.hlp";
    form.helpTopic = 0x30000;
    // The bare file name comes out under dll in the install folder, and the topic is printed in
    // decimal: 0x30000 is 3 * 65536 = 196608.
    form.Help();
    host.ShowHelp("/usr/share/vqscribon/Brisco.hlp", 7);
    TVQSettings::Process().OverrideInstallDir("");
    EXPECT_EQ(output.Drain(),
              "Help: /opt/vqscribon/dll/Merrow.hlp, topic 196608\n"
              "Help: /usr/share/vqscribon/Brisco.hlp, topic 7\n");
}

}  // namespace
}  // namespace vq
