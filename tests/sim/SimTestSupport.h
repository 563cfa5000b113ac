// Frames as the program would send them, built in the test from the wire layouts, and
// small helpers to read the replies.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "TVQSimDevice.h"
#include "TVQSimFrame.h"

namespace vq::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Command(std::uint8_t opcode, const Bytes& payload = {}) {
    Bytes frame(payload.size() + 7);
    frame[0] = 0xAA;
    frame[1] = static_cast<std::uint8_t>(payload.size() + 6);
    frame[2] = 0x10;
    frame[3] = 0x01;
    frame[4] = opcode;
    std::copy(payload.begin(), payload.end(), frame.begin() + 5);
    const std::uint16_t crc = TVQSimFrame::Crc16(frame.data() + 1, frame.size() - 3);
    frame[frame.size() - 2] = static_cast<std::uint8_t>(crc);
    frame[frame.size() - 1] = static_cast<std::uint8_t>(crc >> 8);
    return frame;
}

// The payload of a reply (after the opcode, before the checksum), checking the frame.
inline Bytes PayloadOf(const Bytes& reply) {
    EXPECT_GE(reply.size(), 7u);
    if (reply.size() < 7) return {};
    EXPECT_EQ(reply[0], 0xAA);
    EXPECT_EQ(reply[1] + 1u, reply.size());
    const std::uint16_t crc = TVQSimFrame::Crc16(reply.data() + 1, reply.size() - 3);
    EXPECT_EQ(crc, reply[reply.size() - 2] | reply[reply.size() - 1] << 8);
    return Bytes(reply.begin() + 5, reply.end() - 2);
}

// The result code of an acknowledge, or -1 when the reply is something else.
inline int ResultOf(const Bytes& reply) {
    if (reply.size() != 9 || reply[4] != 0) return -1;
    return reply[6];
}

inline Bytes Ask(TVQSimDevice& device, const Bytes& frame) {
    const TVQSimAnswer answer = device.Handle(frame);
    return answer.silent ? Bytes{} : answer.frame;
}

inline Bytes BlockCommand(std::uint8_t opcode, std::uint8_t block, std::uint8_t phase, const Bytes& source,
                          std::size_t from, std::size_t to) {
    Bytes payload(3 + to - from);
    payload[0] = block;
    payload[1] = phase;
    payload[2] = static_cast<std::uint8_t>(to - from);
    std::copy(source.begin() + static_cast<long>(from), source.begin() + static_cast<long>(to),
              payload.begin() + 3);
    return Command(opcode, payload);
}

// A whole block transfer: start, 50-byte blocks numbered from 1, last block. In the
// multiplexer firmware form the start already carries the first 50 bytes.
inline std::vector<Bytes> BlockTransfer(std::uint8_t opcode, const Bytes& source, bool dataInStart = false) {
    std::vector<Bytes> frames;
    std::size_t at = dataInStart ? std::min<std::size_t>(50, source.size()) : 0;
    frames.push_back(BlockCommand(opcode, 0, 1, source, 0, at));
    std::uint8_t block = 1;
    for (; source.size() - at >= 50; at += 50, ++block) {
        frames.push_back(BlockCommand(opcode, block, 0, source, at, at + 50));
    }
    frames.push_back(BlockCommand(opcode, block, 2, source, at, source.size()));
    return frames;
}

// Sends every frame; returns the result codes.
inline std::vector<int> SendAll(TVQSimDevice& device, const std::vector<Bytes>& frames) {
    std::vector<int> codes;
    for (const auto& frame : frames) codes.push_back(ResultOf(Ask(device, frame)));
    return codes;
}

inline Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace vq::test
