#include "TVQProjectCommands.h"

#include <cstdio>
#include <ostream>

#include "TVQCliProjectOpener.h"
#include "TVQExitCode.h"
#include "TVQProjectSummary.h"
#include "app/TVQAddressOverview.h"
#include "app/TVQDocument.h"
#include "app/TVQPreflightCheck.h"
#include "app/TVQProjectOpener.h"
#include "model/TVQException.h"
#include "model/TVQLineWriter.h"
#include "model/TVQProject.h"
#include "platform/UiHost.h"
#include "plchost/TVQConversionLog.h"
#include "plchost/TVQMessageText.h"
#include "plchost/TVQPlcCatalogue.h"
#include "plchost/TVQPlcChange.h"
#include "plchost/TVQPlcManager2.h"
#include "tagmap/LoadTagMapFile.h"

namespace vq {

TVQProjectCommands::TVQProjectCommands(const TVQCliOptions& options, TVQPlcCatalogue& catalogue,
                                       TVQPlcLookup& lookup, std::ostream& out, const TVQCliHost* host)
    : options_(options), catalogue_(catalogue), lookup_(lookup), out_(out), host_(host) {}

// Meant for the short formats with one %d; snprintf cuts the result at 255 characters instead of
// overrunning the buffer.
std::string TVQProjectCommands::Formatted(const char* format, int number) {
    char text[256];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

std::unique_ptr<TVQDocument> TVQProjectCommands::Open() const {
    return TVQCliProjectOpener(options_, lookup_, host_).Open();
}

const TVQPanel* TVQProjectCommands::ChosenPanel(const TVQProject& project) const {
    // A panelPort of 0 means that no port was asked for, so the project's current port is used.
    const int port = options_.panelPort != 0 ? options_.panelPort : project.PortTable().CurrentPort();
    const TVQPanel* panel = project.FindPanel(port);
    // The fallback to the first panel applies only when the user named no port. With panels on
    // ports 1 and 2 and current port 3, the first panel is taken; with --panel-port 3 the command
    // reports the missing panel instead of quietly using another.
    if (panel == nullptr && options_.panelPort == 0 && !project.Panels().empty()) {
        panel = &project.Panels().front();
    }
    if (panel == nullptr) {
        MessageBox(project.Panels().empty() ? std::string(kNoPanel) : Formatted(kNoPanelOnPort, port),
                   "Error", MB_ICONSTOP);
    }
    // Points into the project, so it is valid only while the project lives and its panels stay in
    // place.
    return panel;
}

int TVQProjectCommands::Plcs() {
    for (const TVQPlcCatalogue::Entry& entry : catalogue_.Entries()) {
        // The catalogue keeps names and paths; the ids come from the module itself.
        const TVQPlcManager2 module(entry.path, TVQPlcManager2::AppType::Quiet);
        const PLC_DETAILS details = module.GetPlcDetails();
        out_ << static_cast<int>(details.manufacturerId) << '\t' << static_cast<int>(details.modelId) << '\t'
             << entry.name << '\t' << entry.path << '\n';
    }
    return kExitSuccess;
}

int TVQProjectCommands::Show() {
    const auto document = Open();
    if (document == nullptr) return kExitFailed;
    out_ << TVQProjectSummary::Text(*document->Project());
    return kExitSuccess;
}

int TVQProjectCommands::Resave() {
    const auto document = Open();
    if (document == nullptr) return kExitFailed;
    // Without an output path the project is saved over the file it was read from.
    return document->Save(options_.output.empty() ? options_.file : options_.output) ? kExitSuccess
                                                                                     : kExitFailed;
}

int TVQProjectCommands::Check() {
    const auto document = Open();
    if (document == nullptr) return kExitFailed;
    TVQProject& project = *document->Project();
    std::vector<TVQAddressCheck::Rejected> rejected;
    if (!TVQProjectOpener::PrepareForWork(project, &rejected)) return kExitFailed;
    for (const TVQAddressCheck::Rejected& item : rejected) out_ << item.where << ": " << item.address << '\n';
    // What a write would refuse, so that a project that passes here also goes to the panel.
    const std::vector<std::string> findings = TVQPreflightCheck::Findings(project);
    for (const std::string& line : findings) out_ << line << '\n';
    if (!rejected.empty() || !findings.empty()) return kExitFailed;
    out_ << TVQMessageText::Format(kAllAddressesValid, {project.Attributes().PlcName()}) << '\n';
    return kExitSuccess;
}

int TVQProjectCommands::Export() {
    const auto document = Open();
    if (document == nullptr) return kExitFailed;
    TVQLineWriter lines;
    // The port is passed as given, without ChosenPanel's fallback to the current or first panel; a
    // false result is reported as a missing panel.
    if (!document->Project()->WritePanelExport(lines, options_.panelPort)) {
        MessageBox(Formatted(kNoPanelOnPort, options_.panelPort), "Error", MB_ICONSTOP);
        return kExitFailed;
    }
    // The text is collected in memory first, so a missing panel is found before the output file is
    // touched.
    return TVQDocument::WriteProjectText(options_.output, lines.Text()) ? kExitSuccess : kExitFailed;
}

int TVQProjectCommands::Addresses() {
    const auto document = Open();
    if (document == nullptr) return kExitFailed;
    const TVQProject& project = *document->Project();
    const TVQPanel* panel = ChosenPanel(project);
    if (panel == nullptr) return kExitFailed;
    out_ << TVQAddressOverview::Text(project, *panel);
    return kExitSuccess;
}

// Prints a title line, a heading line and one line per row, with three tab-separated columns.
void TVQProjectCommands::PrintConversionLog(const TVQConversionLog& log) const {
    out_ << TVQConversionLog::kTitle << '\n';
    out_ << TVQConversionLog::kColumns[0] << '\t' << TVQConversionLog::kColumns[1] << '\t'
         << TVQConversionLog::kColumns[2] << '\n';
    for (const TVQConversionLog::Row& row : log.Rows())
        out_ << row[0] << '\t' << row[1] << '\t' << row[2] << '\n';
}

int TVQProjectCommands::ChangePlc() {
    const std::vector<TVQPlcCatalogue::Entry> entries = catalogue_.Entries();
    const auto position = catalogue_.PositionOf(options_.plcManufacturer, options_.plcModel);
    if (!position) {
        MessageBox(TVQException::PlcDllNotFound(options_.plcManufacturer, options_.plcModel).MessageText(),
                   "Error", MB_ICONSTOP);
        return kExitFailed;
    }
    const auto document = Open();
    if (document == nullptr) return kExitFailed;
    TVQProject& project = *document->Project();
    // The change starts from the project as its window holds it: bound and checked.
    if (!TVQProjectOpener::PrepareForWork(project)) return kExitFailed;

    TVQPlcChange::Options changeOptions;
    changeOptions.loadTagMap = &LoadTagMapFile;
    changeOptions.tagMapPath = options_.tagMap;
    changeOptions.showLog = [this](const TVQConversionLog& log) { PrintConversionLog(log); };
    TVQPlcChange change(project, entries, changeOptions);
    const TVQPlcChange::Result result = change.Run(TVQPlcChange::PositionOf(project, entries), *position);
    if (result == TVQPlcChange::Result::Unchanged) {
        MessageBox(TVQMessageText::Format(kSamePlc, {project.Attributes().PlcName()}));
        return kExitSuccess;
    }
    if (result == TVQPlcChange::Result::Abandoned) return kExitFailed;
    std::string logError;
    if (!options_.log.empty() && !change.Log().SaveTo(options_.log, logError)) {
        MessageBox("The conversion log could not be written to " + options_.log + ".\n" + logError, "Error",
                   MB_ICONSTOP);
        return kExitFailed;
    }
    return document->Save(options_.output.empty() ? options_.file : options_.output) ? kExitSuccess
                                                                                     : kExitFailed;
}

}  // namespace vq
