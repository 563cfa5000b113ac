#include "CVQTextApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "CMainFrame.h"
#include "HelpKey.h"
#include "CSplashWnd.h"
#include "app/TVQApplication.h"
#include "app/TVQLinkOpener.h"
#include "app/TVQWorkingFolder.h"
#include "host/QtHost.h"
#include "platform/TVQSettings.h"
#include "platform/UiHost.h"

namespace vq {

CVQTextApp::CVQTextApp(Options options) : options_(std::move(options)), host_(std::make_unique<QtHost>()) {
    // The host first: the version module's failure is a message box.
    InstallHost(host_.get());
    helpKey_ = std::make_unique<HelpKey>();
    QCoreApplication::instance()->installEventFilter(helpKey_.get());
    application_ = std::make_unique<TVQApplication>(options_.installDir);
    links_ = std::make_unique<TVQLinkOpener>();
}

CVQTextApp::~CVQTextApp() {
    // The frame goes first because it was given a reference to this object, through which it can
    // reach the links and the application. The simulator is saved while links_ still exists.
    frame_.reset();
    links_->SaveSimulator();
    links_.reset();
    application_.reset();
    InstallHost(nullptr);
}

TVQSettings& CVQTextApp::Settings() const { return TVQSettings::Process(); }

bool CVQTextApp::ParseArguments(const QStringList& arguments, Options& options, std::string& message) {
    QStringList rest = arguments.mid(1);
    if (rest.removeAll(kExitWhenReady) > 0) {
        options.exitWhenReady = true;
        options.splashMilliseconds = 0;
    }
    if (rest.size() > 1 || (rest.size() == 1 && rest.front().startsWith('-'))) {
        message = kUsage;
        return false;
    }
    // Absolute now: the program moves into its working folder before it opens the file.
    if (!rest.isEmpty()) options.file = QFileInfo(rest.front()).absoluteFilePath().toStdString();
    return true;
}

void CVQTextApp::Start() {
    frame_ = std::make_unique<CMainFrame>(*this);
    // The prompt for a new project proposes the working folder.
    EnterWorkingFolder();
    if (options_.splashMilliseconds <= 0) {
        ShowMainWindow();
    } else {
        splash_ = std::make_unique<CSplashWnd>(std::chrono::milliseconds(options_.splashMilliseconds));
        connect(splash_.get(), &CSplashWnd::Gone, this, [this] { ShowMainWindow(); });
        splash_->Start();
    }
    // The "Create Project" prompt comes at once, over the picture.
    if (options_.runStartCommand && options_.file.empty())
        QTimer::singleShot(0, this, [this] { RunStartCommand(); });
}

void CVQTextApp::ShowMainWindow() {
    if (shown_) return;
    shown_ = true;
    if (splash_) splash_->deleteLater();
    splash_.release();
    frame_->ShowAtStoredPlacement();
    // A prompt already up stays in front of the window it belongs to.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
    // The command line's project opens into the main window once it is up.
    if (options_.runStartCommand && !options_.file.empty())
        QTimer::singleShot(0, this, [this] { RunStartCommand(); });
}

void CVQTextApp::EnterWorkingFolder() {
    const TVQWorkingFolder::Choice choice = TVQWorkingFolder::Choose(
        Settings().WorkingPath(), application_->InstallDir(), TVQWorkingFolder::UserDataFolder());
    workingFolder_ = choice.path;
    // Project files and the transfer logs live here; at exit it is stored again.
    QDir::setCurrent(QString::fromStdString(workingFolder_));
}

void CVQTextApp::RunStartCommand() {
    if (!options_.file.empty()) {
        frame_->OpenFile(options_.file);
    } else if (!options_.exitWhenReady) {
        frame_->NewProject();
    }
    if (options_.exitWhenReady) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

}  // namespace vq
