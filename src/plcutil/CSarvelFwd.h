// Forward declaration of CSarvel for headers that only hold a reference or pointer. A
// plain "namespace vq { class CSarvel; }" would declare a different class, because the
// real one lives in the build's inline namespace.
#pragma once

#include "plcutil/SarvelBuild.h"

namespace vq {
inline namespace VQ_SARVEL_NAMESPACE {
class CSarvel;
}  // namespace VQ_SARVEL_NAMESPACE
}  // namespace vq
