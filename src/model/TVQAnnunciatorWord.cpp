/*
 * Reapplies the fixed value type after construction, reset and each read, even a failed one.
 */
#include "TVQAnnunciatorWord.h"

namespace vq {

TVQAnnunciatorWord::TVQAnnunciatorWord(const TVQProject* project) : TVQTag(project) { HoldValueType(); }

bool TVQAnnunciatorWord::Read(TVQLineReader& in) {
    const bool read = TVQTag::Read(in);
    HoldValueType();
    return read;
}

void TVQAnnunciatorWord::Reset() {
    TVQTag::Reset();
    HoldValueType();
}

}  // namespace vq
