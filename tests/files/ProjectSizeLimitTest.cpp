// The size limit of a project file stands far above the largest project: the maximal
// five-panel project opens, and would still be far below the limit with a long tag name
// after every address.
#include <gtest/gtest.h>

#include <algorithm>

#include "FilesTestSupport.h"
#include "e2e/CliProcess.h"
#include "model/TVQProjectReader.h"

namespace vq::test {
namespace {

TEST(ProjectSizeLimitTest, TheLargestProjectOpensFarBelowTheLimit) {
    const MaximalFiles files = MakeMaximalFiles();
    ASSERT_FALSE(files.saved.empty()) << "the IDEC module did not give its attributes";
    TempFolder folder;
    const std::string path = folder.File("largest.vqx");
    WriteWhole(path, files.saved);
    const CliResult show = CliProcess(folder.Path()).Run({"show", path});
    EXPECT_EQ(show.code, 0) << show.err;

    // Each address line ends in a tab and the tag name; a map's names are far shorter.
    constexpr std::size_t kLongTagName = 255;
    const auto addressLines =
        static_cast<std::size_t>(std::count(files.saved.begin(), files.saved.end(), '\t'));
    const std::size_t largest = files.saved.size() + addressLines * kLongTagName;
    EXPECT_LT(largest * 16, TVQProjectReader::kMaxFileSize) << largest;
}

}  // namespace
}  // namespace vq::test
