#include "TVQIdecAddressBuilder.h"

#include <cstdio>

#include "TVQIdecAddressType.h"
#include "vqdriver.h"

namespace vq {

namespace {

constexpr std::uint8_t kMaxStation = 31;
constexpr std::uint8_t kMaxBit = 15;

// Decimal text of a number. snprintf rather than std::to_string, whose digit table would
// be exported as a GNU unique symbol, and those can keep a module from being unloaded.
std::string Decimal(unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%u", value);
    return buffer;
}

}  // namespace

bool TVQIdecAddressBuilder::Build(const TVQIdecAddress& address) {
    text_.clear();
    error_ = 0;
    std::string text;
    if (address.station != TVQIdecAddress::kNoStation) {
        if (address.station > kMaxStation) {
            return Fail(VQ_ADDR_ERR_UNIT);
        }
        text = Decimal(address.station) + "-";
    }
    const TVQIdecAddressType* type = TVQIdecAddressType::FindByCode(address.typeCode);
    if (type == nullptr) {
        return Fail(VQ_ADDR_ERR_TYPE);
    }
    if (!type->Accepts(address.number, microSmart_)) {
        return Fail(VQ_ADDR_ERR_ADDRESS);
    }
    text += type->Name() + Decimal(address.number);
    if (address.bit != TVQIdecAddress::kNoBit) {
        // Only a D register has a bit part, and it has sixteen bits.
        if (!type->AllowsBitPart() || address.bit > kMaxBit) {
            return Fail(VQ_ADDR_ERR_BIT);
        }
        text += "/" + Decimal(address.bit);
    }
    text_ = std::move(text);
    return true;
}

bool TVQIdecAddressBuilder::Fail(int error) {
    error_ = error;
    return false;
}

}  // namespace vq
