// The windowed program from start to end: the Qt host, the application's start-up (the
// settings, the version text, the catalogue scan), the start-up picture, the main window
// with its placement and working folder, and the command line's project; at the end the
// placement, the working folder and the simulated panel's memory are kept.
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <string>

namespace vq {

class CMainFrame;
class CSplashWnd;
class HelpKey;
class QtHost;
class TVQApplication;
class TVQLinkOpener;
class TVQSettings;

class CVQTextApp : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kAppTitle = "VQSeries Scribon";
    static constexpr const char* kFrameTitle = "VQSeries Scribon Programming Software";
    // How long the start-up picture stays at most.
    static constexpr int kSplashMilliseconds = 4000;

    struct Options {
        std::string installDir;  // empty: the settings' installation folder
        std::string file;        // a project to open instead of asking for a new one
        int splashMilliseconds = kSplashMilliseconds;  // 0: no start-up picture
        bool runStartCommand = true;                    // open the file or ask for a new project
        // Quit as soon as the first screen is up (the start screen, or the file's project):
        // for timing the start; no start-up picture, no new-project prompt.
        bool exitWhenReady = false;
    };

    explicit CVQTextApp(Options options);
    ~CVQTextApp() override;

    // Shows the start-up picture, then the main window; returns at once (the event loop
    // runs the rest).
    void Start();
    CMainFrame* MainFrame() const { return frame_.get(); }

    TVQApplication& Application() const { return *application_; }
    TVQLinkOpener& Links() const { return *links_; }
    TVQSettings& Settings() const;
    QtHost& Host() const { return *host_; }
    // The working folder chosen at start; also the process's current folder.
    const std::string& WorkingFolder() const { return workingFolder_; }

    static constexpr const char* kExitWhenReady = "--exit-when-ready";
    static constexpr const char* kHelp = "--help";
    static constexpr const char* kVersion = "--version";
    // Every option the program takes; Qt takes its own before the program sees them.
    static constexpr const char* kUsage =
        "usage: vqscribon [--exit-when-ready] [FILE.vqx]\n"
        "       vqscribon --help | --version\n"
        "\n"
        "  FILE.vqx           the project to open instead of asking for a new one\n"
        "  --exit-when-ready  quit as soon as the main window is up and FILE is open,\n"
        "                     without the start-up picture (for timing the start)\n"
        "  --help, -h         show this text and exit\n"
        "  --version          show the program's version and exit\n"
        "\n"
        "Qt's own options are taken too, for instance -platform NAME, -display DISPLAY,\n"
        "-style STYLE.\n";
    // Parses "vqscribon [--exit-when-ready] [FILE.vqx]"; false (with the usage text) for
    // anything else.
    static bool ParseArguments(const QStringList& arguments, Options& options, std::string& message);

private:
    void ShowMainWindow();
    void EnterWorkingFolder();
    void RunStartCommand();

    Options options_;
    std::unique_ptr<QtHost> host_;
    // F1 in every window.
    std::unique_ptr<HelpKey> helpKey_;
    std::unique_ptr<TVQApplication> application_;
    std::unique_ptr<TVQLinkOpener> links_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<CSplashWnd> splash_;
    std::string workingFolder_;
    bool shown_ = false;
};

}  // namespace vq
