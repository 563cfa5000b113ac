// The exchanges of a byte trace as the program writes it with --trace (the command line's
// or the windows'): every "I said:" block is a command, and the bytes of the "Panel said:"
// blocks that follow it, up to the next command, are what the line brought back (noise,
// a damaged or cut reply, nothing at all: as it was). "-- " notes are skipped. A byte the
// trace masks ("**", the local password and the checksum over it) is kept as unknown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class TVQSimReplayScript {
public:
    // A traced byte: 0-255, or kMasked.
    using Byte = std::int16_t;
    static constexpr Byte kMasked = -1;

    struct Exchange {
        std::vector<Byte> command;
        std::vector<Byte> reply;
        int line = 0;  // where its "I said:" stands in the trace
    };

    // Reads the trace file; false with error saying what is wrong and where.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, std::string& error);

    const std::vector<Exchange>& Exchanges() const { return exchanges_; }

    // Whether the frame is the traced command: the same length and every byte the trace
    // shows the same.
    static bool Matches(const std::vector<Byte>& command, const std::vector<std::uint8_t>& frame);

    // Bytes of a file as a message shows them: quoted, printable ASCII as it is, the quote
    // and the backslash escaped, any other byte as \xHH; cut after 60 bytes ("...").
    static std::string Quoted(const std::string& bytes);

private:
    // One line of bytes into the block being read; false for a line that is none.
    bool TakeBytes(const std::string& line, std::vector<Byte>& into);

    std::vector<Exchange> exchanges_;
};

}  // namespace vq
