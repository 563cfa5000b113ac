/*
 * Opens and saves one project file while tracking what the file looked like when last read or
 * written. Open builds the project aside, reconciles its tags if needed, and publishes it only
 * when each step has succeeded. Save serializes the project and replaces the file, then takes a
 * new stamp; ChangedOnDisk compares that stamp with the file to decide whether to ask before
 * overwriting.
 */
#include "TVQDocument.h"

#include "model/TVQAtomicFile.h"
#include "model/TVQLineWriter.h"
#include "model/TVQProject.h"
#include "model/TVQProjectReader.h"
#include "platform/UiHost.h"
#include "tagmap/LoadTagMapFile.h"
#include "tagmap/TVQMerrow.h"

namespace vq {

TVQDocument::TVQDocument(TVQPlcLookup& lookup)
    : lookup_(lookup),
      question_(&TVQDocument::AskIncompleteTagMap),
      project_(std::make_shared<TVQProject>()) {}

bool TVQDocument::Open(const std::string& path) {
    untouched_ = false;
    conversionLog_.clear();
    // Dropped before reading, so every failing return below leaves the document without a project.
    project_.reset();
    auto project = std::make_shared<TVQProject>();
    TVQProjectReader reader(lookup_, MapLoader());
    if (!reader.ReadFile(path, *project)) {
        ShowInvalidFile(path, reader.FileProblem());
        return false;
    }
    if (project->TagNameMode() && !ReconcileTagNames(*project)) return false;
    project->SetName(FileName(path));
    project_ = std::move(project);
    pathName_ = path;
    stamp_ = TVQFileStamp::Of(path);
    return true;
}

TVQProjectReader::TagMapLoader TVQDocument::MapLoader() const {
    if (tagMapFile_.empty()) return &LoadTagMapFile;
    // The path is captured by value, so the loader does not depend on the member later. The
    // project is renamed to this map before loading, and the map path passed in is ignored.
    return [map = tagMapFile_](TVQProject& project, const std::string&) {
        project.SetTagMapPath(map);
        return LoadTagMapFile(project, map);
    };
}

bool TVQDocument::ReconcileTagNames(TVQProject& project) {
    // CheckTagNames comes first to fill the log, and ApplyTagNames runs only after consent. An
    // empty log means nothing to ask or change.
    TVQMerrow merrow(project);
    {
        // The inner block ends the wait cursor before the question is shown.
        WaitCursor wait;
        merrow.CheckTagNames();
    }
    conversionLog_ = merrow.GetConversionLog();
    if (conversionLog_.empty()) return true;
    if (!question_(conversionLog_, project.TagMapPath())) return false;
    merrow.ApplyTagNames();
    // The tags now differ from the file.
    modified_ = true;
    return true;
}

bool TVQDocument::Save(const std::string& path) {
    if (project_ == nullptr || !MayOverwrite(path)) return false;
    TVQLineWriter out;
    project_->Write(out);
    if (!WriteProjectText(path, out.Text())) return false;
    project_->SetName(FileName(path));
    pathName_ = path;
    // Stamped again after the write, so that the document's own save does not count as a change by
    // another program.
    stamp_ = TVQFileStamp::Of(path);
    modified_ = false;
    return true;
}

bool TVQDocument::ChangedOnDisk() const {
    return !pathName_.empty() && TVQFileStamp::Of(pathName_) != stamp_;
}

bool TVQDocument::MayOverwrite(const std::string& path) const {
    // Paths are compared as plain text, and only the document's own path can lead to the question
    // here.
    if (path != pathName_ || !ChangedOnDisk()) return true;
    const std::string_view question =
        TVQFileStamp::Of(path).exists ? kChangedOnDiskQuestion : kRemovedOnDiskQuestion;
    return MessageBox(WithPath(question, path), "", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

std::string TVQDocument::ReloadQuestion() const {
    return WithPath(modified_ ? kReloadModifiedQuestion : kReloadQuestion, pathName_);
}

// The question must contain "%s"; the 2 skips that placeholder. The path is pasted in, not
// formatted, so percent signs in it do no harm.
std::string TVQDocument::WithPath(std::string_view question, const std::string& path) {
    const std::size_t at = question.find("%s");
    return std::string(question.substr(0, at)) + path + std::string(question.substr(at + 2));
}

bool TVQDocument::WriteProjectText(const std::string& path, const std::string& text) {
    TVQAtomicFile file(path);
    if (file.Write(text)) return true;
    std::string message(kSaveFailedText);
    message.append("\n").append(file.ErrorText());
    MessageBox(message, "Error", MB_ICONSTOP);
    return false;
}

bool TVQDocument::AskIncompleteTagMap(const std::vector<std::string>& /*log*/, const std::string& mapPath) {
    return MessageBox(IncompleteTagMapText(mapPath), std::string(kIncompleteTagMapCaption), MB_YESNO) ==
           IDYES;
}

std::string TVQDocument::IncompleteTagMapText(const std::string& mapPath) {
    constexpr std::size_t at = kIncompleteTagMapText.find("%s");
    std::string text(kIncompleteTagMapText.substr(0, at));
    text += mapPath;
    text += kIncompleteTagMapText.substr(at + 2);
    return text;
}

void TVQDocument::ShowInvalidFile(const std::string& path, const std::string& problem) {
    // A file that could not be read at all says why on the next line.
    std::string text(TVQProjectReader::kInvalidFileText);
    if (!problem.empty()) text += "\n" + path + ": " + problem;
    MessageBox(text, "Error", MB_ICONSTOP);
}

std::string TVQDocument::PrintoutPath() const {
    if (pathName_.empty()) return "vqtext.pdf";
    const std::size_t slash = pathName_.find_last_of('/');
    const std::size_t dot = pathName_.find_last_of('.');
    // The dot must lie in the file name and not be its first character after the slash: "/a/p.vq"
    // gives "/a/p.pdf", while "/a.b/p" gives "/a.b/p.pdf" and "/a/.vq" gives "/a/.vq.pdf".
    const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (extension ? pathName_.substr(0, dot) : pathName_) + ".pdf";
}

std::string TVQDocument::FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace vq
