#include "TVQAtrFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/OutputTarget.h"

namespace vq {

namespace {

// Opens a regular file for reading; -1 for anything else (a directory opens but is not an
// attribute file).
int OpenRegularFile(const std::string& path) {
    if (path.empty()) {
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    // The check runs on the open descriptor, so it judges the very file that will be read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        // A write may take fewer bytes than asked, so the loop goes on with the rest; an
        // interrupted call is repeated.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

TVQAtrFile::TVQAtrFile(std::uint8_t manufacturerId, std::uint8_t modelId, std::uint8_t protocolCode,
                       std::size_t attributeCount)
    : manufacturerId_(manufacturerId),
      modelId_(modelId),
      protocolCode_(protocolCode),
      attributeCount_(attributeCount) {}

std::vector<std::uint8_t> TVQAtrFile::Image(const std::vector<std::uint8_t>& attributes) const {
    std::vector<std::uint8_t> image(FileSize(), 0);
    image[0] = manufacturerId_;
    image[1] = modelId_;
    image[2] = protocolCode_;
    // The length counts its own two bytes: 10 attribute bytes give a 44-byte file and a block
    // length of 12, stored as 0x0C, 0x00.
    const std::size_t blockLength = FileSize() - kBlockLengthOffset;
    image[kBlockLengthOffset] = static_cast<std::uint8_t>(blockLength & 0xFF);
    image[kBlockLengthOffset + 1] = static_cast<std::uint8_t>((blockLength >> 8) & 0xFF);
    for (std::size_t i = 0; i < attributeCount_ && i < attributes.size(); ++i) {
        image[kAttributesOffset + i] = attributes[i];
    }
    return image;
}

bool TVQAtrFile::Write(const std::string& path, const std::vector<std::uint8_t>& attributes) const {
    if (path.empty()) {
        return false;
    }
    // A device, FIFO or folder at the path is left alone.
    std::string refusal;
    const int fd = OutputTarget::OpenEmptied(path, 0644, refusal);
    if (fd < 0) {
        return false;
    }
    const std::vector<std::uint8_t> image = Image(attributes);
    const bool written = WriteAll(fd, image.data(), image.size());
    const bool closed = ::close(fd) == 0;
    return written && closed;
}

std::optional<std::vector<std::uint8_t>> TVQAtrFile::ReadAttributes(const std::string& path) const {
    const auto image = ReadPrefix(path, FileSize());
    // A longer file passes, its extra bytes unread. The ids are not checked here; that is left to
    // Matches.
    if (!image || image->size() < FileSize()) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(image->begin() + kAttributesOffset, image->end());
}

bool TVQAtrFile::Matches(const std::string& path) const {
    // Two bytes are enough for a match; the protocol code is not compared.
    const auto head = ReadPrefix(path, 3);
    return head && head->size() >= 2 && (*head)[0] == manufacturerId_ && (*head)[1] == modelId_;
}

bool TVQAtrFile::Exists(const std::string& path) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

std::optional<std::vector<std::uint8_t>> TVQAtrFile::ReadPrefix(const std::string& path, std::size_t count) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(count);
    std::size_t filled = 0;
    bool failed = false;
    while (filled < count) {
        const ssize_t got = ::read(fd, bytes.data() + filled, count - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            failed = true;
            break;
        }
        // End of file is no failure: a 20-byte file read with a count of 44 gives 20 bytes, and
        // callers check the size.
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (failed) {
        return std::nullopt;
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace vq
