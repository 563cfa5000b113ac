/*
 * Gives a driver module a file of its own to read and write, and moves the bytes in and out of it.
 * The constructor tries CreateIn on the installation folder, then on a fresh temporary folder;
 * path_ stays empty if both fail, and Save and Load then return false. Both open the file by name
 * for one call only, so a module can rewrite it in between.
 */
#include "TVQTempAttributeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vq {

namespace {

std::string TemporaryRoot() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp == '/' ? std::string(tmp) : std::string("/tmp");
}

}  // namespace

TVQTempAttributeFile::TVQTempAttributeFile(const std::string& installDir) {
    if (!installDir.empty() && CreateIn(installDir)) return;
    // The installation folder is often read-only: a folder only this user can enter.
    std::string pattern = TemporaryRoot() + "/vqscribon-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return;
    privateFolder_ = pattern;
    if (!CreateIn(privateFolder_)) {
        ::rmdir(privateFolder_.c_str());
        privateFolder_.clear();
    }
}

TVQTempAttributeFile::~TVQTempAttributeFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
    if (!privateFolder_.empty()) {
        // A module may have left a backup or another file beside ours.
        std::error_code ignored;
        std::filesystem::remove_all(privateFolder_, ignored);
    }
}

bool TVQTempAttributeFile::CreateIn(const std::string& folder) {
    std::string pattern = folder + "/temp-XXXXXX.atr";
    // mkstemps fills in the X's in place; 4 is the length of the ".atr" ending it must keep.
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0) return false;
    ::fchmod(fd, 0600);
    ::close(fd);
    path_ = pattern;
    return true;
}

bool TVQTempAttributeFile::Save(const std::vector<std::uint8_t>& bytes) const {
    if (path_.empty()) return false;
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails late, on a full disk for example, still
    // makes the result false.
    out.close();
    return static_cast<bool>(out);
}

bool TVQTempAttributeFile::Load(std::vector<std::uint8_t>& bytes) const {
    if (path_.empty()) return false;
    std::error_code error;
    const auto size = std::filesystem::file_size(path_, error);
    if (error || size > kMaxFileSize) return false;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return false;
    std::vector<std::uint8_t> content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || content.size() > kMaxFileSize) return false;
    bytes = std::move(content);
    return true;
}

}  // namespace vq
