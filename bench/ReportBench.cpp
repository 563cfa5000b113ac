// The documentation report of a panel with 256 messages written as a PDF file, beside the
// report of the same panel without messages in the same run, and the layout alone on the
// recording surface; and the report of one message whose address grows to 10^5 characters.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <filesystem>
#include <memory>

#include "BenchInstallation.h"
#include "app/TVQRecordingSurface.h"
#include "app/TVQReport.h"
#include "app/TVQReportJob.h"
#include "files/MaximalProject.h"
#include "print/QtPdfPrintout.h"

namespace vq::bench {
namespace {

// One Gui application for the whole run, as the windowed program has.
void EnsureGui() {
    static int argc = 1;
    static char name[] = "bench_report";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
}

struct Projects {
    std::unique_ptr<TVQProject> full;
    std::unique_ptr<TVQProject> empty;
};

const Projects& Get() {
    static const Projects projects = [] {
        const TVQPlcAttributes plc =
            test::MaximalProject::IdecPlc(std::string(VQ_STAGE_DIR) + "/dll/VQSeriesText_Tolvane.dll");
        Projects made{test::MaximalProject::Build(1, plc), test::MaximalProject::Build(1, plc)};
        made.empty->Panels().front().Messages().clear();
        return made;
    }();
    return projects;
}

std::string PdfPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("vq-bench-") + name + ".pdf")).string();
}

double WriteSeconds(const TVQProject& project, const std::string& path, int& pages) {
    const auto start = std::chrono::steady_clock::now();
    pages = QtPdfPrintout::WriteReport(project, "maximal.vqx", path, {}).pages;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration writes both reports; the time is the full one's, the counters give the
// empty one's and the ratio between them.
void BM_ReportPdf256Messages(benchmark::State& state) {
    EnsureGui();
    const Projects& projects = Get();
    const std::string full = PdfPath("full");
    const std::string empty = PdfPath("empty");
    double fullTotal = 0;
    double emptyTotal = 0;
    int pages = 0;
    int emptyPages = 0;
    for (auto _ : state) {
        emptyTotal += WriteSeconds(*projects.empty, empty, emptyPages);
        const double seconds = WriteSeconds(*projects.full, full, pages);
        fullTotal += seconds;
        state.SetIterationTime(seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pages"] = pages;
    state.counters["empty_ms"] = emptyTotal / n * 1000.0;
    state.counters["ratio"] = fullTotal / emptyTotal;
    state.counters["pdf_kB"] = static_cast<double>(std::filesystem::file_size(full)) / 1024.0;
    std::filesystem::remove(full);
    std::filesystem::remove(empty);
    if (emptyPages != 1) state.SkipWithError("the empty report is not one page");
}
BENCHMARK(BM_ReportPdf256Messages)->UseManualTime()->Unit(benchmark::kMillisecond);

// The layout and drawing decisions without Qt: every page on the recording surface.
void BM_ReportLayout256Messages(benchmark::State& state) {
    const Projects& projects = Get();
    for (auto _ : state) {
        TVQRecordingSurface surface;
        TVQReport report(*projects.full, "maximal.vqx", surface);
        benchmark::DoNotOptimize(TVQReportJob::Print(report, surface, "maximal.vqx").pagesDrawn);
    }
}
BENCHMARK(BM_ReportLayout256Messages)->Unit(benchmark::kMillisecond);

// One message whose data 1 address has that many characters: its row runs over page after
// page. The time per character stays the same as the address grows.
TVQProject LongAddressProject(std::size_t characters) {
    TVQProject project;
    TVQPanel& panel = project.AddPanel(1);
    TVQMessage message(&panel);
    message.SetNumber(1);
    message.SetPlcMessage(1);
    message.SetText("Level \xFF\xFF\xFF\xFF");
    std::string address;
    for (std::size_t i = 0; i < characters; ++i) address += static_cast<char>('A' + i % 26);
    message.Data1().SetAddress(address);
    panel.CommitMessages({message}, {});
    return project;
}

void BM_ReportPdfLongAddress(benchmark::State& state) {
    EnsureGui();
    const auto characters = static_cast<std::size_t>(state.range(0));
    const TVQProject project = LongAddressProject(characters);
    const std::string path = PdfPath("long-address");
    int pages = 0;
    double total = 0;
    for (auto _ : state) {
        const double seconds = WriteSeconds(project, path, pages);
        total += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["pages"] = pages;
    state.counters["us_per_char"] =
        total / static_cast<double>(state.iterations()) / static_cast<double>(characters) * 1e6;
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReportPdfLongAddress)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace vq::bench
