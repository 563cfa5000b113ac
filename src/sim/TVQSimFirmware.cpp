/*
 * Runs a firmware download on top of the block loader and keeps the last complete image. Blocks
 * collect in load_, and image_ is replaced only when the final block passes the checks, while
 * ready_ goes false as soon as a download starts.
 */
#include "TVQSimFirmware.h"

#include <utility>

namespace vq {

namespace {
constexpr std::uint8_t kWrongFirmware = 9;
constexpr std::uint8_t kInvalidLoadFormat = 11;
}  // namespace

TVQSimFirmware::TVQSimFirmware(int model, std::size_t capacity, bool evenLength)
    : model_(model), evenLength_(evenLength), load_(capacity) {}

TVQSimBlockLoad::Result TVQSimFirmware::TakeBlock(std::uint8_t block, std::uint8_t phase,
                                                  const std::uint8_t* data, std::size_t n) {
    TVQSimBlockLoad::Result result = load_.Take(block, phase, data, n);
    // A refused or repeated block leaves ready_ and image_ as they are.
    if (result.code != 0 || result.repeated) {
        return result;
    }
    if (result.started) {
        ready_ = false;
    }
    // The mark is checked as soon as it has arrived, before anything is programmed.
    const auto id = TVQSimImageHeader::Firmware(load_.Image());
    // An unmarked image, or one whose mark is still incomplete, gives no id and passes.
    if (id && id->model != model_) {
        load_.Refuse(kWrongFirmware);
        result.code = kWrongFirmware;
        // One block can both complete the mark and end the image, so the finish is withdrawn.
        result.finished = false;
        return result;
    }
    if (result.finished) {
        if (evenLength_ && load_.Image().size() % 2 != 0) {
            load_.Refuse(kInvalidLoadFormat);
            result.code = kInvalidLoadFormat;
            result.finished = false;
            return result;
        }
        image_ = load_.TakeImage();
        ready_ = true;
    }
    return result;
}

std::optional<TVQSimFirmwareId> TVQSimFirmware::Id() const { return TVQSimImageHeader::Firmware(image_); }

void TVQSimFirmware::Install(std::vector<std::uint8_t> image) {
    image_ = std::move(image);
    ready_ = true;
}

}  // namespace vq
