/*
 * Checks the title and the version line of the about window for a filled and an empty version; the
 * version text follows a fixed prefix.
 */
#include "app/CAboutDlg.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "ModalDriver.h"
#include "WindowChecks.h"

namespace vq {
namespace {

TEST(CAboutDlgTest, ShowsTheVersionLineAlsoWhenTheVersionIsEmpty) {
    const struct {
        std::string version;
        QString line;
    } cases[] = {{"2.2.0", "VQSeries Scribon Version 2.2.0"}, {"", "VQSeries Scribon Version "}};
    for (const auto& c : cases) {
        CAboutDlg dialog(c.version);
        EXPECT_EQ(dialog.windowTitle(), "About VQSeries Scribon");
        EXPECT_EQ(dialog.VersionLabel()->text(), c.line);
        // Title and text are readable without showing the window, so the filled case alone is
        // shown for its picture.
        if (!c.version.empty()) {
            dialog.show();
            test::ProcessEvents();
            test::ExpectAccessible(&dialog);
            test::Screenshot(&dialog, "CAboutDlg");
        }
    }
}

}  // namespace
}  // namespace vq
