// Copies texts into the fixed-size, zero-terminated text fields of the driver interface
// (PLC_DETAILS, the ReBuildAddress buffer) without ever writing past them.
#pragma once

#include <cstddef>
#include <string_view>

namespace vq {

class TVQFixedText {
public:
    // Writes text into field (size bytes), cut to size - 1 characters, zero-terminated
    // and zero-filled to the end. Nothing happens for a null field or a size of 0.
    static void Copy(char* field, std::size_t size, std::string_view text);

    template <std::size_t N>
    static void Copy(char (&field)[N], std::string_view text) {
        Copy(field, N, text);
    }
};

}  // namespace vq
