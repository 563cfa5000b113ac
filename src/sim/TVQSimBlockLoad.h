// Receives one block transfer (a start command, numbered data blocks, a last block) the
// way a device's loader does: in order, bounded, and tolerant of a block that the host
// sent again because it lost the acknowledge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vq {

class TVQSimBlockLoad {
public:
    enum Phase : std::uint8_t { kData = 0, kStart = 1, kLast = 2 };

    struct Result {
        std::uint8_t code = 0;  // result code for the acknowledge
        bool repeated = false;  // the same block as the last one accepted: nothing changed
        bool started = false;   // a new transfer began with this block
        bool finished = false;  // this block completed the transfer; Image() holds it
    };

    explicit TVQSimBlockLoad(std::size_t capacity) : capacity_(capacity) {}

    // One block command's payload fields.
    Result Take(std::uint8_t block, std::uint8_t phase, const std::uint8_t* data, std::size_t n);
    // Drops the transfer in progress.
    void Abort();
    // The owner refused the finished image: a repeat of the last block gets the same code.
    void Refuse(std::uint8_t code);
    // Moves the finished image out.
    std::vector<std::uint8_t> TakeImage() { return std::move(image_); }

    bool Active() const { return active_; }
    // The bytes received so far, or the whole image once finished.
    const std::vector<std::uint8_t>& Image() const { return image_; }
    std::size_t Capacity() const { return capacity_; }

private:
    bool IsRepeat(std::uint8_t block, std::uint8_t phase, const std::uint8_t* data, std::size_t n) const;
    void Remember(std::uint8_t block, std::uint8_t phase, const std::uint8_t* data, std::size_t n);

    std::size_t capacity_;
    bool active_ = false;
    std::uint8_t next_ = 1;
    std::vector<std::uint8_t> image_;
    // The last block accepted, to recognise a repeat after a lost acknowledge.
    bool haveLast_ = false;
    std::uint8_t lastBlock_ = 0;
    std::uint8_t lastPhase_ = 0;
    std::uint8_t lastCode_ = 0;
    std::vector<std::uint8_t> lastData_;
};

}  // namespace vq
