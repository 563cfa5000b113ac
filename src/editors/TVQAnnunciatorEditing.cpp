/*
 * Edits the annunciator address of the project's current panel and supplies the lamp names,
 * colours and bit patterns to display. The panel is picked once, in the constructor; if it has no
 * annunciator, Ok refuses every entry.
 */
#include "TVQAnnunciatorEditing.h"

#include <cstdio>

#include "TVQAddressEditing.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"
#include "plchost/TVQPlcManager.h"

namespace vq {

namespace {

// The pattern number is the two bits' value, lower bit first in the text: pattern 1 sets only the
// lower bit, pattern 2 only the upper.
constexpr std::array<const char*, TVQAnnunciatorEditing::kPatterns> kPatternFormats = {
    "\n%s = 0\n%s = 0", "\n%s = 1\n%s = 0", "\n%s = 0\n%s = 1", "\n%s = 1\n%s = 1"};

std::string BitName(int bit) {
    char name[16];
    std::snprintf(name, sizeof name, "BIT%01d", bit);
    return name;
}

}  // namespace

TVQAnnunciatorEditing::TVQAnnunciatorEditing(TVQProject& project, bool usesTagNames)
    : project_(project), usesTagNames_(usesTagNames) {
    TVQPanel* panel = project.CurrentPanel();
    if (panel != nullptr && TVQPanelModel::HasAnnunciator(panel->Model())) panel_ = panel;
}

// Lamps count from 0 in code but from 1 in the name: lamp 0 is "LAMP 1".
std::string TVQAnnunciatorEditing::LampName(int lamp) { return "LAMP " + std::to_string(lamp + 1); }

TVQAnnunciatorEditing::Colour TVQAnnunciatorEditing::PatternColour(int pattern) {
    switch (pattern) {
        case 1:
            return Colour::kRed;
        case 2:
            return Colour::kGreen;
        case 3:
            return Colour::kAmber;
        default:
            return Colour::kOff;
    }
}

std::string TVQAnnunciatorEditing::CellText(int lamp, int pattern) {
    if (pattern < 0 || pattern >= kPatterns) return std::string();
    // Each lamp has two neighbouring bits: lamp 2 with pattern 1 reads BIT4 = 1, BIT5 = 0.
    const std::string lower = BitName(2 * lamp);
    const std::string upper = BitName(2 * lamp + 1);
    char text[64];
    std::snprintf(text, sizeof text, kPatternFormats[static_cast<std::size_t>(pattern)], lower.c_str(),
                  upper.c_str());
    return text;
}

bool TVQAnnunciatorEditing::Ok(const std::string& entered) {
    if (panel_ == nullptr) return false;
    if (!TVQAddressEditing::Take(project_, entered, TVQPlcManager::kAccessRead, TVQTag::kBinary16,
                                 usesTagNames_, panel_->Annunciator()))
        return false;
    // Reached only after the tag took the entry, so a refused address does not mark the project as
    // modified.
    project_.SetModified(1);
    return true;
}

void TVQAnnunciatorEditing::Help() const { TVQPlcManager::ForProject(project_).ShowPlcHelp(); }

}  // namespace vq
