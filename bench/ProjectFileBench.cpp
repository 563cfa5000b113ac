// The maximal five-panel project file: read as the program opens a document, written in
// memory and saved by replacement, and opened with every address checked by its driver.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchInstallation.h"
#include "app/TVQDocument.h"
#include "app/TVQProjectOpener.h"
#include "files/MaximalProject.h"
#include "model/TVQLineWriter.h"
#include "model/TVQProject.h"

namespace vq::bench {
namespace {

constexpr int kPanels = 5;

// Written at the first call and kept for the run, so the benchmarks here share one file. An empty
// path, when the project could not be built, is kept as well.
const std::string& MaximalFile() {
    static const std::string path = BenchInstallation::Get().WriteMaximalProject(kPanels, "maximal.vqx");
    return path;
}

// file_size throws when the file does not exist, so this is called only after a document has
// opened from it.
std::int64_t FileBytes() { return static_cast<std::int64_t>(std::filesystem::file_size(MaximalFile())); }

std::unique_ptr<TVQDocument> OpenMaximal() {
    auto document = std::make_unique<TVQDocument>(BenchInstallation::Get().Lookup());
    if (!document->Open(MaximalFile())) return nullptr;
    return document;
}

// Called after the loop, when the iteration count is final: 10 iterations over a file of 2,000
// bytes count as 20,000 bytes.
void Processed(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * FileBytes());
}

void BM_ReadProjectFile(benchmark::State& state) {
    // The first use writes the file, so this check also keeps the writing out of the timed loop.
    if (MaximalFile().empty()) return state.SkipWithError("no maximal project");
    for (auto _ : state) {
        auto document = OpenMaximal();
        if (document == nullptr) return state.SkipWithError("the maximal project did not open");
        // The document is destroyed at the end of each pass, so taking it down is part of the
        // measured time.
        benchmark::DoNotOptimize(document->Project().get());
    }
    Processed(state);
}
BENCHMARK(BM_ReadProjectFile)->Unit(benchmark::kMillisecond);

void BM_WriteProjectText(benchmark::State& state) {
    auto document = OpenMaximal();
    if (document == nullptr) return state.SkipWithError("the maximal project did not open");
    for (auto _ : state) {
        // A new writer for each pass, so no pass starts with the text of the one before.
        TVQLineWriter out;
        document->Project()->Write(out);
        benchmark::DoNotOptimize(out.Text().data());
    }
    Processed(state);
}
BENCHMARK(BM_WriteProjectText)->Unit(benchmark::kMillisecond);

// With the flush to the disk and the rename: what a save costs the user.
void BM_SaveProjectFile(benchmark::State& state) {
    auto document = OpenMaximal();
    if (document == nullptr) return state.SkipWithError("the maximal project did not open");
    const std::string path = BenchInstallation::Get().Scratch() + "/saved.vqx";
    for (auto _ : state) {
        // The path stays the same, so from the second pass on each save replaces an existing file.
        if (!document->Save(path)) return state.SkipWithError("the save failed");
    }
    Processed(state);
}
// Real time, since waiting for the disk uses hardly any CPU time and would otherwise not show.
BENCHMARK(BM_SaveProjectFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenAndCheckEveryAddress(benchmark::State& state) {
    std::size_t addresses = 0;
    for (auto _ : state) {
        auto document = TVQProjectOpener(BenchInstallation::Get().Lookup()).Open(MaximalFile());
        if (document == nullptr) return state.SkipWithError("the maximal project did not open");
        std::vector<TVQAddressCheck::Rejected> rejected;
        if (!TVQProjectOpener::PrepareForWork(*document->Project(), &rejected)) {
            return state.SkipWithError("no driver module could be bound");
        }
        if (!rejected.empty()) return state.SkipWithError("the driver refused an address");
        // Set back in each pass, so the counter holds the addresses of one project and not the sum
        // over the passes.
        addresses = 0;
        document->Project()->VisitEveryTag(
            [&addresses](TVQTag& tag) { addresses += tag.Address().empty() ? 0 : 1; });
    }
    Processed(state);
    state.counters["addresses"] = static_cast<double>(addresses);
    // The library multiplies this by the iterations and divides by the time: 500 addresses in 10
    // iterations over 2 seconds give 2,500 per second.
    state.counters["addresses_per_s"] =
        benchmark::Counter(static_cast<double>(addresses), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_OpenAndCheckEveryAddress)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vq::bench
