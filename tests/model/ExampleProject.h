// The project of the example file (one model 1 panel, a PLC message with a four-digit
// data item 1 at V2000, a local folder) and its file lines in both formats.
#pragma once

#include <string>
#include <vector>

#include "ProjectFileSupport.h"
#include "model/TVQProject.h"

namespace vq::test {

inline const std::string kSignature(TVQProject::kSignature);
inline const std::string kSignature0(TVQProject::kSignatureVersion0);

// The single-panel project of the example file: one model 1 panel, one PLC message with
// a four-digit data item 1 at V2000, one local folder.
inline void BuildExampleProject(TVQProject& project) {
    GiveAttributes(project);
    TVQPanel& panel = project.AddPanel(1);
    panel.SetFirstLocalNumber(2);
    TVQMessage& level = panel.AddMessage();
    level.SetNumber(1);
    level.SetText("Level " + Markers(0xFF, 4));
    level.SetPlcMessage(1);
    level.Data1().SetLimitsPresent(true);
    level.Data1().SetMaximum(9999);
    level.Data1().SetMinimum(0);
    level.Data1().SetAccessType(TVQReadWriteTag::kReadOnly);
    level.Data1().SetAddress("V2000");
    TVQMessage& setup = panel.AddMessage();
    setup.SetNumber(256);
    setup.SetText("Setup");
    setup.SetPlcMessage(0);
    setup.SetFolder(1);
    setup.SetLevel(0);
}

inline std::vector<std::string> ExampleLines() {
    std::vector<std::string> lines = {
        kSignature,
        "0",
        "1",  // single panel, one panel
        "1",
        "1",
        "1",
        "2",
        "2",  // model, port, beeper, first local, count
        "1",
        "Level \xFF\xFF\xFF\xFF",
        "1",  // message 1
        "0",
        "0",
        "65535",
        "1",
        "9999",
        "0",
        "1",  // data item 1 settings
        "not used",
        "0",
        "V2000\t",
        "0",
        "0",
        "0",  // its address, leading zeroes
        "256",
        "Setup",
        "0",
        "1",
        "0",
        "0",
        "0",
        "0",  // the local folder
        "0",
        "0",
        "0",
        "0",
        "0",
        "0",
        "0",
        "0",
        "0",
        "0",  // LED modes, button actions
        "not used",
        "0",
        "\t",
        "not used",
        "0",
        "\t",  // LED and button words: empty tags
        "not used",
        "0",
        "\t",
        "not used",
        "0",
        "\t",  // line registers 1, 2
        "not used",
        "0",
        "\t",
        "not used",
        "0",
        "\t",  // line registers 3, 4
        "not used",
        "0",
        "\t",  // PLC password register
        "0",
        "1",
        "1",  // local password, delay, cursor
        kPlcName,
        kPlcPath,
        "5",
        "9",  // the attribute block
        "31",
        "2",
        "0",
        "0",
        "9",
        "1",
        "0",
        "3",
        "255",
        "0",  // no tag-name mode
    };
    return lines;
}

// A version 0 file of the same project: no delay and cursor lines, no leading zeroes.
inline std::vector<std::string> ExampleLinesVersion0() {
    std::vector<std::string> lines = ExampleLines();
    lines[0] = kSignature0;
    // Counted from the back so the erasures do not shift each other: delay and cursor,
    // the folder's three flags, then message 1's three flags.
    lines.erase(lines.begin() + 64, lines.begin() + 66);
    lines.erase(lines.begin() + 29, lines.begin() + 32);
    lines.erase(lines.begin() + 21, lines.begin() + 24);
    return lines;
}

}  // namespace vq::test
