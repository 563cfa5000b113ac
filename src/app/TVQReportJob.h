// The print framework's page loop for a report: one job on the surface, pages from the
// first page asked for to the last, each page begun before the report is asked for it,
// until the report says it was the last, the range ends or the pages known run out.
#pragma once

#include <string>

#include "TVQPrintState.h"

namespace vq {

class TVQDrawSurface;
class TVQReport;

class TVQReportJob {
public:
    struct Result {
        bool started = false;  // false: the job could not start
        int pagesDrawn = 0;
    };

    static Result Print(TVQReport& report, TVQDrawSurface& surface, const std::string& documentName,
                        int fromPage = 1, int toPage = TVQPrintState::kLastPage, bool preview = false);
};

}  // namespace vq
