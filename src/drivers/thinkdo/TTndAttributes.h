// The twelve Think & Do attribute bytes (file offsets 34-45) as named settings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq {

class TTndAttributes {
public:
    static constexpr std::size_t kCount = 12;

    std::uint8_t slaveNumber = 1;
    std::uint8_t baudRate = 3;
    std::uint8_t parity = 2;
    std::uint8_t stopBits = 0;
    std::uint8_t rs485 = 0;
    std::uint8_t controlRts = 0;
    std::uint8_t requireCts = 0;
    std::uint8_t registersPerMessage = 3;
    std::uint8_t coilsPerMessage = 3;
    std::uint8_t timeOut = 30;
    std::uint8_t pollTime = 0;
    std::uint8_t protocol = 0;

    std::vector<std::uint8_t> ToBytes() const;
    // Settings from attribute bytes as stored; settings beyond the given bytes keep their
    // defaults. List codes the dialog cannot show count as 0.
    static TTndAttributes FromBytes(const std::vector<std::uint8_t>& bytes);

    bool operator==(const TTndAttributes&) const = default;

private:
    template <typename Self>
    static auto Fields(Self& self);
};

}  // namespace vq
