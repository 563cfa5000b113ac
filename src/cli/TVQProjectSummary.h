// The readable summary `show` prints: system type, PLC, and per panel its port, model,
// message counts and PLC address count.
#pragma once

#include <string>

namespace vq {

class TVQPanel;
class TVQProject;

class TVQProjectSummary {
public:
    static std::string Text(const TVQProject& project);

private:
    static std::string PanelText(const TVQPanel& panel);
    // Addresses the panel sends as configured (its tag list).
    static int AddressesInUse(const TVQPanel& panel);
};

}  // namespace vq
