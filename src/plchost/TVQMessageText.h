// Fills the "%s" places of a message text in order, the way the program's messages are
// built from their string table texts.
#pragma once

#include <initializer_list>
#include <string>

namespace vq {

class TVQMessageText {
public:
    // Each "%s" takes the next argument (an empty text once they run out); "%%" is "%".
    static std::string Format(const std::string& format, std::initializer_list<std::string> arguments);
};

}  // namespace vq
