// The process-wide byte trace of the link: every byte sent and received in hexadecimal,
// 40 to a line, in "I said:" and "Panel said:" blocks with "-- " notes between them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace vq {

class TVQCommTrace {
public:
    // Closes any open trace, then creates path anew (a regular file only: a device, FIFO
    // or folder there is left alone). A failure leaves no trace open and is not reported:
    // tracing never stops an operation.
    static void Open(const std::string& path);
    // Closes any open trace and writes into a stream the caller opened (the fuzz targets
    // trace into one that keeps nothing and costs no system call); Close closes it.
    static void Open(std::FILE* file);
    static void Close();
    static bool IsOpen();
    // The first write to a trace that failed since the last call ("PATH: No space left on
    // device"), then empty until another fails: the caller says so once, the operation
    // goes on.
    static std::string TakeFailure();

    // Ends an open byte line and writes "-- text".
    static void Note(const std::string& text);
    // Ends an open byte line and writes the block caption ("I said:", "Panel said:").
    static void Caption(const char* caption);
    // One byte as two hex digits, or "**" for a byte that must not be logged in clear;
    // a line holds 40 bytes.
    static void Byte(std::uint8_t value, bool masked = false);
};

}  // namespace vq
