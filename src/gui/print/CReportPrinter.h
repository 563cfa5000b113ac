// The project's Print and Print Preview commands: the documentation report of the current
// panel on the printer chosen in the print dialog, or in the preview window, drawn by
// TVQReport on a QPainter.
#pragma once

#include <string>

class QPrinter;
class QWidget;

namespace vq {

class TVQProject;

class CReportPrinter {
public:
    static constexpr const char* kPreviewTitle = "Print Preview";

    CReportPrinter(const TVQProject& project, std::string documentTitle, QWidget* parent);

    // The print dialog (with a page range), then the pages on the chosen printer; false
    // when the dialog was cancelled or the job could not start.
    bool Print();
    // The preview window, modal; each time it asks, the whole report is drawn again for
    // the printer settings it has then.
    void Preview();
    // The report on printer, pages from to to (0: to the last); the pages drawn, -1 when
    // the job could not start.
    int Render(QPrinter& printer, int fromPage = 1, int toPage = 0, bool preview = false) const;

private:
    const TVQProject& project_;
    std::string title_;
    QWidget* parent_;
};

}  // namespace vq
