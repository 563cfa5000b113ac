// Everything that differs between the two builds of the PLC utility library, in one
// place. Each library target sets VQ_SARVEL_VERSION as a PUBLIC compile definition, so a
// module compiles against the build it links:
//   2  VQSeriesText_Sarvel.dll: conversions report error codes and show nothing; the
//      compatibility table has its question rows; IsDualDriverPLC and
//      IsOptionCardDriverPLC exist.
//   1  Sarvel.dll: conversions show their own message boxes and take an unused char*
//      last parameter; no question rows; no classification tables.
// The class lives in an inline namespace per build, so both builds can be loaded into one
// process (the program loads Sarvel.dll beside modules linked to either) without their
// C++ symbols meeting.
#pragma once

#include <type_traits>

#if !defined(VQ_SARVEL_VERSION)
#error "VQ_SARVEL_VERSION is not set: link the target VQSeriesText_Sarvel or Sarvel"
#elif VQ_SARVEL_VERSION == 2
#define VQ_SARVEL_NAMESPACE sarvel_v2
#define VQ_SARVEL_HAS_CLASSIFICATION 1
#elif VQ_SARVEL_VERSION == 1
#define VQ_SARVEL_NAMESPACE sarvel_v1
#define VQ_SARVEL_HAS_CLASSIFICATION 0
#else
#error "VQ_SARVEL_VERSION must be 1 or 2"
#endif

#define VQ_SARVEL_API __attribute__((visibility("default")))

namespace vq {
inline namespace VQ_SARVEL_NAMESPACE {

struct SarvelBuild {
    static constexpr int kVersion = VQ_SARVEL_VERSION;
    // Version 1.0 shows conversion failures itself; version 2.0 returns error codes.
    static constexpr bool kShowsConversionMessages = kVersion == 1;
    // Version 2.0 asks before converting DirectLogic addresses; version 1.0 refuses.
    static constexpr bool kAsksConversionQuestion = kVersion == 2;
    static constexpr bool kHasClassificationTables = VQ_SARVEL_HAS_CLASSIFICATION != 0;
    // The last parameter of StringtoValue and StringtoLongValue.
    using ErrorArgument = std::conditional_t<kVersion == 2, int*, char*>;
};

}  // namespace VQ_SARVEL_NAMESPACE
}  // namespace vq
