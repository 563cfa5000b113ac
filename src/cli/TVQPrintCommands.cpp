#include "TVQPrintCommands.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "TVQExitCode.h"
#include "TVQProjectCommands.h"
#include "app/TVQDocument.h"
#include "app/TVQPagePrinter.h"
#include "model/TVQProject.h"
#include "platform/UiHost.h"
#include "print/QtPdfPrintout.h"

namespace vq {

CLI::App* TVQPrintCommands::AddReportCommand(CLI::App& app, TVQCliOptions& options) {
    CLI::App* report = app.add_subcommand("report", "the documentation report of one panel as a PDF file");
    report->add_option("PROJECT", options.file, "the project file (.vqx)")->type_name("")->required();
    report->add_option("--pdf", options.pdf, "the PDF file to write")->type_name("FILE")->required();
    report->add_option("--panel-port", options.panelPort, "the panel's port (1-5; default: the current panel)")
        ->type_name("K")
        ->check(CLI::Range(1, 5).description(""));
    report->add_option("--pages", "only the pages F to T")->type_name("F-T")->each([&options](const std::string& text) {
        if (!ParsePages(text, options.fromPage, options.toPage)) {
            throw CLI::ValidationError("\"" + text + "\" is not F-T with 1 <= F <= T");
        }
    });
    report->add_flag("--landscape", options.landscape, "landscape pages");
    report->add_flag("--mono", options.mono, "a monochrome printer: everything in black");
    report->add_option("--page-size", "letter (default) or a4")
        ->type_name("SIZE")
        ->check(CLI::IsMember({"letter", "a4"}).description(""))
        ->each([&options](const std::string& text) { options.a4 = text == "a4"; });
    return report;
}

bool TVQPrintCommands::ParsePages(const std::string& text, int& from, int& to) {
    int first = 0;
    int last = 0;
    char rest = 0;
    // The trailing %c catches leftovers: "2-5" converts two items and passes, "2-5x" converts
    // three and "2" only one, so both fail. from and to are written only after all checks, so a
    // rejected text leaves them as they were.
    if (std::sscanf(text.c_str(), "%d-%d%c", &first, &last, &rest) != 2) return false;
    if (first < 1 || last < first) return false;
    from = first;
    to = last;
    return true;
}

// Keeps references to all three arguments, so they must outlive this object.
TVQPrintCommands::TVQPrintCommands(const TVQCliOptions& options, const TVQProjectCommands& project, std::ostream& out)
    : options_(options), project_(project), out_(out) {}

void TVQPrintCommands::TellWritten(int pages) const {
    out_ << options_.pdf << ": " << pages << (pages == 1 ? " page" : " pages") << '\n';
}

int TVQPrintCommands::Report() {
    const auto document = project_.Open();
    if (document == nullptr) return kExitFailed;
    TVQProject& project = *document->Project();
    const TVQPanel* panel = project_.ChosenPanel(project);
    if (panel == nullptr) return kExitFailed;
    // The report documents the current panel.
    project.PortTable().SetCurrentPort(panel->Port());
    QtPdfPrintout::ReportOptions report;
    report.fromPage = options_.fromPage;
    report.toPage = options_.toPage > 0 ? options_.toPage : TVQPrintState::kLastPage;
    report.landscape = options_.landscape;
    report.monochrome = options_.mono;
    report.a4 = options_.a4;
    const std::string title = std::filesystem::path(options_.file).filename().string();
    const QtPdfPrintout::Result result = QtPdfPrintout::WriteReport(project, title, options_.pdf, report);
    if (!result.written) {
        QtPdfPrintout::TellFailure(result);
        return kExitFailed;
    }
    if (result.pages == 0) {
        char text[128];
        std::snprintf(text, sizeof text, kNoPages, report.fromPage, report.toPage);
        MessageBox(text, "Error", MB_ICONSTOP);
        return kExitFailed;
    }
    TellWritten(result.pages);
    return kExitSuccess;
}

int TVQPrintCommands::Addresses() {
    const auto document = project_.Open();
    if (document == nullptr) return kExitFailed;
    const TVQProject& project = *document->Project();
    const TVQPanel* panel = project_.ChosenPanel(project);
    if (panel == nullptr) return kExitFailed;
    const QtPdfPrintout::Result result = QtPdfPrintout::WriteAddresses(project, *panel, options_.pdf);
    if (!result.written) {
        // A job that could not start has said so itself.
        if (!result.error.empty()) QtPdfPrintout::TellFailure(result);
        return kExitFailed;
    }
    TellWritten(result.pages);
    return kExitSuccess;
}

}  // namespace vq
