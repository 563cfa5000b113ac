// The tag lists one panel operation builds: the current panel's, for its write or read,
// and the multiplexer's (every panel's tags, ordered by the PLC's module), which the
// panels behind it refer to by position.
#pragma once

#include "model/TVQTag.h"

namespace vq {

struct TVQOperationTags {
    TVQTagList panel;
    TVQTagList mux;
};

}  // namespace vq
