/*
 * Adds password, decimal point, limit and access settings to a base tag and carries them through
 * the project file, the tag list and comparison. Flags decide which values count: Write puts each
 * flag ahead of the values it governs, and Read stores it before testing it, so both follow the
 * same branches. The decimal point register is a second tag inside this one; listing, saving and
 * comparing pass on to it only while the decimal point is PLC-controlled.
 */
#include "TVQReadWriteTag.h"

#include "TVQLineReader.h"
#include "TVQLineWriter.h"
#include "platform/UiHost.h"

namespace vq {

TVQReadWriteTag::TVQReadWriteTag(const TVQProject* project, std::int32_t defaultMaximum)
    : TVQTag(project),
      decimalPointRegister_(project),
      maximum_(defaultMaximum),
      defaultMaximum_(defaultMaximum) {}

void TVQReadWriteTag::Reset() {
    TVQTag::Reset();
    decimalPointRegister_.Reset();
    maximum_ = defaultMaximum_;
    minimum_ = 0;
    settings_.accessType = kReadWrite;
    localPassword_ = true;
}

std::string TVQReadWriteTag::AccessText() const {
    switch (settings_.accessType) {
        case kReadWrite:
            return "R/W";
        case kReadOnly:
            return "R";
        default:
            return "W";
    }
}

void TVQReadWriteTag::AddToList(TVQTagList& list) {
    TVQTag::AddToList(list);
    // The register follows the data address: with three entries already listed, the address gets
    // index 4 and the register 5, or 4 if the address is empty.
    if (PlcDecimalPoint()) decimalPointRegister_.AddToList(list);
}

void TVQReadWriteTag::TakeFromList(const TVQTagList& list) {
    TVQTag::TakeFromList(list);
    if (PlcDecimalPoint()) decimalPointRegister_.TakeFromList(list);
}

void TVQReadWriteTag::Write(TVQLineWriter& out) const {
    out.WriteFlag(PasswordProtected());
    if (PasswordProtected()) out.WriteFlag(localPassword_);
    out.WriteFlag(PlcDecimalPoint());
    if (PlcDecimalPoint()) {
        decimalPointRegister_.Write(out);
    } else {
        out.WriteNumber(fixedDecimalPoint_);
    }
    out.WriteFlag(LimitsPresent());
    if (LimitsPresent()) {
        out.WriteNumber(maximum_);
        out.WriteNumber(minimum_);
    }
    out.WriteNumber(AccessType());
    TVQTag::Write(out);
}

bool TVQReadWriteTag::Read(TVQLineReader& in) {
    settings_.passwordProtected = in.ReadNonZero();
    if (PasswordProtected()) localPassword_ = in.ReadNonZero();
    settings_.plcDecimalPoint = in.ReadNonZero();
    if (PlcDecimalPoint()) {
        if (!decimalPointRegister_.Read(in)) return false;
    } else {
        std::int64_t position = 0;
        // The range check keeps the narrowing to 16 bits exact; 65535 itself is accepted as no
        // decimal point.
        if (!in.ReadInRange(0, kNoDecimalPoint, position)) return false;
        fixedDecimalPoint_ = static_cast<std::uint16_t>(position);
    }
    settings_.limitsPresent = in.ReadNonZero();
    if (LimitsPresent() && !(in.ReadInt32(maximum_) && in.ReadInt32(minimum_))) return false;
    const std::int64_t access = in.ReadNumber();
    // Checked at 64 bits, since 4294967296 narrowed first would become 0 and pass as read/write.
    if (access < kReadWrite || access > kWriteOnly) {
        MessageBox("Error T007: Unknown access type specified for PLC Address.", std::string(), MB_ICONSTOP);
        return false;
    }
    settings_.accessType = static_cast<std::int32_t>(access);
    return ReadBaseLines(in);
}

bool TVQReadWriteTag::operator==(const TVQReadWriteTag& other) const {
    // The settings are compared first, so SameWhileInUse can test this tag's flags alone: by then
    // the other's are the same.
    return TVQTag::operator==(other) && settings_ == other.settings_ && SameWhileInUse(other);
}

// Settings that the project file keeps only while they are in use are compared only
// then, so that a project read from a panel still equals itself after a save.
bool TVQReadWriteTag::SameWhileInUse(const TVQReadWriteTag& other) const {
    if (PasswordProtected() && localPassword_ != other.localPassword_) return false;
    if (LimitsPresent() && (maximum_ != other.maximum_ || minimum_ != other.minimum_)) return false;
    if (PlcDecimalPoint()) return decimalPointRegister_ == other.decimalPointRegister_;
    return fixedDecimalPoint_ == other.fixedDecimalPoint_;
}

void TVQReadWriteTag::SetProject(const TVQProject* project) {
    TVQTag::SetProject(project);
    // The register is compared over its own project's address length, so it must follow the tag to
    // the new owner.
    decimalPointRegister_.SetProject(project);
}

}  // namespace vq
