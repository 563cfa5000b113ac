// The link's byte channel straight into a simulated device, in the same process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "TVQSimLine.h"
#include "link/TVQTransport.h"

namespace vq {

class TVQSimTransport : public TVQTransport {
public:
    // Several transports in turn may share one line, as links in turn share one device.
    explicit TVQSimTransport(std::shared_ptr<TVQSimLine> line);

    bool SetTimeouts(const TVQTimeouts& timeouts) override;
    // Any speed is accepted; the device answers only at its own. Until the first call the
    // line has no speed and nothing answers.
    bool SetLine(std::uint32_t baud) override;
    bool Write(const std::uint8_t* data, std::size_t n) override;
    // A reply byte that is due; -1 when none is pending. Only when the line's faults ask
    // for real time does it wait, up to the read time-out, for a byte still under way.
    int ReadByte() override;
    // Drops the reply bytes that have arrived; those still under way stay.
    void DiscardInput() override;
    std::string ErrorText() const override { return {}; }

    std::uint32_t Baud() const { return baud_; }
    const TVQTimeouts& Timeouts() const { return timeouts_; }
    TVQSimLine& Line() { return *line_; }

private:
    struct Pending {
        std::uint8_t byte;
        TVQSimClock::time_point due;
    };

    TVQSimClock::duration ReadTimeout() const;

    std::shared_ptr<TVQSimLine> line_;
    TVQTimeouts timeouts_{};
    std::uint32_t baud_ = 0;
    std::deque<Pending> pending_;
};

}  // namespace vq
