/*
 * Fits a text into a fixed field: with size 4, "ABCDE" becomes "ABC" and one zero byte.
 */
#include "TVQFixedText.h"

#include <algorithm>
#include <cstring>

namespace vq {

void TVQFixedText::Copy(char* field, std::size_t size, std::string_view text) {
    if (field == nullptr || size == 0) {
        return;
    }
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, size - length);
}

}  // namespace vq
