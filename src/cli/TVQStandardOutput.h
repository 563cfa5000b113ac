// The program's standard output as a result that must arrive: output that could not be
// written in full ends the run with "write error: REASON" and exit 1, as the coreutils
// do, instead of a success nobody received.
#pragma once

#include <array>
#include <ostream>
#include <streambuf>

namespace vq {

class TVQStandardOutput {
public:
    // A standard stream the program was started without is opened on /dev/null, read
    // only: writes to it fail, as to the closed stream, and no file the program opens
    // later becomes its standard output (or error) by taking the free number.
    TVQStandardOutput();
    TVQStandardOutput(const TVQStandardOutput&) = delete;
    TVQStandardOutput& operator=(const TVQStandardOutput&) = delete;

    // Where the program writes its results.
    std::ostream& Stream() { return stream_; }

    // Writes out what is left; the run's exit code, or 1 with the message on stderr when
    // something written was lost.
    int Close(int code);

private:
    // Standard output through a buffer of its own, which keeps the reason of the first
    // write that failed (the C library's stream forgets it). Only the window thread (the
    // main thread) writes results, so it takes no lock.
    class Buffer : public std::streambuf {
    public:
        Buffer();
        int Error() const { return error_; }

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* text, std::streamsize size) override;
        int sync() override;

    private:
        bool Drain();

        std::array<char, 4096> data_{};
        int error_ = 0;
    };

    Buffer buffer_;
    std::ostream stream_;
};

}  // namespace vq
