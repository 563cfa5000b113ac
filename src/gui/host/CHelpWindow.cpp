/*
 * Shows the pages of one help book in a browser, beside a contents list and a text search. Open
 * finds or creates the window and loads the book into it before the first ShowPage, because the
 * constructor leaves book_ empty. Contents rows, search hits and the Contents button go through
 * ShowPage, which only sets the browser's source. The browser reports a changed address to
 * SourceChanged, which hears links, Back and Forward as well, so the selected row and the loaded
 * book follow the page however it was reached.
 */
#include "CHelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace vq {

namespace {

// Rows of both lists carry their page's file name under this role; the visible text is only the
// title.
constexpr int kFileRole = Qt::UserRole;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The window a new help window belongs to: the modal one in front, else the active one.
QWidget* Owner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* active = QApplication::activeWindow();
    return active != nullptr ? active->window() : nullptr;
}

}  // namespace

// The book is opened and tested first, so a folder without one neither creates nor changes a
// window. The page name is a string of its own and stays valid after the book is moved into the
// window.
CHelpWindow* CHelpWindow::Open(const std::string& folder, int topic) {
    auto book = std::make_unique<TVQHelpBook>(folder);
    if (!book->IsInstalled()) return nullptr;
    std::string page = book->PageForTopic(topic);
    if (page.empty()) page = TVQHelpBook::kContentsPage;

    // Without any window in front (at start, or offscreen) one help window of its own.
    static QPointer<CHelpWindow> alone;
    QWidget* owner = Owner();
    // Help asked for from a help window reuses that window; from any other window it reuses the
    // help window that is its direct child. Deeper children are not searched, so a help window
    // belonging to a nested dialog is left alone.
    CHelpWindow* window = qobject_cast<CHelpWindow*>(owner);
    if (window == nullptr && owner != nullptr)
        window = owner->findChild<CHelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    // The QPointer turns null when the closed window is deleted, so a later call makes a new
    // window instead of using a dead pointer.
    if (window == nullptr && owner == nullptr) window = alone;
    if (window == nullptr) {
        window = new CHelpWindow(owner);
        if (owner == nullptr) alone = window;
    }
    // A window that already holds this book keeps its contents list and search results; a new one
    // has no book yet and must load it before ShowPage.
    if (window->book_ == nullptr || window->book_->Folder() != book->Folder()) {
        window->book_ = std::move(book);
        window->LoadBook(folder);
    }
    window->ShowPage(page);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// Qt::Window makes this a top-level window although the owner is its parent: it is destroyed with
// the owner, and Open can find it among the owner's children.
CHelpWindow::CHelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    // Closing deletes the window, so a pointer returned by Open must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr(kBack));
    QAction* forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr(kForward));
    QAction* home = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr(kHome));
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    layout->addWidget(bar);

    auto* splitter = new QSplitter(this);
    tabs_ = new QTabWidget(splitter);
    contents_ = new QListWidget(tabs_);
    contents_->setAccessibleName(tr("Contents"));
    tabs_->addTab(contents_, tr(kContentsTab));

    auto* searchPane = new QWidget(tabs_);
    auto* searchLayout = new QVBoxLayout(searchPane);
    auto* searchRow = new QHBoxLayout;
    auto* searchCaption = new QLabel(tr("&Words:"), searchPane);
    searchField_ = new QLineEdit(searchPane);
    searchField_->setPlaceholderText(tr("for instance: permission"));
    searchField_->setClearButtonEnabled(true);
    searchCaption->setBuddy(searchField_);
    auto* find = new QPushButton(tr(kFind), searchPane);
    searchRow->addWidget(searchCaption);
    searchRow->addWidget(searchField_, 1);
    searchRow->addWidget(find);
    searchLayout->addLayout(searchRow);
    searchStatus_ = new QLabel(searchPane);
    searchStatus_->setWordWrap(true);
    searchLayout->addWidget(searchStatus_);
    results_ = new QListWidget(searchPane);
    results_->setAccessibleName(tr("Pages found"));
    results_->setWordWrap(true);
    searchLayout->addWidget(results_, 1);
    tabs_->addTab(searchPane, tr(kSearchTab));

    browser_ = new QTextBrowser(splitter);
    browser_->setAccessibleName(tr("Help page"));
    browser_->setOpenExternalLinks(true);
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    // 300 and 640 add up to the width of 940 set below; the stretch factor gives extra width to
    // the page, not to the lists.
    splitter->setSizes({300, 640});
    layout->addWidget(splitter, 1);

    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(home, &QAction::triggered, this, [this] { ShowPage(TVQHelpBook::kContentsPage); });
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // No page has been visited yet, so there is no history; from here on the browser's signals
    // switch both actions.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(browser_, &QTextBrowser::sourceChanged, this, &CHelpWindow::SourceChanged);
    // Activation covers the keyboard and the click covers the mouse; merely moving the selection
    // opens nothing.
    connect(contents_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(kFileRole).toString().toStdString()); });
    connect(contents_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(kFileRole).toString().toStdString()); });
    connect(searchField_, &QLineEdit::returnPressed, this, [this] { Search(searchField_->text()); });
    connect(find, &QPushButton::clicked, this, [this] { Search(searchField_->text()); });
    connect(results_, &QListWidget::itemActivated, this, &CHelpWindow::OpenResult);
    connect(results_, &QListWidget::itemClicked, this, &CHelpWindow::OpenResult);

    resize(940, 640);
}

// The book must hold the contents page, whose title names the first row and the window; both
// callers test IsInstalled beforehand.
void CHelpWindow::LoadBook(const std::string& folder) {
    // The callers have already set book_, so the book is created again only when its Folder()
    // differs from the string passed in.
    if (book_ == nullptr || book_->Folder() != folder) book_ = std::make_unique<TVQHelpBook>(folder);
    browser_->setSearchPaths({Text(folder)});
    contents_->clear();
    auto* start = new QListWidgetItem(Text(book_->Find(TVQHelpBook::kContentsPage)->title), contents_);
    start->setData(kFileRole, QString::fromLatin1(TVQHelpBook::kContentsPage));
    for (const TVQHelpBook::Page* page : book_->Contents()) {
        auto* item = new QListWidgetItem(Text(page->title), contents_);
        item->setData(kFileRole, Text(page->file));
    }
    // Old hits name files of the former book, and ShowPage would look for them in the new folder.
    results_->clear();
    searchStatus_->clear();
    setWindowTitle(Text(book_->Find(TVQHelpBook::kContentsPage)->title));
}

void CHelpWindow::ShowPage(const std::string& file) {
    const QString name = Text(file);
    // The anchor is split off before the path is built, since fromLocalFile would take the '#' as
    // part of the file name. With "setup.html#ports" hash is 10: the path ends in "setup.html" and
    // the fragment is "ports".
    const int hash = name.indexOf('#');
    QUrl url =
        QUrl::fromLocalFile(QDir(Text(book_->Folder())).absoluteFilePath(hash < 0 ? name : name.left(hash)));
    if (hash >= 0) url.setFragment(name.mid(hash + 1));
    browser_->setSource(url);
}

// The folder and the anchor are left out; before the first page is shown the result is empty.
std::string CHelpWindow::CurrentPage() const { return browser_->source().fileName().toStdString(); }

void CHelpWindow::SourceChanged(const QUrl& url) {
    // A link into another book's folder takes the window there.
    const std::string folder = QFileInfo(url.toLocalFile()).absolutePath().toStdString();
    // Both folders are compared as absolute paths. A page in a folder that holds no installed book
    // is still shown, but the present book and its contents list stay.
    if (url.isLocalFile() && folder != QFileInfo(Text(book_->Folder())).absoluteFilePath().toStdString() &&
        TVQHelpBook(folder).IsInstalled()) {
        book_ = std::make_unique<TVQHelpBook>(folder);
        // This refills the list before the loop below runs, so the row is looked up among the new
        // book's pages.
        LoadBook(folder);
    }
    const QString file = url.fileName();
    for (int row = 0; row < contents_->count(); ++row) {
        // The file name has no anchor, so a link to a section still selects its page's row. A page
        // that is not listed leaves the selection as it was.
        if (contents_->item(row)->data(kFileRole).toString() == file) {
            QSignalBlocker quiet(contents_);
            contents_->setCurrentRow(row);
        }
    }
}

void CHelpWindow::Search(const QString& words) {
    // Kept for OpenResult, which looks for the first of these words in the opened page.
    lastSearch_ = words.trimmed();
    results_->clear();
    // Index 1 is the search tab, by the order of the addTab calls in the constructor.
    tabs_->setCurrentIndex(1);
    if (lastSearch_.isEmpty()) {
        searchStatus_->clear();
        return;
    }
    const std::vector<TVQHelpBook::Hit> hits = book_->Search(lastSearch_.toStdString());
    for (const TVQHelpBook::Hit& hit : hits) {
        auto* item = new QListWidgetItem(Text(hit.title), results_);
        item->setData(kFileRole, Text(hit.file));
        item->setToolTip(Text(hit.excerpt));
    }
    // No hits quote the words back, one hit has its own singular text, and five hits give "5 pages
    // found."
    searchStatus_->setText(hits.empty()       ? tr(kNothingFound).arg(lastSearch_)
                           : hits.size() == 1 ? tr(kFoundOne)
                                              : tr(kFound).arg(hits.size()));
    // This only selects the first hit; its page opens once the row is activated or clicked.
    if (!hits.empty()) results_->setCurrentRow(0);
}

void CHelpWindow::OpenResult() {
    QListWidgetItem* item = results_->currentItem();
    if (item == nullptr) return;
    ShowPage(item->data(kFileRole).toString().toStdString());
    // The first of the words, selected where it first occurs.
    const QString first = lastSearch_.section(' ', 0, 0, QString::SectionSkipEmpty);
    if (!first.isEmpty()) browser_->find(first);
}

}  // namespace vq
