// The printouts as PDF files, for the command line: the documentation report and the
// address overview, drawn by the same code as on a printer. The printable area is the
// whole page (the report draws its own border). Qt stays inside: callers include no Qt.
// A printout is made in memory and written as one file when it is whole, so a full disk
// or a closed folder leaves no partial file and an old file at the path stays as it was.
#pragma once

#include <string>

#include "app/TVQPrintState.h"

namespace vq {

class TVQPanel;
class TVQProject;

class QtPdfPrintout {
public:
    struct ReportOptions {
        int fromPage = 1;
        int toPage = TVQPrintState::kLastPage;
        bool landscape = false;
        bool monochrome = false;
        bool a4 = false;  // else Letter
    };
    struct Result {
        bool written = false;
        int pages = 0;
        std::string error;  // why the file could not be written ("PATH: No space left on device")
    };

    // The report of the project's current panel; the document title names it. Nothing is
    // written when no page was drawn.
    static Result WriteReport(const TVQProject& project, const std::string& documentTitle, const std::string& path,
                              const ReportOptions& options);
    // The overview's printout of panel on Letter portrait; Z001 when the file cannot be
    // started.
    static Result WriteAddresses(const TVQProject& project, const TVQPanel& panel, const std::string& path);
    // A printout that could not be written: Z001 with the reason on the next line.
    static void TellFailure(const Result& result);
};

}  // namespace vq
