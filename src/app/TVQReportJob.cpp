/*
 * Drives a report through one print job, with a single TVQPrintState carrying each page request to
 * the report and its answers back.
 */
#include "TVQReportJob.h"

#include "TVQDrawSurface.h"
#include "TVQReport.h"

namespace vq {

TVQReportJob::Result TVQReportJob::Print(TVQReport& report, TVQDrawSurface& surface, const std::string& documentName,
                                         int fromPage, int toPage, bool preview) {
    Result result;
    if (!surface.StartJob(documentName)) return result;
    result.started = true;
    TVQPrintState state;
    state.preview = preview;
    state.fromPage = fromPage;
    state.toPage = toPage;
    // PrintPage can raise state.maxPage, so the bound is read again on each pass and the range can
    // grow while printing.
    for (int page = fromPage; page <= toPage && page <= state.maxPage; ++page) {
        state.currentPage = page;
        if (!surface.StartPage()) break;
        if (report.PrintPage(state)) ++result.pagesDrawn;
        surface.EndPage();
        if (!state.continuePrinting) break;
    }
    surface.EndJob();
    return result;
}

}  // namespace vq
