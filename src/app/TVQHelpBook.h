// A help file of the program or of a driver module as a folder of HTML pages. The help
// file "FOLDER/NAME.hlp" that the program and the modules name is the folder
// "FOLDER/help/NAME/": its contents page index.html answers topic 0, and a page that
// answers a numbered topic says so in its head: <meta name="topic" content="0x30005">.
// The book reads every page once: titles, topics, links, anchors and the plain text that
// the search looks through.
#pragma once

#include <string>
#include <vector>

namespace vq {

class TVQHelpBook {
public:
    static constexpr const char* kContentsPage = "index.html";

    struct Page {
        std::string file;   // the file name inside the folder: "message-editor.html"
        std::string title;  // its <title>
        std::vector<int> topics;
        std::vector<std::string> links;    // every href and src, as written
        std::vector<std::string> anchors;  // every id and <a name>
        std::string text;                  // what a reader sees, tags and entities resolved
    };

    struct Hit {
        std::string file;
        std::string title;
        std::string excerpt;  // the text around the first word found
        int score = 0;
    };

    // The folder of a help file's pages.
    static std::string FolderFor(const std::string& helpFile);

    explicit TVQHelpBook(std::string folder);

    const std::string& Folder() const { return folder_; }
    // Whether the folder holds a contents page.
    bool IsInstalled() const;
    const std::vector<Page>& Pages() const { return pages_; }
    const Page* Find(const std::string& file) const;
    // The page that answers the topic; the contents page for 0; empty when none does.
    std::string PageForTopic(int topic) const;
    // The pages the contents page links to, in its order, each once.
    std::vector<const Page*> Contents() const;

    // The pages holding every word of the query (any case, words as beginnings: "perm"
    // finds "permission"), the best first: a word in the title counts most, then how
    // often the words occur.
    std::vector<Hit> Search(const std::string& query) const;

    // One page's text read as the book reads it (tests and the search's unit).
    static Page Parse(const std::string& file, const std::string& html);

private:
    std::string folder_;
    std::vector<Page> pages_;
};

}  // namespace vq
