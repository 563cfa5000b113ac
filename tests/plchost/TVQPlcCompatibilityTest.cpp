// The compatibility question, answered by the real version 1.0 utility library.
#include "PlcHostTestSupport.h"
#include "TVQPlcCompatibility.h"
#include "TVQPlcManager2.h"
#include "TVQPlcMessages.h"
#include "model/TVQPlcAttributes.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CompatibilityTest : public HostTest {
protected:
    TestInstall install_;
    ScopedInstallDir scoped_{install_.Path()};
};

TEST_F(CompatibilityTest, TheLibrarysRulesDecideInNewThenCurrentOrder) {
    install_.UseRealSarvel();
    struct {
        std::uint8_t a, b, c, d;
        bool convertible;
    } const questions[] = {
        {33, 7, 31, 2, true},   // new 33 with current 31/2
        {31, 2, 33, 7, false},  // the same pair the other way round
        {1, 4, 1, 9, true},
        {31, 1, 31, 3, false},  // a question row in version 2.0; version 1.0 never asks
        {39, 1, 35, 1, false},
        {39, 1, 39, 1, false},
    };
    for (const auto& q : questions) {
        EXPECT_EQ(TVQPlcCompatibility::IsConvertiblePLC(q.a, q.b, q.c, q.d), q.convertible)
            << int(q.a) << "," << int(q.b) << "," << int(q.c) << "," << int(q.d);
    }
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(CompatibilityTest, WithoutTheLibraryP002AndNotConvertible) {
    EXPECT_FALSE(TVQPlcCompatibility::IsConvertiblePLC(33, 7, 31, 2));
    EXPECT_THAT(host_.Texts(), ElementsAre("Error P002: Unable to load library : Sarvel.dll"));
}

TEST_F(CompatibilityTest, ALibraryWithoutTheExportSaysNotConvertible) {
    std::filesystem::copy_file(TestModule("NO_NAME"), install_.Path() + "/Sarvel.dll");
    EXPECT_FALSE(TVQPlcCompatibility::IsConvertiblePLC(33, 7, 31, 2));
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(CompatibilityTest, TheNewModulesDefaultsAreComparedWithTheProjectsIds) {
    install_.UseSarvelStandIn();
    const ScopedEnv rules("VQ_TEST_CONVERTIBLE", "39,1,35,1");
    const TVQPlcManager2 idec(StagedModule(kIdecFile));
    TVQPlcAttributes ct;
    ct.SetBytes({35, 1, 0});
    EXPECT_TRUE(TVQPlcCompatibility::IsCompatibleWith(idec, ct));
    ct.SetBytes({1, 35});
    EXPECT_FALSE(TVQPlcCompatibility::IsCompatibleWith(idec, ct));
    // A module that cannot give its defaults is never compatible, and Sarvel is not asked.
    const TVQPlcManager2 partial(TestModule("PARTIAL"));
    host_.Clear();
    ct.SetBytes({35, 1, 0});
    std::filesystem::remove(install_.Path() + "/Sarvel.dll");
    EXPECT_FALSE(TVQPlcCompatibility::IsCompatibleWith(partial, ct));
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

}  // namespace
}  // namespace vq::test
