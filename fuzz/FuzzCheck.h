// A property a fuzz target insists on: when it does not hold, the input is a finding.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace vq::fuzz {

// Aborts with the broken property (and the part it concerns), so libFuzzer keeps the
// input as a crash.
inline void Check(bool holds, const char* property, const char* part = nullptr) {
    if (holds) return;
    if (part != nullptr && *part != '\0') {
        std::fprintf(stderr, "fuzz property broken: %s: %s\n", property, part);
    } else {
        std::fprintf(stderr, "fuzz property broken: %s\n", property);
    }
    std::abort();
}

}  // namespace vq::fuzz
