// A private, uniquely named attribute file through which the program and a driver
// module exchange PLC attributes. It is created (mode 0600) in the installation folder,
// or in a private folder of its own under $TMPDIR when the installation folder refuses
// it, and removed with everything it created when the object goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class TVQTempAttributeFile {
public:
    // An attribute file is a 32-byte header and a block whose length is a 16-bit number.
    static constexpr std::size_t kMaxFileSize = 32 + 65535;

    explicit TVQTempAttributeFile(const std::string& installDir);
    ~TVQTempAttributeFile();
    TVQTempAttributeFile(const TVQTempAttributeFile&) = delete;
    TVQTempAttributeFile& operator=(const TVQTempAttributeFile&) = delete;

    // False when no file could be created anywhere; Path() is then empty.
    bool IsCreated() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }

    // Replaces the file's content with bytes.
    bool Save(const std::vector<std::uint8_t>& bytes) const;
    // The whole file, byte for byte; false when it cannot be read or is larger than an
    // attribute file can be.
    bool Load(std::vector<std::uint8_t>& bytes) const;

private:
    bool CreateIn(const std::string& folder);

    std::string path_;
    std::string privateFolder_;  // set when the file lives in a folder made for it
};

}  // namespace vq
