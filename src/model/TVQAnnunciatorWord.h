// The PLC word whose bits light the annunciator lamps of a VQ-M1P panel. Its value
// type is held at Binary 16.
#pragma once

#include "TVQTag.h"

namespace vq {

class TVQAnnunciatorWord : public TVQTag {
public:
    explicit TVQAnnunciatorWord(const TVQProject* project = nullptr);

    // Empty again, value type Binary 16.
    void Reset() override;
    // Puts the value type back to Binary 16 (after a read, whatever the record said).
    void HoldValueType() { SetValueType(kBinary16); }
    // A tag record; the value type is Binary 16 afterwards whatever the record says.
    bool Read(TVQLineReader& in) override;
    void Write(TVQLineWriter& out) const override { WriteWord(out); }
};

}  // namespace vq
