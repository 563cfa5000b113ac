// Keeps the application-wide link speed of one test from leaking into the next.
#pragma once

#include <cstdint>

#include "link/TVQXComm.h"

namespace vq::test {

class BaudRate {
public:
    explicit BaudRate(std::uint32_t baud) : saved_(TVQXComm::CommBaudRate()) {
        TVQXComm::SetCommBaudRate(baud);
    }
    ~BaudRate() { TVQXComm::SetCommBaudRate(saved_); }
    BaudRate(const BaudRate&) = delete;
    BaudRate& operator=(const BaudRate&) = delete;

private:
    std::uint32_t saved_;
};

}  // namespace vq::test
