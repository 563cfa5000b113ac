// Writes one message record: a blank slot, a set-point row (VQ-S1) or a standard
// message with its text encoded for the panel.
#pragma once

#include <array>
#include <optional>

#include "TVQXCmd.h"

namespace vq {

class TVQMessage;

class TVQWriteMsgCmd : public TVQXCmd {
public:
    static constexpr std::uint8_t kOpcode = 181;
    static constexpr std::uint8_t kStandardLength = 49;
    static constexpr std::uint8_t kSetPointLength = 41;
    static constexpr std::size_t kStandardTextSize = 20;
    static constexpr std::size_t kSetPointTextSize = 16;
    // The system message whose data item 1 always takes the 10-cell codes.
    static constexpr std::int32_t kPasswordMessage = 259;
    static constexpr std::int32_t kNoFirstLocal = -1;

    // firstLocal is the panel's first local message number, or -1 to send the number
    // unchanged. The message must outlive the command.
    TVQWriteMsgCmd(const TVQMessage& message, std::int32_t firstLocal, bool setPointPanel, bool blank);

    // The number a standard message goes out with: local entries (numbered 256, 255,
    // ... in the project) follow the PLC messages as F, F + 1, ...
    static std::int32_t WireNumber(std::int32_t number, std::int32_t firstLocal);
    // The 20 text bytes of the standard layout: a folder's "+", the marker cells of the
    // data items replaced by their codes, cut or padded with spaces. Nothing when a data
    // item has more cells than its code range holds (5, or 10 for 32-bit values).
    static std::optional<std::array<std::uint8_t, kStandardTextSize>> EncodeText(const TVQMessage& message);

protected:
    // False when the text cannot be encoded.
    bool Build() override;

private:
    void BuildBlank();
    void BuildSetPoint();
    bool BuildStandard();
    std::uint8_t OptionByte() const;

    const TVQMessage& message_;
    std::int32_t firstLocal_;
    bool setPointPanel_;
    bool blank_;
};

}  // namespace vq
