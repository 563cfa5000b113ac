// The project file reader on a whole file. A project it accepts is written, read again
// and written again: both reads give equal projects and both writes the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "FuzzPlcLookup.h"
#include "FuzzQuietHost.h"
#include "FuzzRecordDiff.h"
#include "model/TVQLineReader.h"
#include "model/TVQLineWriter.h"
#include "model/TVQProject.h"
#include "model/TVQProjectReader.h"

namespace {

using vq::fuzz::Check;

bool Read(const std::string& text, vq::TVQProject& project) {
    static vq::fuzz::FuzzPlcLookup lookup;
    // The tag map is the tag map target's; here it is taken as loaded.
    vq::TVQProjectReader reader(lookup, [](vq::TVQProject&, const std::string&) { return true; });
    vq::TVQLineReader lines(text);
    return reader.Read(lines, project);
}

std::string Write(const vq::TVQProject& project) {
    vq::TVQLineWriter out;
    project.Write(out);
    return out.Text();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)argc;
    (void)argv;
    vq::fuzz::FuzzQuietHost::Install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vq::TVQProject project;
    if (!Read(text, project)) return 0;
    const std::string written = Write(project);
    vq::TVQProject again;
    Check(Read(written, again), "a project written by the program reads back");
    Check(again == project, "project: read -> write -> read gives an equal project",
          vq::fuzz::FuzzRecordDiff::Project(project, again));
    Check(Write(again) == written, "project: the second write gives the same text");
    return 0;
}
