// The Think & Do tag map loader on any file's lines, then the tag-name reconciliation of
// a project whose tags name entries of that map: what the loader keeps is well formed in
// both tables, and after the reconciliation is applied its check has nothing left to say.
// The lines are read from memory as the file reader would give them: a file per input
// would cost more than the loader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "FuzzQuietHost.h"
#include "model/TVQLineReader.h"
#include "model/TVQProject.h"
#include "tagmap/LoadTagMapFile.h"
#include "tagmap/TVQMerrow.h"

namespace {

using vq::fuzz::Check;

// A VQ-M1P (every kind of tag word) whose tags carry entries of the map, under their own
// names, under names the map does not have, and one entry the map lacks.
void GiveTags(vq::TVQProject& project) {
    vq::TVQPanel& panel = project.AddPanel(3);
    std::vector<vq::TVQTag*> tags = {&panel.LedButtons().LedWord(), &panel.LedButtons().ButtonWord(),
                                     &panel.Annunciator(),          &panel.PlcPasswordRegister(),
                                     &panel.LineRegister(1),        &panel.LineRegister(2)};
    vq::TVQMessage& message = panel.AddMessage();
    message.SetNumber(1);
    message.SetText("A\xFF\xFF \xFE \xFD");
    message.Data1().SetPlcDecimalPoint(true);
    for (vq::TVQTag* tag : {static_cast<vq::TVQTag*>(&message.Data1()),
                            &message.Data1().DecimalPointRegister(), &message.Data2(), &message.Data3()}) {
        tags.push_back(tag);
    }
    auto entry = project.TagTable(0).GetEntries().begin();
    const auto end = project.TagTable(0).GetEntries().end();
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (entry == end || i % 4 == 3) {
            tags[i]->SetAddress("x,5,999999,");
            tags[i]->SetTagName("Gone" + std::to_string(i));
            continue;
        }
        tags[i]->SetAddress(entry->second);
        tags[i]->SetTagName(i % 2 == 0 ? entry->first : "Old" + std::to_string(i));
        ++entry;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)argc;
    (void)argv;
    vq::fuzz::FuzzQuietHost::Install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vq::TVQLineReader lines(std::string(reinterpret_cast<const char*>(data), size));
    vq::TVQProject project;
    vq::LoadTagMapLines(project, lines);
    const vq::TVQTagTable& table = project.TagTable(0);
    Check(table.GetEntries() == project.TagTable(1).GetEntries(), "both tag tables hold the same entries");
    for (const auto& [name, entry] : table.GetEntries()) {
        Check(name.find(',') == std::string::npos, "a tag name without commas");
        const long long code = vq::TagMapTableCode(entry);
        Check(code == 5 || code == 7, "only the C and N tables are kept");
    }

    GiveTags(project);
    vq::TVQMerrow merrow(project);
    merrow.CheckTagNames();
    merrow.ApplyTagNames();
    vq::TVQMerrow again(project);
    again.CheckTagNames();
    Check(again.GetConversionLog().empty(), "after the apply the check finds nothing to change");
    return 0;
}
