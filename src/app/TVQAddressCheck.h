// Every PLC address of a project checked again by the project's driver module, as
// opening a project for work does: an accepted address gets its encoded form back (the
// file keeps only the text), a refused one is named with where it is used.
#pragma once

#include <string>
#include <vector>

namespace vq {

class TVQPanel;
class TVQProject;
class TVQTag;

class TVQAddressCheck {
public:
    struct Rejected {
        std::string where;  // "Port 1, message 3, data item 1"
        std::string address;
    };

    // Checks every non-empty address in the project's visit order through the bound
    // module (whose refusals show their own messages); returns the refused ones.
    static std::vector<Rejected> CheckAll(TVQProject& project);
    // How many non-empty addresses the project has.
    static int CountAddresses(TVQProject& project);

private:
    // Where each tag of the panel is used, for the lines naming a refused address.
    static std::vector<std::pair<const TVQTag*, std::string>> TagNames(TVQPanel& panel);
};

}  // namespace vq
