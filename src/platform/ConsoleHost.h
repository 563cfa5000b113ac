// The user-interface host of the command line. Every message box is written to the error
// stream as one block holding its exact text. A question (any box with more than an OK
// button) and a form dialog are:
//   - answered Yes/OK when assumeYes is set (a form is accepted as shown);
//   - asked on the terminal when the input is a terminal (a form field by field);
//   - otherwise answered negatively (No for Yes/No, Cancel for the rest), and the fact
//     that a confirmation could not be asked is recorded (the CLI then exits 1).
// A preset answer for a text takes precedence over all three. A file window asks for a
// path on the terminal and is cancelled otherwise (and counts as unanswered). Help is
// written as its file (a module's own name found in the dll folder) and topic.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "UiHost.h"

namespace vq {

struct FormControl;

class ConsoleHost : public UiHost {
public:
    struct Options {
        bool assumeYes = false;
        int inputFd = 0;   // where answers are read
        int outputFd = 2;  // where boxes, forms and prompts are written
    };

    ConsoleHost() : ConsoleHost(Options()) {}
    explicit ConsoleHost(const Options& options);

    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int RunForm(FormDialog& form) override;
    void ShowHelp(const std::string& file, int topic) override;
    bool ChooseFile(const FileDialogRequest& request, std::string& path) override;

    // The answer to a question with exactly this text, whatever the options say.
    void PresetAnswer(const std::string& text, int result);

    // Whether a question or form had to be answered negatively because it could not be
    // asked.
    bool ConfirmationUnanswered() const { return unanswered_.load(); }
    void ResetConfirmationUnanswered() { unanswered_.store(false); }

    const Options& GetOptions() const { return options_; }

private:
    enum class Line { Read, EndOfInput };

    bool CanAsk() const;
    void Write(const std::string& text) const;
    Line ReadLine(std::string& line) const;
    int AskButtons(unsigned flags);
    static int AffirmativeAnswer(unsigned flags);
    static int DefaultAnswer(unsigned flags);
    static std::string ButtonPrompt(unsigned flags);
    static int ParseButton(unsigned flags, const std::string& answer);
    void WriteForm(const FormDialog& form) const;
    bool AskControls(FormDialog& form, int focusId);
    bool AskControl(FormControl& control);
    int AskFormButton(const FormDialog& form);

    Options options_;
    std::map<std::string, int> presets_;
    mutable std::mutex mutex_;
    std::atomic<bool> unanswered_{false};
};

}  // namespace vq
