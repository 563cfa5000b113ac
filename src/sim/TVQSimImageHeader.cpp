/*
 * Reads and writes the identity marks of firmware and driver images. Both kinds are a text tag
 * followed by three single bytes, and each writer uses the same byte order as its reader, so the
 * two must change together.
 */
#include "TVQSimImageHeader.h"

#include <algorithm>
#include <string_view>

namespace vq {

namespace {
constexpr std::string_view kFirmwareTag = "VQFW";
constexpr std::string_view kDriverTag = "VQPLC";

bool StartsWith(const std::vector<std::uint8_t>& image, std::string_view tag) {
    // The size test must come first, because the comparison walks the image for the full length of
    // the tag.
    return image.size() >= tag.size() &&
           std::equal(tag.begin(), tag.end(), image.begin(),
                      [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}
}  // namespace

std::optional<TVQSimFirmwareId> TVQSimImageHeader::Firmware(const std::vector<std::uint8_t>& image) {
    // The full mark size is required, not just the tag, because the three bytes after it are read
    // below.
    if (image.size() < kFirmwareMarkSize || !StartsWith(image, kFirmwareTag)) {
        return std::nullopt;
    }
    return TVQSimFirmwareId{image[4], static_cast<char>(image[5]), image[6]};
}

std::optional<TVQSimDriverId> TVQSimImageHeader::Driver(const std::vector<std::uint8_t>& image) {
    if (image.size() < kDriverMarkSize || !StartsWith(image, kDriverTag)) {
        return std::nullopt;
    }
    return TVQSimDriverId{image[5], image[6], static_cast<char>(image[7])};
}

// Model 3 with revision C2 gives the four tag letters, then 3, 'C' and 2: seven bytes, matching
// kFirmwareMarkSize.
std::vector<std::uint8_t> TVQSimImageHeader::FirmwareMark(const TVQSimFirmwareId& id) {
    std::vector<std::uint8_t> mark(kFirmwareTag.begin(), kFirmwareTag.end());
    mark.push_back(id.model);
    mark.push_back(static_cast<std::uint8_t>(id.revisionLetter));
    mark.push_back(id.revisionNumber);
    return mark;
}

std::vector<std::uint8_t> TVQSimImageHeader::DriverMark(const TVQSimDriverId& id) {
    std::vector<std::uint8_t> mark(kDriverTag.begin(), kDriverTag.end());
    mark.push_back(id.manufacturer);
    mark.push_back(id.model);
    mark.push_back(static_cast<std::uint8_t>(id.revision));
    return mark;
}

}  // namespace vq
