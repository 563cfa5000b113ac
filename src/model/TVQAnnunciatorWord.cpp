#include "TVQAnnunciatorWord.h"

namespace vq {

TVQAnnunciatorWord::TVQAnnunciatorWord(const TVQProject* project) : TVQTag(project) { HoldValueType(); }

void TVQAnnunciatorWord::Reset() {
    TVQTag::Reset();
    HoldValueType();
}

}  // namespace vq
