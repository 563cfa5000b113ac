/*
 * Answers the program's message boxes, forms and file choices from presets where there are some,
 * and otherwise passes them to the console host. A message box goes through the skipped texts,
 * then the tag map rules, then the console, and what happened on the way is recorded for the
 * command to query afterwards. The records share mutex_, which is not recursive: it is released
 * before calling the console, the progress bar, the listener or another method that locks it.
 */
#include "TVQCliHost.h"

#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "TVQProgressBar.h"
#include "model/TVQLineReader.h"
#include "model/TVQProjectReader.h"

namespace vq {

void TVQCliHost::PresetFile(bool save, const std::string& filter, const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_[{save, filter}] = path;
}

void TVQCliHost::SetProgressBar(TVQProgressBar* bar) {
    std::lock_guard<std::mutex> lock(mutex_);
    bar_ = bar;
}

// After the swap the parameter holds the former listener, so the caller can put it back later.
TVQCliHost::ShowListener TVQCliHost::SetShowListener(ShowListener listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::swap(listener, listener_);
    return listener;
}

// The caller owns the terminal for as long as it keeps the returned lock; without a progress bar
// the lock is empty and holds nothing.
std::unique_lock<std::recursive_mutex> TVQCliHost::HoldTerminal() {
    TVQProgressBar* bar = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        bar = bar_;
    }
    return bar != nullptr ? bar->Interrupt() : std::unique_lock<std::recursive_mutex>();
}

// The text is also noted here so that AsksOnTerminal knows the answer is not the user's; otherwise
// a preset No would be recorded as a refusal.
void TVQCliHost::PresetAnswer(const std::string& text, int result) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        presets_.insert(text);
    }
    ConsoleHost::PresetAnswer(text, result);
}

bool TVQCliHost::HasShown(const std::string& ending) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(shown_.begin(), shown_.end(),
                       [&ending](const std::string& text) { return text.ends_with(ending); });
}

// A skipped text returns its result before MessageBox records it or tells the listener, so
// HasShown does not find it.
void TVQCliHost::SkipQuestion(const std::string& text, int result) {
    std::lock_guard<std::mutex> lock(mutex_);
    skipped_[text] = result;
}

std::string TVQCliHost::RefusedOnTerminal() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return refused_;
}

bool TVQCliHost::AsksOnTerminal(const std::string& text, unsigned flags) const {
    if ((flags & MB_TYPEMASK) == MB_OK || GetOptions().assumeYes || ::isatty(GetOptions().inputFd) != 1)
        return false;
    std::lock_guard<std::mutex> lock(mutex_);
    return presets_.count(text) == 0;
}

void TVQCliHost::PresetTagMap(const std::string& path) {
    PresetFile(false, std::string(TVQProjectReader::kTagMapFilter), path);
    std::lock_guard<std::mutex> lock(mutex_);
    tagMapPreset_ = true;
    tagMapPresetPath_ = path;
}

std::string TVQCliHost::MissingTagMap() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return missingTagMap_;
}

// Takes the path from between the two halves of the format around its %s, which must be there. The
// length check keeps the halves from overlapping in a short text. On false, path is left
// untouched.
bool TVQCliHost::MissingTagMapIn(const std::string& text, std::string& path) {
    const std::string_view format = TVQProjectReader::kTagMapMissingText;
    const std::size_t at = format.find("%s");
    const std::string_view before = format.substr(0, at);
    const std::string_view after = format.substr(at + 2);
    if (text.size() < before.size() + after.size() || !text.starts_with(before) || !text.ends_with(after))
        return false;
    path = text.substr(before.size(), text.size() - before.size() - after.size());
    return true;
}

// With a tag map preset the box becomes a note answered OK. Without one it is answered Cancel and
// the path kept for MissingTagMap when the input is no terminal; on a terminal this returns false
// and AskOnConsole asks.
bool TVQCliHost::AnswerMissingTagMap(const std::string& text, const std::string& caption, unsigned flags,
                                     int& result) {
    std::string path;
    if (!MissingTagMapIn(text, path)) return false;
    const bool canAsk = ::isatty(GetOptions().inputFd) == 1;
    bool preset = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        preset = tagMapPreset_;
        if (!preset && !canAsk) missingTagMap_ = path;
    }
    if (!preset && canAsk) return false;
    // Shown as the note it then is: nobody is asked.
    const auto hold = HoldTerminal();
    ConsoleHost::MessageBox(text, caption, flags & ~MB_TYPEMASK);
    result = preset ? IDOK : IDCANCEL;
    return true;
}

bool TVQCliHost::BackupFailed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return backupFailed_;
}

// A given map that cannot be opened does not count, so the box about the missing one still
// appears.
bool TVQCliHost::GivenTagMapReplaces(const std::string& text) const {
    std::string path;
    if (!MissingTagMapIn(text, path)) return false;
    std::string given;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!tagMapPreset_) return false;
        given = tagMapPresetPath_;
    }
    return TVQLineReader::CanOpen(given);
}

int TVQCliHost::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (const auto skipped = skipped_.find(text); skipped != skipped_.end()) return skipped->second;
    }
    // The project's own map is not needed when the one given instead is there: OK, unsaid.
    if (GivenTagMapReplaces(text)) return IDOK;
    ShowListener listener;
    {
        // Under the backup's caption only the question asks; any other box is its failure.
        std::lock_guard<std::mutex> lock(mutex_);
        if (caption == TVQProjectReader::kBackupCaption && (flags & MB_TYPEMASK) == MB_OK)
            backupFailed_ = true;
        // Recorded before the answer is known. The listener is copied here and called after
        // unlocking, so it may call back into the host.
        shown_.push_back(text);
        listener = listener_;
    }
    int answer = 0;
    if (!AnswerMissingTagMap(text, caption, flags, answer)) answer = AskOnConsole(text, caption, flags);
    if (listener) listener(text, flags, answer);
    return answer;
}

int TVQCliHost::AskOnConsole(const std::string& text, const std::string& caption, unsigned flags) {
    const bool asks = AsksOnTerminal(text, flags);
    const bool unansweredBefore = ConfirmationUnanswered();
    int answer = 0;
    {
        const auto hold = HoldTerminal();
        answer = ConsoleHost::MessageBox(text, caption, flags);
    }
    // The end of the input answers too, but nobody refused.
    if (asks && (answer == IDNO || answer == IDCANCEL) && (unansweredBefore || !ConfirmationUnanswered())) {
        std::lock_guard<std::mutex> lock(mutex_);
        refused_ = answer == IDNO ? "No" : "Cancel";
    }
    return answer;
}

int TVQCliHost::RunForm(FormDialog& form) {
    const auto hold = HoldTerminal();
    return ConsoleHost::RunForm(form);
}

bool TVQCliHost::ChooseFile(const FileDialogRequest& request, std::string& path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Matches on the save flag and the exact filter; the preset stays in place, so it answers
        // repeated requests too.
        const auto preset = files_.find({request.save, request.filter});
        if (preset != files_.end()) {
            path = preset->second;
            return true;
        }
    }
    const auto hold = HoldTerminal();
    return ConsoleHost::ChooseFile(request, path);
}

}  // namespace vq
