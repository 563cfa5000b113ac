// A reply from a panel or multiplexer. A response keeps its own copy of the frame, so
// it never reads past the bytes it was given (missing bytes read as 0).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vq {

class TVQXResp {
public:
    // The receive buffer's size: the longest frame a response can hold.
    static constexpr std::size_t kMaxFrame = 104;

    TVQXResp() = default;
    virtual ~TVQXResp() = default;

    // Keeps the frame; derived classes extend it with their own fields.
    virtual void Decode(std::span<const std::uint8_t> frame);

    std::uint8_t StartByte() const { return frame_[0]; }
    std::uint8_t Length() const { return frame_[1]; }
    std::uint8_t Byte2() const { return frame_[2]; }
    std::uint8_t Byte3() const { return frame_[3]; }
    std::uint8_t Opcode() const { return frame_[4]; }

    // Whether a frame of this length byte carries the payload up to and including
    // offset `last` (the checksum takes bytes L-1 and L).
    static bool Reaches(std::span<const std::uint8_t> frame, std::size_t last);

protected:
    std::uint8_t At(std::size_t offset) const { return offset < kMaxFrame ? frame_[offset] : 0; }
    const std::uint8_t* Bytes() const { return frame_.data(); }

private:
    std::array<std::uint8_t, kMaxFrame> frame_{};
};

}  // namespace vq
