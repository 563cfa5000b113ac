// The user-interface host: every message box, form dialog, file window, help request and
// wait cursor of the program and of the driver modules goes through the one installed host.
// Hosts: ConsoleHost (command line), ScriptedHost (tests/support), the Qt host (windowed app).
//
// Threads: the installed host is called on the window (user-interface) thread only. A
// thread that must not show anything itself, the worker of a long panel operation, gets a
// host of its own for its lifetime (ScopedThreadHost); CurrentHost() returns that one on
// that thread, and it carries each call over to the window thread, where the installed
// host answers (TVQWindowThreadHost in src/operations). Driver modules and TVQPlcManager
// use CurrentHost() too, so whatever they show reaches the window thread either way. The
// start-up catalogue scan thread shows nothing (it binds the modules quietly).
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

// The calling thread's own host when it has one, else the installed host.
UiHost& CurrentHost();
// The installed host, whatever the calling thread's own host (never null: a console host
// is installed until another one is).
UiHost& InstalledHost();
// Installs a host and returns the previous one; nullptr restores the console host.
// The caller keeps ownership of the host object.
UiHost* InstallHost(UiHost* host);
// Gives the calling thread a host of its own and returns its previous one; nullptr
// leaves the thread with the installed host. The caller keeps ownership.
UiHost* SetThreadHost(UiHost* host);

// The answer that declines a box with these buttons: No, Cancel, or OK when it stands alone.
int NegativeAnswer(unsigned flags);

// Shortcuts through the current host.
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

// Gives the calling thread its own host for a scope and puts its previous one back.
class ScopedThreadHost {
public:
    explicit ScopedThreadHost(UiHost& host) : previous_(SetThreadHost(&host)) {}
    ~ScopedThreadHost() { SetThreadHost(previous_); }
    ScopedThreadHost(const ScopedThreadHost&) = delete;
    ScopedThreadHost& operator=(const ScopedThreadHost&) = delete;

private:
    UiHost* previous_;
};

// RAII wait cursor through the current host.
class WaitCursor {
public:
    WaitCursor() { CurrentHost().BeginWaitCursor(); }
    ~WaitCursor() { CurrentHost().EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace vq
