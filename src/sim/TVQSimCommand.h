// Decoding helpers every simulated device shares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class TVQSimCommand {
public:
    enum Opcode : std::uint8_t {
        kClrMem = 11,
        kStatusId = 18,
        kWriteMuxPlcAttr = 41,
        kReadMuxPlcAttr = 42,
        kExecBoot = 62,
        kExecExec = 63,
        kReadMsg = 180,
        kWriteMsg = 181,
        kReadTag = 182,
        kWriteTag = 183,
        kReadSysAttr = 184,
        kWriteSysAttr = 185,
        kLoadPlc = 186,
        kReadPlcAttr = 187,
        kWritePlcAttr = 188,
        kLoadExec = 189,
        kRestart = 190,
        kSwitchPrt = 193,
    };

    // Result codes a device answers with.
    enum Result : std::uint8_t {
        kOk = 0,
        kChecksum = 1,
        kInvalidCode = 3,
        kStartLoadNotRequested = 4,
        kStartDumpNotRequested = 5,
        kInsufficientSpace = 6,
        kInvalidNumber = 7,
        kInvalidLength = 8,
        kWrongFirmware = 9,
        kInvalidLoadFormat = 11,
        kInvalidByte = 24,
    };

    // The fields of a block command: block number, phase, count and data.
    struct Block {
        std::uint8_t number = 0;
        std::uint8_t phase = 0;
        const std::uint8_t* data = nullptr;
        std::size_t n = 0;
    };

    // A short name for the log ("WriteMsg"), or "opcode N" for an unknown one.
    static std::string Name(std::uint8_t opcode);
    // False when the frame is too short for the fields or its count disagrees with its length.
    static bool ParseBlock(const std::vector<std::uint8_t>& frame, Block& block);
    // kOk, or why a tag table cannot be stored: its size disagrees with its count and
    // address length, it holds more than maxTags tags, or it is too long to read back.
    static std::uint8_t CheckTagTable(const std::vector<std::uint8_t>& table, std::size_t maxTags);
    // The bytes of a frame in hexadecimal, for the log.
    static std::string Hex(const std::vector<std::uint8_t>& bytes);
};

}  // namespace vq
