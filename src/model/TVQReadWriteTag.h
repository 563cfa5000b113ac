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
    // The owner rules of TVQTag; the default maximum goes with every copy.
    TVQReadWriteTag(const TVQReadWriteTag& other) = default;
    TVQReadWriteTag& operator=(const TVQReadWriteTag& other) = default;
    TVQReadWriteTag(TVQReadWriteTag&& other) noexcept = default;
    TVQReadWriteTag& operator=(TVQReadWriteTag&& other) noexcept = default;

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
    // tags. Deliberately not compared: a setting the project file keeps only while it is
    // in use, while it is not (SameWhileInUse), and the default maximum.
    bool operator==(const TVQReadWriteTag& other) const;

    void SetProject(const TVQProject* project) override;

    bool PasswordProtected() const { return settings_.passwordProtected; }
    void SetPasswordProtected(bool on) { settings_.passwordProtected = on; }
    std::uint16_t FixedDecimalPoint() const { return fixedDecimalPoint_; }
    void SetFixedDecimalPoint(std::uint16_t position) { fixedDecimalPoint_ = position; }
    bool LimitsPresent() const { return settings_.limitsPresent; }
    void SetLimitsPresent(bool on) { settings_.limitsPresent = on; }
    std::int32_t Maximum() const { return maximum_; }
    void SetMaximum(std::int32_t value) { maximum_ = value; }
    std::int32_t Minimum() const { return minimum_; }
    void SetMinimum(std::int32_t value) { minimum_ = value; }
    const TVQTag& DecimalPointRegister() const { return decimalPointRegister_; }
    TVQTag& DecimalPointRegister() { return decimalPointRegister_; }
    bool PlcDecimalPoint() const { return settings_.plcDecimalPoint; }
    void SetPlcDecimalPoint(bool on) { settings_.plcDecimalPoint = on; }
    // true: the panel's local password is asked; false: the PLC password register.
    bool LocalPassword() const { return localPassword_; }
    void SetLocalPassword(bool on) { localPassword_ = on; }
    // Protected by the PLC password register.
    bool UsesPlcPassword() const { return settings_.passwordProtected && !localPassword_; }
    std::int32_t AccessType() const { return settings_.accessType; }
    void SetAccessType(std::int32_t access) { settings_.accessType = access; }
    std::int32_t DefaultMaximum() const { return defaultMaximum_; }

private:
    // The settings equality takes as they are. A new setting belongs here unless it has
    // a rule of its own in operator==.
    struct Settings {
        bool passwordProtected = false;
        bool limitsPresent = false;
        bool plcDecimalPoint = false;
        std::int32_t accessType = kReadWrite;

        bool operator==(const Settings&) const = default;
    };

    // The settings in use, given the settings above; the others are not compared.
    bool SameWhileInUse(const TVQReadWriteTag& other) const;

    Settings settings_;
    // In use only with password protection.
    bool localPassword_ = true;
    // In use only without a PLC-controlled decimal point.
    std::uint16_t fixedDecimalPoint_ = kNoDecimalPoint;
    // In use only with a PLC-controlled decimal point.
    TVQTag decimalPointRegister_;
    // In use only while limits are present.
    std::int32_t maximum_;
    std::int32_t minimum_ = 0;
    // What a reset restores; never compared.
    std::int32_t defaultMaximum_;
};

}  // namespace vq
