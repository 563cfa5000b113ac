// The example projects under examples/ are what the program itself writes for them, and
// every one opens with its driver accepting every address.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "ExampleProjects.h"
#include "app/TVQAddressCheck.h"
#include "app/TVQCatalogueLookup.h"
#include "app/TVQDocument.h"
#include "app/TVQProjectOpener.h"
#include "platform/ScriptedHost.h"
#include "plchost/TVQPlcCatalogue.h"
#include "plchost/TVQPlcManager2.h"

namespace vq {
namespace {

using test::ReadFile;
using testing::IsEmpty;

const std::string kExamples = std::string(VQ_SOURCE_DIR) + "/examples/";

// The example as the program writes it: the module's default attributes, its name, the
// records of the example. The module path is the one of a usual installation; reading
// the file replaces it with the catalogue's.
std::string ExampleText(const test::ExampleProject& example) {
    TVQProject project;
    const TVQPlcManager2 module(std::string(VQ_STAGE_DIR) + "/dll/" + example.module);
    EXPECT_TRUE(module.IsLoaded()) << module.ErrorText();
    EXPECT_TRUE(module.LoadDefaultAttributes(project.Attributes()));
    project.Attributes().SetPlcName(module.GetPlcName());
    project.Attributes().SetModulePath("/opt/vqscribon/dll/" + example.module);
    project.Attributes().SetEncodedAddressLength(module.GetPlcDetails().addressLength);
    example.build(project);
    return test::FileText(project);
}

class ExampleProjectsTest : public testing::Test {
protected:
    ExampleProjectsTest() : scoped_(host_) {}

    ScriptedHost host_;
    ScopedHost scoped_;
};

TEST_F(ExampleProjectsTest, FilesAreWhatTheProgramWritesForThem) {
    // VQ_WRITE_EXAMPLES=1 writes them afresh after a deliberate change.
    const bool write = std::getenv("VQ_WRITE_EXAMPLES") != nullptr;
    for (const auto& example : test::ExampleProjects()) {
        SCOPED_TRACE(example.file);
        const std::string text = ExampleText(example);
        if (write) test::WriteFile(kExamples + example.file, text);
        EXPECT_EQ(ReadFile(kExamples + example.file), text);
    }
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(ExampleProjectsTest, EachOpensAndItsDriverAcceptsEveryAddress) {
    TVQCatalogueLookup lookup(TVQPlcCatalogue::Application());
    for (const auto& example : test::ExampleProjects()) {
        SCOPED_TRACE(example.file);
        const auto document = TVQProjectOpener(lookup).Open(kExamples + example.file);
        ASSERT_NE(document, nullptr) << testing::PrintToString(host_.Texts());
        TVQProject& project = *document->Project();
        EXPECT_EQ(project.Attributes().ModulePath(), std::string(VQ_STAGE_DIR) + "/dll/" + example.module);
        std::vector<TVQAddressCheck::Rejected> rejected;
        ASSERT_TRUE(TVQProjectOpener::PrepareForWork(project, &rejected));
        for (const auto& item : rejected) ADD_FAILURE() << item.where << ": " << item.address;
        EXPECT_GT(TVQAddressCheck::CountAddresses(project), 0);
    }
    EXPECT_THAT(host_.Texts(), IsEmpty());
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

}  // namespace
}  // namespace vq
