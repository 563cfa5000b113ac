// The editors' tests: an example project copied into a folder of the test's own and opened
// through the project view (the staged driver modules bound, every address checked), the
// panel the editors work on, and the save and reopen that shows what reached the file.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ProjectViewFixture.h"
#include "TestEnvironment.h"
#include "app/TVQDocument.h"
#include "app/TVQProjectOpener.h"
#include "model/TVQPanelModel.h"

namespace vq::test {

class EditorFixture : public ProjectViewFixture {
protected:
    // The tag 'Pump1' of the test's tag map, and its map entry.
    static constexpr const char* kPump1 = "Pump1";
    static constexpr const char* kPump1Entry = "x,7,40,0,";

    EditorFixture() {
        folder_ = std::filesystem::path(TestEnvironment::Folder()) /
                  ("editor-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~EditorFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // The example copied into the test's folder (beside it the tag map with 'Pump1'
    // added) and opened by the view.
    void OpenExample(const char* name) {
        std::ifstream map(Example("thinkdo-tags.map"), std::ios::binary);
        std::ofstream copy(folder_ / "thinkdo-tags.map", std::ios::binary);
        copy << map.rdbuf() << kPump1 << ',' << kPump1Entry << "\r\n";
        copy.close();
        std::filesystem::copy_file(Example(name), folder_ / name, std::filesystem::copy_options::overwrite_existing);
        path_ = (folder_ / name).string();
        OpenFile(path_);
    }
    // The example, its panel changed to another model on the view (asked and answered
    // Yes when the messages go).
    void OpenExampleAs(const char* name, int model) {
        OpenExample(name);
        if (Panel().Model() == model) return;
        windows_.panelModels.push_back(model);
        if ((model == TVQPanelModel::kVQS1) != Panel().IsSetPointPanel() && !Panel().Messages().empty())
            host_.AnswerBox(IDYES);
        ASSERT_TRUE(View().SelectPanelType());
        host_.Clear();
    }

    TVQPanel& Panel() { return *Project().CurrentPanel(); }

    // The document saved to its file and opened again as the program opens a project for
    // work (the driver bound, every address checked again).
    std::unique_ptr<TVQDocument> SaveAndReopen() {
        EXPECT_TRUE(document_.Save(path_));
        auto reopened = std::make_unique<TVQDocument>(lookup_);
        EXPECT_TRUE(reopened->Open(path_));
        if (reopened->Project() != nullptr) {
            std::vector<TVQAddressCheck::Rejected> rejected;
            EXPECT_TRUE(TVQProjectOpener::PrepareForWork(*reopened->Project(), &rejected));
            EXPECT_TRUE(rejected.empty());
        }
        return reopened;
    }

    // Equal as records, and the address texts and tag names (which tag equality leaves
    // out) the same.
    static void ExpectSameTag(const TVQTag& reopened, const TVQTag& edited) {
        EXPECT_TRUE(reopened == edited) << edited.Address();
        EXPECT_EQ(reopened.Address(), edited.Address());
        EXPECT_EQ(reopened.TagName(), edited.TagName());
        EXPECT_EQ(reopened.ValueType(), edited.ValueType());
    }

    std::filesystem::path folder_;
    std::string path_;
};

}  // namespace vq::test
