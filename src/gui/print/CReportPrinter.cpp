/*
 * Sends one project report to three outputs. Print and Preview both go through Render, which wraps
 * a QPrinter in a painter surface, builds the report on it and runs the job; ExportPdf passes the
 * project to QtPdfPrintout and uses no QPrinter here. The project is held by reference and must
 * outlive this object, and a proposed file has to be set before Print or ExportPdf to have an
 * effect.
 */
#include "CReportPrinter.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "QtPainterSurface.h"
#include "QtPdfPrintout.h"
#include "app/TVQPagePrinter.h"
#include "app/TVQPrintState.h"
#include "app/TVQReport.h"
#include "app/TVQReportJob.h"
#include "platform/UiHost.h"

namespace vq {

CReportPrinter::CReportPrinter(const TVQProject& project, std::string documentTitle, QWidget* parent)
    : project_(project), title_(std::move(documentTitle)), parent_(parent) {}

int CReportPrinter::Render(QPrinter& printer, int fromPage, int toPage, bool preview) const {
    printer.setDocName(QString::fromStdString(title_));
    // The surface follows the colour mode the printer has now, so the dialog or the preview must
    // have set it before this call.
    QtPainterSurface surface(printer, printer.colorMode() == QPrinter::Color);
    TVQReport report(project_, title_, surface);
    const TVQReportJob::Result result = TVQReportJob::Print(report, surface, title_, fromPage,
                                                            toPage > 0 ? toPage : TVQPrintState::kLastPage, preview);
    // Zero pages drawn is still a job that started; -1 keeps the two apart, and Print relies on
    // that with its >= 0 test.
    return result.started ? result.pagesDrawn : -1;
}

bool CReportPrinter::Print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(title_));
    // Without a printer the dialog offers only a file: the project's, not "print.pdf" at home.
    if (!proposedFile_.empty() && QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFileName(QFileInfo(QString::fromStdString(proposedFile_)).absoluteFilePath());
    QPrintDialog dialog(&printer, parent_);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setMinMax(1, TVQPrintState::kLastPage);
    if (dialog.exec() != QDialog::Accepted) return false;
    // With pages 3 to 5 chosen this renders 3 to 5; without a range it passes 1 and 0, and Render
    // turns the 0 into kLastPage.
    const bool range = printer.printRange() == QPrinter::PageRange;
    return Render(printer, range ? printer.fromPage() : 1, range ? printer.toPage() : 0) >= 0;
}

int CReportPrinter::ExportPdf(std::string* writtenPath) {
    FileDialogRequest request;
    request.save = true;
    request.title = kExportTitle;
    request.filter = kPdfFilter;
    request.defaultExtension = ".pdf";
    request.initialPath = QFileInfo(QString::fromStdString(proposedFile_)).absoluteFilePath().toStdString();
    request.overwritePrompt = true;
    std::string path;
    // A cancelled window and an empty path count the same: 0 is returned and writtenPath stays as
    // it was, as it also does after a failed write.
    if (!ChooseFile(request, path) || path.empty()) return 0;
    const QtPdfPrintout::Result result = QtPdfPrintout::WriteReport(project_, title_, path, {});
    if (!result.written) {
        QtPdfPrintout::TellFailure(result);
        return -1;
    }
    if (writtenPath != nullptr) *writtenPath = path;
    return result.pages;
}

void CReportPrinter::Preview() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent_);
    dialog.setWindowTitle(QString::fromLatin1(kPreviewTitle));
    // The preview hands over the printer to draw on with each request. Capturing this is sound
    // because exec() below blocks until the window closes, so this object outlives the connection.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* asked) { Render(*asked, 1, 0, true); });
    dialog.exec();
}

}  // namespace vq
