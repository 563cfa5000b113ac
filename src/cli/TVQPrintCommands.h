// The printouts as PDF files: report (the documentation report of one panel) and
// addresses --pdf (the address overview's printout), the same pages the windows print.
#pragma once

#include <iosfwd>
#include <string>

#include "TVQCliOptions.h"
#include "print/QtPdfPrintout.h"

namespace CLI {
class App;
}

namespace vq {

class TVQProjectCommands;

class TVQPrintCommands {
public:
    // %d, %d: the pages asked for.
    static constexpr const char* kNoPages = "The report has no page from %d to %d.";

    // The report command and its options, added to the command line.
    static CLI::App* AddReportCommand(CLI::App& app, TVQCliOptions& options);
    // "F-T" with 1 <= F <= T.
    static bool ParsePages(const std::string& text, int& from, int& to);

    TVQPrintCommands(const TVQCliOptions& options, const TVQProjectCommands& project, std::ostream& out);

    int Report();
    int Addresses();

private:
    void TellWritten(int pages) const;

    const TVQCliOptions& options_;
    const TVQProjectCommands& project_;
    std::ostream& out_;
};

}  // namespace vq
