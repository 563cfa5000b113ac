/*
 * Derives a label's text, marking and menu state from the port table on each call and keeps
 * nothing itself.
 */
#include "TVQPortLabel.h"

#include "model/TVQPanelModel.h"
#include "model/TVQPortTable.h"
#include "operations/TVQPanelInfo.h"

namespace vq {

// Without a name the line break stays, so port 3 gives "\nPort3" and the port number keeps its
// second line.
std::string TVQPortLabel::Text(const TVQPortTable& ports, int port) {
    const std::int32_t model = ports.Entry(port);
    std::string name;
    if (TVQPanelModel::IsPanel(model)) {
        name = TVQPanelModel::Name(model);
    } else if (model == TVQPanelModel::kMultiplexer) {
        name = TVQPanelInfo::kMultiplexerName;
    }
    return name + "\nPort" + std::to_string(port);
}

TVQPortLabel::Marking TVQPortLabel::MarkingOf(const TVQPortTable& ports, int port, int selectedPort) {
    // Selection wins over holding a panel.
    if (port == selectedPort) return Marking::kSelected;
    return ports.HasPanel(port) ? Marking::kConfigured : Marking::kDefault;
}

bool TVQPortLabel::PanelCommandsEnabled(const TVQPortTable& ports, int selectedPort) {
    return ports.HasPanel(selectedPort);
}

}  // namespace vq
