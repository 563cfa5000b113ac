/*
 * Turns a project into a readable text. Text writes the lines about the whole project and then
 * appends one block per panel from PanelText, in the project's panel order. The address count
 * comes from AddressesInUse, which builds a tag list on a scratch panel, so the project passed in
 * stays unchanged.
 */
#include "TVQProjectSummary.h"

#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"

namespace vq {

std::string TVQProjectSummary::Text(const TVQProject& project) {
    const TVQPlcAttributes& plc = project.Attributes();
    std::string text;
    // Optional lines are left out altogether rather than printed empty: this one without a name,
    // the tag map line when tag name mode is off.
    if (!project.Name().empty()) text += "Project: " + project.Name() + "\n";
    text += std::string("System type: ") +
            (project.IsMultiPanel() ? "multi-panel system (multiplexer)" : "single-panel system") + "\n";
    text += "PLC: " + plc.PlcName() + " (manufacturer " + std::to_string(plc.ManufacturerId()) + ", model " +
            std::to_string(plc.ModelId()) + ")\n";
    text += "Driver module: " + plc.ModulePath() + "\n";
    if (project.TagNameMode()) text += "Tag map: " + project.TagMapPath() + "\n";
    text += "Panels: " + std::to_string(project.Panels().size()) + "\n";
    for (const TVQPanel& panel : project.Panels()) text += PanelText(panel);
    return text;
}

std::string TVQProjectSummary::PanelText(const TVQPanel& panel) {
    std::string text =
        "Port " + std::to_string(panel.Port()) + ": " + TVQPanelModel::Name(panel.Model()) + "\n";
    // A set-point panel keeps its rows in the same message list, so the size is the row count and
    // the split into PLC and local entries is skipped.
    if (panel.IsSetPointPanel()) {
        text += "  Set-point rows: " + std::to_string(panel.Messages().size()) + "\n";
    } else {
        text += "  Messages: " + std::to_string(panel.Messages().size()) + " (" +
                std::to_string(panel.PlcMessageCount()) + " PLC, " + std::to_string(panel.LocalEntryCount()) +
                " local)\n";
    }
    // The two numbers come from different sources: the size of the tag list built for the panel,
    // and the panel's own CountPlcAddresses.
    text += "  PLC addresses: " + std::to_string(AddressesInUse(panel)) + " in use, " +
            std::to_string(panel.CountPlcAddresses()) + " possible\n";
    return text;
}

int TVQProjectSummary::AddressesInUse(const TVQPanel& panel) {
    // Building the list numbers the tags, so it is built on a copy.
    TVQPanel copy(panel);
    TVQTagList list;
    copy.BuildTagList(list);
    return static_cast<int>(list.size());
}

}  // namespace vq
