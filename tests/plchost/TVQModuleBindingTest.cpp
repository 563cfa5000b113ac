// A project's bound driver module: loaded from the attribute block's path with
// application type 2, one per project copy, released on rebinding and destruction.
#include "PlcHostTestSupport.h"
#include "TVQModuleBinding.h"
#include "TVQPlcManager.h"
#include "TVQPlcMessages.h"
#include "model/TVQProject.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// RTLD_NOLOAD gives a handle just when the module is already in the process, so asking does not
// load it. A successful call adds a reference, which must be given back or the question itself
// would keep the module loaded.
bool IsLoaded(const std::string& path) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    ::dlclose(handle);
    return true;
}

// Binding works through a binder installed for the whole process, so TearDown removes it before
// the next test. It then calls the base version, which would otherwise be skipped along with its
// checks for unexpected boxes.
class BindingTest : public HostTest {
protected:
    void SetUp() override { TVQModuleBinding::Install(); }
    void TearDown() override {
        TVQDriverBinding::InstallBinder(nullptr);
        HostTest::TearDown();
    }
    // The path has to be in the attributes before BindDriver, which takes the module from there.
    static void UseModule(TVQProject& project, const std::string& path) {
        project.Attributes().SetModulePath(path);
        project.BindDriver();
    }
};

TEST_F(BindingTest, TheBoundModuleIsToldItServesTheConfigurationProgram) {
    TVQProject project;
    UseModule(project, StagedModule(kThinkDoFile));
    ASSERT_NE(project.Binding(), nullptr);
    EXPECT_EQ(project.Binding()->ModulePath(), StagedModule(kThinkDoFile));
    // Asked directly, not through a TVQPlcManager (which would set the type itself): the
    // Think & Do module names "MerrowX.hlp" for any application type but 0.
    auto details = reinterpret_cast<VqPlcDetailsFn>(::dlsym(project.Binding()->Handle(), "PlcDetails"));
    ASSERT_NE(details, nullptr);
    PLC_DETAILS filled{};
    details(&filled);
    EXPECT_STREQ(filled.helpFileName, "MerrowX.hlp");
    EXPECT_EQ(TVQPlcManager::ForProject(project).GetPlcName(), kThinkDoName);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

// The modules are copied under their own names, so a hold on the staged files elsewhere in the
// process cannot affect the result. The inner block destroys the project before the last check and
// while the copied files still exist.
TEST_F(BindingTest, RebindingAndDestructionReleaseTheModule) {
    TestInstall install;
    const std::string idec = install.AddModule(StagedModule(kIdecFile), "IdecCopy.dll");
    const std::string ct = install.AddModule(StagedModule(kCtFile), "CtCopy.dll");
    {
        TVQProject project;
        UseModule(project, idec);
        EXPECT_TRUE(IsLoaded(idec));
        UseModule(project, ct);
        EXPECT_FALSE(IsLoaded(idec));
        EXPECT_TRUE(IsLoaded(ct));
    }
    EXPECT_FALSE(IsLoaded(ct));
}

TEST_F(BindingTest, ACopyHoldsABindingOfItsOwn) {
    TestInstall install;
    const std::string idec = install.AddModule(StagedModule(kIdecFile), "IdecCopy.dll");
    // The original lives on the heap so that it can be destroyed before its copy.
    auto original = std::make_unique<TVQProject>();
    original->AddPanel(1).LineRegister(1).SetAddress("D100");
    UseModule(*original, idec);
    const TVQProject copy(*original);
    ASSERT_NE(copy.Binding(), nullptr);
    EXPECT_NE(copy.Binding(), original->Binding());
    EXPECT_EQ(copy.Binding()->ModulePath(), idec);
    EXPECT_TRUE(copy == *original);
    original.reset();
    // The copy's own hold keeps the module loaded.
    EXPECT_TRUE(IsLoaded(idec));
    EXPECT_EQ(TVQPlcManager::ForProject(copy).GetPlcName(), kIdecName);
}

// The missing application type is reported but does not prevent the binding. Copying the project
// binds the module again, so the message appears a second time; the first is cleared to let the
// copy's own be seen.
TEST_F(BindingTest, ACopyWhoseModuleLacksTheApplicationTypeShowsP009AndIsCompleteAllTheSame) {
    TVQProject original;
    original.AddPanel(1).LineRegister(2).SetAddress("R7");
    original.Attributes().SetBytes({200, 1});
    UseModule(original, TestModule("PARTIAL"));
    EXPECT_THAT(host_.Texts(), ElementsAre(TVQPlcMessages::kP009));
    host_.Clear();

    const TVQProject copy(original);
    EXPECT_THAT(host_.Texts(), ElementsAre(TVQPlcMessages::kP009));
    ASSERT_NE(copy.Binding(), nullptr);
    EXPECT_TRUE(copy == original);
    EXPECT_EQ(copy.Panels().front().LineRegister(2).Address(), "R7");
}

// After a fresh load the IDEC module knows the PLC model only from the project's
// attribute bytes (byte 42); the extended MicroSmart ranges depend on it.
TEST_F(BindingTest, TheBoundModuleTakesItsModuleWideSettingsFromTheProjectAttributes) {
    TestInstall install;
    // The installation folder is redirected so that the temporary attribute file is written where
    // the last check looks for it.
    const ScopedInstallDir installDir(install.Path());
    const std::string idec = install.AddStagedModule(kIdecFile);
    TVQPlcAttributes defaults;
    {
        // This project exists just to fetch the defaults. Its block ends before the loop so that
        // the module is released and the first round starts from a fresh load.
        TVQProject scratch;
        UseModule(scratch, idec);
        ASSERT_TRUE(TVQPlcManager::ForProject(scratch).LoadDefaultAttributes(defaults));
    }
    // Guards the write to index 42 below, which needs at least 43 bytes.
    ASSERT_GT(defaults.Bytes().size(), 42u);

    for (const std::uint8_t microSmart : {std::uint8_t{1}, std::uint8_t{0}}) {
        SCOPED_TRACE(static_cast<int>(microSmart));
        host_.Clear();
        TVQProject project;
        project.Attributes().SetBytes(defaults.Bytes());
        // The byte must be set before binding, since the module receives the attributes then. With
        // 1 the address D2000 is accepted silently; with 0 it is refused with a message. The
        // project ends with each round, so the second value cannot profit from settings left by
        // the first.
        project.Attributes().Bytes()[42] = microSmart;
        UseModule(project, idec);
        TVQAddressInfo info;
        const bool accepted = TVQPlcManager::ForProject(project).CheckAddress(info, "D2000", 1, 1);
        EXPECT_EQ(accepted, microSmart == 1);
        EXPECT_EQ(host_.Boxes().empty(), microSmart == 1) << "a refusal shows the module's message";
    }
    EXPECT_THAT(FolderContent(install.Path()), ::testing::Not(::testing::Contains(::testing::EndsWith(".atr"))))
        << "the attribute file handed to the module is removed";
}

// A file that cannot be loaded leaves no binding, unlike a module that loads but lacks a function.
// The same project is then given an empty path, which must stay silent; clearing the host first
// keeps the earlier message out of that check.
TEST_F(BindingTest, AModuleThatDoesNotLoadGivesP009AndNoBinding) {
    TestInstall install;
    WriteText(install.Dll("Broken.dll"), "not a module");
    TVQProject project;
    UseModule(project, install.Dll("Broken.dll"));
    EXPECT_EQ(project.Binding(), nullptr);
    EXPECT_THAT(host_.Texts(), ElementsAre(TVQPlcMessages::kP009));
    host_.Clear();

    // No path: nothing to bind, nothing to say.
    UseModule(project, "");
    EXPECT_EQ(project.Binding(), nullptr);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

}  // namespace
}  // namespace vq::test
