// The console host of vqscribon-cli: file windows the command line has already answered
// (the backup copy, the tag map) take their preset path; a question that does not arise
// for the command is not shown at all; everything else is the console's. While a progress
// line is on the terminal, every box, form and prompt first takes it away. The question
// for another tag map when a project's is missing is answered by the map the command line
// names; without one and without a terminal it cannot be answered at all (--yes names no
// file), so it is shown and answered Cancel. The host remembers what the command needs to
// know afterwards: whether the backup copy of a previous-format file could not be
// written, which missing tag map nobody replaced, the texts shown, and a question the
// user refused on the terminal.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ConsoleHost.h"

namespace vq {

class TVQProgressBar;

class TVQCliHost : public ConsoleHost {
public:
    using ConsoleHost::ConsoleHost;

    // The answer to every file window of this kind (save or open, and its filter).
    void PresetFile(bool save, const std::string& filter, const std::string& path);
    // The progress line to take away before any output (none: nullptr).
    void SetProgressBar(TVQProgressBar* bar);
    // Told of every box once it is answered (a question skipped is not shown).
    using ShowListener = std::function<void(const std::string& text, unsigned flags, int answer)>;
    // Returns the listener it replaces.
    ShowListener SetShowListener(ShowListener listener);

    // As the console's; the host keeps the texts, to know which answers came from the
    // terminal.
    void PresetAnswer(const std::string& text, int result);

    // A question that does not arise for this command: neither shown nor asked, it takes
    // result.
    void SkipQuestion(const std::string& text, int result);

    // The tag map the command line names for a project whose own is missing.
    void PresetTagMap(const std::string& path);

    // Whether the backup copy of a previous-format file could not be written.
    bool BackupFailed() const;
    // The missing tag map (as the project names it) no other map replaced; empty if none.
    std::string MissingTagMap() const;
    // Whether a box whose text ends so has been shown.
    bool HasShown(const std::string& ending) const;
    // The button ("No", "Cancel") of the last question the user refused on the terminal;
    // empty if none was.
    std::string RefusedOnTerminal() const;

    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int RunForm(FormDialog& form) override;
    bool ChooseFile(const FileDialogRequest& request, std::string& path) override;

private:
    std::unique_lock<std::recursive_mutex> HoldTerminal();
    // The console's box, remembering a question the user refused on the terminal.
    int AskOnConsole(const std::string& text, const std::string& caption, unsigned flags);
    // Whether the console will ask the user this question on the terminal.
    bool AsksOnTerminal(const std::string& text, unsigned flags) const;
    // The missing map's question where the map the command line gives opens.
    bool GivenTagMapReplaces(const std::string& text) const;
    // The missing map's question: answered here (true, with result) or left to the console.
    bool AnswerMissingTagMap(const std::string& text, const std::string& caption, unsigned flags,
                             int& result);
    // The map path in the question for another tag map; false for any other text.
    static bool MissingTagMapIn(const std::string& text, std::string& path);

    mutable std::mutex mutex_;
    std::map<std::pair<bool, std::string>, std::string> files_;
    TVQProgressBar* bar_ = nullptr;
    ShowListener listener_;
    bool backupFailed_ = false;
    bool tagMapPreset_ = false;
    std::string tagMapPresetPath_;
    std::string missingTagMap_;
    std::set<std::string> presets_;
    std::map<std::string, int> skipped_;
    std::vector<std::string> shown_;
    std::string refused_;
};

}  // namespace vq
