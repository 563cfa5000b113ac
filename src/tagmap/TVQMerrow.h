// Reconciles a project's tags with its Think & Do tag map: a tag whose tag name the map
// no longer has is looked up by its map entry. The check only writes the conversion log;
// the apply renames the tags the map names once and clears those it names never or more
// than once.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vq {

class TVQProject;
class TVQTag;
class TVQTagTable;

class TVQMerrow {
public:
    // Builds the reverse index from the tag table of the panel on the current port.
    explicit TVQMerrow(TVQProject& project);

    // Fills the conversion log (emptied first); changes nothing.
    void CheckTagNames();
    // Changes the tags; the log stays as the check left it.
    void ApplyTagNames();
    // One text per log line, each ending with "\n".
    const std::vector<std::string>& GetConversionLog() const { return log_; }

    // The log line texts.
    static std::string NotFoundLine(const std::string& tagName, const std::string& address);
    static std::string MultipleLine(const std::string& address);
    static std::string MultipleNameLine(const std::string& tagName);
    static std::string ChangedLine(const std::string& oldName, const std::string& newName,
                                   const std::string& address);

private:
    // Every panel's tags in the map's order: bit words, registers, then message items.
    void VisitTags();
    // heldBinary16: the word keeps value type Binary 16 when it is cleared.
    void HandleTag(TVQTag& tag, bool heldBinary16 = false);

    TVQProject& project_;
    const TVQTagTable& table_;
    // Map entry -> tag names, in the table's (tag name) order.
    std::multimap<std::string, std::string> reverse_;
    bool apply_ = false;
    std::vector<std::string> log_;
};

}  // namespace vq
