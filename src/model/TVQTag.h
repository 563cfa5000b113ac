// One PLC address of the project: a data item, an LED or button word, a line register,
// the annunciator word, the PLC password register or a decimal point register.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TVQAddressInfo.h"
#include "TVQOwner.h"

namespace vq {

class TVQLineReader;
class TVQLineWriter;
class TVQProject;
class TVQTag;

// A panel's table of addresses in the order the panel receives them; a tag's 1-based
// position in it is its list index.
using TVQTagList = std::vector<TVQTag>;
// An operation applied to every tag of a panel or project.
using TVQTagVisitor = std::function<void(TVQTag&)>;
// A kind of tag with settings of its own: data item 1, the annunciator word.
template <class Tag>
concept TVQDerivedTag = std::derived_from<Tag, TVQTag> && !std::same_as<Tag, TVQTag>;

class TVQTag {
public:
    // The list index of a tag without a place in the tag list.
    static constexpr std::uint32_t kNoListIndex = 65535;

    // Value types.
    static constexpr std::int32_t kBcd16 = 0;
    static constexpr std::int32_t kBinary16 = 1;
    static constexpr std::int32_t kBcd32 = 2;
    static constexpr std::int32_t kBinary32 = 3;

    // "BCD 16", "Binary 16", "BCD 32", "Binary 32"; empty for any other code.
    static std::string ValueTypeName(std::int32_t valueType);
    // Bytes of a value: 2, 2, 4, 4; 0 for any other code.
    static int ValueTypeSize(std::int32_t valueType);
    // The driver interface's data type code: 8, 5, 9, 6; -1 for any other code (the
    // callers choose their own fallback).
    static int DriverDataType(std::int32_t valueType);
    // Digit positions a data item of that value type may take: 5, 5, 8, 10; 0 otherwise.
    static int MaxDigitPositions(std::int32_t valueType);

    // The owning project gives the encoded address length tags are compared over.
    explicit TVQTag(const TVQProject* project = nullptr);
    virtual ~TVQTag() = default;
    // A copy belongs to the same project as its source; an assignment takes every field
    // but the owning project (the list index included): the target stays where it is.
    TVQTag(const TVQTag& other) = default;
    TVQTag& operator=(const TVQTag& other) = default;
    TVQTag(TVQTag&& other) noexcept = default;
    TVQTag& operator=(TVQTag&& other) noexcept = default;
    // A data item 1 or an annunciator word copied or assigned as a plain tag would leave
    // its own settings behind without a word, so that does not compile; PlainTag says it
    // where it is meant.
    template <TVQDerivedTag Derived>
    TVQTag(const Derived&) = delete;
    template <TVQDerivedTag Derived>
    TVQTag& operator=(const Derived&) = delete;

    // The tag part alone, whatever kind of tag this is: what the tag list holds.
    TVQTag PlainTag() const { return *this; }

    // Back to the empty state: value type 0, no address, no tag name, no address
    // information. The list index stays.
    virtual void Reset();
    // The short access name of the address overview and the report.
    virtual std::string AccessText() const;
    // Building the tag list: a tag with an address gets the next position and a copy of
    // it is appended; a tag without one gets kNoListIndex.
    virtual void AddToList(TVQTagList& list);
    // After a read-back: a tag whose list index names an entry of the list takes over
    // that entry's fields; any other tag is left as it is.
    virtual void TakeFromList(const TVQTagList& list);

    // The record's lines: "not used", the value type, the address, a tab and the tag name.
    virtual void Write(TVQLineWriter& out) const;
    // Writes a word whose value type is fixed at Binary 16 (LED, button and annunciator
    // words): an empty one is written as an empty tag, value type 0, since reading gives
    // it Binary 16 again anyway.
    void WriteWord(TVQLineWriter& out) const;
    // Reads what Write writes. A value type outside 0-3 raises the Z006 TVQException; the
    // address line is split at its first tab (without one it is the address alone). The
    // address information is cleared: it belongs to the driver's next check. False when
    // the record cannot be held.
    virtual bool Read(TVQLineReader& in);
    // The in-memory form of the same lines (the editors' copy and paste).
    void AppendToText(std::string& text) const;

    // Both without an address, or both with one, the same value type and the same
    // encoded bytes over the owning project's encoded address length.
    bool operator==(const TVQTag& other) const;
    // The same comparison over exactly n encoded bytes.
    bool Equals(const TVQTag& other, std::size_t n) const;

    bool IsEmpty() const { return address_.empty(); }

    std::uint32_t ListIndex() const { return listIndex_; }
    void SetListIndex(std::uint32_t index) { listIndex_ = index; }
    std::int32_t ValueType() const { return valueType_; }
    void SetValueType(std::int32_t valueType) { valueType_ = valueType; }
    const std::string& Address() const { return address_; }
    void SetAddress(const std::string& address) { address_ = address; }
    const std::string& TagName() const { return tagName_; }
    void SetTagName(const std::string& tagName) { tagName_ = tagName; }
    const TVQAddressInfo& AddressInfo() const { return addressInfo_; }
    TVQAddressInfo& AddressInfo() { return addressInfo_; }

    const TVQProject* Project() const { return project_.Get(); }
    virtual void SetProject(const TVQProject* project) { project_.Set(project); }

protected:
    // Takes every value field of other (not the owner, not the list index).
    void TakeValues(const TVQTag& other);
    // Reads the three base lines only.
    bool ReadBaseLines(TVQLineReader& in);
    // The encoded length of the owning project, or, without one, the longer of the two
    // blocks (every byte is compared).
    std::size_t CompareLength(const TVQTag& other) const;

private:
    std::uint32_t listIndex_ = kNoListIndex;
    std::int32_t valueType_ = kBcd16;
    std::string address_;
    std::string tagName_;
    TVQAddressInfo addressInfo_;
    TVQOwner<const TVQProject> project_;
};

}  // namespace vq
