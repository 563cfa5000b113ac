// The byte trace vqscribon-cli writes with --trace, counted: the bytes of the frames that
// went out ("I said:") and came back ("Panel said:"), the commands, and the commands that
// got no reply at all (a resend or a time-out the sequence itself asks for).
#pragma once

#include <cstddef>
#include <string>

namespace vq::bench {

class WireTrace {
public:
    explicit WireTrace(const std::string& path);

    std::size_t SentBytes() const { return sent_; }
    std::size_t ReceivedBytes() const { return received_; }
    std::size_t Bytes() const { return sent_ + received_; }
    std::size_t Commands() const { return commands_; }
    std::size_t Unanswered() const { return unanswered_; }

private:
    void Count(const std::string& line);

    std::size_t sent_ = 0;
    std::size_t received_ = 0;
    std::size_t commands_ = 0;
    std::size_t unanswered_ = 0;
    bool sending_ = false;
    bool answered_ = true;
};

}  // namespace vq::bench
