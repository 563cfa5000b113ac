/*
 * Opens a print job, moves it from page to page and closes it, setting the units and the y
 * position afresh for each page.
 */
#include "TVQPagePrinter.h"

namespace vq {

TVQPagePrinter::TVQPagePrinter(TVQDrawSurface& surface) : surface_(surface) {
    // Millimetres x 10000 / 254, integer division: whole micrometres x 10 / 254.
    pageWidth_ = static_cast<int>(surface.PrintableWidthMicrometres() * 10 / 254);
    // For example, 190000 micrometres become 1900000 / 254 = 7480 thousandths of an inch.
    pageHeight_ = static_cast<int>(surface.PrintableHeightMicrometres() * 10 / 254);
}

bool TVQPagePrinter::Start() {
    if (!surface_.StartJob(kDocumentName)) {
        errorText_ = kPrintError;
        return false;
    }
    // Set before the first page is tried, so that End still closes the job when that page fails.
    started_ = true;
    if (!surface_.StartPage()) {
        errorText_ = kPrintError;
        return false;
    }
    surface_.SetUnitsPerInch(kUnitsPerInch);
    y_ = kMargin;
    return true;
}

bool TVQPagePrinter::NewPage() {
    surface_.EndPage();
    y_ = kMargin;
    if (!surface_.StartPage()) {
        errorText_ = kPrintError;
        return false;
    }
    surface_.SetUnitsPerInch(kUnitsPerInch);
    return true;
}

void TVQPagePrinter::End() {
    if (!started_) return;
    surface_.EndPage();
    surface_.EndJob();
    started_ = false;
}

}  // namespace vq
