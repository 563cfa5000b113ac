#include "LoadTagMapFile.h"

#include <optional>

#include "model/TVQLineReader.h"
#include "model/TVQProject.h"
#include "platform/UiHost.h"

namespace vq {

namespace {

// Table codes of the Think & Do tables tags may come from.
constexpr long long kCTable = 5;
constexpr long long kNTable = 7;

}  // namespace

long long TagMapTableCode(std::string_view mapEntry) {
    const std::size_t first = mapEntry.find(',');
    if (first == std::string_view::npos) return 0;
    const std::string_view rest = mapEntry.substr(first + 1);
    return TVQLineReader::ParseNumber(rest.substr(0, rest.find(',')));
}

bool LoadTagMapFile(TVQProject& project, const std::string& path) {
    std::optional<TVQLineReader> file = TVQLineReader::Open(path);
    if (!file.has_value()) {
        MessageBox("Error T005: Unable to open map file " + path);
        return false;
    }
    LoadTagMapLines(project, *file);
    return true;
}

void LoadTagMapLines(TVQProject& project, TVQLineReader& file) {
    TVQTagTable& first = project.TagTable(0);
    TVQTagTable& second = project.TagTable(1);
    first.ClearEntries();
    second.ClearEntries();
    for (int number = 1; !file.AtEnd(); ++number) {
        const std::string line = file.ReadLine();
        if (number == 1) {
            first.SetFirstHeader(line);
            second.SetFirstHeader(line);
            continue;
        }
        if (number == 2) {
            first.SetSecondHeader(line);
            second.SetSecondHeader(line);
            continue;
        }
        // The name is whatever stands before the first comma, the empty text included;
        // a line without a comma is all entry (and has no table code).
        const std::size_t comma = line.find(',');
        const std::string name = comma == std::string::npos ? std::string() : line.substr(0, comma);
        const std::string entry = comma == std::string::npos ? line : line.substr(comma + 1);
        const long long code = TagMapTableCode(entry);
        if (code != kCTable && code != kNTable) continue;
        first.Set(name, entry);
        second.Set(name, entry);
    }
}

}  // namespace vq
