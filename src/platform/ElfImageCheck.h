// Whether an ELF file on disk holds every byte its loadable segments map. dlopen maps a
// file cut short (an interrupted copy) without complaint and the first touch of a missing
// page kills the process with SIGBUS, so the loader asks this first.
#pragma once

#include <iosfwd>
#include <string>

namespace vq {

class ElfImageCheck {
public:
    // True when the file is not ELF at all (dlopen gives its own reason for that) or when
    // it is as long as its loadable segments need; false with Reason() set otherwise.
    bool HoldsItsSegments(const std::string& path);
    const std::string& Reason() const { return reason_; }

private:
    template <typename Header, typename Segment>
    bool CheckSegments(std::ifstream& in, unsigned long long fileSize, const std::string& path);

    std::string reason_;
};

}  // namespace vq
