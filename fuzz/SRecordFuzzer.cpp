// The S-record reader on any text. A valid image read at a lower load address is the
// same image behind more fill, and a valid image written out as S-records reads back
// the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzImageWriter.h"
#include "link/TVQMuxExec.h"
#ifdef VQ_FUZZ_REPAIR_CRC
#include "FuzzChecksumRepair.h"
#endif

namespace {

using vq::fuzz::Check;
using Image = std::vector<std::uint8_t>;

// A load address below the driver's, for the fill property.
constexpr std::uint32_t kLower = vq::TVQMuxExec::kMuxDriverAddress - 0x100;

struct Read {
    bool valid;
    Image image;
};

Read ReadSRecords(const std::string& text, std::uint32_t loadAddress) {
    std::istringstream in(text);
    vq::TVQMuxExec exec(in, loadAddress);
    Check(exec.IsValid() || exec.Image().empty(), "an invalid file leaves no image");
    Check(exec.Image().size() <= vq::TVQMuxExec::kMaxImageLength, "the image stays within its limit");
    return {exec.IsValid(), exec.Image()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
#ifdef VQ_FUZZ_REPAIR_CRC
    vq::fuzz::FuzzChecksumRepair::SRecord(text);
#endif
    const Read firmware = ReadSRecords(text, vq::TVQMuxExec::kMuxFirmwareAddress);
    const Read driver = ReadSRecords(text, vq::TVQMuxExec::kMuxDriverAddress);
    const Read lower = ReadSRecords(text, kLower);
    (void)firmware;
    if (driver.valid && lower.valid) {
        constexpr std::size_t kShift = vq::TVQMuxExec::kMuxDriverAddress - kLower;
        // Without any data record there is no fill either.
        if (!lower.image.empty()) {
            Check(lower.image.size() == driver.image.size() + kShift, "a lower load address adds fill");
            Check(std::equal(driver.image.begin(), driver.image.end(), lower.image.begin() + kShift),
                  "the same bytes behind the fill");
        }
    }
    if (driver.valid && !lower.valid) {
        // Only the size limit may refuse the longer image.
        Check(driver.image.size() + (vq::TVQMuxExec::kMuxDriverAddress - kLower) >
                  vq::TVQMuxExec::kMaxImageLength,
              "a file valid at the driver address is valid lower down");
    }
    if (driver.valid && !driver.image.empty() && driver.image.size() <= 0x10000) {
        const Read again =
            ReadSRecords(vq::fuzz::FuzzImageWriter::SRecords(driver.image, vq::TVQMuxExec::kMuxDriverAddress),
                         vq::TVQMuxExec::kMuxDriverAddress);
        Check(again.valid && again.image == driver.image, "image -> S-records -> image gives the same bytes");
    }
    return 0;
}
