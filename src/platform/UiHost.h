// The user-interface host: every message box, form dialog, help request and wait
// cursor of the program and of the driver modules goes through the one installed host.
// Hosts: ConsoleHost (command line), ScriptedHost (tests), the Qt host (windowed app).
#pragma once

#include <string>

namespace vq {

class FormDialog;

// Classic message box flags.
enum MessageBoxFlags : unsigned {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_TYPEMASK = 0x0F,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,
};

// Classic dialog results.
enum DialogResult : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

// An open-file or save-file window. The filter is the classic form
// "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||".
struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string filter;
    std::string defaultExtension;  // ".vqx"
    std::string initialPath;
    bool hideReadOnly = true;
    bool overwritePrompt = false;
};

class UiHost {
public:
    virtual ~UiHost() = default;
    // Shows a modal message box; returns one of DialogResult.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
    // Runs a modal form dialog until FormDialog::Accept succeeds or the user cancels;
    // returns IDOK or IDCANCEL.
    virtual int RunForm(FormDialog& form) = 0;
    // Opens a help file at a numbered topic.
    virtual void ShowHelp(const std::string& file, int topic) = 0;
    // Shows a file window; true with the chosen path, false when the user cancels.
    // A host without file windows cancels.
    virtual bool ChooseFile(const FileDialogRequest& request, std::string& path) {
        (void)request;
        (void)path;
        return false;
    }
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
};

// The installed host (never null: a console host is installed until another one is).
UiHost& CurrentHost();
// Installs a host and returns the previous one; nullptr restores the console host.
// The caller keeps ownership of the host object.
UiHost* InstallHost(UiHost* host);

// The answer that declines a box with these buttons: No, Cancel, or OK when it stands alone.
int NegativeAnswer(unsigned flags);

// Shortcuts through the installed host.
int MessageBox(const std::string& text, const std::string& caption = std::string(), unsigned flags = MB_OK);
void ShowHelp(const std::string& file, int topic);
inline bool ChooseFile(const FileDialogRequest& request, std::string& path) {
    return CurrentHost().ChooseFile(request, path);
}

// Installs a host for a scope and puts the previous one back.
class ScopedHost {
public:
    explicit ScopedHost(UiHost& host) : previous_(InstallHost(&host)) {}
    ~ScopedHost() { InstallHost(previous_); }
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

private:
    UiHost* previous_;
};

// RAII wait cursor through the installed host.
class WaitCursor {
public:
    WaitCursor() { CurrentHost().BeginWaitCursor(); }
    ~WaitCursor() { CurrentHost().EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace vq
