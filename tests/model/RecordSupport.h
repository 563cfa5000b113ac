// Helpers of the record value tests: a record's line form, records with every field away
// from its default, and the owners every part of a panel must name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProjectFileSupport.h"
#include "model/TVQLineWriter.h"
#include "model/TVQPanel.h"
#include "model/TVQProject.h"

namespace vq::test {

// The record's lines in the in-memory form: a field written to the project file shows
// here without the tests naming it.
template <class Record>
std::string LineForm(const Record& record) {
    TVQLineWriter out = TVQLineWriter::ForText();
    record.Write(out);
    return out.TakeText();
}

inline std::vector<std::string> SplitTextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

inline std::string JoinTextLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

// FillPanel, and the three switches all off (FillPanel leaves one of beeper and cursor
// on), on port.
inline void FillEveryField(TVQPanel& panel, std::int32_t port) {
    FillPanel(panel, port);
    panel.SetPort(port);
    panel.SetEnableBeeper(false);
    panel.SetPlcMessageDelay(false);
    panel.SetDisplayCursor(false);
}

// A multi-panel project with every record filled: a VQ-M1P on port 2 and a VQ-S1 on
// port 5, tag-name mode with a map path and tables, a name.
inline void FillEveryField(TVQProject& project) {
    GiveAttributes(project);
    project.SetSystemType(TVQProject::kMultiPanel);
    for (const auto& [port, model] : {std::pair{2, 3}, std::pair{5, 5}}) {
        TVQPanel& panel = project.AddPanel(model);
        FillEveryField(panel, port);
        project.PortTable().SetEntry(panel);
    }
    project.PortTable().SetCurrentPort(5);
    project.SetTagNameMode(true);
    project.SetTagMapPath("/maps/plant.map");
    project.SetName("Plant.vqx");
    project.TagTable(0).Set("Tank1", "x,5,1,");
    project.TagTable(1).SetFirstHeader("head");
}

// Every message and every tag of panel names panel and project as its owners.
inline void ExpectOwnedBy(const TVQPanel& panel, const TVQProject* project) {
    EXPECT_EQ(panel.Project(), project);
    std::vector<const TVQTag*> tags = {&panel.LedButtons().LedWord(), &panel.LedButtons().ButtonWord(),
                                       &panel.Annunciator(), &panel.PlcPasswordRegister()};
    for (int n = 1; n <= 4; ++n) tags.push_back(&panel.LineRegister(n));
    for (const TVQMessage& message : panel.Messages()) {
        EXPECT_EQ(message.Panel(), &panel) << "message " << message.Number();
        tags.insert(tags.end(), {&message.Data1(), &message.Data1().DecimalPointRegister(), &message.Data2(),
                                 &message.Data3()});
    }
    for (const TVQTag* tag : tags) EXPECT_EQ(tag->Project(), project) << tag->Address();
}

}  // namespace vq::test
