/*
 * Checks the progress line as plain text for a given width, then the bar on a descriptor that is
 * not a terminal, and last how title, step and status join into one caption.
 */
#include "TVQProgressBar.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "TVQConsoleWindows.h"

namespace vq {
namespace {

TEST(TVQProgressBarTest, LineFitsItsColumnsWithBarAndPercent) {
    // The bar has 24 cells, so 50 percent fills 12, and the number is padded to three places to
    // keep the line's length steady.
    EXPECT_EQ(TVQProgressBar::Line("Writing", 50, 80), "Writing [############............]  50%");
    EXPECT_EQ(TVQProgressBar::Line("Writing", 0, 80), "Writing [........................]   0%");
    // Out-of-range percentages are drawn at the ends of the bar.
    EXPECT_EQ(TVQProgressBar::Line("x", 140, 80), "x [########################] 100%");
    EXPECT_EQ(TVQProgressBar::Line("x", -5, 80), "x [........................]   0%");
    const std::string longCaption(100, 'c');
    const std::string line = TVQProgressBar::Line(longCaption, 10, 80);
    // Strictly less than 80: the last column stays free, and the 100-character caption gives way,
    // not the bar.
    EXPECT_LT(line.size(), 80u);
    EXPECT_EQ(line.substr(line.find(" [") - 3, 3), "...");
    EXPECT_EQ(TVQProgressBar::Line("two\nlines", 1, 80).substr(0, 9), "two lines");
}

TEST(TVQProgressBarTest, NothingIsDrawnWithoutATerminal) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    {
        // Drawing is asked for with true, yet a pipe is no terminal, so the bar stays hidden.
        TVQProgressBar bar(fds[1], true);
        EXPECT_FALSE(bar.IsShown());
        bar.Draw("Writing", 10);
        bar.Finish();
    }
    // The write end must be closed first, or the read below would wait forever on an empty pipe.
    close(fds[1]);
    char c = 0;
    // A result of 0 is end of file: neither the calls nor the bar's destructor wrote a byte.
    EXPECT_EQ(read(fds[0], &c, 1), 0);
    close(fds[0]);
}

TEST(TVQConsoleWindowsTest, CaptionJoinsTitleStepAndStatus) {
    // Empty parts bring no extra colon, and the trailing space of the step is trimmed.
    EXPECT_EQ(TVQConsoleWindows::Caption("COM Port - VQ-M2 Panel", "Writing PLC attributes. ", ""),
              "COM Port - VQ-M2 Panel: Writing PLC attributes.");
    EXPECT_EQ(TVQConsoleWindows::Caption("Reading from Panel", "Reading Messages", "Reading message 7..."),
              "Reading from Panel: Reading Messages: Reading message 7...");
    EXPECT_EQ(TVQConsoleWindows::Caption("Writing to Panel", "", "DownLoading the firmware..."),
              "Writing to Panel: DownLoading the firmware...");
}

}  // namespace
}  // namespace vq
