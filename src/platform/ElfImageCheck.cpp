/*
 * Finds ELF files that end before the data their program headers promise, and puts the reason into
 * reason_. HoldsItsSegments reads the identification bytes and picks the 32-bit or 64-bit layout;
 * CheckSegments then compares the furthest loadable byte with the file size. A file it cannot
 * judge passes, which leaves the verdict to dlopen.
 */
#include "ElfImageCheck.h"

#include <elf.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace vq {

namespace {

bool ReadAt(std::ifstream& in, void* into, std::size_t size, unsigned long long offset) {
    // An earlier short read leaves the stream in a failed state, in which the seek would fail too.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(static_cast<char*>(into), static_cast<std::streamsize>(size));
    return in.gcount() == static_cast<std::streamsize>(size);
}

}  // namespace

template <typename Header, typename Segment>
bool ElfImageCheck::CheckSegments(std::ifstream& in, unsigned long long fileSize, const std::string& path) {
    Header header{};
    if (!ReadAt(in, &header, sizeof header, 0)) {
        reason_ = path + ": the ELF header is cut short";
        return false;
    }
    if (header.e_phnum == 0) return true;
    // Larger entries are accepted, because the loop steps by e_phentsize and reads only the part
    // it knows.
    if (header.e_phentsize < sizeof(Segment)) {
        reason_ = path + ": the ELF program headers are damaged";
        return false;
    }
    unsigned long long needed = 0;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Segment segment{};
        // Computed in 64 bits: with e_phoff 64 and entries of 56 bytes, entry 2 starts at 176.
        const unsigned long long at =
            static_cast<unsigned long long>(header.e_phoff) + 1ull * i * header.e_phentsize;
        if (at + sizeof segment > fileSize || !ReadAt(in, &segment, sizeof segment, at)) {
            reason_ = path + ": the ELF program headers are cut short";
            return false;
        }
        if (segment.p_type != PT_LOAD) continue;
        // Uses the size in the file, not in memory, since zero-filled data such as .bss takes no
        // file space.
        const unsigned long long end = static_cast<unsigned long long>(segment.p_offset) + segment.p_filesz;
        // An unsigned sum that wraps past the top comes out below its first term.
        if (end < segment.p_offset) {
            reason_ = path + ": the ELF program headers are damaged";
            return false;
        }
        if (end > needed) needed = end;
    }
    // A segment at offset 4096 with 512 bytes needs 4608, so a file of 4000 bytes is refused.
    if (needed > fileSize) {
        reason_ = path + ": the file is cut short (" + std::to_string(fileSize) + " of " +
                  std::to_string(needed) + " bytes)";
        return false;
    }
    return true;
}

// True means no shortage was found, not that the file will load. The reason is cleared first, so a
// text left from an earlier path cannot remain.
bool ElfImageCheck::HoldsItsSegments(const std::string& path) {
    reason_.clear();
    std::error_code error;
    // dlopen names what is wrong with anything that is not a readable ELF file.
    if (!std::filesystem::is_regular_file(path, error)) return true;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    unsigned char ident[EI_NIDENT] = {};
    if (error || !in || !ReadAt(in, ident, sizeof ident, 0) || std::memcmp(ident, ELFMAG, SELFMAG) != 0) {
        return true;
    }
    // A file of the other byte order is not ours to read; dlopen refuses it.
    const unsigned char hostOrder = (std::endian::native == std::endian::little) ? ELFDATA2LSB : ELFDATA2MSB;
    if (ident[EI_DATA] != hostOrder) return true;
    switch (ident[EI_CLASS]) {
        case ELFCLASS64:
            return CheckSegments<Elf64_Ehdr, Elf64_Phdr>(in, size, path);
        case ELFCLASS32:
            return CheckSegments<Elf32_Ehdr, Elf32_Phdr>(in, size, path);
        default:
            return true;
    }
}

}  // namespace vq
