#include "TVQStandardOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include "TVQExitCode.h"

namespace vq {

namespace {

void KeepStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        const int opened = ::open("/dev/null", O_RDONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

}  // namespace

TVQStandardOutput::Buffer::Buffer() { setp(data_.data(), data_.data() + data_.size()); }

bool TVQStandardOutput::Buffer::Drain() {
    const char* next = pbase();
    while (next < pptr() && error_ == 0) {
        const ssize_t n = ::write(STDOUT_FILENO, next, static_cast<std::size_t>(pptr() - next));
        if (n > 0) {
            next += n;
        } else if (n == 0 || errno != EINTR) {
            error_ = n == 0 ? EIO : errno;
        }
    }
    // After a failure the rest is lost too: nothing arrives out of order.
    setp(data_.data(), data_.data() + data_.size());
    return error_ == 0;
}

TVQStandardOutput::Buffer::int_type TVQStandardOutput::Buffer::overflow(int_type c) {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        if (traits_type::to_char_type(c) == '\n' && !Drain()) return traits_type::eof();
    }
    return traits_type::not_eof(c);
}

std::streamsize TVQStandardOutput::Buffer::xsputn(const char* text, std::streamsize size) {
    std::streamsize done = 0;
    while (done < size) {
        if (pptr() == epptr() && !Drain()) return done;
        const std::streamsize take = std::min<std::streamsize>(epptr() - pptr(), size - done);
        std::memcpy(pptr(), text + done, static_cast<std::size_t>(take));
        pbump(static_cast<int>(take));
        done += take;
    }
    // Line by line, as the C library's stream on a terminal: a JSON line or a result
    // arrives when it is whole.
    if (std::memchr(text, '\n', static_cast<std::size_t>(size)) != nullptr && !Drain()) return 0;
    return size;
}

int TVQStandardOutput::Buffer::sync() { return Drain() ? 0 : -1; }

TVQStandardOutput::TVQStandardOutput() : stream_(&buffer_) { KeepStandardStreams(); }

int TVQStandardOutput::Close(int code) {
    stream_.flush();
    int error = buffer_.Error();
    if (error == 0 && ::close(STDOUT_FILENO) != 0 && errno != EBADF) error = errno;
    if (error == 0) return code;
    std::cerr << "vqscribon-cli: write error: " << std::strerror(error) << std::endl;
    return kExitFailed;
}

}  // namespace vq
