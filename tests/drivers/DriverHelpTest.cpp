// Each staged driver module ships its help beside it: for every application type, the
// help file its details name is a help book in dll/help, and the book has a page for the
// PLC help topic and for the settings window's topic.
#include <gtest/gtest.h>

#include "DriverModule.h"
#include "app/TVQHelpBook.h"

namespace vq::test {
namespace {

TEST(DriverHelpTest, EveryTopicAModuleNamesHasAPageInTheHelpBesideIt) {
    for (const char* file : {"VQSeriesText_Tolvane.dll", "Merrow.dll", "VQSeriesText_Danvik.dll"}) {
        DriverModule module(file);
        ASSERT_TRUE(module.IsLoaded()) << module.Error();
        // 0 as loaded, 1 and 2 as the program sets them (multi-panel and single-panel work).
        for (const std::int32_t type : {0, 1, 2}) {
            SCOPED_TRACE(std::string(file) + " application type " + std::to_string(type));
            module.SetApplicationType(type);
            const PLC_DETAILS details = module.Details();
            const TVQHelpBook book(TVQHelpBook::FolderFor(DriverModule::StagedPath(details.helpFileName)));
            ASSERT_TRUE(book.IsInstalled()) << details.helpFileName;
            for (const std::int32_t topic : {details.plcHelpContext, details.dialogHelpContext}) {
                const std::string page = book.PageForTopic(topic);
                EXPECT_NE(page, "") << details.helpFileName << " topic " << topic;
                EXPECT_NE(page, TVQHelpBook::kContentsPage) << "a page of its own for topic " << topic;
            }
        }
    }
}

}  // namespace
}  // namespace vq::test
