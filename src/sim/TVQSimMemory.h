// What a device keeps in its project memory. Records are kept as the bytes the host
// sent, so that a read gives back exactly what was written.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace vq {

// The PLC driver a device reports: manufacturer and model ids (0 = none) and revision.
struct TVQSimDriverId {
    std::uint8_t manufacturer = 0;
    std::uint8_t model = 0;
    char revision = '0';

    bool operator==(const TVQSimDriverId&) const = default;
};

struct TVQSimMemory {
    // Message records by their number on the wire (1-263): the write payload from the
    // number on, 43 bytes (35 on a set-point panel).
    std::map<int, std::vector<std::uint8_t>> messages;
    // The tag table as sent (count, address length, entries); empty when never written.
    std::vector<std::uint8_t> tagTable;
    // The 31 system attribute bytes; empty when never written.
    std::vector<std::uint8_t> systemAttributes;
    // A panel's PLC attribute payload as accepted (length, data and check).
    std::vector<std::uint8_t> plcAttributes;
    // A multiplexer's PLC attribute block as accepted (length, data, check).
    std::vector<std::uint8_t> muxPlcAttributes;
    // The PLC driver image and the driver it identifies.
    std::vector<std::uint8_t> driverImage;
    TVQSimDriverId driver;

    // Erases everything, the driver included.
    void Clear() { *this = TVQSimMemory{}; }

    bool operator==(const TVQSimMemory&) const = default;
};

}  // namespace vq
