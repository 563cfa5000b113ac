// Every reply decoder: MakeResponse on arbitrary frames for a project of each kind, and
// for the replies the program writes back in the same layout, read -> write -> read
// gives the same bytes and a message read from a panel survives the project file.
// Built with VQ_FUZZ_NO_ROUND_TRIP (fuzz_reply_bounds) it checks the decoding alone, so
// it keeps exploring when a round trip is broken.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzMemoryTransport.h"
#include "FuzzRecordDiff.h"
#include "link/Crc16.h"
#include "link/TVQBlockResp.h"
#include "link/TVQErrorResp.h"
#include "link/TVQMsgResp.h"
#include "link/TVQMuxStatusIdResp.h"
#include "link/TVQPlcAttrResp.h"
#include "link/TVQStatusIdResp.h"
#include "link/TVQStdResp.h"
#include "link/TVQSysAttrResp.h"
#include "link/TVQWriteMsgCmd.h"
#include "link/TVQWritePlcAttrCmd.h"
#include "link/TVQWriteSysAttrCmd.h"
#include "link/TVQWrtMltPnlPlcAttrCmd.h"
#include "link/TVQXComm.h"
#include "model/TVQLineReader.h"
#include "model/TVQLineWriter.h"
#include "model/TVQProject.h"

namespace {

using vq::fuzz::Check;
using Bytes = std::vector<std::uint8_t>;

#ifdef VQ_FUZZ_NO_ROUND_TRIP
constexpr bool kRoundTrips = false;
#else
constexpr bool kRoundTrips = true;
#endif

// The project a link decodes for: single or multi-panel, current panel of any model.
struct Setup {
    vq::TVQProject project;
    vq::TVQPanel* panel = nullptr;

    Setup(bool multiPanel, int model) {
        if (multiPanel) project.SetSystemType(vq::TVQProject::kMultiPanel);
        panel = &project.AddPanel(model);
        if (multiPanel) {
            panel->SetPort(3);
            project.PortTable().SetEntry(*panel);
            project.PortTable().SetCurrentPort(3);
        }
    }
};

// The frame as the receiver hands it on: start byte, a length byte that matches the
// bytes and a good checksum.
Bytes AsReceived(const std::uint8_t* data, std::size_t size) {
    Bytes frame(data, data + size);
    if (frame.size() < 7) frame.resize(7);
    if (frame.size() > vq::TVQXComm::kMaxReplyLength) frame.resize(vq::TVQXComm::kMaxReplyLength);
    frame[0] = vq::TVQXComm::kStartByte;
    frame[1] = static_cast<std::uint8_t>(frame.size() - 1);
    const std::uint16_t crc = vq::Crc16(frame.data() + 1, frame.size() - 3);
    frame[frame.size() - 2] = static_cast<std::uint8_t>(crc);
    frame[frame.size() - 1] = static_cast<std::uint8_t>(crc >> 8);
    return frame;
}

// The reply a panel gives for what a command wrote: the command's payload behind `shift`
// uninterpreted bytes, under the reply's opcode.
Bytes EchoAsReply(std::span<const std::uint8_t> command, std::uint8_t opcode, std::size_t shift) {
    Bytes payload(shift, 0);
    payload.insert(payload.end(), command.begin() + 5, command.end() - 2);
    Bytes frame = {vq::TVQXComm::kStartByte, static_cast<std::uint8_t>(payload.size() + 6), 0x10, 0x01,
                   opcode};
    frame.insert(frame.end(), payload.begin(), payload.end());
    const std::uint16_t crc = vq::Crc16(frame.data() + 1, frame.size() - 1);
    frame.push_back(static_cast<std::uint8_t>(crc));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

// The frame a command builds; empty when it cannot be framed.
Bytes Framed(vq::TVQXCmd& command) {
    const auto frame = command.BuildFrame();
    return Bytes(frame.begin(), frame.end());
}

template <typename T>
const T* As(const std::unique_ptr<vq::TVQXResp>& response) {
    return dynamic_cast<const T*>(response.get());
}

// The texts are formatted into small buffers; AddressSanitizer watches those. A zero
// revision letter ends the text early, which shows as an empty revision (left alone).
void CheckStatus(const vq::TVQXResp* response) {
    if (const auto* status = dynamic_cast<const vq::TVQStatusIdResp*>(response)) {
        Check(status->ModelCode() >= 0 && status->ModelCode() <= 5, "panel model code 0-5");
        Check(status->MemoryText().size() >= 7, "the memory text holds its number");
        (void)status->RevisionText();
        (void)status->DriverRevisionText();
    }
    if (const auto* mux = dynamic_cast<const vq::TVQMuxStatusIdResp*>(response)) {
        Check(mux->ModelCode() == 0 || mux->ModelCode() == 6, "multiplexer model code 0 or 6");
        Check(mux->MemoryText().size() >= 10, "the memory text holds its number");
        (void)mux->RevisionText();
        (void)mux->DriverRevisionText();
    }
}

void CheckBlock(const vq::TVQXResp* response, std::size_t frameSize) {
    const auto* block = dynamic_cast<const vq::TVQBlockResp*>(response);
    if (block == nullptr) return;
    const auto data = block->Data();
    Check(data.size() == static_cast<std::size_t>(block->Count()), "a block gives the bytes it announces");
    Check(8 + data.size() + 2 <= frameSize, "a block's data lies inside its frame");
}

// A message read back, written to a panel and read again, goes out the same way; and
// its record survives the project file.
void MessageRoundTrip(vq::TVQXComm& link, const vq::TVQMsgResp& reply, Setup& setup) {
    if (reply.IsEmptySlot()) return;
    const vq::TVQMessage& first = reply.Message();
    const bool setPoint = setup.panel->IsSetPointPanel();
    vq::TVQWriteMsgCmd write(first, vq::TVQWriteMsgCmd::kNoFirstLocal, setPoint, false);
    const Bytes frame1 = Framed(write);
    if (frame1.empty()) return;  // data item cells beyond what the default value type can send
    const auto again = link.MakeResponse(EchoAsReply(frame1, vq::TVQMsgResp::kOpcode, 2));
    const auto* second = As<vq::TVQMsgResp>(again);
    Check(second != nullptr, "a written message reads back as a message");
    vq::TVQWriteMsgCmd rewrite(second->Message(), vq::TVQWriteMsgCmd::kNoFirstLocal, setPoint, false);
    const Bytes frame2 = Framed(rewrite);
    Check(frame1 == frame2, "message: read -> write -> read -> write gives the same frame");

    vq::TVQLineWriter out;
    first.Write(out);
    vq::TVQLineReader in(out.Text());
    vq::TVQMessage stored(setup.panel);
    Check(stored.Read(in, 1), "a message read from a panel can be stored in a project file");
    Check(stored == first, "message: file lines read back equal",
          vq::fuzz::FuzzRecordDiff::Message(first, stored));
}

void SystemAttributesRoundTrip(vq::TVQXComm& link, const vq::TVQSysAttrResp& reply, int model) {
    vq::TVQProject project;
    vq::TVQPanel& first = project.AddPanel(model);
    reply.DecodeInto(first);
    vq::TVQWriteSysAttrCmd write(first);
    const Bytes frame1 = Framed(write);
    Check(!frame1.empty(), "decoded system attributes can be written");
    const auto again = link.MakeResponse(EchoAsReply(frame1, vq::TVQSysAttrResp::kOpcode, 0));
    const auto* second = As<vq::TVQSysAttrResp>(again);
    Check(second != nullptr, "written system attributes read back");
    vq::TVQPanel& other = project.AddPanel(model);
    second->DecodeInto(other);
    vq::TVQWriteSysAttrCmd rewrite(other);
    const Bytes frame2 = Framed(rewrite);
    Check(frame1 == frame2, "system attributes: read -> write -> read -> write gives the same frame");
}

Bytes WritePlcAttributes(const Bytes& attributeBytes, bool multiPanel) {
    if (multiPanel) {
        vq::TVQWrtMltPnlPlcAttrCmd write(attributeBytes);
        return Framed(write);
    }
    vq::TVQWritePlcAttrCmd write(attributeBytes);
    return Framed(write);
}

void PlcAttributesRoundTrip(vq::TVQXComm& link, const vq::TVQPlcAttrResp& reply, bool multiPanel) {
    const Bytes& data = reply.AttributeData();
    if (data.empty()) return;
    Bytes attributeBytes(32, 0);
    attributeBytes.insert(attributeBytes.end(), data.begin(), data.end());
    const Bytes frame = WritePlcAttributes(attributeBytes, multiPanel);
    Check(!frame.empty(), "attribute data read from a panel can be written back");
    const auto again = link.MakeResponse(EchoAsReply(frame, vq::TVQPlcAttrResp::kOpcode, 0));
    const auto* second = As<vq::TVQPlcAttrResp>(again);
    Check(second != nullptr, "written attribute data reads back");
    Check(second->AttributeData() == data, "attribute data: read -> write -> read gives the same bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // First byte: bit 7 raw span or received frame, bit 6 multi-panel, bits 0-2 model.
    const bool raw = (data[0] & 0x80) != 0;
    const bool multiPanel = (data[0] & 0x40) != 0;
    const int model = 1 + (data[0] & 0x07) % 5;
    Setup setup(multiPanel, model);
    vq::TVQXComm link(std::make_unique<vq::fuzz::FuzzMemoryTransport>(std::span<const std::uint8_t>()),
                      &setup.project);

    const Bytes frame = raw ? Bytes(data + 1, data + size) : AsReceived(data + 1, size - 1);
    const auto response = link.MakeResponse(frame);
    if (response == nullptr) return 0;
    if (const auto* error = As<vq::TVQErrorResp>(response)) {
        Check(error->Number() == vq::TVQErrorResp::kLength || frame.empty(),
              "only short replies are refused");
        return 0;
    }
    Check(frame.size() > 4 && response->Opcode() == frame[4], "the response keeps the opcode");
    if (const auto* ack = As<vq::TVQStdResp>(response)) {
        (void)vq::TVQErrorResp::TextFor(ack->ResultCode());
    }
    CheckStatus(response.get());
    CheckBlock(response.get(), frame.size());
    // The round trips start from frames as the receiver gives them.
    if (kRoundTrips && !raw) {
        if (const auto* message = As<vq::TVQMsgResp>(response)) MessageRoundTrip(link, *message, setup);
        if (const auto* system = As<vq::TVQSysAttrResp>(response))
            SystemAttributesRoundTrip(link, *system, model);
        if (const auto* plc = As<vq::TVQPlcAttrResp>(response))
            PlcAttributesRoundTrip(link, *plc, multiPanel);
    }
    return 0;
}
