// Identity marks at the start of the images a device is loaded with. A firmware image
// may begin with "VQFW", the model code it is built for (1-6) and its revision letter
// and number; a PLC driver image with "VQPLC", the PLC's manufacturer id, model id and
// the driver revision character. Images without the mark are accepted as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "TVQSimMemory.h"

namespace vq {

struct TVQSimFirmwareId {
    std::uint8_t model = 0;
    char revisionLetter = 'B';
    std::uint8_t revisionNumber = 0;
};

class TVQSimImageHeader {
public:
    static constexpr std::size_t kFirmwareMarkSize = 7;
    static constexpr std::size_t kDriverMarkSize = 8;

    static std::optional<TVQSimFirmwareId> Firmware(const std::vector<std::uint8_t>& image);
    static std::optional<TVQSimDriverId> Driver(const std::vector<std::uint8_t>& image);

    // The marks themselves, for building demonstration images and tests.
    static std::vector<std::uint8_t> FirmwareMark(const TVQSimFirmwareId& id);
    static std::vector<std::uint8_t> DriverMark(const TVQSimDriverId& id);
};

}  // namespace vq
