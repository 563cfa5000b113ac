// What the panel information window shows of a device's status reply.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vq {

class TVQMuxStatusIdResp;
class TVQPlcLookup;
class TVQStatusIdResp;

struct TVQPanelInfo {
    // Picture resource numbers: models 1-5, then the multiplexer.
    static constexpr int kMultiplexerBitmap = 1023;
    static constexpr const char* kMultiplexerName = "Multiplexer";

    int modelCode = 0;
    std::string model;           // "Scribon Model:"
    int bitmap = 0;              // the model's picture
    std::string attributes;      // "Panel Attributes: "
    std::string revision;        // "Firmware Revision:"
    std::string memory;          // "Memory Size:"
    std::string driver;          // "Plc Driver:"
    std::string driverRevision;  // "Plc Driver Revision:"

    // A panel's reply; behind a multiplexer the driver is the multiplexer's.
    static TVQPanelInfo FromPanel(const TVQStatusIdResp& status, TVQPlcLookup* catalogue,
                                  bool behindMultiplexer);
    static TVQPanelInfo FromMultiplexer(const TVQMuxStatusIdResp& status, TVQPlcLookup* catalogue);
    static int BitmapOf(int model);

    // The window's captions with their values, in the window's order.
    std::vector<std::pair<std::string, std::string>> Fields() const;
};

}  // namespace vq
