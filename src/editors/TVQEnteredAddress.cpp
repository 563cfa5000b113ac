/*
 * Packs a tag name and its map entry into one TAB-separated string and splits such a string again
 * at its first TAB.
 */
#include "TVQEnteredAddress.h"

namespace vq {

TVQEnteredAddress TVQEnteredAddress::Split(const std::string& entered) {
    const std::size_t tab = entered.find('\t');
    if (tab == std::string::npos) return {std::string(), entered};
    return {entered.substr(0, tab), entered.substr(tab + 1)};
}

std::string TVQEnteredAddress::Join(const std::string& tagName, const std::string& mapEntry) {
    return tagName + '\t' + mapEntry;
}

}  // namespace vq
