/*
 * Runs the main view of a project as a real widget, built from an example project, and checks what
 * it shows and how it answers mouse and keyboard. A test calls Show first, which opens the
 * document, then creates the view over it, gives it a fixed size and shows it; the view's controls
 * exist from then on. Tests reach those controls through the view's accessors, by port number or
 * by exact caption. Questions the view asks go to the scripted host, so an answer has to be queued
 * before the click or key that brings the question up.
 */
#include "view/CVQTextView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "ModalDriver.h"
#include "WindowChecks.h"
#include "app/TVQDocument.h"
#include "editors/ProjectViewFixture.h"
#include "view/CPanelPictureView.h"
#include "view/CPortStatic.h"

namespace vq::test {
namespace {

using ::testing::IsEmpty;

// widget_ is destroyed before the inherited document_ it was built on, because a derived class's
// members go before those of its base.
class CVQTextViewTest : public ProjectViewFixture {
protected:
    // Returns void because the ASSERT macros leave the function they stand in with a plain return.
    // An empty path skips Open, marks the document as untouched and titles the view "Untitled".
    void Show(const std::string& path) {
        if (path.empty()) {
            document_.SetUntouched(true);
        } else {
            ASSERT_TRUE(document_.Open(path));
        }
        widget_ = std::make_unique<CVQTextView>(document_, TVQPlcCatalogue::Application(), TVQSettings::Process(),
                                                commands_, windows_, nullptr);
        ASSERT_TRUE(widget_->Initialize(path.empty() ? "Untitled" : path));
        // The layout tests compare positions and widths, so the size is fixed here, and the events
        // are processed so that the layout has settled before a test measures it.
        widget_->resize(1000, 640);
        widget_->show();
        ProcessEvents();
    }
    // Where a control sits on the screen.
    QRect At(const QWidget* control) const {
        // The result is relative to widget_'s own top left corner, so two calls can be compared
        // even if the window itself has moved.
        return {control->mapTo(widget_.get(), QPoint(0, 0)), control->size()};
    }
    // A copy of the Think & Do example whose tag map file has a long name.
    std::string LongTagMapProject() {
        const std::string map = "tag-map-of-the-bottling-line-exported-from-think-and-do-live.map";
        std::filesystem::copy_file(Example("thinkdo-tags.map"), folder_.path().toStdString() + "/" + map);
        // Binary mode keeps the CR LF line ends as they are in the file; the search below depends
        // on them.
        std::ifstream in(Example("thinkdo-tags.vqx"), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The line ends on both sides make this match a line that holds the name and nothing else,
        // not a longer path that contains it.
        const std::string old = "\r\nthinkdo-tags.map\r\n";
        const std::size_t at = text.find(old);
        // This is an EXPECT because ASSERT cannot be used in a function that returns a value.
        EXPECT_NE(at, std::string::npos);
        text.replace(at, old.size(), "\r\n" + map + "\r\n");
        const std::string path = folder_.path().toStdString() + "/bottling.vqx";
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::unique_ptr<CVQTextView> widget_;
    QTemporaryDir folder_;
};

TEST_F(CVQTextViewTest, SwitchingToSingleAnsweredNoKeepsTheMultiPanelRadioButton) {
    Show(Example("multi-panel.vqx"));
    Screenshot(widget_.get(), "CVQTextView-multi");
    EXPECT_TRUE(widget_->MultiButton()->isChecked());
    // Queued before the click, since the question is asked while click() is still running.
    host_.AnswerBox(IDNO);
    widget_->SingleButton()->click();
    EXPECT_TRUE(widget_->MultiButton()->isChecked());
    EXPECT_FALSE(widget_->SingleButton()->isChecked());
    // Port 3 has no panel in this example, but its label is enabled as long as the system is a
    // multi-panel one. The single-panel test below expects the opposite for the labels.
    EXPECT_TRUE(widget_->PortLabel(3)->isEnabled());
    EXPECT_EQ(widget_->Button("Wri&te to \nMultiplexer") != nullptr, true);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(CVQTextViewTest, ARightClickOnALabelOtherThanTheSelectedOneOpensNoMenu) {
    Show(Example("multi-panel.vqx"));
    CPortStatic* selected = widget_->PortLabel(widget_->View().SelectedPort());
    // Gives a label that is never the selected one: with port 1 selected it takes 2, with port 4
    // selected it takes 1.
    CPortStatic* other = widget_->PortLabel(widget_->View().SelectedPort() == 1 ? 2 : 1);
    QSignalSpy menus(other, &CPortStatic::MenuRequested);
    QContextMenuEvent event(QContextMenuEvent::Mouse, other->rect().center(), other->mapToGlobal(other->rect().center()));
    // sendEvent delivers the event before it returns, so the signal count can be read at once.
    QApplication::sendEvent(other, &event);
    EXPECT_EQ(menus.count(), 0);
    QSignalSpy selectedMenus(selected, &CPortStatic::MenuRequested);
    // Set before the event is sent: if the menu runs an event loop of its own inside sendEvent, a
    // timer already waiting can still close it and let the test go on.
    QTimer::singleShot(50, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    QContextMenuEvent again(QContextMenuEvent::Mouse, selected->rect().center(),
                            selected->mapToGlobal(selected->rect().center()));
    QApplication::sendEvent(selected, &again);
    EXPECT_EQ(selectedMenus.count(), 1);
}

// The right click goes to another label; the keyboard stays where the selection is, so
// the Delete key that follows asks about the selected port, from the selected label.
TEST_F(CVQTextViewTest, ARightClickOnAnotherLabelLeavesTheKeyboardFocusWithTheSelectedPort) {
    Show(Example("multi-panel.vqx"));
    widget_->activateWindow();
    // Qt reports no focus widget for the application while none of its windows is active, so the
    // focus checks below need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget_.get()));
    const TVQPortTable& ports = widget_->View().Project().PortTable();
    // Takes the first port with a panel and the first without one. If 2 has a panel and 3 has
    // none, the result is 2 and 3 whatever 4 and 5 hold. Zero means not found, as ports count from
    // 1. The search starts at 2 so that port 1 stays free as another label to right-click.
    int withPanel = 0;
    int empty = 0;
    for (int port = 2; port <= 5; ++port) {
        if (ports.HasPanel(port) && withPanel == 0) withPanel = port;
        if (!ports.HasPanel(port) && empty == 0) empty = port;
    }
    ASSERT_NE(withPanel, 0);
    ASSERT_NE(empty, 0);
    QTest::mouseClick(widget_->PortLabel(withPanel), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), widget_->PortLabel(withPanel));
    for (const int other : {empty, 1}) {
        SCOPED_TRACE(other);
        QTest::mouseClick(widget_->PortLabel(other), Qt::RightButton);
        EXPECT_EQ(widget_->View().SelectedPort(), withPanel);
        EXPECT_EQ(QApplication::focusWidget(), widget_->PortLabel(withPanel));
    }
    host_.AnswerBox(IDNO);
    // The key goes to whatever has the focus, as from a real keyboard. The single box proves that
    // the key reached the delete command, and the answer No leaves the panel in its port.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    ASSERT_EQ(host_.Boxes().size(), 1u);
    EXPECT_TRUE(ports.HasPanel(withPanel));
}

TEST_F(CVQTextViewTest, ClickingAnEmptyPortHidesTheEditorButtonsAndItsMenuOffersOnlyWhatNeedsNoPanel) {
    Show(Example("multi-panel.vqx"));
    QTest::mouseClick(widget_->PortLabel(3), Qt::LeftButton);
    EXPECT_EQ(widget_->View().SelectedPort(), 3);
    EXPECT_FALSE(widget_->Button("&Messages")->isVisible());
    EXPECT_FALSE(widget_->Button("      Panel PLC \nA&ddress Database ")->isEnabled());
    // Selecting a port is not an edit: it must not make the program ask to save.
    EXPECT_FALSE(document_.IsModified());
    std::unique_ptr<QMenu> menu = widget_->BuildPortMenu();
    // Keyed by caption, so the order of the entries does not matter but the set does: an
    // additional entry, or a separator with its empty text, would make the maps differ.
    std::map<QString, bool> enabled;
    for (QAction* action : menu->actions()) enabled[action->text()] = action->isEnabled();
    EXPECT_EQ(enabled, (std::map<QString, bool>{{"&Select Panel", true},
                                                 {"&Delete Panel", false},
                                                 {"&Import Configuration", true},
                                                 {"&Export Configuration", false},
                                                 {"In&formation", true},
                                                 {"Upgrade &Firmware", false}}));
    // Going back to a port with a panel has to bring back what the empty port hid.
    QTest::mouseClick(widget_->PortLabel(2), Qt::LeftButton);
    EXPECT_TRUE(widget_->Button("&Messages")->isVisible());
    EXPECT_TRUE(widget_->Picture()->SpotButton(CPanelPictureView::Spot::kDisplay)->isVisible());
}

TEST_F(CVQTextViewTest, ASinglePanelScreenDisablesThePortLabels) {
    Show(Example("single-m1.vqx"));
    Screenshot(widget_.get(), "CVQTextView-single");
    EXPECT_TRUE(widget_->SingleButton()->isChecked());
    for (int port = 1; port <= 5; ++port) EXPECT_FALSE(widget_->PortLabel(port)->isEnabled());
    EXPECT_TRUE(widget_->Button("Wri&te to \nPanel") != nullptr);
    EXPECT_FALSE(widget_->Button("&Annunciator")->isVisible());
}

TEST_F(CVQTextViewTest, TheLayoutStaysPutWhenAnEmptyPortIsSelectedAndVerifyIsAsTallAsItsNeighbours) {
    Show(Example("multi-panel.vqx"));
    QPushButton* panelType = widget_->Button("Select Pa&nel Type");
    QPushButton* verify = widget_->Button("&Verify");
    // Both rectangles are copies taken before the click, to be compared with the positions after
    // it.
    const QRect type = At(panelType);
    const QRect picture = At(widget_->Picture());
    QTest::mouseClick(widget_->PortLabel(3), Qt::LeftButton);
    ProcessEvents();
    // Without this the test could pass for nothing: the positions prove something only if the
    // buttons really went away.
    ASSERT_FALSE(widget_->Button("&Messages")->isVisible());
    EXPECT_EQ(At(panelType), type);
    EXPECT_EQ(At(widget_->Picture()), picture);
    // Verify has a one-line caption and these two neighbours have two lines, so equal heights do
    // not follow from the texts.
    EXPECT_EQ(verify->height(), widget_->Button("      Panel PLC \nA&ddress Database ")->height());
    EXPECT_EQ(verify->height(), widget_->Button("Wri&te to \nMultiplexer")->height());
}

TEST_F(CVQTextViewTest, ALongTagMapNameIsCutAndWidensNothing) {
    // The same project with a short and with a long tag map name.
    Show(Example("thinkdo-tags.vqx"));
    TVQDocument other(lookup_);
    ASSERT_TRUE(other.Open(LongTagMapProject()));
    CVQTextView screen(other, TVQPlcCatalogue::Application(), TVQSettings::Process(), commands_, windows_,
                       nullptr);
    ASSERT_TRUE(screen.Initialize("bottling.vqx"));
    // Both views get the same size, so a difference in width can only come from their contents.
    screen.resize(widget_->size());
    screen.show();
    ProcessEvents();
    QLabel* tagMap = nullptr;
    // Found by its tool tip, which holds the full name; the text on the label is cut and could not
    // be searched for.
    for (QLabel* label : screen.findChildren<QLabel*>()) {
        if (label->toolTip().startsWith("Tag map: ")) tagMap = label;
    }
    ASSERT_NE(tagMap, nullptr);
    EXPECT_TRUE(tagMap->isVisible());
    EXPECT_EQ(tagMap->toolTip(), "Tag map: tag-map-of-the-bottling-line-exported-from-think-and-do-live.map");
    // U+2026 is the ellipsis character that marks the cut.
    EXPECT_TRUE(tagMap->text().contains(QChar(0x2026))) << "cut: " << tagMap->text().toStdString();
    const char* communication = "Pr&ess for communication configuration for Selected PLC";
    EXPECT_EQ(screen.Button(communication)->width(), widget_->Button(communication)->width());
    EXPECT_EQ(screen.Picture()->geometry(), widget_->Picture()->geometry());
    // A label that asked for room for its full text would raise the window's minimum width here,
    // even where the current geometry still looked right.
    EXPECT_EQ(screen.minimumSizeHint().width(), widget_->minimumSizeHint().width());
    Screenshot(&screen, "CVQTextView-tagmap");
}

// The keyboard goes down the left column, through the port labels of a multi-panel
// system, the panel's commands, and Exit and Help last.
TEST_F(CVQTextViewTest, TheTabKeyGoesDownTheLeftColumnThenThroughThePanel) {
    Show(Example("multi-panel.vqx"));
    // The system type's radio buttons first (which of them Tab stops at is Qt's), then the rest.
    std::vector<QWidget*> chain = TabChain(widget_.get());
    ASSERT_FALSE(chain.empty());
    EXPECT_TRUE(chain.front() == widget_->SingleButton() || chain.front() == widget_->MultiButton());
    std::vector<std::string> names;
    for (QWidget* control : chain) {
        // The two radio buttons are left out of the list, so the comparison does not depend on
        // which of them is in the chain.
        if (control != widget_->SingleButton() && control != widget_->MultiButton())
            names.push_back(ControlName(control).toStdString());
    }
    // The PLC selector's name and the port labels' texts are read from the view, since they depend
    // on the project. The rest are fixed captions, compared with their line breaks, spaces and
    // ampersands.
    const std::vector<std::string> expected = {ControlName(widget_->PlcSelector()).toStdString(),
                                               "Pr&ess for communication configuration for Selected PLC",
                                               "Wri&te to \nMultiplexer",
                                               "&Read from\n Multiplexer",
                                               "&Verify",
                                               "      Panel PLC \nA&ddress Database ",
                                               widget_->PortLabel(1)->text().toStdString(),
                                               widget_->PortLabel(2)->text().toStdString(),
                                               widget_->PortLabel(3)->text().toStdString(),
                                               widget_->PortLabel(4)->text().toStdString(),
                                               widget_->PortLabel(5)->text().toStdString(),
                                               "Select Pa&nel Type",
                                               "&Messages",
                                               "&Buttons / LEDs",
                                               "&Configure Panel System PLC Addresses",
                                               "E&xit",
                                               "&Help"};
    EXPECT_EQ(names, expected);
    ExpectTabOrderFollowsTheScreen(widget_.get());
}

}  // namespace
}  // namespace vq::test
