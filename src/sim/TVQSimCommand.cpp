/*
 * Holds the stateless helpers for decoding commands: opcode names and hex text for the log, the
 * split of a block command into its fields, and the check of a tag table before it is stored.
 * ParseBlock and CheckTagTable both compare a stated count with the real length, so the code after
 * them can rely on the sizes.
 */
#include "TVQSimCommand.h"

#include <cstdio>

#include "TVQSimBlockRead.h"
#include "TVQSimFrame.h"

namespace vq {

std::string TVQSimCommand::Name(std::uint8_t opcode) {
    switch (opcode) {
        case kClrMem:
            return "ClrMem";
        case kStatusId:
            return "StatusId";
        case kWriteMuxPlcAttr:
            return "WriteMuxPlcAttr";
        case kReadMuxPlcAttr:
            return "ReadMuxPlcAttr";
        case kExecBoot:
            return "ExecBoot";
        case kExecExec:
            return "ExecExec";
        case kReadMsg:
            return "ReadMsg";
        case kWriteMsg:
            return "WriteMsg";
        case kReadTag:
            return "ReadTag";
        case kWriteTag:
            return "WriteTag";
        case kReadSysAttr:
            return "ReadSysAttr";
        case kWriteSysAttr:
            return "WriteSysAttr";
        case kLoadPlc:
            return "LoadPlc";
        case kReadPlcAttr:
            return "ReadPlcAttr";
        case kWritePlcAttr:
            return "WritePlcAttr";
        case kLoadExec:
            return "LoadExec";
        case kRestart:
            return "Restart";
        case kSwitchPrt:
            return "SwitchPrt";
        default:
            return "opcode " + std::to_string(opcode);
    }
}

// Expects a frame that passed the reader, since PayloadSize subtracts the minimum length
// unchecked. On success block.data points into the frame and is valid only while that vector lives
// unchanged.
bool TVQSimCommand::ParseBlock(const std::vector<std::uint8_t>& frame, Block& block) {
    const std::size_t payload = TVQSimFrame::PayloadSize(frame);
    if (payload < 3) {
        return false;
    }
    const std::uint8_t* p = TVQSimFrame::Payload(frame);
    block.number = p[0];
    block.phase = p[1];
    block.n = p[2];
    block.data = p + 3;
    // The fields are already filled in when a count mismatch returns false, so callers must look
    // at the result first.
    return block.n == payload - 3;
}

std::uint8_t TVQSimCommand::CheckTagTable(const std::vector<std::uint8_t>& table, std::size_t maxTags) {
    if (table.size() < 3) {
        return kInvalidLoadFormat;
    }
    const std::size_t count = static_cast<std::size_t>(table[0] << 8 | table[1]);
    // The header is a two-byte count, high byte first, and an address length; each entry takes
    // three bytes more than that length. With count 4 and address length 2, an entry is 5 bytes
    // and the table must be exactly 23.
    const std::size_t entry = 3u + table[2];
    if (table.size() != 3 + count * entry) {
        return kInvalidLoadFormat;
    }
    // Block numbers are one byte: a longer table could not be read back.
    if (count > maxTags || TVQSimBlockRead::BlockCount(table.size()) > 256) {
        return kInsufficientSpace;
    }
    return kOk;
}

std::string TVQSimCommand::Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    text.reserve(bytes.size() * 3);
    // Room for a space, two digits and the terminating zero.
    char digits[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(digits, sizeof digits, i == 0 ? "%02x" : " %02x", bytes[i]);
        text += digits;
    }
    return text;
}

}  // namespace vq
