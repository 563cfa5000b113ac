// Panels for the printout tests and a report printed onto a recording surface.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/TVQRecordingSurface.h"
#include "app/TVQReport.h"
#include "app/TVQReportJob.h"
#include "model/TVQProject.h"

namespace vq::test {

inline TVQMessage NumberedPlcMessage(TVQPanel& panel, std::int32_t number, const std::string& text) {
    TVQMessage message(&panel);
    message.SetNumber(number);
    message.SetPlcMessage(1);
    message.SetText(text);
    return message;
}

// By default the entry is an ordinary one at the top level; level and folder matter only to tests
// of nested menus.
inline TVQMessage LocalMessage(TVQPanel& panel, const std::string& text, std::int16_t level = 0,
                               bool folder = false) {
    TVQMessage message(&panel);
    message.SetPlcMessage(0);
    message.SetLevel(level);
    message.SetFolder(folder ? 1 : 0);
    message.SetText(text);
    return message;
}

// A panel of that model with plc PLC messages "Message n" and local local messages.
inline TVQPanel& PanelWithMessages(TVQProject& project, std::int32_t model, int plc, int local) {
    TVQPanel& panel = project.AddPanel(model);
    std::vector<TVQMessage> plcMessages;
    std::vector<TVQMessage> localEntries;
    // Numbers start at 1 and match the text, so message 3 reads "Message 3". A count of zero
    // leaves the list empty.
    for (int i = 1; i <= plc; ++i) plcMessages.push_back(NumberedPlcMessage(panel, i, "Message " + std::to_string(i)));
    for (int i = 1; i <= local; ++i) localEntries.push_back(LocalMessage(panel, "Local " + std::to_string(i)));
    // Model 5 takes set-point rows and has no local list, so the local count has no effect for it.
    if (model == 5) {
        panel.CommitSetPointRows(plcMessages);
    } else {
        panel.CommitMessages(plcMessages, localEntries);
    }
    return panel;
}

// The defaults print the whole report in colour on upright letter paper; a test changes just the
// fields it is about.
struct ReportRun {
    int from = 1;
    int to = TVQPrintState::kLastPage;
    bool preview = false;
    bool landscape = false;
    bool colour = true;
    std::int64_t width = TVQRecordingSurface::kLetterWidth;
    std::int64_t height = TVQRecordingSurface::kLetterHeight;
    std::string title = "plant.vqx";
};

// The surface is on the heap and outlives the report, which writes to it by reference and ends
// with this function. The caller owns the recorded pages.
inline std::unique_ptr<TVQRecordingSurface> PrintReport(const TVQProject& project, const ReportRun& run = {}) {
    auto surface = std::make_unique<TVQRecordingSurface>(run.width, run.height, run.landscape, run.colour);
    TVQReport report(project, run.title, *surface);
    TVQReportJob::Print(report, *surface, run.title, run.from, run.to, run.preview);
    return surface;
}

// The first piece of every row's text cell on a page: its prefix and leading characters.
inline std::vector<std::string> RowStarts(const TVQRecordingSurface& surface, std::size_t page) {
    std::vector<std::string> rows;
    for (const auto* op : surface.Texts(page)) {
        // The position picks out the cells: a text at left 20 counts from top 145 on, while one at
        // top 140 is passed over. The match on 20 is exact, so moving that column in the report
        // makes the result empty without any error here.
        if (op->kind == TVQRecordingSurface::Kind::kText && op->rect.left == 20 && op->rect.top >= 145) {
            rows.push_back(op->text);
        }
    }
    return rows;
}

}  // namespace vq::test
