// Copies, assignments and moves of the records take every field, whatever its name: each
// is checked through the record's line form, with the few fields the file does not keep
// added. And the owner rules: a copy belongs where its source does, an assignment keeps
// the target's owner, a copied panel's messages and tags belong to the copy, and no copy
// points into a source that is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "ModelTestSupport.h"
#include "RecordSupport.h"
#include "model/TVQAnnunciatorWord.h"
#include "model/TVQLedButtonSet.h"
#include "model/TVQMessage.h"
#include "model/TVQPanel.h"
#include "model/TVQPlcAttributes.h"
#include "model/TVQPortTable.h"
#include "model/TVQProject.h"
#include "model/TVQReadWriteTag.h"

namespace vq {
namespace {

using test::Encoding;
using test::LineForm;
using test::Markers;
using test::SetAddress;

// What a copy must keep of a tag: its lines and what the file does not hold.
std::string Kept(const TVQTag& tag) {
    std::string text = LineForm(tag) + "index " + std::to_string(tag.ListIndex()) + ", access " +
                       std::to_string(tag.AddressInfo().Access()) + ", discrete " +
                       std::to_string(tag.AddressInfo().Discrete()) + ", items " +
                       std::to_string(tag.AddressInfo().ItemCount()) + ", encoded";
    for (std::size_t i = 0; i < tag.AddressInfo().EncodedLength(); ++i) {
        text += ' ' + std::to_string(tag.AddressInfo().Encoded()[i]);
    }
    return text;
}

std::string Kept(const TVQReadWriteTag& tag) {
    return Kept(static_cast<const TVQTag&>(tag)) + "; register " + Kept(tag.DecimalPointRegister()) +
           "; default maximum " + std::to_string(tag.DefaultMaximum());
}

std::string Kept(const TVQMessage& message) {
    return LineForm(message) + Kept(message.Data1()) + Kept(message.Data2()) + Kept(message.Data3());
}

std::string Kept(const TVQProject& project) {
    std::string text = LineForm(project) + "name " + project.Name();
    for (int which = 0; which < 2; ++which) {
        const TVQTagTable& table = project.TagTable(which);
        text += "; table " + table.FirstHeader() + "|" + table.SecondHeader();
        for (const auto& [name, entry] : table.GetEntries()) text += "|" + name + "=" + entry;
    }
    return text;
}

template <class Record>
std::string Kept(const Record& record) {
    return LineForm(record);
}

// Copy construction, copy assignment, move construction and move assignment of source
// all give a record that keeps what source holds. fresh() makes a target to assign to,
// holding something else.
template <class Record, class Fresh>
void ExpectEveryCopyKeepsEverything(const Record& source, Fresh fresh) {
    const std::string kept = Kept(source);
    ASSERT_NE(Kept(fresh()), kept) << "an assignment target must start out different";
    {
        const Record copy(source);
        EXPECT_EQ(Kept(copy), kept) << "copy";
    }
    {
        Record target = fresh();
        target = source;
        EXPECT_EQ(Kept(target), kept) << "assignment";
    }
    {
        Record temporary(source);
        const Record moved(std::move(temporary));
        EXPECT_EQ(Kept(moved), kept) << "move";
    }
    {
        Record temporary(source);
        Record target = fresh();
        target = std::move(temporary);
        EXPECT_EQ(Kept(target), kept) << "move assignment";
    }
}

class RecordCopyTest : public testing::Test {
protected:
    RecordCopyTest() {
        test::GiveAttributes(project);
        test::GiveAttributes(elsewhere);
        test::FillEveryField(panel, 4);
    }

    // A tag with every field set, the address information too.
    template <class Tag>
    static void FillTag(Tag& tag, std::uint8_t id) {
        SetAddress(tag, "V" + std::to_string(id), Encoding(id), TVQTag::kBinary16);
        tag.SetTagName("Name" + std::to_string(id));
        tag.SetListIndex(id);
        tag.AddressInfo().SetAccess(2);
        tag.AddressInfo().SetDiscrete(1);
        tag.AddressInfo().SetItemCount(3);
    }

    // A data item 1 with every setting away from its default; the decimal point register
    // is written because the decimal point is PLC-controlled.
    void FillData1(TVQReadWriteTag& data1) {
        FillTag(data1, 21);
        data1.SetPasswordProtected(true);
        data1.SetLocalPassword(false);
        data1.SetPlcDecimalPoint(true);
        FillTag(data1.DecimalPointRegister(), 22);
        data1.SetFixedDecimalPoint(3);
        data1.SetLimitsPresent(true);
        data1.SetMaximum(-1);
        data1.SetMinimum(-100);
        data1.SetAccessType(TVQReadWriteTag::kWriteOnly);
    }

    TVQProject project;
    TVQProject elsewhere;
    TVQPanel panel{&project, 3};
    TVQPanel otherPanel{&elsewhere, 3};
};

TEST_F(RecordCopyTest, TagsKeepEveryField) {
    TVQTag tag(&project);
    FillTag(tag, 7);
    ExpectEveryCopyKeepsEverything(tag, [&] { return TVQTag(&elsewhere); });

    TVQReadWriteTag data1(&project, 65535);
    FillData1(data1);
    ExpectEveryCopyKeepsEverything(data1, [&] { return TVQReadWriteTag(&elsewhere, 9999); });

    TVQAnnunciatorWord word(&project);
    FillTag(word, 9);
    ExpectEveryCopyKeepsEverything(word, [&] { return TVQAnnunciatorWord(&elsewhere); });
}

TEST_F(RecordCopyTest, MessagesKeepEveryField) {
    for (const TVQMessage& message : panel.Messages()) {
        SCOPED_TRACE(message.Number());
        ExpectEveryCopyKeepsEverything(message, [&] { return TVQMessage(&otherPanel); });
    }
    TVQMessage full(&panel);
    full.SetNumber(12);
    full.SetText("T" + Markers(0xFF, 2) + Markers(0xFC, 1) + Markers(0xFE, 1) + Markers(0xFD, 1));
    full.SetPlcMessage(0);
    full.SetFolder(2);
    full.SetLevel(-3);
    full.SetSetPointEnabled(true);
    for (int n = 1; n <= 3; ++n) full.SetLeadingZeroes(n, true);
    FillData1(full.Data1());
    FillTag(full.Data2(), 23);
    FillTag(full.Data3(), 24);
    ExpectEveryCopyKeepsEverything(full, [&] { return TVQMessage(&otherPanel); });
}

TEST_F(RecordCopyTest, PanelsOfEveryModelKeepEveryField) {
    for (std::int32_t model = 1; model <= 5; ++model) {
        SCOPED_TRACE(model);
        TVQPanel source(&project, model);
        test::FillEveryField(source, 3);
        ExpectEveryCopyKeepsEverything(source, [&] { return TVQPanel(&elsewhere, model == 1 ? 2 : 1); });
    }
}

TEST_F(RecordCopyTest, PanelSettingsKeepEveryField) {
    ExpectEveryCopyKeepsEverything(panel.LedButtons(), [&] { return TVQLedButtonSet(&elsewhere); });

    TVQPortTable ports;
    for (int port = 1; port <= 5; ++port) ports.SetEntry(port, port);
    ports.SetCurrentPort(4);
    ExpectEveryCopyKeepsEverything(ports, [] { return TVQPortTable(); });

    ExpectEveryCopyKeepsEverything(project.Attributes(), [] { return TVQPlcAttributes(); });
}

TEST_F(RecordCopyTest, ProjectsKeepEverythingButTheModifiedByte) {
    TVQProject source;
    test::FillEveryField(source);
    source.SetModified(1);
    ExpectEveryCopyKeepsEverything(source, [] {
        TVQProject other;
        other.AddPanel(1);
        return other;
    });
    EXPECT_EQ(TVQProject(source).Modified(), 0);
}

// target = source, or target = std::move(source).
template <class Record>
void Assign(Record& target, Record& source, bool move) {
    if (move) {
        target = std::move(source);
    } else {
        target = source;
    }
}

// The owner rules, for the records that have an owner: a copy names its source's owner,
// an assignment keeps the target's, and a moved record behaves as a copied one.
TEST_F(RecordCopyTest, AssignmentKeepsTheTargetsOwner) {
    TVQReadWriteTag data1(&project);
    FillData1(data1);
    {
        const TVQReadWriteTag copy(data1);
        TVQReadWriteTag temporary(data1);
        const TVQReadWriteTag moved(std::move(temporary));
        EXPECT_EQ(copy.Project(), &project);
        EXPECT_EQ(copy.DecimalPointRegister().Project(), &project);
        EXPECT_EQ(moved.Project(), &project);
    }
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move assignment" : "assignment");
        TVQReadWriteTag source(data1);
        TVQReadWriteTag target(&elsewhere);
        Assign(target, source, move);
        EXPECT_EQ(target.Project(), &elsewhere);
        EXPECT_EQ(target.DecimalPointRegister().Project(), &elsewhere);

        TVQMessage message(panel.Messages().front());
        TVQMessage other(&otherPanel);
        Assign(other, message, move);
        EXPECT_EQ(other.Panel(), &otherPanel);
        EXPECT_EQ(other.Data1().Project(), &elsewhere);
        EXPECT_EQ(other.Data2().Project(), &elsewhere);

        TVQPanel copy(panel);
        TVQPanel targetPanel(&elsewhere, 1);
        Assign(targetPanel, copy, move);
        EXPECT_EQ(targetPanel.Model(), 3);
        test::ExpectOwnedBy(targetPanel, &elsewhere);
    }
    const TVQMessage copied(panel.Messages().front());
    EXPECT_EQ(copied.Panel(), &panel);
    EXPECT_EQ(copied.Data1().Project(), &project);
}

TEST_F(RecordCopyTest, CopiedPanelsMessagesAndTagsBelongToTheCopy) {
    const TVQPanel copy(panel);
    test::ExpectOwnedBy(copy, &project);
    TVQPanel temporary(panel);
    const TVQPanel moved(std::move(temporary));
    test::ExpectOwnedBy(moved, &project);

    // A panel converted from another takes its messages over as its own.
    TVQPanel converted(&elsewhere, 4);
    converted.ConvertFrom(panel);
    test::ExpectOwnedBy(converted, &elsewhere);

    TVQProject filled;
    test::FillEveryField(filled);
    const TVQProject copiedProject(filled);
    ASSERT_EQ(copiedProject.Panels().size(), 2u);
    for (const TVQPanel& each : copiedProject.Panels()) test::ExpectOwnedBy(each, &copiedProject);
    TVQProject assignedProject;
    assignedProject.AddPanel(1);
    assignedProject = copiedProject;
    ASSERT_EQ(assignedProject.Panels().size(), 2u);
    for (const TVQPanel& each : assignedProject.Panels()) test::ExpectOwnedBy(each, &assignedProject);
}

// Run under AddressSanitizer, a copy still pointing into its source fails here.
TEST_F(RecordCopyTest, CopiesOutliveTheirSources) {
    auto sourceProject = std::make_unique<TVQProject>();
    test::FillEveryField(*sourceProject);
    const std::string projectLines = LineForm(*sourceProject);
    auto sourcePanel = std::make_unique<TVQPanel>(panel);
    const std::string panelLines = LineForm(*sourcePanel);
    auto sourceMessage = std::make_unique<TVQMessage>(sourcePanel->Messages().front());
    const std::string messageLines = LineForm(*sourceMessage);

    const TVQProject copiedProject(*sourceProject);
    TVQProject assignedProject;
    assignedProject = *sourceProject;
    TVQPanel assignedPanel(&project, 1);
    assignedPanel = *sourcePanel;
    TVQPanel movedPanel(std::move(*sourcePanel));
    TVQMessage assignedMessage(&otherPanel);
    assignedMessage = *sourceMessage;
    sourceMessage.reset();
    sourcePanel.reset();
    sourceProject.reset();

    EXPECT_EQ(LineForm(copiedProject), projectLines);
    EXPECT_EQ(LineForm(assignedProject), projectLines);
    EXPECT_TRUE(copiedProject == assignedProject);
    EXPECT_EQ(LineForm(assignedPanel), panelLines);
    EXPECT_EQ(LineForm(movedPanel), panelLines);
    EXPECT_TRUE(assignedPanel == movedPanel);
    test::ExpectOwnedBy(assignedPanel, &project);
    EXPECT_EQ(LineForm(assignedMessage), messageLines);
    EXPECT_EQ(assignedMessage.PanelModel(), 3);
}

}  // namespace
}  // namespace vq
