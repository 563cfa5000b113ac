// The help books as installed: the program's manual and each driver module's help beside
// it. Every page has a title and can be reached from its contents page, every link and
// picture resolves (to a file, and to its anchor), and no two pages claim one topic.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "app/TVQHelpBook.h"

namespace vq {
namespace {

namespace fs = std::filesystem;

// Every help book of the staged installation: help/NAME and dll/help/NAME.
std::vector<std::string> StagedBooks() {
    std::vector<std::string> books;
    for (const char* root : {"/help", "/dll/help"}) {
        std::error_code error;
        for (const fs::directory_entry& entry :
             fs::directory_iterator(std::string(VQ_STAGE_DIR) + root, error)) {
            if (entry.is_directory()) books.push_back(entry.path().string());
        }
    }
    std::sort(books.begin(), books.end());
    return books;
}

// Why the link of a page in the folder does not resolve; empty when it does.
std::string LinkProblem(const TVQHelpBook& book, const std::string& link) {
    const std::string& folder = book.Folder();
    if (link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0 || link.rfind("mailto:", 0) == 0)
        return "leaves the installed help: " + link;
    if (link.empty() || link.front() == '/') return "not relative: " + link;
    const std::size_t hash = link.find('#');
    const std::string file = link.substr(0, hash);
    const fs::path target = fs::path(folder) / file;
    if (!file.empty() && !fs::is_regular_file(target)) return "no file " + target.string();
    if (hash == std::string::npos) return std::string();
    const std::string anchor = link.substr(hash + 1);
    const bool here = fs::equivalent(target.parent_path(), folder);
    const TVQHelpBook other(here ? std::string() : target.parent_path().string());
    const TVQHelpBook::Page* found = (here ? book : other).Find(target.filename().string());
    if (found == nullptr) return "not a page: " + link;
    if (std::find(found->anchors.begin(), found->anchors.end(), anchor) == found->anchors.end())
        return "no anchor \"" + anchor + "\" in " + target.string();
    return std::string();
}

TEST(ManualTest, TheProgramsManualAndEachDriversHelpAreStaged) {
    const std::vector<std::string> books = StagedBooks();
    std::vector<std::string> names;
    for (const std::string& book : books) names.push_back(fs::path(book).filename().string());
    EXPECT_THAT(names,
                ::testing::UnorderedElementsAre("VQSeries Scribon", "Brisco", "Merrow", "MerrowX", "Danvik"));
    for (const std::string& book : books) EXPECT_TRUE(TVQHelpBook(book).IsInstalled()) << book;
}

TEST(ManualTest, EveryPageHasATitleEveryLinkResolvesAndEveryPageIsReachable) {
    for (const std::string& folder : StagedBooks()) {
        SCOPED_TRACE(folder);
        const TVQHelpBook book(folder);
        std::map<int, std::string> topics;
        for (const TVQHelpBook::Page& page : book.Pages()) {
            EXPECT_FALSE(page.title.empty()) << page.file;
            EXPECT_FALSE(page.text.empty()) << page.file;
            for (const std::string& link : page.links) {
                const std::string problem =
                    LinkProblem(book, link.rfind('#', 0) == 0 ? page.file + link : link);
                EXPECT_EQ(problem, "") << "in " << page.file;
            }
            for (const int topic : page.topics) {
                const auto [it, added] = topics.emplace(topic, page.file);
                EXPECT_TRUE(added) << "topic " << topic << " in " << page.file << " and " << it->second;
            }
            std::set<std::string> anchors(page.anchors.begin(), page.anchors.end());
            EXPECT_EQ(anchors.size(), page.anchors.size()) << "an anchor twice in " << page.file;
        }
        // Every page can be found from the contents page by following links.
        std::set<std::string> reached{TVQHelpBook::kContentsPage};
        std::vector<std::string> next{TVQHelpBook::kContentsPage};
        while (!next.empty()) {
            const TVQHelpBook::Page* page = book.Find(next.back());
            next.pop_back();
            if (page == nullptr) continue;
            for (const std::string& link : page->links) {
                const std::string file = link.substr(0, link.find('#'));
                if (book.Find(file) != nullptr && reached.insert(file).second) next.push_back(file);
            }
        }
        for (const TVQHelpBook::Page& page : book.Pages()) EXPECT_TRUE(reached.count(page.file)) << page.file;
    }
}

}  // namespace
}  // namespace vq
