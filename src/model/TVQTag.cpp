/*
 * Turns a PLC address into list entries, project file lines and comparisons. AddToList appends a
 * copy and remembers its 1-based position, by which TakeFromList later finds the entry to copy
 * back, so the list order must not change between the two. Write and ReadBaseLines share a
 * three-line record whose value type is checked before any field changes. Equality rests on the
 * value type and the encoded address bytes, not on the address text or tag name.
 */
#include "TVQTag.h"

#include <algorithm>

#include "TVQException.h"
#include "TVQLineReader.h"
#include "TVQLineWriter.h"
#include "TVQProject.h"

namespace vq {

std::string TVQTag::ValueTypeName(std::int32_t valueType) {
    switch (valueType) {
        case kBcd16:
            return "BCD 16";
        case kBinary16:
            return "Binary 16";
        case kBcd32:
            return "BCD 32";
        case kBinary32:
            return "Binary 32";
        default:
            return "";
    }
}

int TVQTag::ValueTypeSize(std::int32_t valueType) {
    switch (valueType) {
        case kBcd16:
        case kBinary16:
            return 2;
        case kBcd32:
        case kBinary32:
            return 4;
        default:
            return 0;
    }
}

int TVQTag::DriverDataType(std::int32_t valueType) {
    switch (valueType) {
        case kBcd16:
            return 8;  // BCD_INT_16
        case kBinary16:
            return 5;  // UNSIGNED_INT_16
        case kBcd32:
            return 9;  // BCD_INT_32
        case kBinary32:
            return 6;  // UNSIGNED_INT_32
        default:
            return -1;
    }
}

// The binary types need room for their largest unsigned value: 65535 has five digits, 4294967295
// ten.
int TVQTag::MaxDigitPositions(std::int32_t valueType) {
    switch (valueType) {
        case kBcd16:
        case kBinary16:
            return 5;
        case kBcd32:
            return 8;
        case kBinary32:
            return 10;
        default:
            return 0;
    }
}

TVQTag::TVQTag(const TVQProject* project) : project_(project) {}

void TVQTag::Reset() {
    valueType_ = kBcd16;
    address_.clear();
    tagName_.clear();
    addressInfo_.Clear();
}

std::string TVQTag::AccessText() const { return "R"; }

void TVQTag::AddToList(TVQTagList& list) {
    if (address_.empty()) {
        listIndex_ = kNoListIndex;
        return;
    }
    // Taken before the append, so the first tag in an empty list gets 1.
    listIndex_ = static_cast<std::uint32_t>(list.size() + 1);
    list.push_back(PlainTag());
}

void TVQTag::TakeFromList(const TVQTagList& list) {
    // Index 0 would wrap in the subtraction below; kNoListIndex drops out because it exceeds the
    // size of any list shorter than 65535 entries.
    if (listIndex_ < 1 || listIndex_ > list.size()) return;
    TakeValues(list[listIndex_ - 1]);
}

void TVQTag::Write(TVQLineWriter& out) const {
    out.WriteLine("not used");
    out.WriteNumber(valueType_);
    out.WriteLine(address_ + '\t' + tagName_);
}

void TVQTag::WriteWord(TVQLineWriter& out) const {
    out.WriteLine("not used");
    out.WriteNumber(address_.empty() ? kBcd16 : valueType_);
    out.WriteLine(address_ + '\t' + tagName_);
}

bool TVQTag::Read(TVQLineReader& in) { return ReadBaseLines(in); }

bool TVQTag::ReadBaseLines(TVQLineReader& in) {
    in.ReadLine();  // "not used", whatever it holds
    const std::int64_t valueType = in.ReadNumber();
    if (valueType < kBcd16 || valueType > kBinary32) throw TVQException::UnknownValueType(valueType);
    valueType_ = static_cast<std::int32_t>(valueType);
    const std::string line = in.ReadLine();
    const std::size_t tab = line.find('\t');
    // D100, a tab and Pump give address D100 and tag name Pump; further tabs stay in the name.
    // Without a tab, substr takes the whole line.
    address_ = line.substr(0, tab);
    tagName_ = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    addressInfo_.Clear();
    return true;
}

void TVQTag::AppendToText(std::string& text) const {
    TVQLineWriter out = TVQLineWriter::ForText();
    // Write is virtual, so a derived tag adds its own lines too.
    Write(out);
    text += out.Text();
}

bool TVQTag::operator==(const TVQTag& other) const { return Equals(other, CompareLength(other)); }

bool TVQTag::Equals(const TVQTag& other, std::size_t n) const {
    // Two empty tags are equal whatever their value types.
    if (address_.empty() || other.address_.empty()) return address_.empty() && other.address_.empty();
    return valueType_ == other.valueType_ && addressInfo_.EncodedEquals(other.addressInfo_, n);
}

void TVQTag::TakeValues(const TVQTag& other) {
    const std::uint32_t listIndex = listIndex_;
    // The assignment also copies the list index, which would lose this tag's own place in the
    // list.
    TVQTag::operator=(other);
    listIndex_ = listIndex;
}

std::size_t TVQTag::CompareLength(const TVQTag& other) const {
    const TVQProject* project = Project() != nullptr ? Project() : other.Project();
    if (project != nullptr) {
        const std::int32_t length = project->Attributes().EncodedAddressLength();
        // A negative length cast to size_t would become huge, so it counts as 0 bytes.
        return length > 0 ? static_cast<std::size_t>(length) : 0;
    }
    return std::max(addressInfo_.EncodedLength(), other.addressInfo_.EncodedLength());
}

}  // namespace vq
