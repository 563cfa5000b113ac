// The window of one open project inside the main window: it owns the document, the
// configuration screen over it, the panel commands with their windows, and asks to save
// a modified project before it closes.
#pragma once

#include <QMdiSubWindow>
#include <memory>
#include <string>

#include "app/TVQFileStamp.h"

class QFileSystemWatcher;
class QTimer;

namespace vq {

class CVQTextApp;
class CVQTextView;
class CViewWindows;
class TVQDocument;
class TVQPanelCommands;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT

public:
    // %1: the document's title.
    static constexpr const char* kSavePrompt = "Save changes to %1?";

    CChildFrame(CVQTextApp& app, std::unique_ptr<TVQDocument> document, QWidget* parent);
    ~CChildFrame() override;

    // The screen set up for the document; false when the window must close (P005).
    bool Initialize();
    TVQDocument& Document() const { return *document_; }
    CVQTextView& View() const { return *view_; }
    // The file name, or the name a new project waits for.
    QString Title() const;

    bool Save();
    bool SaveAs();
    // The save prompt of a modified project; false when the window must stay.
    bool QueryClose();
    // Shows the modified flag and the title after a change.
    void ShowDocumentState();
    // Closes without the save prompt (the project is being read again).
    void CloseWithoutQuestion();
    bool IsClosing() const { return closing_; }

signals:
    // Saved under a path (for the recent file list).
    void Saved(const QString& path);
    void SystemTypeChanged(bool multiPanel);
    // The window has closed (it is deleted afterwards).
    void Closed();
    // The user wants the file, changed by another program, read again.
    void ReloadRequested(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool SaveTo(const std::string& path);
    // Watches the document's file for changes by other programs.
    void WatchFile();
    // The file changed on disk: asks whether to read it again, once a change, and only
    // while no other window waits for an answer.
    void FileChanged();

    CVQTextApp& app_;
    std::unique_ptr<TVQDocument> document_;
    std::unique_ptr<CViewWindows> windows_;
    std::unique_ptr<TVQPanelCommands> commands_;
    CVQTextView* view_ = nullptr;
    bool closing_ = false;
    QFileSystemWatcher* watcher_ = nullptr;
    // Tries the question again while a modal window is open.
    QTimer* retry_ = nullptr;
    // The change last asked about.
    TVQFileStamp asked_;
};

}  // namespace vq
