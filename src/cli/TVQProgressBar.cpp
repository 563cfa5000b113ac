/*
 * Draws progress lines on a terminal and takes them away again. Draw and DrawBlock format their
 * text with Line, compare it with what is on the screen and write only on a change. The text and
 * line count kept in drawn_ and drawnLines_ tell EraseLocked how much to clear, so both must
 * always match the screen. One recursive mutex guards them, and methods ending in Locked expect
 * the caller to hold it. Interrupt hands that lock to the caller, which keeps other threads from
 * drawing meanwhile.
 */
#include "TVQProgressBar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vq {

namespace {

// "\r" returns to the first column and "\033[K" clears from there to the end of the line; kLineUp
// first moves the cursor up one line.
constexpr const char* kEraseLine = "\r\033[K";
constexpr const char* kLineUp = "\033[A\033[K";
// " [" + bar + "] " + "100%", and the last column left free so the line never wraps.
constexpr int kTailWidth = TVQProgressBar::kBarWidth + 8 + 1;

}  // namespace

TVQProgressBar::TVQProgressBar(int fd, bool enabled) : fd_(fd), shown_(enabled && ::isatty(fd) == 1) {}

TVQProgressBar::~TVQProgressBar() { Finish(); }

std::string TVQProgressBar::Line(const std::string& caption, int percent, int columns) {
    percent = std::clamp(percent, 0, 100);
    // With 80 columns the tail takes 24 + 8 + 1 = 33, leaving 47 for the caption; a caption of 50
    // characters becomes its first 44 plus "...". The minimum of 10 keeps room - 3 from wrapping
    // below zero.
    const auto room = static_cast<std::size_t>(std::max(columns - kTailWidth, 10));
    std::string text = caption.size() > room ? caption.substr(0, room - 3) + "..." : caption;
    // Captions may carry the line breaks of the window texts.
    std::replace(text.begin(), text.end(), '\n', ' ');
    // Rounds down: 50 percent fills 12 of 24 cells and 99 percent fills 23, so the bar is full
    // only at 100.
    const int filled = percent * kBarWidth / 100;
    text += " [" + std::string(static_cast<std::size_t>(filled), '#') +
            std::string(static_cast<std::size_t>(kBarWidth - filled), '.') + "] ";
    const std::string number = std::to_string(percent);
    // The clamp above limits the number to three digits, so the padding count can't go negative.
    // The percentage keeps its width: "  7%", "100%".
    text += std::string(3 - number.size(), ' ') + number + "%";
    return text;
}

void TVQProgressBar::Draw(const std::string& caption, int percent) {
    if (!shown_) return;
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    const std::string line = Line(caption, percent, Columns());
    if (line == drawn_) return;
    // A single line is overwritten by the kEraseLine written with the new one; a taller block
    // needs its upper lines cleared first.
    if (drawnLines_ > 1) EraseLocked();
    WriteLocked(kEraseLine + line);
    drawn_ = line;
    drawnLines_ = 1;
}

void TVQProgressBar::DrawBlock(const std::vector<std::pair<std::string, int>>& lines) {
    if (!shown_) return;
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    const int columns = Columns();
    std::string block;
    // Newlines stand between lines, with none after the last, so the cursor stays on the last
    // line, where EraseLocked expects it.
    for (const auto& [caption, percent] : lines)
        block += (block.empty() ? "" : "\n") + Line(caption, percent, columns);
    if (block == drawn_) return;
    EraseLocked();
    WriteLocked(block);
    drawn_ = block;
    drawnLines_ = lines.size();
}

void TVQProgressBar::Finish() {
    if (!shown_) return;
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    EraseLocked();
}

std::unique_lock<std::recursive_mutex> TVQProgressBar::Interrupt() {
    // The lock is taken even when nothing is shown, so the caller gets an owned lock in either
    // case. Erasing also clears drawn_, which lets a later Draw with the same text write it again.
    std::unique_lock<std::recursive_mutex> lock(mutex_);
    if (shown_) EraseLocked();
    return lock;
}

int TVQProgressBar::Columns() const {
    winsize size{};
    if (::ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return kDefaultColumns;
}

void TVQProgressBar::EraseLocked() {
    if (drawn_.empty()) return;
    std::string erase = kEraseLine;
    // The cursor stands on the block's last line: each line above it is cleared too.
    for (std::size_t n = 1; n < drawnLines_; ++n) erase += kLineUp;
    WriteLocked(erase);
    drawn_.clear();
    drawnLines_ = 0;
}

void TVQProgressBar::WriteLocked(const std::string& text) const {
    // write may take only part of the text, so the loop goes on from where it stopped. An
    // interrupted call is repeated; any other failure drops the rest silently, as progress output
    // must not stop the command.
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace vq
