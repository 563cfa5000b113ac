/*
 * Tests the editing behind the annunciator word of a panel: which examples offer it, how its cells
 * are labelled and coloured, what an entry stores, and what survives a save. Each test that edits
 * opens an example through the fixture, builds the editing over that project and passes the
 * entered text to Ok. The results are then read from the panel, the project's modified count and
 * the scripted host.
 */
#include "editors/TVQAnnunciatorEditing.h"

#include "EditorFixture.h"
#include "model/TVQPanel.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Colour = TVQAnnunciatorEditing::Colour;

class TVQAnnunciatorEditingTest : public EditorFixture {};

TEST_F(TVQAnnunciatorEditingTest, IsOnlyForTheVqM1P) {
    const struct {
        const char* example;
        bool available;
    } cases[] = {{"single-m1.vqx", false}, {"single-m1l.vqx", false}, {"single-m1p.vqx", true},
                 {"single-m2.vqx", false}, {"single-s1.vqx", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.example);
        OpenExample(c.example);
        TVQAnnunciatorEditing editing(Project(), false);
        EXPECT_EQ(editing.IsAvailable(), c.available);
        if (!c.available) {
            EXPECT_FALSE(editing.Ok("D1"));
        }
    }
}

// Each lamp takes two neighbouring bits, and the pattern number 0 to 3 fills them from the lower
// one. Lamp index 1 has BIT2 and BIT3, so pattern 2, binary 10, reads BIT2 = 0 and BIT3 = 1.
TEST_F(TVQAnnunciatorEditingTest, TwelveCellsNameTheirBitPatternLowerBitFirst) {
    EXPECT_EQ(TVQAnnunciatorEditing::LampName(0), "LAMP 1");
    EXPECT_EQ(TVQAnnunciatorEditing::LampName(2), "LAMP 3");
    EXPECT_EQ(TVQAnnunciatorEditing::CellText(0, 0), "\nBIT0 = 0\nBIT1 = 0");
    EXPECT_EQ(TVQAnnunciatorEditing::CellText(0, 1), "\nBIT0 = 1\nBIT1 = 0");
    EXPECT_EQ(TVQAnnunciatorEditing::CellText(1, 2), "\nBIT2 = 0\nBIT3 = 1");
    EXPECT_EQ(TVQAnnunciatorEditing::CellText(2, 3), "\nBIT4 = 1\nBIT5 = 1");
    EXPECT_EQ(TVQAnnunciatorEditing::PatternColour(0), Colour::kOff);
    EXPECT_EQ(TVQAnnunciatorEditing::PatternColour(1), Colour::kRed);
    EXPECT_EQ(TVQAnnunciatorEditing::PatternColour(2), Colour::kGreen);
    EXPECT_EQ(TVQAnnunciatorEditing::PatternColour(3), Colour::kAmber);
}

// Lower case input is stored in upper case, "d50" as "D50". An empty entry is accepted too: it
// stores an empty address and still counts as a modification.
TEST_F(TVQAnnunciatorEditingTest, OkStoresACheckedReadWordAndARefusedOneLeavesTheTag) {
    const struct {
        const char* entered;
        bool done;
        const char* stored;
    } cases[] = {{"d50", true, "D50"}, {"tc5", true, "TC5"}, {"", true, ""}, {"D50/3", false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered);
        // Opened anew for each case, so the modified count checked below starts without the edit
        // of the case before.
        OpenExample("single-m1p.vqx");
        // A copy taken before Ok, so that a refused entry can be compared with what the panel held
        // earlier.
        const TVQAnnunciatorWord before = Panel().Annunciator();
        TVQAnnunciatorEditing editing(Project(), false);
        EXPECT_EQ(editing.Ok(c.entered), c.done);
        if (!c.done) {
            EXPECT_FALSE(host_.Texts().empty()) << "the driver said why";
            EXPECT_EQ(Panel().Annunciator().Address(), before.Address());
            EXPECT_EQ(Project().Modified(), 0);
        } else {
            EXPECT_EQ(Panel().Annunciator().Address(), c.stored);
            EXPECT_EQ(Panel().Annunciator().ValueType(), TVQTag::kBinary16);
            EXPECT_EQ(Project().Modified(), 1);
            EXPECT_THAT(host_.Texts(), IsEmpty());
        }
        // The host lives as long as the whole test, so texts from one case would otherwise reach
        // the next case's check.
        host_.Clear();
    }
}

TEST_F(TVQAnnunciatorEditingTest, WhatWasEnteredComesBackFromTheSavedFile) {
    const struct {
        const char* example;
        bool tagNames;
        std::string entered;
    } cases[] = {{"single-m1p.vqx", false, "d77"}, {"thinkdo-tags.vqx", true, std::string(kPump1) + '\t' + kPump1Entry}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.example);
        // An example whose panel is already this model is just opened; another is first switched
        // through the view.
        OpenExampleAs(c.example, TVQPanelModel::kVQM1P);
        TVQAnnunciatorEditing editing(Project(), c.tagNames);
        ASSERT_TRUE(editing.Ok(c.entered));
        const std::unique_ptr<TVQDocument> reopened = SaveAndReopen();
        ASSERT_NE(reopened->Project(), nullptr);
        // The edited document stays open beside the reopened one, so both tags can be compared
        // directly.
        ExpectSameTag(reopened->Project()->CurrentPanel()->Annunciator(), Panel().Annunciator());
        // The tag name and its map entry are entered with a tab between them, and the address
        // keeps just the part after the tab, "x,7,40,0,".
        if (c.tagNames) {
            EXPECT_EQ(Panel().Annunciator().Address(), kPump1Entry);
        }
        EXPECT_THAT(host_.Failures(), IsEmpty());
    }
}

}  // namespace
}  // namespace vq::test
