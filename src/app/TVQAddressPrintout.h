// The address overview on paper: the project and its PLC, the nine panel-wide addresses
// (the local password masked), and the list of every address the panel's messages use,
// as three grid tables through one page printer.
#pragma once

#include <string>
#include <vector>

namespace vq {

class TVQDrawSurface;
class TVQPanel;
class TVQProject;

class TVQAddressPrintout {
public:
    // Table 2's rows: label and value, for every model.
    struct Line {
        std::string label;
        std::string value;
    };
    static std::vector<Line> PanelLines(const TVQPanel& panel);
    // Table 3's title row.
    static std::vector<std::string> TitleRow();

    // Prints the three tables on the surface. False when the job or its first page could
    // not start; Z001 has been shown then.
    static bool Print(TVQDrawSurface& surface, const TVQProject& project, const TVQPanel& panel);
};

}  // namespace vq
