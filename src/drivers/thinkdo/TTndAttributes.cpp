/*
 * Converts the settings to and from their stored bytes. One list of member pointers fixes the byte
 * order for both directions, so writing and reading cannot drift apart. Reading then replaces
 * codes outside the accepted ranges with 0.
 */
#include "TTndAttributes.h"

#include <array>

namespace vq {

template <typename Self>
auto TTndAttributes::Fields(Self& self) {
    return std::array{&self.slaveNumber,     &self.baudRate,   &self.parity,     &self.stopBits,
                      &self.rs485,           &self.controlRts, &self.requireCts, &self.registersPerMessage,
                      &self.coilsPerMessage, &self.timeOut,    &self.pollTime,   &self.protocol};
}

std::vector<std::uint8_t> TTndAttributes::ToBytes() const {
    std::vector<std::uint8_t> bytes;
    for (const std::uint8_t* field : Fields(*this)) bytes.push_back(*field);
    return bytes;
}

TTndAttributes TTndAttributes::FromBytes(const std::vector<std::uint8_t>& bytes) {
    TTndAttributes attributes;
    const auto fields = Fields(attributes);
    // Stops at the shorter of the two: 5 bytes fill slaveNumber to rs485 and leave the rest at
    // their defaults, and bytes past the twelfth are ignored.
    for (std::size_t i = 0; i < fields.size() && i < bytes.size(); ++i) *fields[i] = bytes[i];
    // Registers and coils per message have the list codes 0-3; protocol 1 is kept
    // although the list offers only RTU.
    if (attributes.registersPerMessage > 3) attributes.registersPerMessage = 0;
    if (attributes.coilsPerMessage > 3) attributes.coilsPerMessage = 0;
    if (attributes.protocol != 1) attributes.protocol = 0;
    return attributes;
}

}  // namespace vq
