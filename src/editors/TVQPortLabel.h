// What a port label of the multi-panel screen shows: the model on its port above
// "Port%d", its marking (selected, holding a panel, empty), and which commands of its
// port menu are offered. The labels of the window only paint this.
#pragma once

#include <cstdint>
#include <string>

namespace vq {

class TVQPortTable;

class TVQPortLabel {
public:
    struct Colour {
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        bool operator==(const Colour&) const = default;
    };
    static constexpr Colour kSelectedColour{225, 225, 150};
    static constexpr Colour kConfiguredColour{100, 200, 100};

    enum class Marking { kDefault, kSelected, kConfigured };

    // Port menu captions.
    static constexpr const char* kSelectPanel = "&Select Panel";
    static constexpr const char* kDeletePanel = "&Delete Panel";
    static constexpr const char* kImport = "&Import Configuration";
    static constexpr const char* kExport = "&Export Configuration";
    static constexpr const char* kInformation = "In&formation";
    static constexpr const char* kUpgradeFirmware = "Upgrade &Firmware";

    // The model's name (empty for a port without a panel or an unknown code), a line
    // break and "Port%d".
    static std::string Text(const TVQPortTable& ports, int port);
    static Marking MarkingOf(const TVQPortTable& ports, int port, int selectedPort);
    // Delete, export and firmware upgrade need a panel on the selected port; the other
    // items are always offered.
    static bool PanelCommandsEnabled(const TVQPortTable& ports, int selectedPort);
};

}  // namespace vq
