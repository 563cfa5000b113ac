/*
 * Checks how a project holds its panels, compares itself with another, copies itself and binds a
 * driver module. Panels are found by port: the port table's current port decides which panel is
 * added, replaced, removed or used to pick the tag table, so tests set the port before calling the
 * project. Equality and copy tests fill projects through one shared helper. The driver tests
 * install a process-wide binder that writes to a log, and read the order of binds and releases
 * from it.
 */
#include "model/TVQProject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModelTestSupport.h"

namespace vq {
namespace {

using test::Encoding;
using test::Marker;
using test::SetAddress;

// Builds a panel with one message and returns it by value. The panel is only a source for
// AddOrReplacePanel, so its port is left unset here; the project supplies the port.
TVQPanel MakePanel(TVQProject& project, std::int32_t model, const std::string& text) {
    TVQPanel panel(&project, model);
    TVQMessage& message = panel.AddMessage();
    message.SetText(text);
    return panel;
}

// The current port is already 1 although no port has an entry, so CurrentPanel finds nothing and
// gives null.
TEST(TVQProjectTest, NewProjectIsEmpty) {
    TVQProject project;
    EXPECT_EQ(project.Modified(), 0);
    EXPECT_FALSE(project.TagNameMode());
    EXPECT_EQ(project.SystemType(), TVQProject::kSinglePanel);
    EXPECT_TRUE(project.Panels().empty());
    EXPECT_EQ(project.PortTable().CurrentPort(), 1);
    EXPECT_EQ(project.PortTable().Count(), 0);
    EXPECT_EQ(project.Attributes().EncodedAddressLength(), 0);
    EXPECT_EQ(project.Binding(), nullptr);
    EXPECT_EQ(project.CurrentPanel(), nullptr);
}

TEST(TVQProjectTest, SinglePanelAddOrReplaceLeavesOnePanelOnPortOne) {
    TVQProject project;
    project.AddPanel(1);
    TVQPanel replacement = MakePanel(project, 4, "New");
    // Port 3 is set on purpose: a single-panel project must override it with port 1 when it takes
    // the panel in.
    replacement.SetPort(3);
    project.AddOrReplacePanel(replacement);
    ASSERT_EQ(project.Panels().size(), 1u);
    EXPECT_EQ(project.Panels().front().Model(), 4);
    EXPECT_EQ(project.Panels().front().Port(), 1);
    EXPECT_EQ(project.CurrentPanel(), &project.Panels().front());

    // Passing the project's own panel must survive the clearing of the list.
    project.AddOrReplacePanel(project.Panels().front());
    ASSERT_EQ(project.Panels().size(), 1u);
    EXPECT_EQ(project.Panels().front().Messages()[0].Text(), "New");
    // The stored message must point to the panel in the list, not to the temporary copy it came
    // through.
    EXPECT_EQ(project.Panels().front().Messages()[0].Panel(), &project.Panels().front());
}

TEST(TVQProjectTest, MultiPanelAddOrReplaceReplacesInPlace) {
    TVQProject project;
    project.SetSystemType(TVQProject::kMultiPanel);
    // Ports are added out of numeric order, so the check below can tell list order (2, 5, 3) from
    // sorting by port.
    for (int port : {2, 5, 3}) {
        project.PortTable().SetCurrentPort(port);
        project.AddOrReplacePanel(MakePanel(project, 1, "P" + std::to_string(port)));
    }
    // Port 5 is taken, so this call swaps the middle panel and keeps its place; appending would
    // give 2, 3, 5 or a fourth panel.
    project.PortTable().SetCurrentPort(5);
    project.AddOrReplacePanel(MakePanel(project, 3, "Replaced"));

    std::vector<std::int32_t> ports;
    for (const TVQPanel& panel : project.Panels()) ports.push_back(panel.Port());
    EXPECT_EQ(ports, (std::vector<std::int32_t>{2, 5, 3}));
    const TVQPanel* replaced = project.FindPanel(5);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->Model(), 3);
    EXPECT_EQ(replaced->Messages()[0].Text(), "Replaced");
    EXPECT_EQ(project.FindPanel(4), nullptr);

    // Removal goes by the current port, still 5, and leaves that port selected. The panels on 2
    // and 3 keep their order.
    project.RemoveCurrentPanel();
    ports.clear();
    for (const TVQPanel& panel : project.Panels()) ports.push_back(panel.Port());
    EXPECT_EQ(ports, (std::vector<std::int32_t>{2, 3}));
    project.RemoveCurrentPanel();  // nothing on port 5 any more
    EXPECT_EQ(project.Panels().size(), 2u);

    // Type 2 is neither single nor multi panel. Port 5 is free by now, so an accepted panel would
    // raise the count to 3; staying at 2 shows the call did nothing.
    project.SetSystemType(2);
    project.AddOrReplacePanel(MakePanel(project, 1, "Ignored"));
    EXPECT_EQ(project.Panels().size(), 2u);
}

// Type 0 wants exactly one panel, whatever the port table holds. Type 1 wants as many panels as
// there are ports with an entry, so ports 1 and 4 allow 2 but not 1, and an empty table allows 0.
// Type 2 accepts no count tried here.
TEST(TVQProjectTest, PanelCountValidity) {
    struct Case {
        std::int32_t systemType;
        std::vector<int> ports;
        int count;
        bool valid;
    };
    const Case cases[] = {
        {0, {}, 1, true},        {0, {}, 0, false},    {0, {}, 2, false},
        {1, {1, 4}, 2, true},    {1, {3, 5}, 2, true}, {1, {1, 4}, 1, false},
        {1, {1, 2, 3}, 3, true}, {1, {}, 0, true},     {2, {}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "system " << c.systemType << " count " << c.count);
        TVQProject project;
        project.SetSystemType(c.systemType);
        for (int port : c.ports) project.PortTable().SetEntry(port, 1);
        EXPECT_EQ(project.IsPanelCountValid(c.count), c.valid);
    }
}

class ProjectEqualityTest : public testing::Test {
protected:
    // Adds the panels in the order given, each with its port as the first encoded byte of line
    // register 1. That lets a test trace a tag back to its port. SetPort comes before SetEntry,
    // because the entry is filed under the panel's port with its model as value.
    static void Fill(TVQProject& project, const std::vector<std::pair<int, std::int32_t>>& panels) {
        project.SetSystemType(TVQProject::kMultiPanel);
        project.Attributes().SetPlcName("IDEC");
        project.Attributes().SetEncodedAddressLength(5);
        project.Attributes().SetBytes({1, 2, 3});
        for (const auto& [port, model] : panels) {
            TVQPanel& panel = project.AddPanel(model);
            panel.SetPort(port);
            SetAddress(panel.LineRegister(1), "L", Encoding(static_cast<std::uint8_t>(port)));
            project.PortTable().SetEntry(panel);
        }
    }
};

TEST_F(ProjectEqualityTest, PanelsArePairedByPort) {
    TVQProject a;
    Fill(a, {{1, 1}, {3, 4}});
    TVQProject reordered;
    // Same ports and models in reverse list order: equality must match panels by port, not by
    // position.
    Fill(reordered, {{3, 4}, {1, 1}});
    EXPECT_TRUE(a == reordered);

    TVQProject otherPort;
    Fill(otherPort, {{1, 1}, {4, 4}});
    EXPECT_FALSE(a == otherPort);

    TVQProject fewer;
    Fill(fewer, {{1, 1}});
    EXPECT_FALSE(a == fewer);

    TVQProject otherName;
    Fill(otherName, {{1, 1}, {3, 4}});
    // Only the letter case differs, which is enough to make the projects unequal.
    otherName.Attributes().SetPlcName("idec");
    EXPECT_FALSE(a == otherName);

    TVQProject otherPath;
    Fill(otherPath, {{1, 1}, {3, 4}});
    otherPath.Attributes().SetModulePath("/elsewhere/module.dll");
    otherPath.SetModified(1);
    otherPath.SetName("Other.vqx");
    EXPECT_TRUE(a == otherPath) << "module path, modified byte and name are not compared";

    TVQProject single;
    TVQProject emptyToo;
    EXPECT_TRUE(single == emptyToo);
    // Both projects have no panels, so the system type alone makes them differ.
    emptyToo.SetSystemType(TVQProject::kMultiPanel);
    EXPECT_FALSE(single == emptyToo);
}

TEST_F(ProjectEqualityTest, CopyTakesEverythingButTheModifiedByteAndOutlivesItsSource) {
    auto source = std::make_unique<TVQProject>();
    Fill(*source, {{2, 3}, {5, 1}});
    source->PortTable().SetCurrentPort(5);
    source->SetModified(1);
    source->SetName("Plant.vqx");
    source->SetTagNameMode(true);
    source->SetTagMapPath("/maps/plant.map");
    source->TagTable(0).Set("Tank1", "x,5,1,");
    source->TagTable(1).Set("Tank1", "x,5,1,");
    TVQMessage& message = source->FindPanel(2)->AddMessage();
    message.SetText("Level " + Marker(0xFF, 3));
    SetAddress(message.Data1(), "C1", Encoding(9));

    TVQProject copy(*source);
    EXPECT_TRUE(copy == *source);
    EXPECT_EQ(copy.Modified(), 0);
    EXPECT_EQ(copy.Name(), "Plant.vqx");
    EXPECT_TRUE(copy.TagNameMode());
    EXPECT_EQ(copy.TagMapPath(), "/maps/plant.map");
    EXPECT_EQ(copy.PortTable().CurrentPort(), 5);
    EXPECT_EQ(copy.PortTable().Entry(2), 3);
    ASSERT_NE(copy.TagTable(0).Find("Tank1"), nullptr);
    EXPECT_EQ(copy.CurrentTagTable().GetEntries().size(), 1u);

    // Owner pointers must lead to the copy at each level: panel to project, message to panel, tag
    // to project. A memberwise copy would leave them aimed at the source.
    for (const TVQPanel& panel : copy.Panels()) {
        EXPECT_EQ(panel.Project(), &copy);
        for (const TVQMessage& m : panel.Messages()) {
            EXPECT_EQ(m.Panel(), &panel);
            EXPECT_EQ(m.Data1().Project(), &copy);
        }
    }
    source.reset();  // nothing of the copy may point into the source any more
    const TVQPanel* panel = copy.FindPanel(2);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Messages()[0].Data1().AddressInfo().Encoded()[0], 9);
    EXPECT_TRUE(panel->Messages()[0] == TVQMessage(panel->Messages()[0]));

    TVQProject assigned;
    // The copy's modified byte is 0, so a 1 that survives the assignment can only be the target's
    // own.
    assigned.SetModified(1);
    assigned = copy;
    EXPECT_EQ(assigned.Modified(), 1) << "assignment keeps the target's modified byte";
    EXPECT_TRUE(assigned == copy);
}

TEST_F(ProjectEqualityTest, VisitEveryTagWalksPanelsInListOrder) {
    TVQProject project;
    Fill(project, {{4, 1}, {2, 5}});
    std::vector<std::string> lines;
    project.VisitEveryTag([&](TVQTag& tag) {
        if (!tag.IsEmpty()) lines.push_back(tag.Address() + std::to_string(tag.AddressInfo().Encoded()[0]));
    });
    // Port 4 was added first, so its tag comes first. Each text is the address "L" plus the first
    // encoded byte, which is the port.
    EXPECT_EQ(lines, (std::vector<std::string>{"L4", "L2"}));

    int count = 0;
    // Empty tags are visited too: nine calls in all, though just two tags have an address.
    project.VisitEveryTag([&](TVQTag&) { ++count; });
    EXPECT_EQ(count, 6 + 3)
        << "model 1: three words, two lines, password register; model 5: two lines, register";
}

// The current panel's model selects the table: model 5 on port 2 gives table 1, model 1 on port 1
// gives table 0.
TEST(TVQProjectTest, CurrentTagTableFollowsTheCurrentPanel) {
    TVQProject project;
    project.SetSystemType(TVQProject::kMultiPanel);
    project.AddPanel(5).SetPort(2);
    project.AddPanel(1).SetPort(1);
    project.PortTable().SetCurrentPort(2);
    EXPECT_EQ(&project.CurrentTagTable(), &project.TagTable(1));
    project.PortTable().SetCurrentPort(1);
    EXPECT_EQ(&project.CurrentTagTable(), &project.TagTable(0));
}

// A binder that records which modules are bound and released.
class DriverBindingTest : public testing::Test {
protected:
    // Logs on construction and destruction, so the log shows the lifetime of each binding. It
    // holds a reference to the fixture's log, so no binding may outlive the fixture.
    class RecordingBinding : public TVQDriverBinding {
    public:
        RecordingBinding(std::string path, std::vector<std::string>& log)
            : path_(std::move(path)), log_(log) {
            log_.push_back("bind " + path_);
        }
        ~RecordingBinding() override { log_.push_back("release " + path_); }
        void* Handle() const override { return const_cast<std::string*>(&path_); }
        const std::string& ModulePath() const override { return path_; }

    private:
        std::string path_;
        std::vector<std::string>& log_;
    };

    void SetUp() override {
        TVQDriverBinding::InstallBinder([this](const TVQPlcAttributes& attributes) -> std::unique_ptr<TVQDriverBinding> {
            const std::string& path = attributes.ModulePath();
            // Stands for a module that cannot be loaded: null is returned before anything is
            // logged.
            if (path == "/missing.dll") return nullptr;
            return std::make_unique<RecordingBinding>(path, log);
        });
    }
    // The binder captures this fixture, so it has to be removed before the fixture is destroyed;
    // otherwise a later bind would call into a dead object.
    void TearDown() override { TVQDriverBinding::InstallBinder(nullptr); }

    std::vector<std::string> log;
};

TEST_F(DriverBindingTest, CopiesBindTheirOwnModuleAndReleaseItWhenDestroyed) {
    {
        TVQProject project;
        project.Attributes().SetModulePath("/dll/a.dll");
        ASSERT_TRUE(project.BindDriver());
        {
            TVQProject copy(project);
            ASSERT_NE(copy.Binding(), nullptr);
            EXPECT_NE(copy.Binding(), project.Binding());
            EXPECT_EQ(copy.Binding()->ModulePath(), "/dll/a.dll");
        }
        TVQProject other;
        other.Attributes().SetModulePath("/dll/b.dll");
        other.BindDriver();
        other = project;
        EXPECT_EQ(other.Binding()->ModulePath(), "/dll/a.dll");
    }
    // In order: project binds a; copy binds a and releases it at the end of its scope; other binds
    // b, then the assignment releases b before binding a; finally other and project each release
    // a. The log is read after the outer scope closes so that the last two releases are included.
    const std::vector<std::string> expected = {
        "bind /dll/a.dll",    "bind /dll/a.dll", "release /dll/a.dll", "bind /dll/b.dll",
        "release /dll/b.dll", "bind /dll/a.dll", "release /dll/a.dll", "release /dll/a.dll",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(DriverBindingTest, NoBindingWithoutPathBinderOrModule) {
    TVQProject project;
    EXPECT_FALSE(project.BindDriver()) << "no module path";
    project.Attributes().SetModulePath("/missing.dll");
    EXPECT_FALSE(project.BindDriver());
    // The binder would log a bind for an empty path, so an empty log also shows that BindDriver
    // never reached it without a path.
    EXPECT_TRUE(log.empty());

    project.Attributes().SetModulePath("/dll/a.dll");
    ASSERT_TRUE(project.BindDriver());
    TVQDriverBinding::InstallBinder(nullptr);
    EXPECT_FALSE(TVQDriverBinding::HasBinder());
    TVQProject copy(project);
    EXPECT_EQ(copy.Binding(), nullptr);
    EXPECT_NE(project.Binding(), nullptr) << "an existing binding stays until released";
    project.ReleaseDriver();
    // The project is still alive here, so this entry comes from ReleaseDriver and not from the
    // destructor.
    EXPECT_EQ(log.back(), "release /dll/a.dll");
}

}  // namespace
}  // namespace vq
