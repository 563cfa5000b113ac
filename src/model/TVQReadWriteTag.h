// Data item 1 of a message: an address the operator may write, with its password,
// decimal point, limit and access settings.
#pragma once

#include <cstdint>
#include <string>

#include "TVQTag.h"

namespace vq {

class TVQReadWriteTag : public TVQTag {
public:
    static constexpr std::uint16_t kNoDecimalPoint = 65535;
    // Access types.
    static constexpr std::int32_t kReadWrite = 0;
    static constexpr std::int32_t kReadOnly = 1;
    static constexpr std::int32_t kWriteOnly = 2;

    // defaultMaximum is the owning panel's largest value for value type 0; a reset
    // restores it.
    explicit TVQReadWriteTag(const TVQProject* project = nullptr, std::int32_t defaultMaximum = 9999);
    TVQReadWriteTag(const TVQReadWriteTag& other) = default;
    TVQReadWriteTag& operator=(const TVQReadWriteTag& other);
    TVQReadWriteTag(TVQReadWriteTag&& other) noexcept = default;
    TVQReadWriteTag& operator=(TVQReadWriteTag&& other) noexcept;

    // Also empties the decimal point register and restores maximum (the default
    // maximum), minimum 0, access 0 and the local password choice. Password protection
    // and the decimal point mode stay, as the message text's markers depend on them.
    void Reset() override;
    // "R/W", "R" or "W".
    std::string AccessText() const override;
    // The address, then the decimal point register when the decimal point is
    // PLC-controlled.
    void AddToList(TVQTagList& list) override;
    void TakeFromList(const TVQTagList& list) override;

    // Password protection, [local password], PLC-controlled decimal point, then the
    // decimal point register or the fixed position, limits present, [maximum, minimum],
    // the access type, and the base tag's lines.
    void Write(TVQLineWriter& out) const override;
    // An access type outside 0-2 shows T007 and fails; nothing further is read.
    bool Read(TVQLineReader& in) override;

    // The base tags and every own field equal, the decimal point registers equal as
    // tags; the default maximum is not compared.
    bool operator==(const TVQReadWriteTag& other) const;

    void SetProject(const TVQProject* project) override;

    bool PasswordProtected() const { return passwordProtected_; }
    void SetPasswordProtected(bool on) { passwordProtected_ = on; }
    std::uint16_t FixedDecimalPoint() const { return fixedDecimalPoint_; }
    void SetFixedDecimalPoint(std::uint16_t position) { fixedDecimalPoint_ = position; }
    bool LimitsPresent() const { return limitsPresent_; }
    void SetLimitsPresent(bool on) { limitsPresent_ = on; }
    std::int32_t Maximum() const { return maximum_; }
    void SetMaximum(std::int32_t value) { maximum_ = value; }
    std::int32_t Minimum() const { return minimum_; }
    void SetMinimum(std::int32_t value) { minimum_ = value; }
    const TVQTag& DecimalPointRegister() const { return decimalPointRegister_; }
    TVQTag& DecimalPointRegister() { return decimalPointRegister_; }
    bool PlcDecimalPoint() const { return plcDecimalPoint_; }
    void SetPlcDecimalPoint(bool on) { plcDecimalPoint_ = on; }
    // true: the panel's local password is asked; false: the PLC password register.
    bool LocalPassword() const { return localPassword_; }
    void SetLocalPassword(bool on) { localPassword_ = on; }
    // Protected by the PLC password register.
    bool UsesPlcPassword() const { return passwordProtected_ && !localPassword_; }
    std::int32_t AccessType() const { return accessType_; }
    void SetAccessType(std::int32_t access) { accessType_ = access; }
    std::int32_t DefaultMaximum() const { return defaultMaximum_; }

private:
    bool passwordProtected_ = false;
    std::uint16_t fixedDecimalPoint_ = kNoDecimalPoint;
    bool limitsPresent_ = false;
    std::int32_t maximum_;
    std::int32_t minimum_ = 0;
    TVQTag decimalPointRegister_;
    bool plcDecimalPoint_ = false;
    bool localPassword_ = true;
    std::int32_t accessType_ = kReadWrite;
    std::int32_t defaultMaximum_;
};

}  // namespace vq
