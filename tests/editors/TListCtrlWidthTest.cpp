/*
 * Checks that a list's column widths go into the user settings under one numbered key per column
 * and come back from there. The test starts with no stored widths, saves six and reads them by
 * key, then through a second settings object.
 */
#include "editors/TListCtrlWidth.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TestEnvironment.h"
#include "platform/TVQSettings.h"

namespace vq {
namespace {

TEST(TListCtrlWidthTest, WidthsAreKeptPerColumnUnderWidthNAndDefaultTo100) {
    const std::filesystem::path folder = std::filesystem::path(test::TestEnvironment::Folder()) / "widths";
    std::filesystem::create_directories(folder);
    TVQSettings settings((folder / "machine.ini").string(), (folder / "user.ini").string());
    const TListCtrlWidth widths(settings, "SPListCtrl", 6);
    EXPECT_EQ(widths.Restore(), std::vector<int>(6, 100));
    EXPECT_EQ(TListCtrlWidth::Key(3), "Width 3");
    ASSERT_TRUE(widths.Save({40, 90, 120, 160, 200, 210}));
    // Columns count from 0, so six widths end at "Width 5". The default of 0 would show a missing
    // key.
    EXPECT_EQ(settings.UserInt("SPListCtrl", "Width 0", 0), 40);
    EXPECT_EQ(settings.UserInt("SPListCtrl", "Width 5", 0), 210);
    TVQSettings again((folder / "machine.ini").string(), (folder / "user.ini").string());
    EXPECT_EQ(TListCtrlWidth(again, "SPListCtrl", 6).Restore(),
              (std::vector<int>{40, 90, 120, 160, 200, 210}));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vq
