// A command to a panel or multiplexer: its opcode and data, framed on request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vq {

class TVQXCmd {
public:
    static constexpr std::size_t kFrameSize = 256;
    // The smallest frame: start, length, 0x10, 0x01, opcode and the two checksum bytes.
    static constexpr std::uint8_t kMinLength = 6;

    explicit TVQXCmd(std::uint8_t opcode);
    virtual ~TVQXCmd() = default;
    TVQXCmd(const TVQXCmd&) = default;
    TVQXCmd& operator=(const TVQXCmd&) = default;

    // The complete frame, L + 1 bytes with the checksum appended, or an empty span when
    // the command's data cannot be put in one frame (nothing may then be sent).
    std::span<const std::uint8_t> BuildFrame();

    std::uint8_t Opcode() const { return frame_[4]; }

protected:
    // Writes the length byte and the payload from byte 5; false when the data does not
    // fit a frame.
    virtual bool Build() = 0;

    std::uint8_t* Frame() { return frame_; }
    void SetLength(std::uint8_t length) { frame_[1] = length; }

private:
    std::uint8_t frame_[kFrameSize] = {};
};

}  // namespace vq
