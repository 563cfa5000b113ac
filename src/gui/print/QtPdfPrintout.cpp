/*
 * Writes the report or the address overview of a project to a PDF file without needing a running
 * Gui application. Both entry points go the same way: a GuiSession first, then the writer and its
 * page setup, then a QtPainterSurface on the writer, which the printing code draws on. The page is
 * set up before the job starts, because the printouts take their measures from the surface. The
 * locals are destroyed in reverse order, so the surface ends its painter before the writer goes,
 * and the application goes last.
 */
#include "QtPdfPrintout.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <cstdio>
#include <memory>

#include "QtPainterSurface.h"
#include "app/TVQAddressPrintout.h"
#include "app/TVQReport.h"
#include "app/TVQReportJob.h"

namespace vq {

namespace {

// Fonts need a Gui application. A program without one (the command line) gets one for
// the printout, on the offscreen platform unless the caller chose another.
// Qt's own notes about its environment (no runtime folder and the like) stay off the
// program's error stream, which carries the program's messages only.
class GuiSession {
public:
    GuiSession() {
        // With an application already running, the session creates nothing; application_ stays
        // empty, and the destructor then leaves the message handler alone.
        if (QCoreApplication::instance() != nullptr) return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Installed before the application is created, so that notes made during its start are
        // filtered too.
        previous_ = qInstallMessageHandler(&GuiSession::Quiet);
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    ~GuiSession() {
        if (!application_) return;
        // The application goes before the handler is put back, so messages from its shutdown are
        // still filtered.
        application_.reset();
        qInstallMessageHandler(previous_);
    }
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

private:
    static void Quiet(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
    }

    QtMessageHandler previous_ = nullptr;
    // QGuiApplication keeps using argc and argv for as long as it lives, so they are members,
    // declared before application_ and thus destroyed after it. The name is a writable array
    // because argv takes non-const pointers.
    int argc_ = 1;
    char name_[16] = "vqscribon-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};

void SetUpPage(QPdfWriter& writer, bool a4, bool landscape) {
    writer.setCreator(QStringLiteral("VQSeries Scribon"));
    writer.setResolution(1200);
    // With zero margins the paint rectangle is the full sheet: Letter landscape, 11 inches wide,
    // gives 13200 pixels at 1200 dpi.
    writer.setPageLayout(QPageLayout(QPageSize(a4 ? QPageSize::A4 : QPageSize::Letter),
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

}  // namespace

QtPdfPrintout::Result QtPdfPrintout::WriteReport(const TVQProject& project, const std::string& documentTitle,
                                                 const std::string& path, const ReportOptions& options) {
    const GuiSession session;
    QPdfWriter writer(QString::fromStdString(path));
    SetUpPage(writer, options.a4, options.landscape);
    QtPainterSurface surface(writer, !options.monochrome);
    TVQReport report(project, documentTitle, surface);
    const TVQReportJob::Result job =
        TVQReportJob::Print(report, surface, documentTitle, options.fromPage, options.toPage, false);
    // The written flag is the job's started flag, and the page count is the one the job reports.
    return {job.started, job.pagesDrawn};
}

QtPdfPrintout::Result QtPdfPrintout::WriteAddresses(const TVQProject& project, const TVQPanel& panel,
                                                    const std::string& path) {
    const GuiSession session;
    QPdfWriter writer(QString::fromStdString(path));
    SetUpPage(writer, false, false);
    QtPainterSurface surface(writer, true);
    const bool written = TVQAddressPrintout::Print(surface, project, panel);
    // Print answers only with a bool, so the page count comes from the surface, which counts the
    // pages that were drawn on.
    return {written, surface.PagesDrawn()};
}

}  // namespace vq
