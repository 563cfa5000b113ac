// The Intel HEX reader on any text. A valid image read at a lower load address is the
// same image behind more fill, and a valid image written out as HEX reads back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzImageWriter.h"
#include "link/TVQExec.h"
#ifdef VQ_FUZZ_REPAIR_CRC
#include "FuzzChecksumRepair.h"
#endif

namespace {

using vq::fuzz::Check;

// The reader itself is kept rather than a copy of its image.
vq::TVQExec ReadHex(const std::string& text, std::uint32_t loadAddress) {
    std::istringstream in(text);
    vq::TVQExec exec(in, loadAddress);
    Check(exec.IsValid() || exec.Image().empty(), "an invalid file leaves no image");
    // 16-bit record addresses: nothing lies beyond 0xFFFF plus one record's data.
    Check(exec.Image().size() <= 0x10000 + 255 - loadAddress, "the image stays inside the address space");
    return exec;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
#ifdef VQ_FUZZ_REPAIR_CRC
    vq::fuzz::FuzzChecksumRepair::IntelHex(text);
#endif
    const vq::TVQExec driver = ReadHex(text, vq::TVQExec::kPanelDriverAddress);
    const vq::TVQExec firmware = ReadHex(text, vq::TVQExec::kPanelFirmwareAddress);
    Check(!driver.IsValid() || firmware.IsValid(), "a file valid at 0x8000 is valid at 0");
    // Without any data record there is no fill either.
    if (driver.IsValid() && !firmware.Image().empty()) {
        constexpr std::size_t kShift = vq::TVQExec::kPanelDriverAddress - vq::TVQExec::kPanelFirmwareAddress;
        Check(firmware.Image().size() == driver.Image().size() + kShift, "a lower load address adds fill");
        Check(std::equal(driver.Image().begin(), driver.Image().end(), firmware.Image().begin() + kShift),
              "the same bytes behind the fill");
        Check(std::all_of(firmware.Image().begin(), firmware.Image().begin() + kShift,
                          [](std::uint8_t b) { return b == vq::TVQExec::kFill; }),
              "the fill is 0xFF");
    }
    if (firmware.IsValid() && firmware.Image().size() <= 0x10000) {
        const vq::TVQExec again = ReadHex(vq::fuzz::FuzzImageWriter::IntelHex(firmware.Image(), 0), 0);
        Check(again.IsValid() && again.Image() == firmware.Image(),
              "image -> HEX -> image gives the same bytes");
    }
    return 0;
}
