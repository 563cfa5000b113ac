// A help book read from a folder of pages: what a page holds (title, topics, links,
// anchors, the text a reader sees), the page of a topic, the contents order and the
// search over the pages' text.
#include "app/TVQHelpBook.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vq {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Parse takes the name and the markup as strings, so this case needs no folder. The page mixes
// capital and small tag names, both kinds of quotes, a comment and a title broken over two lines,
// so the values below depend on real HTML reading and not on one spelling.
TEST(TVQHelpBookTest, APageGivesItsTitleTopicsLinksAnchorsAndTheTextAReaderSees) {
    const TVQHelpBook::Page page = TVQHelpBook::Parse("p.html", R"(<!DOCTYPE html>
<html><head><meta charset="utf-8">
<META NAME="topic" CONTENT="0x30005"><meta name="topic" content="12"><meta name="topic" content="x1">
<title>Ports &amp;
  permissions</title><link rel="stylesheet" href="style.css">
<style>h1 { color: red; }</style></head>
<body><!-- <a href="hidden.html">not a link</a> -->
<h1 id="top">Ports</h1><p>Group&nbsp;<i>dialout</i> &mdash; see <a href='other.html#busy'>busy</a>,
<a name="end">caf&#233; &#x41;&lt;b&gt; &bogus;</a></p><li>one</li><li>two</li>
<img src="picture.png"></body></html>)");
    EXPECT_EQ(page.file, "p.html");
    EXPECT_EQ(page.title, "Ports & permissions");
    // The base follows the prefix: 0x30005 is read as hexadecimal and 12 as decimal, while x1 is
    // dropped without spoiling the two before it.
    EXPECT_THAT(page.topics, ElementsAre(0x30005, 12)) << "a topic that is no number counts for none";
    // Links stand in page order, taken from href and from src alike and with their #fragment left
    // on. The href inside the HTML comment does not count.
    EXPECT_THAT(page.links, ElementsAre("style.css", "other.html#busy", "picture.png"));
    // An id on a heading and a name on an a element both make an anchor.
    EXPECT_THAT(page.anchors, ElementsAre("top", "end"));
    // Title and style are left out, and the end of a block or a non-breaking space reads as one
    // blank. Entities are decoded once: &lt;b&gt; gives the visible text <b>, not a tag, &#233;
    // gives the UTF-8 bytes C3 A9, and the unknown &bogus; stays as written.
    EXPECT_EQ(page.text, "Ports Group dialout \xE2\x80\x94 see busy, caf\xC3\xA9 A<b> &bogus; one two");
}

class HelpBookFolderTest : public ::testing::Test {
protected:
    HelpBookFolderTest()
        : folder_(
              fs::temp_directory_path() /
              ("help-book-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        // Pages left by a run that ended before the destructor would otherwise be counted into the
        // book.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~HelpBookFolderTest() override { fs::remove_all(folder_); }

    void Write(const std::string& file, const std::string& title, const std::string& body,
               const std::string& topic = std::string()) {
        // The stream is a temporary, closed at the end of the statement, so the page is complete
        // on disk before a book reads it. Title and body go in unescaped, so markup in them takes
        // effect.
        std::ofstream(folder_ / file)
            << "<html><head>" << (topic.empty() ? "" : "<meta name=\"topic\" content=\"" + topic + "\">")
            << "<title>" << title << "</title></head><body>" << body << "</body></html>";
    }
    std::string Folder() const { return folder_.string(); }

    fs::path folder_;
};

TEST_F(HelpBookFolderTest, TopicsContentsAndTheFolderOfAHelpFile) {
    // The help folder goes between the directory and the file's name, which loses its .hlp and
    // keeps its blanks.
    EXPECT_EQ(TVQHelpBook::FolderFor("/opt/vq/dll/Merrow.hlp"), "/opt/vq/dll/help/Merrow");
    EXPECT_EQ(TVQHelpBook::FolderFor("/opt/vq/VQSeries Scribon.hlp"), "/opt/vq/help/VQSeries Scribon");

    // These checks have to come before the first Write, while the folder is still empty.
    EXPECT_FALSE(TVQHelpBook(Folder()).IsInstalled());
    EXPECT_EQ(TVQHelpBook(Folder()).PageForTopic(0), "") << "no contents page, no book";
    EXPECT_FALSE(TVQHelpBook(Folder() + "/missing").IsInstalled());

    Write("index.html", "Book",
          R"(<a href="b.html">B</a> <a href="a.html#x">A</a> <a href="b.html#y">B again</a>
<a href="index.html">self</a> <a href="gone.html">gone</a>)");
    Write("a.html", "Page A", "a", "0x30005");
    Write("b.html", "Page B", "b", "0x30000");
    std::ofstream(folder_ / "notes.txt") << "<title>not a page</title>";
    const TVQHelpBook book(Folder());
    EXPECT_TRUE(book.IsInstalled());
    // The three are index, a and b; notes.txt does not count although it holds a title element.
    EXPECT_EQ(book.Pages().size(), 3u);
    // Topic 0 stands for the contents page, which carries no topic of its own; an unknown topic
    // such as 7 gives an empty name instead.
    EXPECT_EQ(book.PageForTopic(0), "index.html");
    EXPECT_EQ(book.PageForTopic(0x30005), "a.html");
    EXPECT_EQ(book.PageForTopic(0x30000), "b.html");
    EXPECT_EQ(book.PageForTopic(7), "");
    std::vector<std::string> contents;
    for (const TVQHelpBook::Page* page : book.Contents()) contents.push_back(page->file);
    // The fragment is dropped before comparing, so b.html#y adds nothing after b.html. The
    // contents page itself and gone.html, which has no file, are left out.
    EXPECT_THAT(contents, ElementsAre("b.html", "a.html")) << "in the contents' order, each once";
}

TEST_F(HelpBookFolderTest, TheSearchFindsPagesWithEveryWordAsBeginningsTheTitleCountingMost) {
    Write("index.html", "Contents", "Everything about the program.");
    Write("ports.html", "Ports and permissions",
          "Permission denied: join the group dialout. The port is busy.");
    Write("perm.html", "Troubleshooting",
          "A permission problem, a permission answer, permissions again; no port here");
    Write("editor.html", "Message editor", "Superpermission is no match. Caf\xC3\xA9 au lait.");

    const TVQHelpBook book(Folder());
    const struct {
        const char* query;
        std::vector<std::string> files;  // best first
    } cases[] = {
        // A word in the title outweighs three in the text.
        {"permission", {"ports.html", "perm.html"}},
        {"PERM", {"ports.html", "perm.html"}},
        {"permission busy", {"ports.html"}},
        {"port", {"ports.html", "perm.html"}},
        {"café", {"editor.html"}},
        {"superman", {}},
        {"  ,;  ", {}},
    };
    // Letter case is ignored, and a page has to hold all the words asked for, so busy rules out
    // perm.html. A query word must begin a word of the page: superman finds nothing, though
    // Superpermission shares its first letters. A query without words gives no hits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        std::vector<std::string> files;
        for (const TVQHelpBook::Hit& hit : book.Search(c.query)) files.push_back(hit.file);
        EXPECT_EQ(files, c.files);
    }
    const std::vector<TVQHelpBook::Hit> hits = book.Search("dialout");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].title, "Ports and permissions");
    EXPECT_THAT(hits[0].excerpt, ::testing::HasSubstr("join the group dialout"));
}

TEST_F(HelpBookFolderTest, AnExcerptIsCutAtWholeWordsAroundTheFirstWordFound) {
    std::string body;
    // Each run of 60 words takes 10 * 6 + 50 * 7 = 410 bytes, more than the whole excerpt may
    // have, so both ends must be cut.
    for (int i = 0; i < 60; ++i) body += "word" + std::to_string(i) + " ";
    body += "needle \xC3\xA9t\xC3\xA9 ";
    for (int i = 0; i < 60; ++i) body += "tail" + std::to_string(i) + " ";
    Write("index.html", "Long", body);
    // The book is gone after this statement, so the hits have to stand without it.
    const std::vector<TVQHelpBook::Hit> hits = TVQHelpBook(Folder()).Search("needle");
    ASSERT_EQ(hits.size(), 1u);
    const std::string& excerpt = hits[0].excerpt;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the excerpt begins with an ellipsis directly followed by a whole word.
    EXPECT_EQ(excerpt.rfind("\xE2\x80\xA6word", 0), 0u) << excerpt;
    EXPECT_NE(excerpt.find("needle \xC3\xA9t\xC3\xA9 tail0"), std::string::npos) << excerpt;
    EXPECT_EQ(excerpt.substr(excerpt.size() - 3), "\xE2\x80\xA6") << excerpt;
    // The limit counts bytes, in which each ellipsis takes three and each accented letter two.
    EXPECT_LT(excerpt.size(), 260u);
}

}  // namespace
}  // namespace vq
