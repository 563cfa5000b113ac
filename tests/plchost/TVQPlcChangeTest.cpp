// The PLC change between the real modules, in installation folders of the tests: the
// incompatible path with the real Sarvel.dll, the compatible path with a stand-in whose
// rules say yes (the real rules never pair two of this system's PLCs), the Think & Do
// tag-map branch, and every way of abandoning a change.
#include <sstream>

#include "PlcHostTestSupport.h"
#include "TVQModuleBinding.h"
#include "TVQPlcChange.h"
#include "TVQPlcManager2.h"
#include "TVQPlcMessages.h"
#include "model/TVQPanel.h"
#include "model/TVQProject.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Button = ScriptedHost::Button;
using Result = TVQPlcChange::Result;

// Takes a project from one PLC module to another and checks what it holds afterwards. A test picks
// the compatibility rules, builds a project with MakeIdecProject, scripts the user's answers in
// host_ and calls Change, which runs TVQPlcChange and keeps the shown logs and the compatibility
// verdict in the fixture. Answers are scripted after the project is built, because building it
// ends by clearing host_. Snapshot before and after proves that an abandoned change left no trace,
// and Addresses shows what survived a completed one. The last test converts single tags without a
// project.
const std::string kP006IdecToCt = "Error P006: " + kCtName + " is not compatible with\n" + kIdecName +
                                  ".\n\nDo you want to change the PLC anyway?";

// Everything a change may touch, as text, to show that an abandoned one touched nothing.
std::string Snapshot(TVQProject& project) {
    std::ostringstream out;
    const TVQPlcAttributes& a = project.Attributes();
    out << a.PlcName() << '|' << a.ModulePath() << '|' << a.EncodedAddressLength() << '|';
    // Cast to int so that the bytes appear as numbers and not as raw characters, which could hide
    // a difference in a failure message.
    for (std::uint8_t byte : a.Bytes()) out << int(byte) << ',';
    out << '|' << project.TagNameMode() << '|' << project.TagMapPath() << '|' << int(project.Modified())
        << '|' << (project.Binding() != nullptr ? project.Binding()->ModulePath() : "-") << '\n';
    project.VisitEveryTag([&](TVQTag& tag) {
        out << tag.Address() << '|' << tag.TagName() << '|' << tag.ValueType() << '|';
        // The encoded bytes are compared as well as the text, since a change could leave the text
        // alone and still re-encode the tag.
        for (std::size_t i = 0; i < tag.AddressInfo().EncodedLength(); ++i)
            out << int(tag.AddressInfo().Encoded()[i]) << ',';
        out << '\n';
    });
    return out.str();
}

// Gives the addresses in the order VisitEveryTag meets the tags and leaves out empty ones, so an
// empty result means that every address was cleared.
std::vector<std::string> Addresses(TVQProject& project) {
    std::vector<std::string> addresses;
    project.VisitEveryTag([&](TVQTag& tag) {
        if (!tag.Address().empty()) addresses.push_back(tag.Address());
    });
    return addresses;
}

class PlcChangeTest : public HostTest {
protected:
    void SetUp() override {
        // The binder has to be in place before a project calls BindDriver.
        TVQModuleBinding::Install();
        // Copies of Merrow.dll find their Sarvel.dll among the loaded libraries, so the
        // stand-in in the test installation stays the program's alone.
        realSarvel_ = ::dlopen((kStage + "/Sarvel.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(realSarvel_, nullptr) << ::dlerror();
        for (const std::string& file : {kThinkDoFile, kCtFile, kIdecFile}) install_.AddStagedModule(file);
    }
    void TearDown() override {
        // The project goes first, while the binder and the library its driver binding may rely on
        // are still there.
        project_.reset();
        TVQDriverBinding::InstallBinder(nullptr);
        // TearDown also runs when the assertion in SetUp failed, and then there is no handle to
        // close.
        if (realSarvel_ != nullptr) ::dlclose(realSarvel_);
        HostTest::TearDown();
    }

    // The catalogue of the test installation: Merrow (0), Danvik (1), Tolvane (2), and
    // whatever a test adds.
    std::vector<TVQPlcCatalogue::Entry> Catalogue() {
        // Scanned anew on each call, so that modules a test added after SetUp are listed too.
        TVQPlcCatalogue catalogue;
        catalogue.StartScan(install_.Path());
        return catalogue.Entries();
    }
    // These are positions in the list returned by Catalogue. Tests that add a module give it a
    // name starting with Z, so that it comes fourth, at position 3, and leaves these three valid.
    static constexpr std::size_t kThinkDo = 0, kCt = 1, kIdec = 2;

    // An IDEC project with a model 1 panel: LED word, line 1 and a data item hold addresses.
    void MakeIdecProject(const std::vector<std::string>& addresses) {
        project_ = std::make_unique<TVQProject>();
        const auto catalogue = Catalogue();
        TVQPlcAttributes& attributes = project_->Attributes();
        // Name, path and address length are set before BindDriver, which needs to know the module
        // to bind.
        attributes.SetPlcName(catalogue[kIdec].name);
        attributes.SetModulePath(catalogue[kIdec].path);
        attributes.SetEncodedAddressLength(5);
        project_->BindDriver();
        const TVQPlcManager idec = TVQPlcManager::ForProject(*project_);
        // The defaults bring the ids in their bytes, which the compatibility check later compares.
        // A failure here leaves only this helper, not the test that called it.
        ASSERT_TRUE(idec.LoadDefaultAttributes(attributes));
        TVQPanel& panel = project_->AddPanel(1);
        TVQMessage& message = panel.AddMessage();
        message.SetText(std::string("Level ") + '\xFF' + '\xFF');
        message.SetPlcMessage(1);
        message.SetNumber(1);
        // The order fixes which text goes where: the first is for the LED word, the second for the
        // line register, the third for the message data.
        TVQTag* tags[] = {&panel.LedButtons().LedWord(), &panel.LineRegister(1), &message.Data1()};
        // Fewer than three texts leave the remaining tags without an address, and texts beyond the
        // third are ignored.
        for (std::size_t i = 0; i < addresses.size() && i < 3; ++i) {
            tags[i]->SetAddress(addresses[i]);
            // Addresses as a project file may hold them: encoded by the old PLC where it
            // could, never rewritten.
            if (!addresses[i].empty()) idec.CheckTagAddress(*tags[i]);
        }
        // CheckTagAddress may have shown messages for addresses the module refuses, and the tests
        // count only what the change itself shows.
        host_.Clear();
    }

    // Runs one change from the project's current PLC to the given position. The options are a
    // copy, so the log callback set here replaces any that the caller gave without touching the
    // caller's object.
    Result Change(std::size_t to, TVQPlcChange::Options options = {}) {
        options.showLog = [this](const TVQConversionLog& log) { shownLogs_.push_back(log.Lines()); };
        TVQPlcChange change(*project_, Catalogue(), options);
        const auto catalogue = Catalogue();
        // The current position is looked up in a second scan of the same folder, so it also fits
        // the list given to the change.
        const Result result = change.Run(TVQPlcChange::PositionOf(*project_, catalogue), to);
        compatible_ = change.WasCompatible();
        return result;
    }

    // Declared before scopedInstall_, which takes its path: members are built in this order and
    // destroyed in reverse, so the folder outlives the setting that points to it.
    TestInstall install_;
    ScopedInstallDir scopedInstall_{install_.Path()};
    void* realSarvel_ = nullptr;
    std::unique_ptr<TVQProject> project_;
    // One element for each log shown, holding its lines. An empty outer vector means that no log
    // was shown at all.
    std::vector<std::vector<std::string>> shownLogs_;
    bool compatible_ = false;
};

TEST_F(PlcChangeTest, ChoosingTheCurrentPlcChangesNothing) {
    install_.UseRealSarvel();
    MakeIdecProject({"D100"});
    const std::string before = Snapshot(*project_);
    // The old and new positions are equal, so the change ends before any question.
    EXPECT_EQ(Change(kIdec), Result::Unchanged);
    EXPECT_EQ(Snapshot(*project_), before);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

// ---- incompatible PLCs (the real rules)

TEST_F(PlcChangeTest, IncompatibleChangeAnsweredNoLeavesTheProjectUntouched) {
    install_.UseRealSarvel();
    MakeIdecProject({"D100", "TC5", "D7"});
    const std::string before = Snapshot(*project_);
    host_.AnswerBox(IDNO, kP006IdecToCt);
    EXPECT_EQ(Change(kCt), Result::Abandoned);
    EXPECT_FALSE(compatible_);
    EXPECT_EQ(Snapshot(*project_), before);
    ASSERT_EQ(host_.Boxes().size(), 1u);
    EXPECT_EQ(host_.Boxes()[0].caption, "Warning");
    EXPECT_EQ(host_.Boxes()[0].flags, static_cast<unsigned>(MB_YESNO | MB_ICONEXCLAMATION));
}

TEST_F(PlcChangeTest, IncompatibleChangeAnsweredYesClearsEveryAddressAndTakesTheNewDefaults) {
    install_.UseRealSarvel();
    MakeIdecProject({"D100", "TC5", "D7"});
    // Switched on beforehand so that the check further down can show the incompatible change
    // switching it off.
    project_->SetTagNameMode(true);
    host_.AnswerBox(IDYES, kP006IdecToCt);
    ASSERT_EQ(Change(kCt), Result::Changed);

    // Nothing is converted on this path: even an address whose text the new module might read is
    // dropped.
    EXPECT_THAT(Addresses(*project_), IsEmpty());
    const TVQPanel& panel = project_->Panels().front();
    EXPECT_EQ(panel.LedButtons().LedWord().ValueType(), 1);  // the words keep their value type
    EXPECT_EQ(panel.Messages()[0].Data1().ValueType(), 0);
    EXPECT_FALSE(panel.Messages()[0].Data1().AddressInfo().HasEncoded());

    const auto catalogue = Catalogue();
    const TVQPlcAttributes& attributes = project_->Attributes();
    EXPECT_EQ(attributes.PlcName(), kCtName);
    EXPECT_EQ(attributes.ModulePath(), catalogue[kCt].path);
    EXPECT_EQ(attributes.EncodedAddressLength(), 5);
    // The same defaults read straight from the new module, to compare with the bytes the project
    // took over.
    TVQPlcAttributes defaults;
    ASSERT_TRUE(TVQPlcManager2(catalogue[kCt].path).LoadDefaultAttributes(defaults));
    EXPECT_EQ(attributes.Bytes(), defaults.Bytes());
    EXPECT_EQ(attributes.ManufacturerId(), 35);
    EXPECT_FALSE(project_->TagNameMode());
    EXPECT_EQ(project_->Modified(), 1);
    ASSERT_NE(project_->Binding(), nullptr);
    // The project has to be bound to the new module as well, or its attributes and its driver
    // would belong to different PLCs.
    EXPECT_EQ(project_->Binding()->ModulePath(), catalogue[kCt].path);
    // Addresses are cleared without being converted, so there is nothing to log.
    EXPECT_TRUE(shownLogs_.empty());
}

TEST_F(PlcChangeTest, WithoutConfirmationNoQuestionIsAsked) {
    install_.UseRealSarvel();
    MakeIdecProject({"D100"});
    TVQPlcChange::Options options;
    options.withoutConfirmation = true;
    // The option skips only the question: the PLCs are still incompatible and the addresses are
    // still lost.
    EXPECT_EQ(Change(kCt, options), Result::Changed);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
    EXPECT_THAT(Addresses(*project_), IsEmpty());
}

TEST_F(PlcChangeTest, WithoutSarvelEveryChangeIsIncompatibleAfterP002) {
    // No Sarvel.dll was put into this installation. The copy loaded in SetUp comes from the staged
    // folder and does not answer for it.
    MakeIdecProject({"D100"});
    host_.AnswerBox(IDNO);
    EXPECT_EQ(Change(kCt), Result::Abandoned);
    // The order shows that the failed lookup counts as not compatible and leads to the usual
    // question, not to an early end.
    EXPECT_THAT(host_.Texts(), ElementsAre(TVQPlcMessages::kP002, kP006IdecToCt));
}

TEST_F(PlcChangeTest, AModuleThatDoesNotLoadGivesP003AndChangesNothing) {
    install_.UseRealSarvel();
    MakeIdecProject({"D100"});
    const std::string before = Snapshot(*project_);
    auto catalogue = Catalogue();
    // Added by hand, because a scan would leave this file out. For the same reason the change is
    // built here and not through Change, which scans again.
    catalogue.push_back({"Broken", install_.Dll("Broken.dll")});
    WriteText(install_.Dll("Broken.dll"), "no module");
    TVQPlcChange change(*project_, catalogue);
    // With three modules installed the broken one is at position 3, and loading it fails before
    // any question is asked.
    EXPECT_EQ(change.Run(kIdec, catalogue.size() - 1), Result::Abandoned);
    EXPECT_THAT(host_.Texts(),
                ElementsAre("Error P003: Unable to load " + install_.Path() + "/dll/Broken.dll.  "));
    EXPECT_EQ(Snapshot(*project_), before);
    // A position outside the catalogue is abandoned too.
    EXPECT_EQ(change.Run(kIdec, catalogue.size()), Result::Abandoned);
}

TEST_F(PlcChangeTest, ANewModuleWithoutDefaultAttributesIsNeverTakenHalfway) {
    install_.UseRealSarvel();
    install_.AddModule(TestModule("PARTIAL"), "ZPartial.dll");
    MakeIdecProject({"D100"});
    const std::string before = Snapshot(*project_);
    host_.AnswerBox(IDYES);
    // The user agrees and the change still stops, because the defaults of the new module cannot be
    // read. They have to be in hand before the first write to the project, or it would be left
    // between two PLCs.
    EXPECT_EQ(Change(3), Result::Abandoned);
    EXPECT_THAT(host_.Texts(),
                ElementsAre(TVQPlcMessages::kP009,
                            "Error P006: Test PARTIAL PLC is not compatible with\n" + kIdecName +
                                ".\n\nDo you want to change the PLC anyway?",
                            "Unable to load the default PLC attributes of\nTest PARTIAL PLC."));
    EXPECT_EQ(Snapshot(*project_), before);
}

// ---- the Think & Do branch

class ThinkDoChangeTest : public PlcChangeTest {
protected:
    // Gives options whose loader notes each path before it reports the wanted result, so a test
    // can tell a loader that failed from one that was never called. On success it also puts a tag
    // into table 0, as a trace of the load in the project.
    TVQPlcChange::Options WithLoader(bool succeeds) {
        TVQPlcChange::Options options;
        options.loadTagMap = [this, succeeds](TVQProject& project, const std::string& path) {
            loaded_.push_back(path);
            if (succeeds) project.TagTable(0).Set("Tank", "x,7,5,");
            return succeeds;
        };
        return options;
    }
    // Paths handed to the loader, in the order of the calls.
    std::vector<std::string> loaded_;
};

TEST_F(ThinkDoChangeTest, WithoutATagMapTheUserChoosesOneAndCancelAbandons) {
    install_.UseRealSarvel();
    MakeIdecProject({"D100"});
    const std::string before = Snapshot(*project_);
    host_.AnswerBox(IDYES);
    host_.AnswerFileCancel();
    // The loader would succeed, but cancelling the file dialog ends the change before it is
    // called.
    EXPECT_EQ(Change(kThinkDo, WithLoader(true)), Result::Abandoned);
    EXPECT_EQ(Snapshot(*project_), before);
    EXPECT_TRUE(loaded_.empty());
    ASSERT_EQ(host_.FileRequests().size(), 1u);
    EXPECT_EQ(host_.FileRequests()[0].title, "Open Tag Map File");
    // The filter is made of pairs of label and pattern separated by bars, with two bars at the
    // end.
    EXPECT_EQ(host_.FileRequests()[0].filter, "Think & Do Map Files (*.map)|*.map|All Files (*.*)|*.*||");
    EXPECT_FALSE(host_.FileRequests()[0].save);
}

TEST_F(ThinkDoChangeTest, AMapThatDoesNotLoadAbandons) {
    install_.UseRealSarvel();
    MakeIdecProject({"D100"});
    const std::string before = Snapshot(*project_);
    host_.AnswerBox(IDYES);
    host_.AnswerFile("/maps/plant.map");
    EXPECT_EQ(Change(kThinkDo, WithLoader(false)), Result::Abandoned);
    EXPECT_THAT(loaded_, ElementsAre("/maps/plant.map"));
    // The snapshot includes the tag map path, so this also shows that the path of a map that
    // failed to load is not kept.
    EXPECT_EQ(Snapshot(*project_), before);

    // Nobody to load a map: abandoned as well.
    host_.AnswerBox(IDYES);
    host_.AnswerFile("/maps/plant.map");
    // No loader is set in these options. The project can be used again because the first attempt
    // left it as it was.
    EXPECT_EQ(Change(kThinkDo), Result::Abandoned);
    EXPECT_EQ(Snapshot(*project_), before);
}

TEST_F(ThinkDoChangeTest, ALoadedMapMakesATagNameProject) {
    install_.UseRealSarvel();
    MakeIdecProject({"D100"});
    host_.AnswerBox(IDYES);
    host_.AnswerFile("/maps/plant.map");
    ASSERT_EQ(Change(kThinkDo, WithLoader(true)), Result::Changed);
    EXPECT_TRUE(project_->TagNameMode());
    EXPECT_EQ(project_->TagMapPath(), "/maps/plant.map");
    ASSERT_NE(project_->TagTable(0).Find("Tank"), nullptr);
    // Choosing a map does not save the old addresses: this is still an incompatible change.
    EXPECT_THAT(Addresses(*project_), IsEmpty());
    EXPECT_EQ(project_->Attributes().ManufacturerId(), 34);
    EXPECT_EQ(project_->Attributes().Bytes().size(), 46u);
}

TEST_F(ThinkDoChangeTest, AMapChosenBeforehandOrAlreadyLoadedIsNotAskedFor) {
    install_.UseRealSarvel();
    MakeIdecProject({"D100"});
    TVQPlcChange::Options options = WithLoader(true);
    options.tagMapPath = "/maps/given.map";
    options.withoutConfirmation = true;
    ASSERT_EQ(Change(kThinkDo, options), Result::Changed);
    EXPECT_THAT(loaded_, ElementsAre("/maps/given.map"));

    // A new project on the old PLC, since the change above has already moved the first one to the
    // new module.
    MakeIdecProject({"D100"});
    project_->SetTagMapPath("/maps/old.map");
    // Emptied so that the check below speaks of the second change only.
    loaded_.clear();
    // The options still name given.map, yet the map the project already has takes precedence and
    // is not loaded again.
    ASSERT_EQ(Change(kThinkDo, options), Result::Changed);
    EXPECT_TRUE(loaded_.empty());
    EXPECT_EQ(project_->TagMapPath(), "/maps/old.map");
    EXPECT_TRUE(project_->TagNameMode());
    EXPECT_THAT(host_.FileRequests(), IsEmpty());
}

// ---- compatible PLCs (the stand-in's rules)

TEST_F(PlcChangeTest, CompatibleChangeConvertsEveryAddressWithItsLog) {
    install_.UseSarvelStandIn();
    const ScopedEnv rules("VQ_TEST_CONVERTIBLE", "34,1,39,1");  // new Think & Do, current IDEC
    // An address both modules read ("D100" to IDEC, table N index 5 to Think & Do), one
    // only IDEC reads, and none at all.
    MakeIdecProject({"D100,7,5,", "D100", ""});
    // The compatible path asks a question of its own, which promises conversion where the other
    // path warns.
    host_.AnswerBox(IDYES, kThinkDoName + " is compatible with\n" + kIdecName +
                               ".\nChanging the PLC will convert all the compatible addresses.\n\nChange?");
    // Answers the attribute dialog of the new module, which this path opens after the question.
    host_.AnswerForm(Button::OK);
    ASSERT_EQ(Change(kThinkDo), Result::Changed);
    EXPECT_TRUE(compatible_);

    // A log line holds the old address, the new one and a remark, each followed by a tab, with a
    // space in place of a new address that could not be built. The third tag has no address and so
    // no line.
    const std::vector<std::string> expected = {"D100,7,5,\t0-N5\t\t",
                                               "D100\t \tUnable to rebuild the address for the new PLC\t"};
    ASSERT_EQ(shownLogs_.size(), 1u);
    EXPECT_EQ(shownLogs_[0], expected);
    const TVQPanel& panel = project_->Panels().front();
    EXPECT_EQ(panel.LedButtons().LedWord().Address(), "0-N5");
    // Five bytes are read, the encoded address length set when the project was built.
    const std::vector<std::uint8_t> encoded(panel.LedButtons().LedWord().AddressInfo().Encoded(),
                                            panel.LedButtons().LedWord().AddressInfo().Encoded() + 5);
    EXPECT_THAT(encoded, ElementsAre(0, 3, 0x10, 0x0B, 0));
    // A refused address is emptied together with its encoding, so the tag keeps nothing meant for
    // the old PLC.
    EXPECT_EQ(panel.LineRegister(1).Address(), "");
    EXPECT_FALSE(panel.LineRegister(1).AddressInfo().HasEncoded());

    // The dialog began from the Think & Do defaults, which the project now holds.
    const auto catalogue = Catalogue();
    TVQPlcAttributes defaults;
    ASSERT_TRUE(TVQPlcManager2(catalogue[kThinkDo].path).LoadDefaultAttributes(defaults));
    EXPECT_EQ(project_->Attributes().Bytes(), defaults.Bytes());
    EXPECT_EQ(project_->Attributes().PlcName(), kThinkDoName);
    EXPECT_EQ(project_->Binding()->ModulePath(), catalogue[kThinkDo].path);
    EXPECT_EQ(project_->Modified(), 1);
    EXPECT_EQ(host_.Forms().size(), 1u);
    // The compatible branch leaves tag-name mode as it was.
    EXPECT_FALSE(project_->TagNameMode());
}

TEST_F(PlcChangeTest, CompatibleChangeAnsweredNoLeavesTheProjectUntouched) {
    install_.UseSarvelStandIn();
    const ScopedEnv rules("VQ_TEST_CONVERTIBLE", "34,1,39,1");
    MakeIdecProject({"D100,7,5,"});
    const std::string before = Snapshot(*project_);
    host_.AnswerBox(IDNO);
    EXPECT_EQ(Change(kThinkDo), Result::Abandoned);
    EXPECT_EQ(Snapshot(*project_), before);
    // The question comes before the attribute dialog, so a No means that the dialog never opens.
    EXPECT_THAT(host_.Forms(), IsEmpty());
}

TEST_F(PlcChangeTest, AProjectWithoutAddressesShowsNoLog) {
    install_.UseSarvelStandIn();
    const ScopedEnv rules("VQ_TEST_CONVERTIBLE", "34,1,39,1");
    MakeIdecProject({});
    host_.AnswerBox(IDYES);
    host_.AnswerForm(Button::Cancel);  // the file was replaced by the defaults: still a change
    EXPECT_EQ(Change(kThinkDo), Result::Changed);
    // No tag has an address, so the log stays empty, and an empty log is not shown.
    EXPECT_TRUE(shownLogs_.empty());
}

// Changes between two modules with the same ids. Here the new module can work on from the
// project's own attributes, so whether they were edited decides if there is a change at all.
class SameIdsChangeTest : public PlcChangeTest {
protected:
    void SetUp() override {
        // The base comes first: it fills the installation with the three modules that the extra
        // one has to follow.
        PlcChangeTest::SetUp();
        // A second IDEC module, as a newer revision of the driver would be installed.
        install_.AddModule(StagedModule(kIdecFile), "ZNewIdec.dll");
        install_.UseSarvelStandIn();
    }
    static constexpr std::size_t kNewIdec = 3;
    // Pairs the ids with themselves, which the real rules refuse. As a member it is in force
    // before SetUp and for the whole test.
    ScopedEnv rules_{"VQ_TEST_CONVERTIBLE", "39,1,39,1"};
};

TEST_F(SameIdsChangeTest, AnAttributeEditWithoutChangeAbandonsTheChange) {
    MakeIdecProject({"d100"});
    const std::string before = Snapshot(*project_);
    TVQPlcChange::Options options;
    options.withoutConfirmation = true;
    host_.AnswerForm(Button::OK);
    // OK was pressed but nothing was edited, so the attributes are the same as before and the
    // change counts as not wanted. The address stays "d100", not even brought to upper case.
    EXPECT_EQ(Change(kNewIdec, options), Result::Abandoned);
    EXPECT_EQ(Snapshot(*project_), before);
}

TEST_F(SameIdsChangeTest, ChangedAttributesConvertToCanonicalTextsAndDropWhatTheNewModuleRefuses) {
    // "D2000" needs the MicroSmart ranges, which the freshly loaded module refuses while
    // its dialog keeps the Micro3/3C model.
    MakeIdecProject({"d100", "D2000", "5-d7"});
    TVQPlcChange::Options options;
    // Learn the station field from the form, then change it on the real run.
    {
        // A throwaway folder for the attribute file of this trial dialog, so that it cannot touch
        // the project.
        TempDir scratch;
        host_.AnswerForm(Button::Cancel);
        TVQPlcManager2(install_.Dll("ZNewIdec.dll")).LaunchAttributeDialog(scratch.File("x.atr"));
    }
    int station = 0;
    const auto forms = host_.Forms();
    ASSERT_FALSE(forms.empty());
    // The control is found by its label, so the test does not depend on how the module numbers its
    // controls.
    for (const FormControl& control : forms.back().controls) {
        if (control.label == "Default Station Number") station = control.id;
    }
    // Drops the trial form, so that the change starts with a clean record.
    host_.Clear();
    host_.AnswerBox(IDYES);
    // Setting the station to 9 makes the attributes differ, and that lets this change go through
    // where an unedited dialog would abandon it.
    host_.AnswerForm({ScriptedHost::SetNumber(station, 9)}, Button::OK);
    ASSERT_EQ(Change(kNewIdec, options), Result::Changed);
    ASSERT_EQ(shownLogs_.size(), 1u);
    EXPECT_THAT(shownLogs_[0],
                ElementsAre("d100\tD100\t\t", "D2000\t \tUnable to rebuild the address for the new PLC\t",
                            "5-d7\t5-D7\t\t"));
    // The middle tag lost its address, while the other two hold the new module's spelling: "d100"
    // became "D100" and "5-d7" became "5-D7".
    EXPECT_THAT(Addresses(*project_), ElementsAre("D100", "5-D7"));
    // The edited station number arrived in the project's attribute bytes, here at index 41.
    EXPECT_EQ(project_->Attributes().Bytes()[41], 9);
    EXPECT_EQ(project_->Attributes().ModulePath(), install_.Dll("ZNewIdec.dll"));
    // The module explained its refusal.
    EXPECT_THAT(host_.Texts(),
                ElementsAre(::testing::HasSubstr("compatible with"), "Error T02_3: Invalid Address"));
}

TEST_F(PlcChangeTest, AMultiPanelProjectEditsTheNewAttributesWithApplicationType1) {
    install_.UseSarvelStandIn();
    const ScopedEnv rules("VQ_TEST_CONVERTIBLE", "34,1,39,1");
    MakeIdecProject({});
    // Set after the project is built and before the change, which takes the application type for
    // the dialog from it.
    project_->SetSystemType(TVQProject::kMultiPanel);
    host_.AnswerBox(IDYES);
    host_.AnswerForm(Button::Cancel);
    ASSERT_EQ(Change(kThinkDo), Result::Changed);
    const auto forms = host_.Forms();
    ASSERT_EQ(forms.size(), 1u);
    const auto& controls = forms[0].controls;
    // The length of this list is the visible sign of the application type that reached the
    // module's dialog.
    const auto rates = std::find_if(controls.begin(), controls.end(),
                                    [](const FormControl& control) { return control.label == "Baud Rate"; });
    ASSERT_NE(rates, controls.end());
    EXPECT_EQ(rates->list.GetCount(), 6);
}

// ---- one tag

TEST(ConvertTagAddressTest, OneLinePerTagWithAnAddress) {
    // This test has no fixture, so it brings its own host and installs it for its own scope.
    // ConvertTagAddress is static and needs only a manager, a tag and a log.
    ScriptedHost host;
    const ScopedHost scoped(host);
    const TVQPlcManager2 ct(StagedModule(kCtFile));
    TVQConversionLog log;
    TVQTag empty;
    // A tag without an address counts as converted and leaves no line in the log.
    EXPECT_TRUE(TVQPlcChange::ConvertTagAddress(ct, empty, log));
    EXPECT_TRUE(log.IsEmpty());

    TVQTag good;
    good.SetValueType(1);
    good.SetAddress("105");
    good.SetTagName("Speed");
    EXPECT_TRUE(TVQPlcChange::ConvertTagAddress(ct, good, log));
    // The module rebuilds the text in its own form, here filled up to four digits, so "105"
    // becomes "0105".
    EXPECT_EQ(good.Address(), "0105");
    EXPECT_EQ(good.TagName(), "Speed");

    TVQTag bcd;  // value type 0: BCD, which the drive refuses
    bcd.SetAddress("12-0105");
    // A refusal returns false, empties the address and still adds a log line, so the old text can
    // be found there.
    EXPECT_FALSE(TVQPlcChange::ConvertTagAddress(ct, bcd, log));
    EXPECT_EQ(bcd.Address(), "");
    EXPECT_THAT(log.Lines(),
                ElementsAre("105\t0105\t\t", "12-0105\t \tUnable to rebuild the address for the new PLC\t"));
    EXPECT_THAT(host.Failures(), IsEmpty());
}

}  // namespace
}  // namespace vq::test
