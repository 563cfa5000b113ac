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

// A load address below the driver's, for the fill property.
constexpr std::uint32_t kLower = vq::TVQMuxExec::kMuxDriverAddress - 0x100;

// The reader itself is kept: a far record gives megabytes of fill, not worth a copy.
vq::TVQMuxExec ReadSRecords(const std::string& text, std::uint32_t loadAddress) {
    std::istringstream in(text);
    vq::TVQMuxExec exec(in, loadAddress);
    Check(exec.IsValid() || exec.Image().empty(), "an invalid file leaves no image");
    Check(exec.Image().size() <= vq::TVQMuxExec::kMaxImageLength, "the image stays within its limit");
    return exec;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
#ifdef VQ_FUZZ_REPAIR_CRC
    vq::fuzz::FuzzChecksumRepair::SRecord(text);
#endif
    (void)ReadSRecords(text, vq::TVQMuxExec::kMuxFirmwareAddress);
    const vq::TVQMuxExec driver = ReadSRecords(text, vq::TVQMuxExec::kMuxDriverAddress);
    const vq::TVQMuxExec lower = ReadSRecords(text, kLower);
    if (driver.IsValid() && lower.IsValid()) {
        constexpr std::size_t kShift = vq::TVQMuxExec::kMuxDriverAddress - kLower;
        // Without any data record there is no fill either.
        if (!lower.Image().empty()) {
            Check(lower.Image().size() == driver.Image().size() + kShift, "a lower load address adds fill");
            Check(std::equal(driver.Image().begin(), driver.Image().end(), lower.Image().begin() + kShift),
                  "the same bytes behind the fill");
        }
    }
    if (driver.IsValid() && !lower.IsValid()) {
        // Only the size limit may refuse the longer image.
        Check(driver.Image().size() + (vq::TVQMuxExec::kMuxDriverAddress - kLower) >
                  vq::TVQMuxExec::kMaxImageLength,
              "a file valid at the driver address is valid lower down");
    }
    if (driver.IsValid() && !driver.Image().empty() && driver.Image().size() <= 0x10000) {
        const vq::TVQMuxExec again = ReadSRecords(
            vq::fuzz::FuzzImageWriter::SRecords(driver.Image(), vq::TVQMuxExec::kMuxDriverAddress),
            vq::TVQMuxExec::kMuxDriverAddress);
        Check(again.IsValid() && again.Image() == driver.Image(),
              "image -> S-records -> image gives the same bytes");
    }
    return 0;
}
