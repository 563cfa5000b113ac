/*
 * Sets the minimum length and nothing else, so building always succeeds.
 */
#include "TVQNoDataCmd.h"

namespace vq {

bool TVQNoDataCmd::Build() {
    SetLength(kMinLength);
    return true;
}

}  // namespace vq
