// Reads a project file into an empty project: recognises the two formats (offering a
// backup copy of a file of the previous one), reads every record, replaces the PLC name
// and module path with those of the catalogue, and loads the tag map the file names (a
// relative path from the project file's folder; the project keeps the text as written).
// Every failure but the last shows its own message; the final "invalid file" message is
// the document's, shown after whatever came before.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "TVQLineReader.h"
#include "TVQPlcLookup.h"

namespace vq {

class TVQProject;

class TVQProjectReader {
public:
    // Loads the tag map file at path into the project's tag tables; shows its own failure.
    using TagMapLoader = std::function<bool(TVQProject& project, const std::string& path)>;

    static constexpr std::string_view kInvalidFileText =
        "Error Z002: You are trying to read from an invalid file";
    static constexpr std::string_view kBackupQuestion =
        "Project has been created using previous version of software. Do you want to have a back copy of it?";
    static constexpr std::string_view kBackupCaption = "Backup Project";
    static constexpr std::string_view kTagMapMissingText =
        "Error T004: Unable to open tag map file : %s\nPlease choose the map file";
    static constexpr std::string_view kTagMapWindowTitle = "Open Tag Map File";
    static constexpr std::string_view kTagMapFilter =
        "Think & Do Map Files (*.map)|*.map|All Files (*.*)|*.*||";
    static constexpr std::string_view kProjectFilter = "VQText Files (*.vqx)|*.vqx";
    static constexpr const char* kEmptyFileText = "the file is empty";
    // The largest project (five panels of 256 messages and 300 addresses each, every
    // address with a 255-character tag name) takes half a megabyte; a file beyond this
    // limit is no project.
    static constexpr std::size_t kMaxFileSize = std::size_t{16} << 20;

    TVQProjectReader(TVQPlcLookup& lookup, TagMapLoader loadTagMap);

    // Reads the file at path into project, which must be empty. False when the file
    // cannot be read or holds no project this program can keep; the project is then
    // partly filled and is to be discarded.
    bool ReadFile(const std::string& path, TVQProject& project);
    // After a ReadFile that failed: why the file could not be read at all (missing, a
    // folder, not a regular file, too large, empty); empty when its lines were read.
    const std::string& FileProblem() const { return fileProblem_; }
    // The same from the file's lines.
    bool Read(TVQLineReader& file, TVQProject& project);

private:
    // 1, 0, or -1 when the first line is neither signature.
    static int VersionOf(const std::string& signature);
    void OfferBackup(TVQLineReader& file, const std::string& signature);
    static std::string LineCopy(TVQLineReader& file, const std::string& signature);
    bool ReadRecords(TVQLineReader& file, int version, TVQProject& project);
    bool ReadPanels(TVQLineReader& file, int version, TVQProject& project);
    static bool PanelsMatchPorts(const TVQProject& project);
    bool LookUpDriver(TVQProject& project);
    bool ReadTagMap(TVQLineReader& file, TVQProject& project);
    static bool ChooseTagMap(std::string& path);
    std::string BesideProject(const std::string& path) const;

    TVQPlcLookup& lookup_;
    TagMapLoader loadTagMap_;
    // The folder of the file ReadFile reads; empty while reading lines held in memory.
    std::string folder_;
    std::string fileProblem_;
};

}  // namespace vq
