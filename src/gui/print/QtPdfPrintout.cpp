/*
 * Renders a report or an address overview to PDF without a visible window. Both printouts take the
 * same path: a Gui session for the fonts, a memory buffer, a PDF writer on it and a
 * QtPainterSurface on the writer. The inner block destroys surface and writer before Save reads
 * the buffer, which would otherwise hold an unfinished document. Save then puts the bytes at the
 * path in one write.
 */
#include "QtPdfPrintout.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <cstdio>
#include <memory>

#include "QtPainterSurface.h"
#include "app/TVQAddressPrintout.h"
#include "app/TVQPagePrinter.h"
#include "app/TVQReport.h"
#include "app/TVQReportJob.h"
#include "model/TVQAtomicFile.h"
#include "platform/UiHost.h"

namespace vq {

namespace {

// Fonts need a Gui application. A program without one (the command line) gets one for
// the printout, on the offscreen platform unless the caller chose another.
// Qt's own notes about its environment (no runtime folder and the like) stay off the
// program's error stream, which carries the program's messages only.
class GuiSession {
public:
    GuiSession() {
        // An application that already runs is used as it is; application_ stays empty, and the
        // destructor then has nothing to undo.
        if (QCoreApplication::instance() != nullptr) return;
        // Qt reads the platform name while the application is constructed, so it is set first, as
        // is the message filter for notes made at start-up.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        previous_ = qInstallMessageHandler(&GuiSession::Quiet);
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    ~GuiSession() {
        if (!application_) return;
        // The application goes before the old handler returns, so messages from its shutdown are
        // filtered too.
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
    // QGuiApplication keeps references to these arguments, so they are members, declared before
    // application_ and destroyed after it.
    int argc_ = 1;
    char name_[16] = "vqscribon-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};

// Called before a painter begins on the writer, so that the first page already has this size and
// resolution. Zero margins make the paint rectangle the whole page.
void SetUpPage(QPdfWriter& writer, bool a4, bool landscape) {
    writer.setCreator(QStringLiteral("VQSeries Scribon"));
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(a4 ? QPageSize::A4 : QPageSize::Letter),
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

// The finished document into its file, when there is one to write.
QtPdfPrintout::Result Save(const QBuffer& pdf, const std::string& path, bool started, int pages) {
    if (!started || pages == 0) return {started, pages, std::string()};
    TVQAtomicFile file(path);
    // Copied with its length, because PDF data may contain zero bytes.
    if (!file.Write(std::string(pdf.data().constData(), static_cast<std::size_t>(pdf.data().size()))))
        return {false, pages, file.ErrorText()};
    return {true, pages, std::string()};
}

}  // namespace

QtPdfPrintout::Result QtPdfPrintout::WriteReport(const TVQProject& project, const std::string& documentTitle,
                                                 const std::string& path, const ReportOptions& options) {
    // Declared first and so destroyed last, after the writer and the surface that use fonts.
    const GuiSession session;
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    TVQReportJob::Result job;
    {
        // The writer finishes the document when it goes.
        QPdfWriter writer(&pdf);
        SetUpPage(writer, options.a4, options.landscape);
        // Declared after the writer, so its painter ends while the writer still exists.
        QtPainterSurface surface(writer, !options.monochrome);
        TVQReport report(project, documentTitle, surface);
        job = TVQReportJob::Print(report, surface, documentTitle, options.fromPage, options.toPage, false);
    }
    return Save(pdf, path, job.started, job.pagesDrawn);
}

QtPdfPrintout::Result QtPdfPrintout::WriteAddresses(const TVQProject& project, const TVQPanel& panel,
                                                    const std::string& path) {
    const GuiSession session;
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    bool started = false;
    int pages = 0;
    {
        QPdfWriter writer(&pdf);
        SetUpPage(writer, false, false);
        QtPainterSurface surface(writer, true);
        started = TVQAddressPrintout::Print(surface, project, panel);
        // Read here because the surface, which holds the count, ends with the block.
        pages = surface.PagesDrawn();
    }
    return Save(pdf, path, started, pages);
}

void QtPdfPrintout::TellFailure(const Result& result) {
    // Without an error text the message stands alone, with no empty line after it.
    const std::string reason = result.error.empty() ? std::string() : "\n" + result.error;
    MessageBox(TVQPagePrinter::kPrintError + reason, "", MB_ICONSTOP);
}

}  // namespace vq
