// The main window: the menus, the start screen while no project is open, one child
// window per open project, the recent files, the Port menu, and the placement the user
// left it in.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

class QAction;
class QMdiArea;
class QMenu;
class QStackedWidget;

namespace vq {

class CChildFrame;
class CVQTextApp;
class CViewWindows;
class CWelcomView;
class TVQPanelCommands;

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    static constexpr const char* kCreateProject = "Create Project";
    static constexpr const char* kReady = "Ready";

    explicit CMainFrame(CVQTextApp& app);
    ~CMainFrame() override;

    // The placement stored by the last run (maximized or at its rectangle).
    void ShowAtStoredPlacement();

    // The shell's commands.
    void NewProject();
    void OpenProject();
    // Opens a project file (or activates its window); false when it did not open.
    bool OpenFile(const std::string& path);
    void SaveProject();
    void SaveProjectAs();
    void CloseProject();
    // The active project's report as a PDF file; the status bar names the file written.
    void ExportPdf();
    void About();
    void InformationWithoutProject();
    void ChoosePort(const std::string& port);

    CChildFrame* ActiveChild() const;
    // The open project windows, in the area's order.
    QList<CChildFrame*> Children() const;
    int ChildCount() const;
    bool IsStartScreenShown() const;
    QMenu* PortMenu() const { return portMenu_; }
    QMenu* PanelMenu() const { return panelMenu_; }
    // Rebuilds the Port menu from the settings and the devices found now.
    void RefreshPortMenu();
    void RefreshPanelMenu();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenus();
    void BuildWindowMenu();
    // The Window menu's list of the open projects, the active one checked.
    void RefreshWindowMenu();
    QAction* AddAction(QMenu* menu, const char* caption, void (CMainFrame::*slot)());
    CChildFrame* AddChild(std::unique_ptr<class TVQDocument> document);
    void ChildClosed();
    // A window placed smaller than a new project's screen needs grows, within the desktop.
    void GrowToShow(CChildFrame& child);
    void ShowStartScreen(bool shown);
    void RefreshRecentFiles();
    void AddRecentFile(const std::string& path);
    void RefreshTitle();
    void AskOtherDevice();
    void StorePlacement();
    // The active project's screen runs a command of the Panel menu.
    template <typename Command>
    void OnActiveView(Command command);

    CVQTextApp& app_;
    QStackedWidget* pages_ = nullptr;
    CWelcomView* welcome_ = nullptr;
    QMdiArea* mdi_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMenu* portMenu_ = nullptr;
    QMenu* panelMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QAction* windowListSeparator_ = nullptr;
    std::vector<QAction*> windowActions_;
    QAction* recentSeparator_ = nullptr;
    std::vector<QAction*> projectActions_;
    QAction* firmware_ = nullptr;
    QAction* muxFirmware_ = nullptr;
    std::unique_ptr<CViewWindows> windows_;
    std::unique_ptr<TVQPanelCommands> commands_;
    // The rectangle last stored, for the placement written at exit.
    QRect normalGeometry_;
    bool maximized_ = false;
};

}  // namespace vq
