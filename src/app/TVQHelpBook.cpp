/*
 * Loads a folder of HTML pages into memory and answers topic lookups, the contents list and word
 * searches from them. The constructor sorts the files by path and puts each through Parse, which
 * yields links, anchors, topics, title and plain text; after that the queries read pages_ alone
 * and leave the disk untouched. Find and Contents hand out pointers into pages_, so these are good
 * only as long as the book is. Search compares lowered copies but cuts excerpts from the text as
 * read, which works because lowering keeps the byte count.
 */
#include "TVQHelpBook.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace vq {

namespace {

namespace fs = std::filesystem;

// The cast matters: std::tolower is undefined for negative values, which UTF-8 bytes are where
// char is signed.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), Lower);
    return text;
}

// Letters, digits and every byte of a UTF-8 sequence belong to a word.
bool IsWordChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) != 0 || byte >= 0x80;
}

// Encodes a code point in one to four bytes: 0x2014 becomes E2 80 94. The caller keeps the code
// below 0x110000.
std::string Utf8(unsigned long code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// The character an entity stands for; the entity itself when it is not one of these.
std::string Entity(const std::string& name) {
    static const std::pair<const char*, unsigned long> kNamed[] = {
        {"amp", '&'},     {"lt", '<'},       {"gt", '>'},       {"quot", '"'},      {"apos", '\''},
        {"nbsp", 0xA0},   {"mdash", 0x2014}, {"ndash", 0x2013}, {"hellip", 0x2026}, {"times", 0xD7},
        {"rarr", 0x2192}, {"larr", 0x2190},  {"copy", 0xA9},
    };
    // "#x2014" is read as hexadecimal after two characters, "#8212" as decimal after one; both
    // give the same dash.
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const unsigned long code = std::strtoul(name.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10);
        // Zero is also what strtoul returns when there are no digits, so such a name falls through
        // and is put back as written.
        if (code > 0 && code < 0x110000) return Utf8(code);
    }
    for (const auto& [entity, code] : kNamed) {
        if (name == entity) return Utf8(code);
    }
    return "&" + name + ";";
}

// Resolves entities in a single pass, so the result of one is not decoded again: "&amp;lt;" gives
// "&lt;".
std::string Decoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t end = text[i] == '&' ? text.find(';', i) : std::string::npos;
        // At most nine characters may stand between the ampersand and the semicolon; a bare
        // ampersand in a sentence that has a semicolon further on stays plain text.
        if (end != std::string::npos && end - i <= 10) {
            out += Entity(text.substr(i + 1, end - i - 1));
            i = end;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Runs of white space (a no-break space among them) as one blank, none at the ends.
std::string Collapsed(const std::string& text) {
    std::string out;
    bool blank = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool nbsp = text.compare(i, 2, "\xC2\xA0") == 0;
        if (std::isspace(static_cast<unsigned char>(text[i])) != 0 || nbsp) {
            // The blank is only remembered here and written before the next visible character,
            // which drops blanks at the end; the test for empty output drops them at the start.
            blank = !out.empty();
            // The no-break space is two bytes long, so its second byte is skipped too.
            if (nbsp) ++i;
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += text[i];
    }
    return out;
}

struct Tag {
    std::string name;  // lower case, without the "/"
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes;  // names in lower case

    // The first attribute of that name wins. A missing one and an empty one both give an empty
    // string; Has tells them apart.
    std::string Attribute(const std::string& key) const {
        for (const auto& [name, value] : attributes) {
            if (name == key) return value;
        }
        return std::string();
    }
    bool Has(const std::string& key) const {
        return std::any_of(attributes.begin(), attributes.end(),
                           [&key](const auto& a) { return a.first == key; });
    }
};

// Splits what stands between the angle brackets. No ">" may stand where an attribute name would
// begin, or the loop would stop advancing; Parse keeps to this by cutting the tag at the first
// one.
Tag ParseTag(const std::string& inside) {
    Tag tag;
    std::size_t i = 0;
    if (i < inside.size() && inside[i] == '/') {
        tag.closing = true;
        ++i;
    }
    while (i < inside.size() && IsWordChar(inside[i])) tag.name += Lower(inside[i++]);
    while (i < inside.size()) {
        while (i < inside.size() &&
               (std::isspace(static_cast<unsigned char>(inside[i])) != 0 || inside[i] == '/'))
            ++i;
        std::string name;
        while (i < inside.size() && inside[i] != '=' && inside[i] != '>' &&
               std::isspace(static_cast<unsigned char>(inside[i])) == 0 && inside[i] != '/')
            name += Lower(inside[i++]);
        std::string value;
        if (i < inside.size() && inside[i] == '=') {
            ++i;
            if (i < inside.size() && (inside[i] == '"' || inside[i] == '\'')) {
                const char quote = inside[i++];
                const std::size_t end = inside.find(quote, i);
                // A quoted value without its closing quote takes the rest of the tag.
                value = inside.substr(i, end == std::string::npos ? std::string::npos : end - i);
                i = end == std::string::npos ? inside.size() : end + 1;
            } else {
                while (i < inside.size() && std::isspace(static_cast<unsigned char>(inside[i])) == 0)
                    value += inside[i++];
            }
        }
        if (!name.empty()) tag.attributes.emplace_back(name, Decoded(value));
    }
    return tag;
}

// Tags after which a reader sees a break between words.
bool BreaksText(const std::string& name) {
    // Inline tags such as b are not listed, so a word that is partly bold stays one word for the
    // search.
    static const char* const kBlocks[] = {"p",  "br", "li",  "h1",  "h2", "h3", "h4",    "h5",    "h6", "tr",
                                          "td", "th", "div", "pre", "dt", "dd", "table", "title", "ul", "ol"};
    return std::any_of(std::begin(kBlocks), std::end(kBlocks),
                       [&name](const char* block) { return name == block; });
}

// A file that cannot be opened gives an empty string, and so a page with a file name but no title
// or text.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where word begins a word of text, from position from on; npos when nowhere.
std::size_t FindWordStart(const std::string& text, const std::string& word, std::size_t from = 0) {
    // In "superman permit" the word "perm" is found at 2, refused because a letter precedes it,
    // and then accepted at 9.
    for (std::size_t at = text.find(word, from); at != std::string::npos; at = text.find(word, at + 1)) {
        if (at == 0 || !IsWordChar(text[at - 1])) return at;
    }
    return std::string::npos;
}

int CountWordStarts(const std::string& text, const std::string& word) {
    int count = 0;
    for (std::size_t at = FindWordStart(text, word); at != std::string::npos;
         at = FindWordStart(text, word, at + 1))
        ++count;
    return count;
}

std::vector<std::string> Words(const std::string& query) {
    std::vector<std::string> words;
    std::string word;
    // The added blank ends the last word, which would otherwise not be stored.
    for (const char c : query + " ") {
        if (IsWordChar(c)) {
            word += Lower(c);
        } else if (!word.empty()) {
            // A repeated word is kept once, so that it does not count twice in the score.
            if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
            word.clear();
        }
    }
    return words;
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Cuts a piece of text around position at. With at 200 in a long text it starts at 140, moved back
// to a word's beginning, and ends at 340, moved on to a word's end but by 20 bytes at most.
std::string Excerpt(const std::string& text, std::size_t at) {
    constexpr std::size_t kBefore = 60;
    constexpr std::size_t kAfter = 140;
    std::size_t begin = at > kBefore ? at - kBefore : 0;
    std::size_t end = std::min(text.size(), at + kAfter);
    // Whole words, whole characters.
    while (begin > 0 && text[begin - 1] != ' ') --begin;
    while (end < text.size() && text[end] != ' ' && end - at < kAfter + 20) ++end;
    while (end < text.size() && IsContinuationByte(text[end])) ++end;
    std::string excerpt = text.substr(begin, end - begin);
    if (begin > 0) excerpt = "\xE2\x80\xA6" + excerpt;
    if (end < text.size()) excerpt += "\xE2\x80\xA6";
    return excerpt;
}

}  // namespace

// "docs/editor.hlp" gives "docs/help/editor".
std::string TVQHelpBook::FolderFor(const std::string& helpFile) {
    const fs::path file(helpFile);
    return (file.parent_path() / "help" / file.stem()).string();
}

TVQHelpBook::TVQHelpBook(std::string folder) : folder_(std::move(folder)) {
    std::error_code error;
    std::vector<fs::path> files;
    // With the error code a folder that cannot be opened yields no entries instead of an
    // exception, leaving a book without pages.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".html")
            files.push_back(entry.path());
    }
    // Directory order is unspecified. The sorted order decides which page answers a topic claimed
    // by two, and how equal search scores are listed.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) pages_.push_back(Parse(file.filename().string(), ReadFile(file)));
}

// Walks the HTML once, taking a comment, a tag or a run of text at each step. Unfinished comments
// and tags run to the end of the input, so the loop always ends.
TVQHelpBook::Page TVQHelpBook::Parse(const std::string& file, const std::string& html) {
    Page page;
    page.file = file;
    std::string text;
    std::string title;
    bool inTitle = false;
    bool hidden = false;  // inside <style> or <script>
    for (std::size_t i = 0; i < html.size();) {
        // Comments are tested before tags, because a ">" inside a comment would otherwise end it
        // early.
        if (html.compare(i, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", i + 4);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        if (html[i] == '<') {
            const std::size_t end = html.find('>', i);
            const Tag tag =
                ParseTag(html.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
            i = end == std::string::npos ? html.size() : end + 1;
            if (tag.name == "title") inTitle = !tag.closing;
            if (tag.name == "style" || tag.name == "script") hidden = !tag.closing;
            if (BreaksText(tag.name)) text += ' ';
            // A closing tag has done its work by now: it ended a title or hidden part, or
            // separated words.
            if (tag.closing) continue;
            for (const char* key : {"href", "src"}) {
                if (tag.Has(key)) page.links.push_back(tag.Attribute(key));
            }
            if (tag.Has("id")) page.anchors.push_back(tag.Attribute("id"));
            if (tag.name == "a" && tag.Has("name")) page.anchors.push_back(tag.Attribute("name"));
            if (tag.name == "meta" && tag.Attribute("name") == "topic") {
                const std::string value = tag.Attribute("content");
                char* rest = nullptr;
                // Base 0 accepts both notations, so 0x30005 and 196613 name the same topic. The
                // check on rest then ignores a value with anything after the number.
                const long topic = std::strtol(value.c_str(), &rest, 0);
                if (!value.empty() && rest != nullptr && *rest == '\0')
                    page.topics.push_back(static_cast<int>(topic));
            }
            continue;
        }
        const std::size_t end = std::min(html.find('<', i), html.size());
        // Entities are decoded after the text has been cut at the next tag, so an escaped "<" does
        // not start one.
        const std::string chunk = Decoded(html.substr(i, end - i));
        i = end;
        if (inTitle) {
            title += chunk;
        } else if (!hidden) {
            text += chunk;
        }
    }
    page.title = Collapsed(title);
    page.text = Collapsed(text);
    return page;
}

bool TVQHelpBook::IsInstalled() const { return Find(kContentsPage) != nullptr; }

const TVQHelpBook::Page* TVQHelpBook::Find(const std::string& file) const {
    const auto it =
        std::find_if(pages_.begin(), pages_.end(), [&file](const Page& page) { return page.file == file; });
    return it != pages_.end() ? &*it : nullptr;
}

std::string TVQHelpBook::PageForTopic(int topic) const {
    // Topic 0 is settled first, so no page's own topic list can claim it.
    if (topic == 0) return IsInstalled() ? kContentsPage : std::string();
    for (const Page& page : pages_) {
        if (std::find(page.topics.begin(), page.topics.end(), topic) != page.topics.end()) return page.file;
    }
    return std::string();
}

std::vector<const TVQHelpBook::Page*> TVQHelpBook::Contents() const {
    std::vector<const Page*> contents;
    const Page* index = Find(kContentsPage);
    if (index == nullptr) return contents;
    for (const std::string& link : index->links) {
        // The part after "#" is dropped, so links to two sections of a page list it once. Links to
        // anything that is not a page of the book find nothing and are skipped.
        const Page* page = Find(link.substr(0, link.find('#')));
        if (page != nullptr && page != index &&
            std::find(contents.begin(), contents.end(), page) == contents.end())
            contents.push_back(page);
    }
    return contents;
}

std::vector<TVQHelpBook::Hit> TVQHelpBook::Search(const std::string& query) const {
    constexpr int kTitleWeight = 10;
    const std::vector<std::string> words = Words(query);
    std::vector<Hit> hits;
    if (words.empty()) return hits;
    for (const Page& page : pages_) {
        const std::string title = Lowered(page.title);
        const std::string text = Lowered(page.text);
        int score = 0;
        bool all = true;
        for (const std::string& word : words) {
            const int inTitle = CountWordStarts(title, word);
            const int inText = CountWordStarts(text, word);
            all = all && inTitle + inText > 0;
            // One occurrence in the title and three in the text score 13.
            score += inTitle * kTitleWeight + inText;
        }
        if (!all) continue;
        // The excerpt follows the first word of the query; when that word stands only in the
        // title, the excerpt is empty.
        const std::size_t at = FindWordStart(text, words.front());
        hits.push_back(
            {page.file, page.title, at == std::string::npos ? std::string() : Excerpt(page.text, at), score});
    }
    // The stable sort leaves pages with equal scores in file name order.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.score > b.score; });
    return hits;
}

}  // namespace vq
