// A simulated panel of any model: its project memory, its loader and the replies it gives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TVQSimPanelConfig.h"
#include "TVQSimUnit.h"

namespace vq {

class TVQSimPanel : public TVQSimUnit {
public:
    static constexpr std::uint32_t kBaud = 9600;
    static constexpr std::size_t kMaxTags = 300;
    // Message numbers on the wire: 1-256 messages, 257-263 the system messages.
    static constexpr int kLastMessageNumber = 263;
    // The read-back asks for slots 0-256; slot n holds message n.
    static constexpr int kLastSlot = 256;

    // name: how the log calls it ("panel", "port 3"); behind a multiplexer the panel
    // expects its PLC attributes with the check in front of the data.
    TVQSimPanel(const TVQSimPanelConfig& config, std::string name, bool behindMultiplexer);

    std::uint32_t Baud() const override { return kBaud; }
    TVQSimAnswer Handle(const std::vector<std::uint8_t>& frame) override;
    int Model() const override { return config_.model; }

    // Faults and identity may be changed between exchanges.
    TVQSimPanelConfig& Config() { return config_; }
    const TVQSimPanelConfig& Config() const { return config_; }
    bool InLoader() const { return loader_; }
    bool IsSetPointPanel() const { return config_.model == 5; }
    // Bytes of a stored message record: 43, or 35 on a set-point panel.
    std::size_t RecordSize() const { return IsSetPointPanel() ? 35 : 43; }

private:
    TVQSimAnswer Application(const Frame& frame);
    TVQSimAnswer Loader(const Frame& frame);
    TVQSimAnswer ClearMemory(const Frame& frame);
    TVQSimAnswer Status(const Frame& frame);
    TVQSimAnswer ReadMessage(const Frame& frame);
    TVQSimAnswer WriteMessage(const Frame& frame);
    TVQSimAnswer ReadSystemAttributes(const Frame& frame);
    TVQSimAnswer WriteSystemAttributes(const Frame& frame);
    TVQSimAnswer ReadPlcAttributes(const Frame& frame);
    TVQSimAnswer WritePlcAttributes(const Frame& frame);
    TVQSimAnswer Restart(const Frame& frame);

    // The slot a message read asks for: the index byte, read as 256 when the dump has
    // just passed slot 255 (the index is one byte, the slots run to 256).
    int SlotFor(std::uint8_t index) const;
    bool PlcAttributesCheckOut(const std::uint8_t* p, std::size_t size) const;
    std::vector<std::uint8_t> EmptyPlcAttributes() const;

    TVQSimAnswer Silent(const Frame& frame, const std::string& why) const;

    TVQSimPanelConfig config_;
    bool behindMultiplexer_;

    bool loader_ = false;
    int silentLeft_ = 0;
    bool dumpStarted_ = false;
    int dumpNext_ = 0;
};

}  // namespace vq
