// What a simulated panel and multiplexer do alike: the log line of an answer, and the
// tag table, PLC driver and firmware they take and give in blocks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TVQSimBlockLoad.h"
#include "TVQSimBlockRead.h"
#include "TVQSimCommand.h"
#include "TVQSimDevice.h"

namespace vq {

class TVQSimUnit : public TVQSimDevice {
public:
    TVQSimMemory& Memory() override { return memory_; }
    const TVQSimMemory& Memory() const override { return memory_; }
    TVQSimFirmware& Firmware() override { return firmware_; }
    const TVQSimFirmware& Firmware() const override { return firmware_; }
    std::uint64_t ChangeCount() const override { return changes_; }

protected:
    using Frame = std::vector<std::uint8_t>;
    // Whether a finished download may be stored: kOk, or the result code that refuses it.
    using ImageCheck = std::function<std::uint8_t(const std::vector<std::uint8_t>&)>;

    // name: how the log calls the device ("mux", "panel", "port 3"); the firmware is
    // that of the model, in words (evenLength) or bytes.
    TVQSimUnit(std::string name, int model, bool evenLength, std::size_t memoryBytes,
               const TVQSimDriverId& driver);

    // "block N phase P n N", how the log shows a block command.
    static std::string BlockText(const TVQSimCommand::Block& block);

    // One block of a stored byte string; note follows the outcome in the log.
    TVQSimAnswer ReadBlock(const Frame& frame, TVQSimBlockRead& read, std::uint8_t opcode,
                           const std::vector<std::uint8_t>& source, const std::string& note);
    // One block of a download that check must pass before it is stored in image.
    TVQSimAnswer LoadChecked(const Frame& frame, TVQSimBlockLoad& load, const ImageCheck& check,
                             std::vector<std::uint8_t>& image);

    TVQSimAnswer ReadTags(const Frame& frame);
    TVQSimAnswer WriteTags(const Frame& frame, std::size_t maxTags);
    // The driver a finished image does not name is the fallback.
    TVQSimAnswer LoadDriver(const Frame& frame, const TVQSimDriverId& fallback);
    TVQSimAnswer LoadFirmware(const Frame& frame);

    TVQSimAnswer Ack(const Frame& frame, std::uint8_t code, const std::string& what) const;
    TVQSimAnswer Reply(std::uint8_t opcode, const std::vector<std::uint8_t>& payload,
                       const std::string& request, const std::string& outcome) const;

    const std::string& Name() const { return name_; }

    TVQSimMemory memory_;
    TVQSimFirmware firmware_;
    std::uint64_t changes_ = 0;
    TVQSimBlockRead tagRead_;
    TVQSimBlockLoad tagLoad_;
    TVQSimBlockLoad driverLoad_;

private:
    std::string name_;
};

}  // namespace vq
