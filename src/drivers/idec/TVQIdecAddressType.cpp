/*
 * Answers which address numbers exist and which may be written, from one constant table. A lookup
 * by name or by code returns a pointer into that table, so the caller never frees it and may
 * compare or keep it. Accepts and IsReadOnly both rest on RangeOf, which tries the standard range
 * first and the extended ones only when asked.
 */
#include "TVQIdecAddressType.h"

#include <array>
#include <utility>

namespace vq {

namespace {

using Range = TVQIdecAddressType::Range;

constexpr std::array<Range, 2> kMExtended{{{8000, 8077, false}, {8080, 8157, true}}};
constexpr std::array<Range, 2> kDExtended{{{2000, 7999, false}, {8000, 8199, false}}};

const std::array<TVQIdecAddressType, 8>& Table() {
    static const std::array<TVQIdecAddressType, 8> table{{
        {0, "I", true, false, false, {0, 307, true}, {}},
        {1, "Q", true, false, false, {0, 307, false}, {}},
        {2, "M", true, false, false, {0, 1277, false}, kMExtended},
        {3, "D", false, true, false, {0, 1299, false}, kDExtended},
        {4, "TP", false, false, true, {0, 99, false}, {}},
        {5, "TC", false, false, true, {0, 99, true}, {}},
        {6, "CP", false, false, true, {0, 99, false}, {}},
        {7, "CC", false, false, true, {0, 99, true}, {}},
    }};
    return table;
}

}  // namespace

TVQIdecAddressType::TVQIdecAddressType(std::uint8_t code, std::string name, bool isBit, bool allowsBitPart,
                                       bool isTimerOrCounter, Range standard, std::span<const Range> extended)
    : code_(code),
      name_(std::move(name)),
      isBit_(isBit),
      allowsBitPart_(allowsBitPart),
      isTimerOrCounter_(isTimerOrCounter),
      standard_(standard),
      extended_(extended) {}

const TVQIdecAddressType* TVQIdecAddressType::FindByName(std::string_view name) {
    for (const auto& type : Table()) {
        if (type.name_ == name) {
            return &type;
        }
    }
    return nullptr;
}

// The code is used directly as the table index, so each row must stay at the position equal to its
// code; 8 and above give nullptr.
const TVQIdecAddressType* TVQIdecAddressType::FindByCode(std::uint8_t code) {
    return code < Table().size() ? &Table()[code] : nullptr;
}

std::span<const TVQIdecAddressType> TVQIdecAddressType::All() { return Table(); }

bool TVQIdecAddressType::Accepts(std::uint32_t number, bool microSmart) const {
    // The last decimal digit counts only 0 to 7: I17 passes, while I18 fails here although it lies
    // within 0 to 307.
    if (isBit_ && number % 10 > 7) {
        return false;
    }
    return RangeOf(number, microSmart) != nullptr;
}

bool TVQIdecAddressType::IsReadOnly(std::uint32_t number) const {
    // Passing true searches the extended ranges whatever the PLC model is, so M8100 is read only
    // and M8000 is not. A number outside every range gives false.
    const Range* range = RangeOf(number, true);
    return range != nullptr && range->readOnly;
}

const TVQIdecAddressType::Range* TVQIdecAddressType::RangeOf(std::uint32_t number, bool microSmart) const {
    if (number >= standard_.first && number <= standard_.last) {
        return &standard_;
    }
    if (microSmart) {
        for (const auto& range : extended_) {
            if (number >= range.first && number <= range.last) {
                return &range;
            }
        }
    }
    return nullptr;
}

}  // namespace vq
