// The frame receiver fed a byte stream: TVQXComm over an in-memory channel, first frame
// by frame, then exchange by exchange. Every frame handed on is one that stood in the
// stream, whole and with a good checksum; every failure has its link error number. The
// exchanges decode every frame the first pass receives (the decoder has targets of its
// own); the first pass only receives.
#include <stdio.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzMemoryTransport.h"
#include "link/Crc16.h"
#include "link/TVQCommTrace.h"
#include "link/TVQErrorResp.h"
#include "link/TVQStatusIdCmd.h"
#include "link/TVQXComm.h"
#include "model/TVQProject.h"
#ifdef VQ_FUZZ_REPAIR_CRC
#include "FuzzChecksumRepair.h"
#endif

namespace {

using vq::fuzz::Check;
using vq::fuzz::FuzzMemoryTransport;
using Bytes = std::vector<std::uint8_t>;

bool IsLinkError(int number) {
    return number == vq::TVQErrorResp::kChecksum || number == vq::TVQErrorResp::kTimeout ||
           number == vq::TVQErrorResp::kLength;
}

using Stream = std::span<const std::uint8_t>;

void CheckFrame(std::span<const std::uint8_t> frame, Stream stream, std::size_t consumed) {
    Check(frame.size() >= 7 && frame.size() <= vq::TVQXComm::kMaxReplyLength, "a frame of 7-70 bytes");
    Check(frame[0] == vq::TVQXComm::kStartByte && frame[1] + 1u == frame.size(), "start byte and length");
    const std::uint16_t crc = vq::Crc16(frame.data() + 1, frame.size() - 3);
    Check((frame[frame.size() - 2] | frame[frame.size() - 1] << 8) == crc, "a good checksum");
    Check(consumed >= frame.size() &&
              std::equal(frame.begin(), frame.end(),
                         stream.begin() + static_cast<std::ptrdiff_t>(consumed - frame.size())),
          "the frame is the last bytes read");
}

void FrameByFrame(Stream stream, const vq::TVQProject& project) {
    auto channel = std::make_unique<FuzzMemoryTransport>(stream);
    FuzzMemoryTransport& transport = *channel;
    vq::TVQXComm link(std::move(channel), &project);
    Check(link.IsOpen(), "an in-memory link opens");
    while (transport.Remaining() > 0) {
        const std::size_t before = transport.Consumed();
        const auto frame = link.ReceiveFrame();
        Check(transport.Consumed() > before, "every receive reads on");
        if (frame.empty()) {
            Check(IsLinkError(link.LastLinkError()), "a failed receive names its link error");
        } else {
            CheckFrame(frame, stream, transport.Consumed());
        }
    }
}

void ExchangeByExchange(Stream stream, const vq::TVQProject& project) {
    auto channel = std::make_unique<FuzzMemoryTransport>(stream);
    FuzzMemoryTransport& transport = *channel;
    vq::TVQXComm link(std::move(channel), &project);
    while (transport.Remaining() > 0) {
        const std::size_t sendsBefore = transport.Sends();
        vq::TVQStatusIdCmd status;
        const auto response = link.Transact(status);
        const std::size_t sends = transport.Sends() - sendsBefore;
        Check(sends == 1 || sends == 2, "one send, or one resend");
        const auto* error = dynamic_cast<const vq::TVQErrorResp*>(response.get());
        if (error != nullptr) {
            Check(IsLinkError(error->Number()), "a failed exchange names its link error");
            Check(sends == 2, "a failed exchange was resent");
        }
    }
}

// The trace's sink: every byte is taken and none kept.
ssize_t Discard(void* cookie, const char* data, std::size_t n) {
    (void)cookie;
    (void)data;
    return static_cast<ssize_t>(n);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)argc;
    (void)argv;
    // The byte trace runs too (its masking reads the frame being received), into a sink
    // in memory: a file, even /dev/null, costs a system call at every caption.
    vq::TVQCommTrace::Open(
        ::fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, Discard, nullptr, nullptr}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
#ifdef VQ_FUZZ_REPAIR_CRC
    Bytes repaired(data, data + size);
    vq::fuzz::FuzzChecksumRepair::Frames(repaired);
    const Stream stream(repaired);
#else
    const Stream stream(data, size);
#endif
    static vq::TVQProject project;
    static const bool once = (project.AddPanel(1), true);
    (void)once;
    FrameByFrame(stream, project);
    ExchangeByExchange(stream, project);
    return 0;
}
