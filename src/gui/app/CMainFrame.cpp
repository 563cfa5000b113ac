/*
 * Runs the main window: a stack of two pages, the start screen and the area of project windows,
 * with the menus that act on them. Projects enter through NewProject or OpenFile, both of which
 * hand a document to AddChild, and leave through the Closed signal, which brings the start screen
 * back after the last one. Menu commands look up the active project at the moment they are chosen.
 * The title and the enabled commands are derived from the shown page and the active project, so
 * whatever changes either must refresh both.
 */
#include "CMainFrame.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <optional>

#include "AppHelp.h"
#include "CAboutDlg.h"
#include "CChildFrame.h"
#include "COtherDeviceDlg.h"
#include "CVQTextApp.h"
#include "CWelcomView.h"
#include "app/TVQApplication.h"
#include "app/TVQDocument.h"
#include "app/TVQLinkOpener.h"
#include "app/TVQProjectOpener.h"
#include "app/TVQRecentFiles.h"
#include "editors/TVQPortChoices.h"
#include "editors/TVQProjectView.h"
#include "host/QtHost.h"
#include "operations/TVQPanelCommands.h"
#include "pictures/AppIcons.h"
#include "platform/TVQSettings.h"
#include "platform/UiHost.h"
#include "view/CVQTextView.h"
#include "view/CViewWindows.h"

namespace vq {

CMainFrame::CMainFrame(CVQTextApp& app) : app_(app) {
    setWindowTitle(CVQTextApp::kFrameTitle);
    pages_ = new QStackedWidget(this);
    welcome_ = new CWelcomView(app_.Application().VersionText(), pages_);
    mdi_ = new QMdiArea(pages_);
    mdi_->setAccessibleName(QStringLiteral("Projects"));
    // A window larger than the area is reached by scrolling; the area never asks the main
    // window to grow for it.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The first page added becomes the current one, so the refreshes made while the menus are
    // built already find the start screen.
    pages_->addWidget(welcome_);
    pages_->addWidget(mdi_);
    setCentralWidget(pages_);
    connect(welcome_, &CWelcomView::NewSystem, this, &CMainFrame::NewProject);
    connect(welcome_, &CWelcomView::ExistingSystem, this, &CMainFrame::OpenProject);
    connect(welcome_, &CWelcomView::ConnectToPanel, this, &CMainFrame::InformationWithoutProject);
    connect(welcome_, &CWelcomView::ExitProgram, this, &QWidget::close);
    // Switching between projects changes both the title and which firmware command applies.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] {
        RefreshTitle();
        RefreshPanelMenu();
    });
    // The area rewrites the title when a window is maximized or restored: it is put right.
    connect(this, &QWidget::windowTitleChanged, this, [this] { RefreshTitle(); });

    windows_ = std::make_unique<CViewWindows>(app_);
    TVQApplication& application = app_.Application();
    // The frame has its own commands and windows for asking a panel without a project; each
    // project window brings its own pair.
    commands_ = std::make_unique<TVQPanelCommands>(
        app_.Links().Environment(application.Lookup(), application.InstallDir()), *windows_);
    commands_->SetVersionText(application.VersionText());
    commands_->RememberPortIn(app_.Settings());
    BuildMenus();
    setWindowIcon(AppIcons::Program());
    // "Ready" whenever nothing else is said, as the classic status bar does.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& text) {
        // The text is empty when a message ends, for instance when a menu entry's status tip goes
        // away. Showing kReady signals again, but with a text, so it ends there.
        if (text.isEmpty()) statusBar()->showMessage(QString::fromLatin1(kReady));
    });
    statusBar()->showMessage(QString::fromLatin1(kReady));
    ShowStartScreen(true);
}

CMainFrame::~CMainFrame() {
    // The project windows go first, while the frame they tell about still stands.
    disconnect(mdi_, nullptr, this, nullptr);
    // The list is a copy, so deleting windows does not disturb the loop; each one is disconnected
    // first so that its end calls nothing in the half-destroyed frame.
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        disconnect(window, nullptr, this, nullptr);
        delete window;
    }
}

// Returns the action so that the caller can add a shortcut or put it into projectActions_.
QAction* CMainFrame::AddAction(QMenu* menu, const char* caption, void (CMainFrame::*slot)()) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void CMainFrame::BuildMenus() {
    fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
    AddAction(fileMenu_, "&New", &CMainFrame::NewProject)->setShortcut(QKeySequence::New);
    AddAction(fileMenu_, "&Open...", &CMainFrame::OpenProject)->setShortcut(QKeySequence::Open);
    // Actions in projectActions_ are enabled only while a project is shown; a new command that
    // needs a project belongs there too.
    projectActions_.push_back(AddAction(fileMenu_, "&Close", &CMainFrame::CloseProject));
    QAction* save = AddAction(fileMenu_, "&Save", &CMainFrame::SaveProject);
    save->setShortcut(QKeySequence::Save);
    projectActions_.push_back(save);
    projectActions_.push_back(AddAction(fileMenu_, "Save &As...", &CMainFrame::SaveProjectAs));
    fileMenu_->addSeparator();
    // The documentation report of the active project's current panel.
    QAction* print = fileMenu_->addAction(QStringLiteral("&Print..."));
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, [this] { OnActiveView(&CVQTextView::Print); });
    projectActions_.push_back(print);
    QAction* preview = fileMenu_->addAction(QStringLiteral("Print Pre&view"));
    connect(preview, &QAction::triggered, this, [this] { OnActiveView(&CVQTextView::PrintPreview); });
    projectActions_.push_back(preview);
    // The same report as a PDF file, as the command line writes it: no printer needed.
    projectActions_.push_back(AddAction(fileMenu_, "&Export PDF...", &CMainFrame::ExportPdf));
    QAction* setup = fileMenu_->addAction(QStringLiteral("P&rint Setup..."));
    connect(setup, &QAction::triggered, this, [this] {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        dialog.exec();
    });
    // Recent files are inserted between this separator and the next, so the two must stay
    // neighbours when the menu is built.
    recentSeparator_ = fileMenu_->addSeparator();
    fileMenu_->addSeparator();
    QAction* exit = fileMenu_->addAction(QStringLiteral("E&xit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(fileMenu_, &QMenu::aboutToShow, this, [this] { RefreshRecentFiles(); });
    RefreshRecentFiles();

    panelMenu_ = menuBar()->addMenu(QStringLiteral("&Panel"));
    const auto addPanelCommand = [this](const char* caption, void (CVQTextView::*command)()) {
        QAction* action = panelMenu_->addAction(QString::fromUtf8(caption));
        // The active project is looked up when the action fires, so one action serves whichever
        // project is in front.
        connect(action, &QAction::triggered, this, [this, command] { OnActiveView(command); });
        projectActions_.push_back(action);
        return action;
    };
    addPanelCommand("&Write Project", &CVQTextView::Write);
    addPanelCommand("Rea&d Project", &CVQTextView::Read);
    addPanelCommand("&Verify", &CVQTextView::Verify);
    addPanelCommand("&Clear Memory", &CVQTextView::ClearMemory);
    addPanelCommand("&Information", &CVQTextView::Information);
    panelMenu_->addSeparator();
    // These two are kept apart from the other panel commands because RefreshPanelMenu enables one
    // or the other by the kind of system.
    firmware_ = addPanelCommand("Upgrade &Firmware", &CVQTextView::UpgradeFirmware);
    muxFirmware_ = addPanelCommand("&Upgrade Mux Firmware", &CVQTextView::UpgradeMuxFirmware);
    connect(panelMenu_, &QMenu::aboutToShow, this, &CMainFrame::RefreshPanelMenu);

    portMenu_ = menuBar()->addMenu(QStringLiteral("&Port"));
    connect(portMenu_, &QMenu::aboutToShow, this, &CMainFrame::RefreshPortMenu);
    RefreshPortMenu();

    BuildWindowMenu();

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    // F1 is the help of the window in front (HelpKey); this is the manual's contents.
    QAction* topics = help->addAction(QStringLiteral("&Help Topics"));
    connect(topics, &QAction::triggered, this, [] { AppHelp::Show(AppHelp::kContents); });
    help->addSeparator();
    AddAction(help, "&About VQSeries Scribon...", &CMainFrame::About);
    // Comes after all entries of projectActions_ exist, so that those needing a project start out
    // disabled.
    RefreshPanelMenu();
}

void CMainFrame::BuildWindowMenu() {
    windowMenu_ = menuBar()->addMenu(QStringLiteral("&Window"));
    connect(windowMenu_->addAction(QStringLiteral("&Cascade")), &QAction::triggered, mdi_,
            &QMdiArea::cascadeSubWindows);
    connect(windowMenu_->addAction(QStringLiteral("&Tile")), &QAction::triggered, mdi_,
            &QMdiArea::tileSubWindows);
    windowMenu_->addSeparator();
    QAction* next = windowMenu_->addAction(QStringLiteral("Ne&xt Window"));
    next->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab)});
    connect(next, &QAction::triggered, mdi_, &QMdiArea::activateNextSubWindow);
    QAction* previous = windowMenu_->addAction(QStringLiteral("Pre&vious Window"));
    previous->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    connect(previous, &QAction::triggered, mdi_, &QMdiArea::activatePreviousSubWindow);
    // Shortcuts work anywhere in the main window, also in a project's screen.
    next->setShortcutContext(Qt::WindowShortcut);
    previous->setShortcutContext(Qt::WindowShortcut);
    // Kept so that RefreshWindowMenu can disable both when there is no second window to go to.
    windowActions_ = {next, previous};
    windowListSeparator_ = windowMenu_->addSeparator();
    connect(windowMenu_, &QMenu::aboutToShow, this, &CMainFrame::RefreshWindowMenu);
    RefreshWindowMenu();
}

// Rebuilds the list of projects at the menu's end each time the menu opens, so titles and the
// check mark are current without tracking every change.
void CMainFrame::RefreshWindowMenu() {
    for (QAction* action : windowMenu_->actions()) {
        // Only the list entries carry this property; Cascade, Tile and the other fixed entries are
        // left in place.
        if (action->property("project").isValid()) {
            windowMenu_->removeAction(action);
            action->deleteLater();
        }
    }
    // On the start screen the list counts as empty, even if a closing window is still in the area.
    const QList<CChildFrame*> windows = IsStartScreenShown() ? QList<CChildFrame*>() : Children();
    for (QAction* action : windowActions_) action->setEnabled(windows.size() > 1);
    windowListSeparator_->setVisible(!windows.isEmpty());
    QMdiSubWindow* active = ActiveChild();
    auto* group = new QActionGroup(windowMenu_);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        CChildFrame* child = windows[i];
        // "&1 plant.vqx": the first nine are reached by their digit.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QString::number(i + 1);
        // The tenth entry reads "10 plant.vqx" and has no digit key.
        QAction* action = windowMenu_->addAction(number + QLatin1Char(' ') + child->Title());
        action->setProperty("project", true);
        action->setCheckable(true);
        action->setChecked(child == active);
        group->addAction(action);
        // The pointer turns null when the window is deleted, so an entry that outlives its project
        // does nothing.
        QPointer<QMdiSubWindow> target = child;
        connect(action, &QAction::triggered, this, [this, target] {
            if (target) mdi_->setActiveSubWindow(target);
        });
    }
}

// ---- placement -------------------------------------------------------------------------

void CMainFrame::ShowAtStoredPlacement() {
    // The stored right and bottom lie one past the window, while QRect counts its corner point in:
    // left 100 and right 900 give a last column of 899 and a width of 800. StorePlacement adds the
    // width back and writes 900 again, so the window does not shrink from run to run.
    const TVQSettings::WindowPlacement placement = app_.Settings().Window();
    normalGeometry_ = QRect(QPoint(placement.left, placement.top), QPoint(placement.right - 1, placement.bottom - 1));
    maximized_ = placement.maximized;
    // Set also when the window opens maximized, so that restoring it leads back to this place.
    setGeometry(normalGeometry_);
    if (maximized_) {
        showMaximized();
    } else {
        showNormal();
    }
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Sizes set before the window is shown do not count. Minimizing leaves maximized_ alone, so a
    // maximized window closed from the minimized state is stored as maximized.
    if (isMinimized() || !isVisible()) return;
    maximized_ = isMaximized();
    if (!maximized_) normalGeometry_ = geometry();
}

void CMainFrame::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // Only the normal state has a place worth keeping; positions of a maximized or minimized
    // window would overwrite it.
    if (!isVisible() || isMaximized() || isMinimized() || screen() == nullptr) return;
    // A window moved partly off the desktop keeps the place it had.
    if (screen()->virtualGeometry().contains(frameGeometry())) normalGeometry_ = geometry();
}

// Stores the tracked normal geometry and not the current one, which for a maximized window would
// be the whole screen. The working folder goes along with it.
void CMainFrame::StorePlacement() {
    TVQSettings::WindowPlacement placement;
    placement.maximized = maximized_;
    placement.left = normalGeometry_.left();
    placement.top = normalGeometry_.top();
    placement.right = normalGeometry_.left() + normalGeometry_.width();
    placement.bottom = normalGeometry_.top() + normalGeometry_.height();
    app_.Settings().SetWindow(placement);
    app_.Settings().SetWorkingPath(QDir::currentPath().toStdString());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // All projects are asked before any is destroyed, so Cancel at the third leaves the first two
    // open as well.
    for (CChildFrame* child : Children()) {
        if (!child->QueryClose()) {
            event->ignore();
            return;
        }
    }
    // The windows are deleted directly and not closed, so their closeEvent does not run and a
    // project answered with No is not asked about a second time.
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window;
    }
    StorePlacement();
    event->accept();
}

// ---- projects --------------------------------------------------------------------------

QList<CChildFrame*> CMainFrame::Children() const {
    QList<CChildFrame*> children;
    // A window being destroyed is a plain sub-window by now: it is no project window any more.
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        if (auto* child = qobject_cast<CChildFrame*>(window)) children.push_back(child);
    }
    return children;
}

CChildFrame* CMainFrame::ActiveChild() const {
    // Qt reports no active sub-window while, for example, another window has the focus. The last
    // one in the area's list then stands in, so commands still find a project; null means there is
    // none.
    if (auto* active = qobject_cast<CChildFrame*>(mdi_->activeSubWindow())) return active;
    const QList<CChildFrame*> children = Children();
    return children.isEmpty() ? nullptr : children.back();
}

int CMainFrame::ChildCount() const { return static_cast<int>(Children().size()); }

bool CMainFrame::IsStartScreenShown() const { return pages_->currentWidget() == welcome_; }

// Page, title and menu state change together here; switching pages_ directly would leave commands
// enabled on the start screen.
void CMainFrame::ShowStartScreen(bool shown) {
    pages_->setCurrentWidget(shown ? static_cast<QWidget*>(welcome_) : static_cast<QWidget*>(mdi_));
    RefreshTitle();
    RefreshPanelMenu();
}

CChildFrame* CMainFrame::AddChild(std::unique_ptr<TVQDocument> document) {
    auto* child = new CChildFrame(app_, std::move(document), mdi_);
    // Runs before the signals are connected, so a refused project is simply deleted, along with
    // the document it owns, and the caller gets null.
    if (!child->Initialize()) {
        delete child;
        return nullptr;
    }
    mdi_->addSubWindow(child);
    connect(child, &CChildFrame::Closed, this, [this] { ChildClosed(); });
    connect(child, &CChildFrame::Saved, this, [this](const QString& path) {
        AddRecentFile(path.toStdString());
        RefreshTitle();
    });
    connect(child, &CChildFrame::SystemTypeChanged, this, [this] {
        RefreshTitle();
        RefreshPanelMenu();
    });
    // The old window is marked as closing before OpenFile runs; otherwise OpenFile would find the
    // same path open, bring the old window to the front and read nothing. Unsaved changes are
    // dropped without a question.
    connect(child, &CChildFrame::ReloadRequested, this, [this, child](const QString& path) {
        child->CloseWithoutQuestion();
        OpenFile(path.toStdString());
    });
    ShowStartScreen(false);
    child->showMaximized();
    mdi_->setActiveSubWindow(child);
    RefreshTitle();
    // Comes last because it measures the project window at the size it has been given in the area.
    GrowToShow(*child);
    return child;
}

void CMainFrame::GrowToShow(CChildFrame& child) {
    // Only a window in its normal state may be resized to fit; a maximized one has no more room to
    // gain.
    if (isMaximized() || isMinimized() || screen() == nullptr) return;
    // What the project's screen lacks, as far as the desktop has room; the rest scrolls.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The view's parent is the scroll area's viewport, so its size is the part of the screen that
    // can be seen. The layout requests sent just before make that size current.
    const QWidget* shown = child.View().parentWidget();
    // With a hint of 900 by 700 and a viewport of 800 by 750 the difference is 100 by -50, which
    // becomes 100 by 0: a side with room to spare is not shrunk.
    const QSize lacking = (child.View().minimumSizeHint() - shown->size()).expandedTo(QSize(0, 0));
    if (lacking.isNull()) return;
    const QRect desktop = screen()->availableGeometry();
    // Title bar and borders count against the desktop too: with 1280 by 1024 available and a frame
    // of 10 by 40, the inside may reach 1270 by 984.
    const QSize frame = frameGeometry().size() - size();
    const QSize wanted = (size() + lacking).boundedTo(desktop.size() - frame);
    if (wanted == size()) return;
    resize(wanted);
    // The grown window is pulled back from the right and bottom edges first and then held at the
    // left and top, so if it cannot fit, its upper left corner with the title bar stays visible.
    QRect placed = frameGeometry();
    placed.moveRight(std::min(placed.right(), desktop.right()));
    placed.moveBottom(std::min(placed.bottom(), desktop.bottom()));
    placed.moveLeft(std::max(placed.left(), desktop.left()));
    placed.moveTop(std::max(placed.top(), desktop.top()));
    move(placed.topLeft());
}

// Closed is sent from within the window's closeEvent, when the area still lists it. The count is
// therefore taken from the event queue; taken at once, it would still include the last project and
// the start screen would not return.
void CMainFrame::ChildClosed() {
    // The area lets the window go once its close has ended.
    QMetaObject::invokeMethod(
        this, [this] { ShowStartScreen(ChildCount() == 0); }, Qt::QueuedConnection);
}

void CMainFrame::NewProject() {
    FileDialogRequest request;
    request.save = true;
    request.title = kCreateProject;
    request.filter = TVQProjectView::kProjectFilter;
    request.defaultExtension = ".vqx";
    request.initialPath = QDir::currentPath().toStdString();
    request.overwritePrompt = true;
    std::string path;
    // The file is chosen first, so cancelling creates neither a document nor a window.
    if (!ChooseFile(request, path) || path.empty()) return;
    auto document = std::make_unique<TVQDocument>(app_.Application().Lookup());
    document->SetUntouched(true);
    CChildFrame* child = AddChild(std::move(document));
    if (child == nullptr) return;
    // "Set File": the new project exists on disk from the start.
    QMetaObject::invokeMethod(
        child,
        [this, child, path] {
            // The call is queued on the child, so it is dropped if that window is deleted first.
            // When SetFile fails, the project stays open but does not enter the recent files.
            if (child->View().View().SetFile(path)) {
                AddRecentFile(path);
                child->ShowDocumentState();
                RefreshTitle();
            }
        },
        Qt::QueuedConnection);
}

void CMainFrame::OpenProject() {
    FileDialogRequest request;
    request.title = "Open";
    request.filter = TVQProjectView::kProjectFilter;
    request.initialPath = QDir::currentPath().toStdString();
    std::string path;
    if (!ChooseFile(request, path) || path.empty()) return;
    OpenFile(path);
}

bool CMainFrame::OpenFile(const std::string& path) {
    // Paths are compared in absolute form: with the working folder /work, "plant.vqx" and
    // "/work/plant.vqx" are the same project. Symbolic links are not resolved, so two links to one
    // file count as different.
    const QString wanted = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    for (CChildFrame* child : Children()) {
        // A window on its way out must not be taken for the open project; reading a file again
        // relies on this.
        if (child->IsClosing()) continue;
        if (QFileInfo(QString::fromStdString(child->Document().PathName())).absoluteFilePath() == wanted) {
            mdi_->setActiveSubWindow(child);
            return true;
        }
    }
    auto document = std::make_unique<TVQDocument>(app_.Application().Lookup());
    // The question goes through the frame's own windows, as the project's window does not exist
    // until the document has been read.
    document->SetTagMapQuestion([this](const std::vector<std::string>& log, const std::string& mapPath) {
        return windows_->AskIncompleteTagMap(log, mapPath);
    });
    // False covers a document that cannot be opened as well as a screen that refuses it; the
    // recent file entries drop the path in both cases. A project that was already open counts as
    // success.
    if (!document->Open(wanted.toStdString())) return false;
    if (AddChild(std::move(document)) == nullptr) return false;
    AddRecentFile(wanted.toStdString());
    return true;
}

void CMainFrame::SaveProject() {
    if (CChildFrame* child = ActiveChild()) child->Save();
}

void CMainFrame::SaveProjectAs() {
    if (CChildFrame* child = ActiveChild()) child->SaveAs();
}

void CMainFrame::ExportPdf() {
    CChildFrame* child = ActiveChild();
    if (child == nullptr) return;
    const std::string written = child->View().ExportPdf();
    // An empty text leaves the status bar as it is.
    if (!written.empty()) statusBar()->showMessage(QString::fromStdString(written));
}

void CMainFrame::CloseProject() {
    if (CChildFrame* child = ActiveChild()) child->close();
}

template <typename Command>
void CMainFrame::OnActiveView(Command command) {
    // Calls the given member of the active project's view, and does nothing without a project, so
    // callers need no check of their own.
    if (CChildFrame* child = ActiveChild()) (child->View().*command)();
}

void CMainFrame::About() {
    CAboutDlg dialog(app_.Application().VersionText(), this);
    dialog.exec();
}

// Uses the frame's commands, as the start screen has no project whose commands could be used.
void CMainFrame::InformationWithoutProject() { commands_->InformationWithoutProject(); }

// ---- menus -------------------------------------------------------------------------------

void CMainFrame::RefreshRecentFiles() {
    // The position stays valid through the removal, since the recent entries all come after this
    // separator.
    const int start = fileMenu_->actions().indexOf(recentSeparator_);
    for (QAction* action : fileMenu_->actions()) {
        if (action->property("recent").toBool()) {
            fileMenu_->removeAction(action);
            action->deleteLater();
        }
    }
    const std::vector<std::string> files = app_.Settings().RecentFiles();
    // With the old entries gone, the action after recentSeparator_ is the closing separator.
    // Inserting each file before it keeps the order of the list.
    QAction* before = fileMenu_->actions().value(start + 1);
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto* action = new QAction(QString::fromStdString(TVQRecentFiles::Caption(i, files[i])), fileMenu_);
        action->setProperty("recent", true);
        // The path is copied into the handler because the list it comes from ends with this
        // method.
        const std::string path = files[i];
        connect(action, &QAction::triggered, this, [this, path] {
            // A file that cannot be opened leaves the list; the settings are read again at that
            // moment, as the list may have changed since the menu was filled.
            if (!OpenFile(path)) app_.Settings().SetRecentFiles(TVQRecentFiles::Remove(app_.Settings().RecentFiles(), path));
        });
        fileMenu_->insertAction(before, action);
    }
}

void CMainFrame::AddRecentFile(const std::string& path) {
    app_.Settings().SetRecentFiles(TVQRecentFiles::Add(app_.Settings().RecentFiles(), path));
}

void CMainFrame::RefreshTitle() {
    // "VQSeries Scribon Programming Software - [plant.vqx]" for the active project, maximized
    // or not; the frame's name alone on the start screen.
    QString title = QString::fromUtf8(CVQTextApp::kFrameTitle);
    const CChildFrame* child = IsStartScreenShown() ? nullptr : ActiveChild();
    if (child != nullptr) title += QStringLiteral(" - [%1]").arg(child->Title());
    // Setting the title signals windowTitleChanged, which calls this method again; the comparison
    // ends that circle.
    if (windowTitle() != title) setWindowTitle(title);
}

void CMainFrame::RefreshPanelMenu() {
    CChildFrame* child = IsStartScreenShown() ? nullptr : ActiveChild();
    for (QAction* action : projectActions_) action->setEnabled(child != nullptr);
    // Both firmware actions are in projectActions_, so without a project they are already disabled
    // here.
    if (child == nullptr) return;
    const bool multi = child->View().View().IsMultiPanel();
    // A multi-panel system gets only the mux upgrade, a single panel only its own.
    firmware_->setEnabled(!multi);
    muxFirmware_->setEnabled(multi);
}

void CMainFrame::RefreshPortMenu() {
    portMenu_->clear();
    // clear() deletes the menu's own actions, never the group they were in.
    qDeleteAll(portMenu_->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly));
    TVQSettings& settings = app_.Settings();
    // Built anew each time the menu opens, so the entries follow the machine's devices and the
    // stored port of that moment.
    const TVQPortChoices choices(settings.PortMapping(), TVQPortChoices::MachineDevices(), settings.Port(),
                                 app_.Links().SimulatorCaption());
    auto* group = new QActionGroup(portMenu_);
    group->setExclusive(true);
    for (std::size_t i = 0; i < choices.Choices().size(); ++i) {
        const TVQPortChoices::Choice& choice = choices.Choices()[i];
        QAction* action = portMenu_->addAction(QString::fromStdString(choice.caption));
        action->setCheckable(true);
        action->setChecked(choices.Checked() == i);
        if (!choice.detail.empty()) {
            action->setStatusTip(QString::fromStdString(choice.detail));
            action->setToolTip(QString::fromStdString(choice.detail));
        }
        group->addAction(action);
        // Copied for the handler, since the choices are gone when this method returns.
        const std::string port = choice.port;
        connect(action, &QAction::triggered, this, [this, port] { ChoosePort(port); });
    }
    // Qt shows no tool tips in menus unless told to; without this the details would appear only in
    // the status bar.
    portMenu_->setToolTipsVisible(true);
    portMenu_->addSeparator();
    // Stays outside the group and has no check mark, as it opens a dialog and is no port itself.
    AddAction(portMenu_, TVQPortChoices::kOtherDevice, &CMainFrame::AskOtherDevice);
}

// Only stores the choice; the check mark follows when the menu is next opened and read from the
// settings.
void CMainFrame::ChoosePort(const std::string& port) {
    // Nothing further happens when the choice cannot be kept.
    app_.Settings().SetPort(port);
}

void CMainFrame::AskOtherDevice() {
    // When the dialog returns no device, the stored port stays.
    if (const std::optional<std::string> device = COtherDeviceDlg::Choose(app_.Settings().Port(), this))
        ChoosePort(*device);
}

}  // namespace vq
