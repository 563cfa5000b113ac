// The address types of IDEC Computer Link (I, Q, M, D, TP, TC, CP, CC): their codes, number
// ranges (with the extended MicroSmart ranges), access and kind.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vq {

class TVQIdecAddressType {
public:
    struct Range {
        std::uint32_t first;
        std::uint32_t last;
        bool readOnly;
    };

    // The type of this name (upper case) or of this code; nullptr when there is none.
    static const TVQIdecAddressType* FindByName(std::string_view name);
    static const TVQIdecAddressType* FindByCode(std::uint8_t code);
    // Every type, in code order.
    static std::span<const TVQIdecAddressType> All();

    std::uint8_t Code() const { return code_; }
    const std::string& Name() const { return name_; }
    // I, Q and M name single bits, eight per decimal ten.
    bool IsBit() const { return isBit_; }
    // Only D takes a "/bit" part.
    bool AllowsBitPart() const { return allowsBitPart_; }
    // TP, TC, CP and CC hold 16-bit values only.
    bool IsTimerOrCounter() const { return isTimerOrCounter_; }

    // True when number is an address of this type: within the standard range or, for a
    // MicroSmart, an extended one, and for a bit type with a last digit of 0 to 7.
    bool Accepts(std::uint32_t number, bool microSmart) const;
    // Whether the address number is read only (call only for accepted numbers).
    bool IsReadOnly(std::uint32_t number) const;

    TVQIdecAddressType(std::uint8_t code, std::string name, bool isBit, bool allowsBitPart,
                       bool isTimerOrCounter, Range standard, std::span<const Range> extended);

private:
    const Range* RangeOf(std::uint32_t number, bool microSmart) const;

    std::uint8_t code_;
    std::string name_;
    bool isBit_;
    bool allowsBitPart_;
    bool isTimerOrCounter_;
    Range standard_;
    std::span<const Range> extended_;
};

}  // namespace vq
