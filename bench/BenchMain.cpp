// The main of every benchmark: the installation is made before the first benchmark runs,
// so its set-up is timed by none of them.
#include <benchmark/benchmark.h>

#include "BenchInstallation.h"

int main(int argc, char** argv) {
    vq::bench::BenchInstallation::Get();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
