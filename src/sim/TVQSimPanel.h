// A simulated panel of any model: its project memory, its loader and the replies it gives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TVQSimBlockLoad.h"
#include "TVQSimBlockRead.h"
#include "TVQSimDevice.h"
#include "TVQSimPanelConfig.h"

namespace vq {

class TVQSimPanel : public TVQSimDevice {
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
    TVQSimMemory& Memory() override { return memory_; }
    const TVQSimMemory& Memory() const override { return memory_; }
    TVQSimFirmware& Firmware() override { return firmware_; }
    const TVQSimFirmware& Firmware() const override { return firmware_; }
    std::uint64_t ChangeCount() const override { return changes_; }

    // Faults and identity may be changed between exchanges.
    TVQSimPanelConfig& Config() { return config_; }
    const TVQSimPanelConfig& Config() const { return config_; }
    bool InLoader() const { return loader_; }
    bool IsSetPointPanel() const { return config_.model == 5; }
    // Bytes of a stored message record: 43, or 35 on a set-point panel.
    std::size_t RecordSize() const { return IsSetPointPanel() ? 35 : 43; }

private:
    using Frame = std::vector<std::uint8_t>;

    TVQSimAnswer Application(const Frame& frame);
    TVQSimAnswer Loader(const Frame& frame);
    TVQSimAnswer ClearMemory(const Frame& frame);
    TVQSimAnswer Status(const Frame& frame);
    TVQSimAnswer ReadMessage(const Frame& frame);
    TVQSimAnswer WriteMessage(const Frame& frame);
    TVQSimAnswer ReadTags(const Frame& frame);
    TVQSimAnswer WriteTags(const Frame& frame);
    TVQSimAnswer ReadSystemAttributes(const Frame& frame);
    TVQSimAnswer WriteSystemAttributes(const Frame& frame);
    TVQSimAnswer LoadDriver(const Frame& frame);
    TVQSimAnswer ReadPlcAttributes(const Frame& frame);
    TVQSimAnswer WritePlcAttributes(const Frame& frame);
    TVQSimAnswer LoadFirmware(const Frame& frame);
    TVQSimAnswer Restart(const Frame& frame);

    // The slot a message read asks for: the index byte, read as 256 when the dump has
    // just passed slot 255 (the index is one byte, the slots run to 256).
    int SlotFor(std::uint8_t index) const;
    bool PlcAttributesCheckOut(const std::uint8_t* p, std::size_t size) const;
    std::vector<std::uint8_t> EmptyPlcAttributes() const;

    TVQSimAnswer Ack(const Frame& frame, std::uint8_t code, const std::string& what) const;
    TVQSimAnswer Reply(std::uint8_t opcode, const std::vector<std::uint8_t>& payload,
                       const std::string& request, const std::string& outcome) const;
    TVQSimAnswer Silent(const Frame& frame, const std::string& why) const;

    TVQSimPanelConfig config_;
    std::string name_;
    bool behindMultiplexer_;
    TVQSimMemory memory_;
    TVQSimFirmware firmware_;
    std::uint64_t changes_ = 0;

    bool loader_ = false;
    int silentLeft_ = 0;
    bool dumpStarted_ = false;
    int dumpNext_ = 0;
    TVQSimBlockRead tagRead_;
    TVQSimBlockLoad tagLoad_;
    TVQSimBlockLoad driverLoad_;
};

}  // namespace vq
