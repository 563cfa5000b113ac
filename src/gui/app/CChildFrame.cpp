/*
 * Joins one project document, its screen and its panel commands into a sub-window and guards the
 * document's file. Initialize must succeed before the window is used; after it, the view's change
 * signal refreshes the title and the modified mark. Saving goes through SaveTo, which renews the
 * file watch, and a change by another program ends in ReloadRequested, which leaves the reading to
 * the receiver. Both the close question and the reload question depend on closing_, which once set
 * silences them.
 */
#include "CChildFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileSystemWatcher>
#include <QScrollArea>
#include <QTimer>

#include "AppHelp.h"
#include "CVQTextApp.h"
#include "app/TVQApplication.h"
#include "app/TVQDocument.h"
#include "app/TVQLinkOpener.h"
#include "editors/TVQProjectView.h"
#include "model/TVQProject.h"
#include "operations/TVQPanelCommands.h"
#include "pictures/AppIcons.h"
#include "platform/TVQSettings.h"
#include "platform/UiHost.h"
#include "view/CVQTextView.h"
#include "view/CViewWindows.h"

namespace vq {

CChildFrame::CChildFrame(CVQTextApp& app, std::unique_ptr<TVQDocument> document, QWidget* parent)
    : QMdiSubWindow(parent), app_(app), document_(std::move(document)) {
    // Closing deletes the window, so a pointer to it must not be kept beyond its close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(AppIcons::Project());
    windows_ = std::make_unique<CViewWindows>(app_);
    TVQApplication& application = app_.Application();
    // The commands are given *windows_, so windows_ is made first; as it is also declared first,
    // it is destroyed after them.
    commands_ = std::make_unique<TVQPanelCommands>(
        app_.Links().Environment(application.Lookup(), application.InstallDir()), *windows_);
    commands_->SetVersionText(application.VersionText());
    TVQSettings& settings = app_.Settings();
    commands_->RememberPortIn(settings);
    view_ = new CVQTextView(*document_, application.Catalogue(), settings, *commands_, *windows_, this);
    // Smaller than the screen needs, the window scrolls rather than clipping it.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    // The scroll area puts the view into its viewport, which becomes the view's parent widget; the
    // main frame measures the visible part through it.
    scroll->setWidget(view_);
    setWidget(scroll);
    connect(view_, &CVQTextView::DocumentChanged, this, [this] {
        ShowDocumentState();
        emit SystemTypeChanged(view_->View().IsMultiPanel());
    });
    connect(view_, &CVQTextView::CloseRequested, this, &QMdiSubWindow::close);
    connect(view_, &CVQTextView::HelpRequested, this, [] { AppHelp::Show(AppHelp::kConfigurationScreen); });
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { FileChanged(); });
    retry_ = new QTimer(this);
    retry_->setSingleShot(true);
    retry_->setInterval(1000);
    connect(retry_, &QTimer::timeout, this, [this] { FileChanged(); });
}

CChildFrame::~CChildFrame() = default;

bool CChildFrame::Initialize() {
    const std::string title = Title().toStdString();
    if (!view_->Initialize(title)) return false;
    ShowDocumentState();
    WatchFile();
    return true;
}

void CChildFrame::WatchFile() {
    if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
    const std::string& path = document_->PathName();
    // A save replaces the file, so the new one is watched anew.
    if (!path.empty()) watcher_->addPath(QString::fromStdString(path));
    // The stamp taken here makes the program's own save look already asked about, so the notice it
    // causes raises no question.
    asked_ = TVQFileStamp::Of(path);
}

void CChildFrame::FileChanged() {
    const std::string& path = document_->PathName();
    // A replaced file is a new one to watch; a removed one is told at the next save.
    if (!path.empty() && watcher_->files().isEmpty()) watcher_->addPath(QString::fromStdString(path));
    const TVQFileStamp now = TVQFileStamp::Of(path);
    // Nothing is asked while closing, for a missing file, for a state already asked about, or when
    // the document itself sees no change.
    if (closing_ || !now.exists || now == asked_ || !document_->ChangedOnDisk()) return;
    // asked_ is left alone here, so the try a second later still counts the change as new.
    if (QApplication::activeModalWidget() != nullptr) {
        retry_->start();
        return;
    }
    // Set before the question, since notices can arrive while the box is open; answering No also
    // keeps this same change from being asked about again.
    asked_ = now;
    if (MessageBox(document_->ReloadQuestion(), CVQTextApp::kAppTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    emit ReloadRequested(QString::fromStdString(path));
}

void CChildFrame::CloseWithoutQuestion() {
    closing_ = true;
    close();
}

QString CChildFrame::Title() const {
    const std::string& path = document_->PathName();
    if (path.empty()) return QStringLiteral("vqtext");
    // "/work/plant.vqx" gives "plant.vqx"; a path without a slash is shown whole.
    const std::size_t slash = path.find_last_of('/');
    return QString::fromStdString(slash == std::string::npos ? path : path.substr(slash + 1));
}

void CChildFrame::ShowDocumentState() {
    // Qt shows "[*]" as an asterisk while the window is marked modified and as nothing otherwise.
    setWindowTitle(Title() + "[*]");
    setWindowModified(document_->IsModified());
}

bool CChildFrame::SaveTo(const std::string& path) {
    // A failed save leaves the watch, the title and the recent files as they were, and the false
    // reaches QueryClose, which then keeps the window open.
    if (!document_->Save(path)) return false;
    WatchFile();
    ShowDocumentState();
    emit Saved(QString::fromStdString(path));
    return true;
}

bool CChildFrame::Save() {
    if (document_->PathName().empty()) return SaveAs();
    return SaveTo(document_->PathName());
}

bool CChildFrame::SaveAs() {
    FileDialogRequest request;
    request.save = true;
    request.title = "Save As";
    request.filter = TVQProjectView::kProjectFilter;
    request.defaultExtension = ".vqx";
    request.initialPath = document_->PathName();
    request.overwritePrompt = true;
    std::string path;
    if (!ChooseFile(request, path) || path.empty()) return false;
    return SaveTo(path);
}

bool CChildFrame::QueryClose() {
    if (!document_->IsModified()) return true;
    switch (MessageBox(QString(kSavePrompt).arg(Title()).toStdString(), CVQTextApp::kAppTitle,
                       MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
        case IDYES:
            return Save();
        case IDNO:
            return true;
        // Cancel, or any answer other than Yes and No, keeps the window.
        default:
            return false;
    }
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    if (!closing_ && !QueryClose()) {
        event->ignore();
        return;
    }
    // Set before the base class handles the event, so file notices and a further close ask nothing
    // more.
    closing_ = true;
    QMdiSubWindow::closeEvent(event);
    emit Closed();
}

}  // namespace vq
