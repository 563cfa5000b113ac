#include "TVQIdecAttributes.h"

namespace vq {

std::vector<std::uint8_t> TVQIdecAttributes::Defaults() {
    // 9600 baud, RS-485, 7 bits, even parity, one stop bit, 3 s time-out, no poll time,
    // station 0, Micro3/3C.
    return {3, kWiringRs485, 0, 2, 0, 30, 0, 0, 0};
}

}  // namespace vq
