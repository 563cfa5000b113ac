// What the print framework tells a report about the job and learns from it: the page
// asked for, whether it is a preview, the page range of the print dialog, the highest
// page known to exist, and whether printing goes on after this page.
#pragma once

namespace vq {

struct TVQPrintState {
    // The framework's "no limit" page number.
    static constexpr int kLastPage = 0xFFFF;

    int currentPage = 1;
    bool preview = false;
    bool continuePrinting = true;
    int fromPage = 1;
    int toPage = kLastPage;
    int maxPage = kLastPage;
};

}  // namespace vq
