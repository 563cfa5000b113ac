// A simulated multiplexer: its own tag table, PLC attributes, driver and firmware, and
// the panels on its ports, reached by switching the port.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TVQSimBlockLoad.h"
#include "TVQSimBlockRead.h"
#include "TVQSimMuxConfig.h"
#include "TVQSimPanel.h"
#include "TVQSimUnit.h"

namespace vq {

class TVQSimMultiplexer : public TVQSimUnit {
public:
    static constexpr std::uint32_t kBaud = 38400;
    static constexpr int kModel = 6;
    static constexpr int kPorts = 5;
    static constexpr std::size_t kMaxTags = 1500;

    explicit TVQSimMultiplexer(const TVQSimMuxConfig& config);

    std::uint32_t Baud() const override { return kBaud; }
    TVQSimAnswer Handle(const std::vector<std::uint8_t>& frame) override;
    int Model() const override { return kModel; }
    std::uint64_t ChangeCount() const override;

    // The panel on port 1-5, or null for an empty port.
    TVQSimPanel* Panel(int port);
    const TVQSimPanel* Panel(int port) const;
    // The port commands go to: 0 = the multiplexer itself.
    int Port() const { return port_; }
    bool InBoot() const { return boot_; }
    TVQSimMuxConfig& Config() { return config_; }

private:
    TVQSimAnswer SwitchPort(const Frame& frame);
    TVQSimAnswer Forward(const Frame& frame);
    TVQSimAnswer Own(const Frame& frame);
    TVQSimAnswer Boot(const Frame& frame);
    TVQSimAnswer ClearMemory(const Frame& frame);
    TVQSimAnswer Status(const Frame& frame);
    TVQSimAnswer ReadPlcAttributes(const Frame& frame);
    TVQSimAnswer WritePlcAttributes(const Frame& frame);
    TVQSimAnswer ExecBoot(const Frame& frame);
    TVQSimAnswer ExecExec(const Frame& frame);
    TVQSimAnswer Restart(const Frame& frame);

    static std::uint8_t CheckPlcAttributes(const std::vector<std::uint8_t>& block);
    static std::vector<std::uint8_t> EmptyPlcAttributes();

    TVQSimMuxConfig config_;
    std::array<std::unique_ptr<TVQSimPanel>, kPorts> panels_;

    int port_ = 0;
    bool boot_ = false;
    TVQSimBlockRead attributeRead_;
    TVQSimBlockLoad attributeLoad_;
};

}  // namespace vq
