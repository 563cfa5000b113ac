// Loads a Think & Do tag map file into both tag tables of a project: the two header
// lines, then every tag of the C (code 5) and N (code 7) tables as tag name -> map entry.
#pragma once

#include <string>
#include <string_view>

namespace vq {

class TVQLineReader;
class TVQProject;

// Shows T005 and returns false (the tables unchanged) when the file cannot be read.
// Lines of other tables, lines that do not parse and lines without a tag name are
// skipped; a name given twice keeps its last entry. The caller keeps the path.
bool LoadTagMapFile(TVQProject& project, const std::string& path);
// The same on the lines of a map already read (the fuzz target reads from memory).
void LoadTagMapLines(TVQProject& project, TVQLineReader& lines);

// The table code of a map entry: its second comma-separated field read as a decimal
// number (leading blanks and a sign allowed, 0 without digits).
long long TagMapTableCode(std::string_view mapEntry);

}  // namespace vq
