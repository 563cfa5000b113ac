#include "TVQReadWriteTag.h"

#include "TVQLineReader.h"
#include "TVQLineWriter.h"
#include "platform/UiHost.h"

namespace vq {

TVQReadWriteTag::TVQReadWriteTag(const TVQProject* project, std::int32_t defaultMaximum)
    : TVQTag(project),
      maximum_(defaultMaximum),
      decimalPointRegister_(project),
      defaultMaximum_(defaultMaximum) {}

TVQReadWriteTag& TVQReadWriteTag::operator=(const TVQReadWriteTag& other) {
    if (this != &other) {
        TVQTag::operator=(other);
        passwordProtected_ = other.passwordProtected_;
        fixedDecimalPoint_ = other.fixedDecimalPoint_;
        limitsPresent_ = other.limitsPresent_;
        maximum_ = other.maximum_;
        minimum_ = other.minimum_;
        decimalPointRegister_ = other.decimalPointRegister_;
        plcDecimalPoint_ = other.plcDecimalPoint_;
        localPassword_ = other.localPassword_;
        accessType_ = other.accessType_;
        defaultMaximum_ = other.defaultMaximum_;
    }
    return *this;
}

TVQReadWriteTag& TVQReadWriteTag::operator=(TVQReadWriteTag&& other) noexcept {
    if (this != &other) {
        TVQTag::operator=(std::move(other));
        passwordProtected_ = other.passwordProtected_;
        fixedDecimalPoint_ = other.fixedDecimalPoint_;
        limitsPresent_ = other.limitsPresent_;
        maximum_ = other.maximum_;
        minimum_ = other.minimum_;
        decimalPointRegister_ = std::move(other.decimalPointRegister_);
        plcDecimalPoint_ = other.plcDecimalPoint_;
        localPassword_ = other.localPassword_;
        accessType_ = other.accessType_;
        defaultMaximum_ = other.defaultMaximum_;
    }
    return *this;
}

void TVQReadWriteTag::Reset() {
    TVQTag::Reset();
    decimalPointRegister_.Reset();
    maximum_ = defaultMaximum_;
    minimum_ = 0;
    accessType_ = kReadWrite;
    localPassword_ = true;
}

std::string TVQReadWriteTag::AccessText() const {
    switch (accessType_) {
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
    if (plcDecimalPoint_) decimalPointRegister_.AddToList(list);
}

void TVQReadWriteTag::TakeFromList(const TVQTagList& list) {
    TVQTag::TakeFromList(list);
    if (plcDecimalPoint_) decimalPointRegister_.TakeFromList(list);
}

void TVQReadWriteTag::Write(TVQLineWriter& out) const {
    out.WriteFlag(passwordProtected_);
    if (passwordProtected_) out.WriteFlag(localPassword_);
    out.WriteFlag(plcDecimalPoint_);
    if (plcDecimalPoint_) {
        decimalPointRegister_.Write(out);
    } else {
        out.WriteNumber(fixedDecimalPoint_);
    }
    out.WriteFlag(limitsPresent_);
    if (limitsPresent_) {
        out.WriteNumber(maximum_);
        out.WriteNumber(minimum_);
    }
    out.WriteNumber(accessType_);
    TVQTag::Write(out);
}

bool TVQReadWriteTag::Read(TVQLineReader& in) {
    passwordProtected_ = in.ReadNonZero();
    if (passwordProtected_) localPassword_ = in.ReadNonZero();
    plcDecimalPoint_ = in.ReadNonZero();
    if (plcDecimalPoint_) {
        if (!decimalPointRegister_.Read(in)) return false;
    } else {
        std::int64_t position = 0;
        if (!in.ReadInRange(0, kNoDecimalPoint, position)) return false;
        fixedDecimalPoint_ = static_cast<std::uint16_t>(position);
    }
    limitsPresent_ = in.ReadNonZero();
    if (limitsPresent_ && !(in.ReadInt32(maximum_) && in.ReadInt32(minimum_))) return false;
    const std::int64_t access = in.ReadNumber();
    if (access < kReadWrite || access > kWriteOnly) {
        MessageBox("Error T007: Unknown access type specified for PLC Address.", std::string(), MB_ICONSTOP);
        return false;
    }
    accessType_ = static_cast<std::int32_t>(access);
    return ReadBaseLines(in);
}

// Settings that the project file keeps only while they are in use are compared only
// then, so that a project read from a panel still equals itself after a save.
bool TVQReadWriteTag::operator==(const TVQReadWriteTag& other) const {
    if (!(TVQTag::operator==(other) && passwordProtected_ == other.passwordProtected_ &&
          limitsPresent_ == other.limitsPresent_ && plcDecimalPoint_ == other.plcDecimalPoint_ &&
          accessType_ == other.accessType_)) {
        return false;
    }
    if (passwordProtected_ && localPassword_ != other.localPassword_) return false;
    if (limitsPresent_ && (maximum_ != other.maximum_ || minimum_ != other.minimum_)) return false;
    if (plcDecimalPoint_) return decimalPointRegister_ == other.decimalPointRegister_;
    return fixedDecimalPoint_ == other.fixedDecimalPoint_;
}

void TVQReadWriteTag::SetProject(const TVQProject* project) {
    TVQTag::SetProject(project);
    decimalPointRegister_.SetProject(project);
}

}  // namespace vq
