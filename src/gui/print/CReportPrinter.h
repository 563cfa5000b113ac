// The project's Print, Print Preview and Export PDF commands: the documentation report of
// the current panel on the printer chosen in the print dialog, in the preview window, or
// in a PDF file written as the command line writes it (no printer needed), drawn by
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
    static constexpr const char* kExportTitle = "Export PDF";
    static constexpr const char* kPdfFilter = "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||";

    CReportPrinter(const TVQProject& project, std::string documentTitle, QWidget* parent);

    // The file a printout to a file is proposed as (the project's name in its folder).
    void ProposeFile(std::string path) { proposedFile_ = std::move(path); }

    // The print dialog (with a page range), then the pages on the chosen printer; false
    // when the dialog was cancelled or the job could not start.
    bool Print();
    // The preview window, modal; each time it asks, the whole report is drawn again for
    // the printer settings it has then.
    void Preview();
    // The save window for a PDF file, then the whole report in it; the pages written, 0 when
    // the window was cancelled, -1 when the file could not be written (Z001 shown).
    int ExportPdf(std::string* writtenPath = nullptr);
    // The report on printer, pages from to to (0: to the last); the pages drawn, -1 when
    // the job could not start.
    int Render(QPrinter& printer, int fromPage = 1, int toPage = 0, bool preview = false) const;

private:
    const TVQProject& project_;
    std::string title_;
    QWidget* parent_;
    std::string proposedFile_;
};

}  // namespace vq
