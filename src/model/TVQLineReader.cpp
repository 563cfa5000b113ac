#include "TVQLineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace vq {

namespace {

// A descriptor of a regular file open for reading, closed on scope exit.
class ReadableFile {
public:
    // Without waiting: a FIFO would hold the open until a writer came.
    explicit ReadableFile(const std::string& path)
        : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)), error_(fd_ < 0 ? errno : 0) {
        struct stat info {};
        if (fd_ < 0) return;
        if (fstat(fd_, &info) != 0) {
            Fail(std::strerror(errno));
        } else if (S_ISDIR(info.st_mode)) {
            Fail(std::strerror(EISDIR));
        } else if (!S_ISREG(info.st_mode)) {
            Fail(TVQLineReader::kNotRegularText);
        } else {
            size_ = info.st_size;
        }
    }
    ~ReadableFile() { Close(); }
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    off_t Size() const { return size_; }
    // Why it is not open.
    std::string Reason() const { return reason_.empty() ? std::string(std::strerror(error_)) : reason_; }

    // The whole file (a file of /proc says its size only by its bytes); false, with the
    // reason, on a read error or when it grows beyond limit.
    bool ReadAll(std::string& bytes, std::size_t limit, std::string& reason) const {
        bytes.clear();
        char buffer[65536];
        for (;;) {
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = std::strerror(errno);
                return false;
            }
            if (n == 0) return true;
            if (bytes.size() + static_cast<std::size_t>(n) > limit) {
                reason = TVQLineReader::TooLargeText(limit);
                return false;
            }
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }

private:
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    void Fail(std::string reason) {
        reason_ = std::move(reason);
        Close();
    }

    int fd_;
    int error_;
    std::string reason_;
    off_t size_ = 0;
};

}  // namespace

std::optional<TVQLineReader> TVQLineReader::Open(const std::string& path) {
    std::string reason;
    return Open(path, kMaxFileSize, reason);
}

std::optional<TVQLineReader> TVQLineReader::Open(const std::string& path, std::size_t limit,
                                                 std::string& reason) {
    reason.clear();
    const ReadableFile file(path);
    if (!file.IsOpen()) {
        reason = file.Reason();
        return std::nullopt;
    }
    if (file.Size() < 0 || static_cast<std::uintmax_t>(file.Size()) > limit) {
        reason = TooLargeText(limit);
        return std::nullopt;
    }
    std::string bytes;
    if (!file.ReadAll(bytes, limit, reason)) return std::nullopt;
    return TVQLineReader(std::move(bytes));
}

std::string TVQLineReader::TooLargeText(std::size_t limit) {
    return "the file is larger than " + std::to_string(limit >> 20) + " MB";
}

bool TVQLineReader::CanOpen(const std::string& path) { return ReadableFile(path).IsOpen(); }

TVQLineReader::TVQLineReader(std::string text) : text_(std::move(text)) {}

std::string TVQLineReader::ReadLine() {
    if (AtEnd()) return std::string();
    const std::size_t end = text_.find('\n', position_);
    std::string line;
    if (end == std::string::npos) {
        line = text_.substr(position_);
        position_ = text_.size();
    } else {
        // Only the carriage return of the line break goes; any other is part of the value.
        const std::size_t valueEnd = end > position_ && text_[end - 1] == '\r' ? end - 1 : end;
        line = text_.substr(position_, valueEnd - position_);
        position_ = end + 1;
    }
    return line;
}

std::int64_t TVQLineReader::ReadNumber() {
    // Must come before ReadLine, which moves the position: reading the last line is not reading
    // past the end.
    if (AtEnd()) numberPastEnd_ = true;
    return ParseNumber(ReadLine());
}

bool TVQLineReader::ReadInRange(std::int64_t low, std::int64_t high, std::int64_t& value) {
    const std::int64_t number = ReadNumber();
    if (number < low || number > high) return false;
    value = number;
    return true;
}

bool TVQLineReader::ReadBits32(std::uint32_t& value) {
    std::int64_t number = 0;
    if (!ReadInRange(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max(),
                     number)) {
        return false;
    }
    value = static_cast<std::uint32_t>(number);
    return true;
}

// Goes through the 32-bit pattern, so unsigned text is accepted too: "4294967295" gives -1.
bool TVQLineReader::ReadInt32(std::int32_t& value) {
    std::uint32_t bits = 0;
    if (!ReadBits32(bits)) return false;
    value = static_cast<std::int32_t>(bits);
    return true;
}

std::int64_t TVQLineReader::ParseNumber(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    // Accumulated as a negative number, so the lowest 64-bit value fits too.
    constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool saturated = false;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        const int digit = line[i] - '0';
        // True when appending the digit would pass the lowest value. At -922337203685477580 a
        // digit 8 still fits and gives exactly the lowest value, while a 9 saturates. Later digits
        // are still scanned, but the flag alone then decides the result.
        if (value < (kLowest + digit) / 10) {
            saturated = true;
            continue;
        }
        value = value * 10 - digit;
    }
    if (saturated) return negative ? kLowest : std::numeric_limits<std::int64_t>::max();
    if (negative) return value;
    // The text "9223372036854775808" arrives here unsaturated, and negating the lowest value would
    // overflow, so it gives the highest value instead.
    return value == kLowest ? std::numeric_limits<std::int64_t>::max() : -value;
}

}  // namespace vq
