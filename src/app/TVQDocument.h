// One open project as the application and the command line hold it: open reads the
// file and, in tag-name mode, reconciles the tags with the tag map (asking first); save
// replaces the file in one step. Both show their failures through the user-interface
// host and touch no window themselves.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TVQFileStamp.h"
#include "model/TVQProjectReader.h"

namespace vq {

class TVQPlcLookup;
class TVQProject;

class TVQDocument {
public:
    // Whether to apply the tag-name changes of the conversion log to the project opened
    // with the tag map at mapPath; false abandons the open.
    using TagMapQuestion =
        std::function<bool(const std::vector<std::string>& log, const std::string& mapPath)>;

    static constexpr std::string_view kIncompleteTagMapCaption = "Incomplete tag map";
    static constexpr std::string_view kIncompleteTagMapText =
        "There are incompatiblities existing in the tag map file\n(%s) associated with this project.\n\n"
        "Continue?\n\nYes will clear all unresolved tags from the project.";
    static constexpr std::string_view kSaveFailedText = "Failed to save document.";
    // Asked before a save over the document's own file when another program changed or
    // removed it since this document read or wrote it (%s: the path).
    static constexpr std::string_view kChangedOnDiskQuestion =
        "%s has been changed by another program since it was opened here.\n\nOverwrite it with this "
        "project?";
    // Asked when another program changed the open document's file (%s: the path).
    static constexpr std::string_view kReloadQuestion =
        "%s has been changed by another program.\n\nReload it?";
    static constexpr std::string_view kReloadModifiedQuestion =
        "%s has been changed by another program.\n\nReload it and lose the changes made here?";
    static constexpr std::string_view kRemovedOnDiskQuestion =
        "%s has been removed by another program since it was opened here.\n\nSave this project there "
        "again?";

    // A new document: an empty project, untouched. The lookup finds the PLC driver of
    // a project being opened; it must outlive the document.
    explicit TVQDocument(TVQPlcLookup& lookup);

    // The question of Open (default: AskIncompleteTagMap). The windowed application
    // puts its "Incomplete tag map" window with the details button here.
    void SetTagMapQuestion(TagMapQuestion question) { question_ = std::move(question); }
    // The Think & Do tag map Open reads for a project in tag-name mode instead of the one
    // the project names (empty: the project's); the project then names this one.
    void SetTagMapFile(std::string path) { tagMapFile_ = std::move(path); }

    // Reads the project at path. On failure, after the messages of the reader, shows
    // "Error Z002: ..." (with the reason when the file could not be read at all; none after
    // a refused tag map question) and leaves the document
    // without a project.
    bool Open(const std::string& path);
    // Writes the project to path as one replacement; on success the project name is the
    // file name and the document is no longer modified. A failure shows its reason and
    // leaves the old file and the document as they were. Over the document's own file
    // changed or removed by another program, it asks first (No: false, nothing written).
    bool Save(const std::string& path);
    // Whether another program changed, replaced or removed the document's file since this
    // document last read or wrote it.
    bool ChangedOnDisk() const;
    // The question to ask when the file changed on disk: reload it (losing the changes
    // made here when the document is modified)?
    std::string ReloadQuestion() const;

    // Null after a failed open.
    const std::shared_ptr<TVQProject>& Project() const { return project_; }
    // A project read from a device takes the place of the document's; the old one lives
    // on while others hold it.
    void ReplaceProject(std::shared_ptr<TVQProject> project) { project_ = std::move(project); }
    TVQPlcLookup& Lookup() const { return lookup_; }
    // Writes a project file's text to path as one replacement; a failure shows
    // kSaveFailedText with its reason and leaves the old file whole.
    static bool WriteProjectText(const std::string& path, const std::string& text);
    const std::string& PathName() const { return pathName_; }
    // Where a printout of the project is proposed: the project file's name with ".pdf",
    // in its folder ("vqtext.pdf" in the current folder while the document has no file).
    std::string PrintoutPath() const;
    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    // Set for a new document until its first change.
    bool IsUntouched() const { return untouched_; }
    void SetUntouched(bool untouched) { untouched_ = untouched; }
    // The conversion log of the last open's tag-name check (the question's details).
    const std::vector<std::string>& ConversionLog() const { return conversionLog_; }

    // The default question: a Yes/No box with the window's text and caption.
    static bool AskIncompleteTagMap(const std::vector<std::string>& log, const std::string& mapPath);
    static std::string IncompleteTagMapText(const std::string& mapPath);

private:
    // How Open loads the tag map: the project's, or the one given instead.
    TVQProjectReader::TagMapLoader MapLoader() const;
    // The tag-name step of Open; false when the user does not want the changes.
    bool ReconcileTagNames(TVQProject& project);
    // Before a save over the document's own file: true when it may be written.
    bool MayOverwrite(const std::string& path) const;
    // Z002, with path and the problem on the next line when the file could not be read.
    static void ShowInvalidFile(const std::string& path, const std::string& problem);
    // The question with the path in place of its %s.
    static std::string WithPath(std::string_view question, const std::string& path);
    static std::string FileName(const std::string& path);

    TVQPlcLookup& lookup_;
    TagMapQuestion question_;
    std::string tagMapFile_;
    std::shared_ptr<TVQProject> project_;
    std::string pathName_;
    // The file as this document last read or wrote it.
    TVQFileStamp stamp_;
    bool modified_ = false;
    bool untouched_ = true;
    std::vector<std::string> conversionLog_;
};

}  // namespace vq
