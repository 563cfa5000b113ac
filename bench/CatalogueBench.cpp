// The catalogue's start-up scan: the staged dll folder with its three modules, and a
// folder with 100 copies of a module beside them (each copy a file of its own, so each
// is loaded and unloaded like a different module).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchInstallation.h"
#include "plchost/TVQPlcCatalogue.h"
#include "plugins/PluginInstall.h"

namespace vq::bench {
namespace {

constexpr int kCopies = 100;

const test::PluginInstall& HundredCopies() {
    static const test::PluginInstall install;
    static const bool filled = [] {
        const std::string idec = test::PluginInstall::StagedModule("VQSeriesText_Tolvane.dll");
        for (int i = 0; i < kCopies; ++i) {
            std::filesystem::copy_file(idec, install.Dll("Copy" + std::to_string(1000 + i) + ".dll"));
        }
        return true;
    }();
    (void)filled;
    return install;
}

void Scan(benchmark::State& state, const std::string& installDir, std::size_t expected) {
    for (auto _ : state) {
        TVQPlcCatalogue catalogue;
        catalogue.StartScan(installDir);
        if (catalogue.Entries().size() != expected) return state.SkipWithError("unexpected catalogue");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(expected));
}

void BM_ScanStagedFolder(benchmark::State& state) { Scan(state, BenchInstallation::Stage(), 3); }
BENCHMARK(BM_ScanStagedFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScanHundredCopies(benchmark::State& state) { Scan(state, HundredCopies().Path(), 3 + kCopies); }
BENCHMARK(BM_ScanHundredCopies)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vq::bench
