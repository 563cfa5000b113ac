#include "ElfImageCheck.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstring>

namespace vq {

namespace {

bool ReadAt(int fd, void* into, std::size_t size, long long offset) {
    if (offset < 0) return false;
    auto* bytes = static_cast<unsigned char*>(into);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, bytes + done, size - done, static_cast<off_t>(offset) + done);
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

template <typename Header, typename Segment>
bool ElfImageCheck::CheckSegments(int fd, long long fileSize, const std::string& path) {
    Header header{};
    if (!ReadAt(fd, &header, sizeof header, 0)) {
        reason_ = path + ": the ELF header is cut short";
        return false;
    }
    if (header.e_phnum == 0) return true;
    if (header.e_phentsize < sizeof(Segment)) {
        reason_ = path + ": the ELF program headers are damaged";
        return false;
    }
    unsigned long long needed = 0;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Segment segment{};
        const unsigned long long at =
            static_cast<unsigned long long>(header.e_phoff) + 1ull * i * header.e_phentsize;
        if (at + sizeof segment > static_cast<unsigned long long>(fileSize) ||
            !ReadAt(fd, &segment, sizeof segment, static_cast<long long>(at))) {
            reason_ = path + ": the ELF program headers are cut short";
            return false;
        }
        if (segment.p_type != PT_LOAD) continue;
        const unsigned long long end =
            static_cast<unsigned long long>(segment.p_offset) + segment.p_filesz;
        if (end < segment.p_offset) {
            reason_ = path + ": the ELF program headers are damaged";
            return false;
        }
        if (end > needed) needed = end;
    }
    if (needed > static_cast<unsigned long long>(fileSize)) {
        reason_ = path + ": the file is cut short (" + std::to_string(fileSize) + " of " +
                  std::to_string(needed) + " bytes)";
        return false;
    }
    return true;
}

bool ElfImageCheck::HoldsItsSegments(const std::string& path) {
    reason_.clear();
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return true;  // dlopen names what is wrong with it
    }
    unsigned char ident[EI_NIDENT] = {};
    if (!ReadAt(file.Get(), ident, sizeof ident, 0) || std::memcmp(ident, ELFMAG, SELFMAG) != 0) {
        return true;
    }
    // A file of the other byte order is not ours to read; dlopen refuses it.
    const unsigned char hostOrder = (std::endian::native == std::endian::little) ? ELFDATA2LSB : ELFDATA2MSB;
    if (ident[EI_DATA] != hostOrder) return true;
    const long long size = static_cast<long long>(status.st_size);
    switch (ident[EI_CLASS]) {
        case ELFCLASS64:
            return CheckSegments<Elf64_Ehdr, Elf64_Phdr>(file.Get(), size, path);
        case ELFCLASS32:
            return CheckSegments<Elf32_Ehdr, Elf32_Phdr>(file.Get(), size, path);
        default:
            return true;
    }
}

}  // namespace vq
