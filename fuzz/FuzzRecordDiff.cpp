/*
 * Searches from the outside in: Project walks panels and messages, Message hands data item 1 to
 * Data1, and the first difference found is returned as a string literal the caller must not free.
 * Each method begins with the full comparison and ends with a catch-all name, so the order of the
 * tests decides what is reported when several parts differ.
 */
#include "FuzzRecordDiff.h"

#include <iterator>
#include <string>

#include "model/TVQProject.h"

namespace vq::fuzz {

const char* FuzzRecordDiff::Data1(const TVQReadWriteTag& a, const TVQReadWriteTag& b) {
    if (a == b) return "";
    // The casts compare the TVQTag part alone; the fields TVQReadWriteTag adds are told apart
    // below.
    if (!(static_cast<const TVQTag&>(a) == static_cast<const TVQTag&>(b))) return "data item 1 address";
    if (a.LimitsPresent() != b.LimitsPresent()) return "data item 1 limits flag";
    if (a.Maximum() != b.Maximum() || a.Minimum() != b.Minimum()) {
        return a.LimitsPresent() ? "data item 1 limits" : "data item 1 limits (not present)";
    }
    if (a.PasswordProtected() != b.PasswordProtected() || a.LocalPassword() != b.LocalPassword()) {
        return "data item 1 password";
    }
    if (a.PlcDecimalPoint() != b.PlcDecimalPoint() || a.FixedDecimalPoint() != b.FixedDecimalPoint() ||
        !(a.DecimalPointRegister() == b.DecimalPointRegister())) {
        return "data item 1 decimal point";
    }
    return "data item 1 access";
}

const char* FuzzRecordDiff::Message(const TVQMessage& a, const TVQMessage& b) {
    if (a == b) return "";
    if (!a.SameText(b)) return "message text";
    if (a.Number() != b.Number()) return "message number";
    // Without a data item 1 record the empty text stands for "no difference" and the search goes
    // on.
    const char* data1 = a.HasData1Record() ? Data1(a.Data1(), b.Data1()) : "";
    if (*data1 != '\0') return data1;
    if ((a.HasData2() && !(a.Data2() == b.Data2())) || (a.HasData3() && !(a.Data3() == b.Data3()))) {
        return "data items 2 and 3";
    }
    return "message flags";
}

const char* FuzzRecordDiff::Project(const TVQProject& a, const TVQProject& b) {
    if (a == b) return "";
    if (a.SystemType() != b.SystemType()) return "system type";
    if (!(a.Attributes() == b.Attributes())) return "PLC attributes";
    // Equal counts must be settled first, because the loop tests only pa for its end while pb
    // moves along with it.
    if (a.Panels().size() != b.Panels().size()) return "panel count";
    for (auto pa = a.Panels().begin(), pb = b.Panels().begin(); pa != a.Panels().end(); ++pa, ++pb) {
        if (pa->Messages().size() != pb->Messages().size()) return "message count";
        for (std::size_t i = 0; i < pa->Messages().size(); ++i) {
            const char* message = Message(pa->Messages()[i], pb->Messages()[i]);
            if (*message != '\0') return message;
        }
        if (!(*pa == *pb)) return "panel settings";
    }
    return "project";
}

}  // namespace vq::fuzz
