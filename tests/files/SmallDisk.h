// A small tmpfs mounted for one test in a mount namespace of the test process's own, so
// nothing outside sees it and nothing stays mounted if the test dies. Mounting needs
// CAP_SYS_ADMIN; without it IsMounted() is false and Error() says why.
#pragma once

#include <cstddef>
#include <string>

namespace vq::test {

class SmallDisk {
public:
    // inodes 0: as many files as the size allows.
    SmallDisk(std::string mountPoint, std::size_t bytes, std::size_t inodes = 0);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool IsMounted() const { return mounted_; }
    const std::string& Error() const { return error_; }
    const std::string& Path() const { return mountPoint_; }

    // Fills the disk with the file filler until nothing fits, then gives back room bytes.
    bool FillLeaving(const std::string& filler, std::size_t room) const;

private:
    bool Mount(std::size_t bytes, std::size_t inodes);

    std::string mountPoint_;
    std::string error_;
    bool mounted_ = false;
};

}  // namespace vq::test
