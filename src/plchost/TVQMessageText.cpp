/*
 * Scans the format once from left to right, so a "%s" inside an argument is copied as it stands; a
 * "%" at the end or before another character is kept too.
 */
#include "TVQMessageText.h"

namespace vq {

std::string TVQMessageText::Format(const std::string& format, std::initializer_list<std::string> arguments) {
    std::string text;
    auto next = arguments.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            if (next != arguments.end()) text += *next++;
            ++i;
        } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            text += '%';
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

}  // namespace vq
