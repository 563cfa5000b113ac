// The progress line of a running device command on the error stream: a caption, a bar
// and the percentage, redrawn in place; or a block of such lines, one per port, when
// several ports run at once. It is drawn only on a terminal; any other output to the
// terminal first takes the line away (Interrupt), so messages never mix with it.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vq {

class TVQProgressBar {
public:
    static constexpr int kBarWidth = 24;
    // Columns assumed when the terminal does not say.
    static constexpr int kDefaultColumns = 80;

    // Draws on fd only when enabled and fd is a terminal.
    TVQProgressBar(int fd, bool enabled);
    ~TVQProgressBar();
    TVQProgressBar(const TVQProgressBar&) = delete;
    TVQProgressBar& operator=(const TVQProgressBar&) = delete;

    bool IsShown() const { return shown_; }

    // Draws the line when it differs from the one on the screen.
    void Draw(const std::string& caption, int percent);
    // Draws a block of lines (caption and percent each) in place of what is on the screen.
    void DrawBlock(const std::vector<std::pair<std::string, int>>& lines);
    // Takes the line away for good.
    void Finish();
    // Takes the line away and holds the terminal until the lock is released; the next
    // Draw puts the line back.
    std::unique_lock<std::recursive_mutex> Interrupt();

    // The line as drawn within columns: the caption (shortened to fit), a bar of
    // kBarWidth cells and the percentage (0-100).
    static std::string Line(const std::string& caption, int percent, int columns = kDefaultColumns);

private:
    int Columns() const;
    void EraseLocked();
    void WriteLocked(const std::string& text) const;

    const int fd_;
    const bool shown_;
    // Recursive: a form the host runs while holding the line may show boxes of its own.
    std::recursive_mutex mutex_;
    std::string drawn_;
    // The lines the drawing covers.
    std::size_t drawnLines_ = 0;
};

}  // namespace vq
