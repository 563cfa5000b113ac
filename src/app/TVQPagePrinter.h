// Runs one print job page by page for the address overview's printout. Lengths are
// thousandths of an inch, y downwards from the top of the printable area.
#pragma once

#include <string>

#include "TVQDrawSurface.h"

namespace vq {

class TVQPagePrinter {
public:
    static constexpr const char* kPrintError = "Error Z001: Error in printing page. ";
    static constexpr const char* kDocumentName = "VQText";
    static constexpr int kUnitsPerInch = 1000;
    static constexpr int kMargin = 500;
    static constexpr TVQDrawSurface::Colour kGridColour{192, 192, 192};
    static constexpr int kGridWidth = 10;

    explicit TVQPagePrinter(TVQDrawSurface& surface);

    // Starts the job and its first page; false, with the error text set, when either
    // cannot start.
    bool Start();
    // Ends the current page and starts the next, back at the top margin.
    bool NewPage();
    // Ends the current page and the job.
    void End();

    TVQDrawSurface& Surface() { return surface_; }
    int PageWidth() const { return pageWidth_; }
    int PageHeight() const { return pageHeight_; }
    int LeftMargin() const { return kMargin; }
    int RightMargin() const { return kMargin; }
    int TopMargin() const { return kMargin; }
    int BottomMargin() const { return kMargin; }
    // Where the drawing area ends at the bottom.
    int Bottom() const { return pageHeight_ - kMargin; }
    int Y() const { return y_; }
    void MoveDown(int amount) { y_ += amount; }
    const std::string& ErrorText() const { return errorText_; }

private:
    TVQDrawSurface& surface_;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    std::string errorText_;
    int y_ = kMargin;
    bool started_ = false;
};

}  // namespace vq
