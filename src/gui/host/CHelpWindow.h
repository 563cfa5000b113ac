// The help viewer: one help book (TVQHelpBook) in a window of its own, its pages in a
// QTextBrowser, the contents beside them, a search over every page's text, Back, Forward
// and Contents. A link into another book's folder takes the window to that book.
//
// A modal window blocks every window but its own children: help asked for while one is up
// opens in a help window that belongs to it, so it can be read and scrolled beside it.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "app/TVQHelpBook.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QUrl;

namespace vq {

class CHelpWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kContentsTab = "C&ontents";
    static constexpr const char* kSearchTab = "&Search";
    static constexpr const char* kFind = "&Find";
    static constexpr const char* kBack = "&Back";
    static constexpr const char* kForward = "&Forward";
    static constexpr const char* kHome = "&Contents";
    static constexpr const char* kNothingFound = "No page holds every word of \"%1\".";
    static constexpr const char* kFoundOne = "1 page found.";
    static constexpr const char* kFound = "%1 pages found.";

    // Shows the book's page for the topic (its contents when no page answers it) in the
    // help window of the window in front; null when the folder holds no book.
    static CHelpWindow* Open(const std::string& folder, int topic);

    explicit CHelpWindow(QWidget* owner);

    // Shows a page of the current book (a file name, with an anchor if any).
    void ShowPage(const std::string& file);
    // Runs the search for the words and shows the hits.
    void Search(const QString& words);

    const TVQHelpBook& Book() const { return *book_; }
    // The file name of the page shown.
    std::string CurrentPage() const;

    QTextBrowser* Browser() const { return browser_; }
    QListWidget* ContentsList() const { return contents_; }
    QLineEdit* SearchField() const { return searchField_; }
    QListWidget* Results() const { return results_; }
    QLabel* SearchStatus() const { return searchStatus_; }
    QTabWidget* Tabs() const { return tabs_; }

private:
    void LoadBook(const std::string& folder);
    void SourceChanged(const QUrl& url);
    void OpenResult();

    std::unique_ptr<TVQHelpBook> book_;
    QTabWidget* tabs_ = nullptr;
    QListWidget* contents_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QListWidget* results_ = nullptr;
    QLabel* searchStatus_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QString lastSearch_;
};

}  // namespace vq
