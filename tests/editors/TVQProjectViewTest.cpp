/*
 * Exercises the project view the way a user would, with every dialog answered from a script. A
 * test opens a new or example document, queues answers in host_ (message boxes, file names) and
 * windows_ (panel types, import ports), and then calls one view command. Answers must be queued
 * before the command that asks for them. Outcomes are read from the command's result, the project,
 * the document's modified flag, and the boxes and windows recorded on the way. For commands that
 * can change something, false covers both a refusal and a request that changes nothing.
 */
#include "editors/TVQProjectView.h"

#include "ProjectViewFixture.h"
#include "editors/TVQPortLabel.h"
#include "model/TVQPanelModel.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Editor = TVQProjectView::Editor;

class TVQProjectViewTest : public ProjectViewFixture {};

TEST_F(TVQProjectViewTest, ANewDocumentGetsOneVqM1PanelTheDefaultPlcAndItsDefaultAttributes) {
    OpenNew();
    EXPECT_FALSE(View().IsMultiPanel());
    // ASSERT rather than EXPECT, because the front() calls below need an element to exist.
    ASSERT_EQ(Project().Panels().size(), 1u);
    EXPECT_EQ(Project().Panels().front().Model(), TVQPanelModel::kVQM1);
    EXPECT_EQ(Project().Panels().front().Port(), 1);
    EXPECT_TRUE(View().IsUntouched());
    // No module reports the default ids 31/2: the first catalogue entry is taken.
    EXPECT_EQ(View().ShownPlcIndex(), 0);
    EXPECT_EQ(Project().Attributes().PlcName(), View().Catalogue()[0].name);
    EXPECT_NE(Project().Binding(), nullptr);
    EXPECT_FALSE(Project().Attributes().Bytes().empty()) << "the module's defaults";
    EXPECT_EQ(Project().Name(), "Untitled");
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(TVQProjectViewTest, AnOpenedMultiPanelProjectSelectsItsCurrentPortAgain) {
    OpenFile(Example("multi-panel.vqx"));
    EXPECT_TRUE(View().IsMultiPanel());
    EXPECT_FALSE(View().IsUntouched());
    // Compared with the port stored in the file's own table rather than a fixed number, so the
    // example may name another port without breaking the test.
    EXPECT_EQ(View().SelectedPort(), Project().PortTable().CurrentPort());
    EXPECT_EQ(View().ShownPanelType(), Project().PortTable().Entry(View().SelectedPort()));
    EXPECT_EQ(View().Catalogue()[static_cast<std::size_t>(View().ShownPlcIndex())].name,
              "IDEC  Computer Link - Rev B");
    // Captions are matched character for character. The ampersand marks the keyboard mnemonic, and
    // the line break follows the space in one caption but precedes it in the other.
    EXPECT_STREQ(View().WriteCaption(), "Wri&te to \nMultiplexer");
    EXPECT_STREQ(View().ReadCaption(), "&Read from\n Multiplexer");
}

TEST_F(TVQProjectViewTest, SwitchingSystemsAsksOnlyWhenAMultiPanelConfigurationWouldBeLost) {
    OpenFile(Example("multi-panel.vqx"));
    // A full copy, so the comparison after No covers the whole project and not just the fields
    // this test names.
    const TVQProject before(Project());
    // No has to be tried before Yes: Yes discards the panels and the port table, after which there
    // would be nothing left to ask about.
    host_.AnswerBox(IDNO, TVQProjectView::kMultiToSingle);
    EXPECT_FALSE(View().SwitchToSingle());
    EXPECT_TRUE(Project() == before) << "No keeps everything";
    EXPECT_TRUE(View().IsMultiPanel());
    EXPECT_FALSE(document_.IsModified());
    // MB_DEFBUTTON2 makes No the default button, so pressing Enter without reading does not
    // discard the configuration.
    EXPECT_EQ(host_.Boxes().back().flags, unsigned{MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2});

    host_.AnswerBox(IDYES, TVQProjectView::kMultiToSingle);
    EXPECT_TRUE(View().SwitchToSingle());
    EXPECT_FALSE(View().IsMultiPanel());
    ASSERT_EQ(Project().Panels().size(), 1u);
    EXPECT_EQ(Project().Panels().front().Model(), TVQPanelModel::kVQM1);
    EXPECT_TRUE(Project().Panels().front().Messages().empty());
    EXPECT_EQ(Project().PortTable().Count(), 0);
    EXPECT_TRUE(document_.IsModified());

    // Forgets the two boxes shown so far, so the emptiness checks below speak for the later calls
    // alone.
    host_.Clear();
    EXPECT_FALSE(View().SwitchToSingle()) << "already single: nothing";
    EXPECT_THAT(host_.Boxes(), IsEmpty());

    // Going from single to multi loses nothing and therefore asks nothing. The one panel becomes
    // the entry of port 1, and a second call returns false because the view is already in multi
    // mode.
    EXPECT_TRUE(View().SwitchToMulti());
    EXPECT_EQ(Project().PortTable().Entry(1), TVQPanelModel::kVQM1) << "the panel stays on port 1";
    EXPECT_EQ(View().SelectedPort(), 1);
    EXPECT_FALSE(View().SwitchToMulti());
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

// One type change of a single panel. The from and to fields are model numbers, and changed is both
// the expected result of the command and the expected modified flag.
struct PanelTypeCase {
    const char* what;
    bool withMessages;
    int from;
    int to;
    bool asked;
    // Used only when asked is true; the rows that expect no question leave it 0.
    int answer;
    bool changed;
    // Matters only together with withMessages, since a panel without messages has none to keep.
    bool messagesKept;
};

TEST_F(TVQProjectViewTest, ASinglePanelChangesItsTypeAskingOnlyWhenSetPointAndTextMessagesWouldBeLost) {
    const PanelTypeCase cases[] = {
        {"same model", true, 1, 1, false, 0, false, true},
        {"VQ-M1 to VQ-M2 keeps the messages", true, 1, 4, false, 0, true, true},
        {"VQ-M1 with messages to VQ-S1, No", true, 1, 5, true, IDNO, false, true},
        {"VQ-M1 with messages to VQ-S1, Yes", true, 1, 5, true, IDYES, true, false},
        {"an empty VQ-M1 to VQ-S1", false, 1, 5, false, 0, true, false},
    };
    for (const PanelTypeCase& c : cases) {
        SCOPED_TRACE(c.what);
        document_.SetUntouched(true);
        OpenNew();
        // This reference serves only to prepare the row. After the command the panel is fetched
        // from the project again, so the checks do not depend on the same object surviving the
        // change.
        TVQPanel& panel = Project().Panels().front();
        panel.SetModel(c.from);
        if (c.withMessages) AddLocalMessage(panel);
        // The preparation edits the panel directly, so the flag is cleared here for the later
        // check to measure the command alone.
        document_.SetModified(false);
        host_.Clear();
        windows_.panelModels.push_back(c.to);
        if (c.asked) host_.AnswerBox(c.answer, TVQProjectView::kChangeProjectPanel);
        EXPECT_EQ(View().SelectPanelType(), c.changed);
        // The type dialog opens in every row, even when the same model is then picked, and starts
        // on the panel's current model.
        EXPECT_EQ(windows_.preselected.back(), c.from);
        EXPECT_EQ(host_.Boxes().size(), c.asked ? 1u : 0u);
        EXPECT_EQ(Project().Panels().front().Model(), c.changed ? c.to : c.from);
        // For the Yes row this is !(true && false), so the list must be empty; for the No row it
        // is !(true && true), so the message must still be there.
        EXPECT_EQ(Project().Panels().front().Messages().empty(), !(c.withMessages && c.messagesKept));
        EXPECT_EQ(document_.IsModified(), c.changed);
        EXPECT_THAT(host_.Failures(), IsEmpty());
    }
}

TEST_F(TVQProjectViewTest, OnAnEmptyPortAPanelTypeCreatesThePanelAndTheEditorsWaitForIt) {
    OpenFile(Example("multi-panel.vqx"));
    // The rest of the test relies on port 3 of the example being free.
    ASSERT_FALSE(Project().PortTable().HasPanel(3));
    EXPECT_TRUE(View().SelectPort(3));
    // Type 0 stands for a port without a panel.
    EXPECT_EQ(View().ShownPanelType(), 0);
    EXPECT_FALSE(View().PanelButtons().messages);
    EXPECT_FALSE(View().PanelButtons().addressDatabase);
    EXPECT_FALSE(document_.IsModified()) << "selecting a port changes nothing";
    // Each editor must refuse with false and open no window, which is why the recorded list is
    // still empty after the loop.
    for (Editor editor : {Editor::kMessages, Editor::kAnnunciator, Editor::kGeneralSettings})
        EXPECT_FALSE(View().OpenEditor(editor));
    EXPECT_THAT(windows_.editors, IsEmpty());

    windows_.panelModels.push_back(TVQPanelModel::kVQM1P);
    EXPECT_TRUE(View().SelectPanelType());
    EXPECT_EQ(windows_.preselected.back(), 1) << "multi mode preselects model 1";
    // The new panel must appear both in the panel list and in the port table; the label further
    // down is built from the table alone.
    ASSERT_NE(Project().FindPanel(3), nullptr);
    EXPECT_EQ(Project().FindPanel(3)->Model(), TVQPanelModel::kVQM1P);
    EXPECT_EQ(Project().PortTable().Entry(3), TVQPanelModel::kVQM1P);
    EXPECT_TRUE(View().PanelButtons().annunciator);
    EXPECT_EQ(TVQPortLabel::Text(Project().PortTable(), 3), "VQ-M1P/VQ-M1PV\nPort3");
}

TEST_F(TVQProjectViewTest, TheDeleteKeySparesPortOneAndAsksForAnyOther) {
    OpenFile(Example("multi-panel.vqx"));
    View().SelectPort(1);
    // Port 1 is turned away before any question is put, so no answer is queued for it.
    EXPECT_FALSE(View().DeleteKey());
    EXPECT_THAT(host_.Boxes(), IsEmpty());
    View().SelectPort(5);
    host_.AnswerBox(IDYES, TVQProjectView::kDeletePanelQuestion);
    EXPECT_TRUE(View().DeleteKey());
    EXPECT_EQ(host_.Boxes().back().caption, "Warning");
    // Deletion has to clear the panel and its table entry alike. If one stayed, the port would
    // show a type without a panel, or the reverse.
    EXPECT_EQ(Project().FindPanel(5), nullptr);
    EXPECT_FALSE(Project().PortTable().HasPanel(5));
    EXPECT_EQ(View().ShownPanelType(), 0);
    EXPECT_TRUE(document_.IsModified());
}

TEST_F(TVQProjectViewTest, ASecondClickOnTheSelectedPortChangesNothing) {
    OpenFile(Example("multi-panel.vqx"));
    View().SelectPort(2);
    // False says that the selection did not move; it is no error.
    EXPECT_FALSE(View().SelectPort(2));
    EXPECT_EQ(View().SelectedPort(), 2);
}

TEST_F(TVQProjectViewTest, TheButtonsFollowThePanelModel) {
    struct Row {
        int model;
        bool messages, ledButtons, annunciator, general, hint;
    };
    // Each row is the model followed by the flags in the order of Row. Only model 3 enables the
    // annunciator, and only model 5 shows the hint while losing the LED and general settings
    // buttons.
    const Row rows[] = {
        {0, false, false, false, false, false}, {1, true, true, false, true, false},
        {2, true, true, false, true, false},    {3, true, true, true, true, false},
        {4, true, true, false, true, false},    {5, true, false, false, false, true},
    };
    OpenNew();
    View().SwitchToMulti();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.model);
        if (row.model == 0) {
            // Port 4 has no panel in a project just switched to multi, which gives the row for
            // model 0. The other rows change the type of the one panel on port 1, each starting
            // from the model the row before left.
            View().SelectPort(4);
        } else {
            View().SelectPort(1);
            windows_.panelModels.push_back(row.model);
            // Queued for every row, whether or not that change asks. The command's result is left
            // unchecked because the row for model 1 picks the type the panel already has, which
            // counts as no change.
            host_.AnswerBox(IDYES);
            View().SelectPanelType();
            host_.Clear();
        }
        const TVQProjectView::Buttons buttons = View().PanelButtons();
        EXPECT_EQ(buttons.messages, row.messages);
        EXPECT_EQ(buttons.ledButtons, row.ledButtons);
        EXPECT_EQ(buttons.annunciator, row.annunciator);
        EXPECT_EQ(buttons.generalSettings, row.general);
        EXPECT_EQ(buttons.configureHint, row.hint);
        EXPECT_EQ(buttons.addressDatabase, row.model != 0);
    }
}

TEST_F(TVQProjectViewTest, AnUntouchedProjectChangesItsPlcWithoutQuestionsAndAnEditedOneAsks) {
    OpenNew();
    // From the first entry (Think & Do) to IDEC: not compatible, normally confirmed.
    const int idec = static_cast<int>(View().Catalogue().size()) - 1;
    ASSERT_EQ(View().Catalogue()[static_cast<std::size_t>(idec)].name, "IDEC  Computer Link - Rev B");
    // The change goes through unasked because the project is untouched, and it ends that state
    // itself. That is why the next change has to be confirmed.
    EXPECT_TRUE(View().ChangePlc(idec));
    EXPECT_THAT(host_.Boxes(), IsEmpty());
    EXPECT_EQ(View().ShownPlcIndex(), idec);
    EXPECT_FALSE(View().IsUntouched());
    EXPECT_EQ(Project().Attributes().PlcName(), "IDEC  Computer Link - Rev B");

    // Control Techniques next: now the question comes; No puts the selector back.
    host_.AnswerBox(IDNO);
    EXPECT_FALSE(View().ChangePlc(1));
    ASSERT_EQ(host_.Boxes().size(), 1u);
    EXPECT_EQ(host_.Boxes()[0].caption, "Warning");
    EXPECT_EQ(View().ShownPlcIndex(), idec);
    EXPECT_FALSE(View().ChangePlc(idec)) << "the PLC already chosen";
}

TEST_F(TVQProjectViewTest, AnEditorsChangeMarksTheDocumentAndCancelWithoutChangeDoesNot) {
    OpenFile(Example("single-m1.vqx"));
    EXPECT_FALSE(View().OpenEditor(Editor::kMessages));
    EXPECT_THAT(windows_.editors, ElementsAre(Editor::kMessages));
    EXPECT_FALSE(document_.IsModified());
    // Plays the part of a user's edit: the editor sets the project's own flag, and the view then
    // moves it to the document and resets it to 0.
    windows_.editorChange = [](TVQProject& project) { project.SetModified(1); };
    EXPECT_TRUE(View().OpenEditor(Editor::kMessages));
    EXPECT_TRUE(document_.IsModified());
    EXPECT_EQ(Project().Modified(), 0) << "taken into the document";

    document_.SetModified(false);
    // With the edit hook removed, accepting the dialog is the only thing left that can make the
    // next call return true.
    windows_.editorChange = nullptr;
    windows_.editorAccepts = true;
    EXPECT_TRUE(View().OpenEditor(Editor::kLedButtons)) << "OK on the LED editor is a change";
}

TEST_F(TVQProjectViewTest, TheMessagesCommandOfASetPointPanelOpensTheSetPointEditor) {
    OpenFile(Example("single-s1.vqx"));
    // The same command leads to a different window here, because the view picks the editor by the
    // panel's model.
    View().OpenEditor(Editor::kMessages);
    EXPECT_THAT(windows_.editors, ElementsAre(Editor::kSetPoints));
}

TEST_F(TVQProjectViewTest, AWriteWithoutALocalMessageShowsTheIncompleteDataWindowAndSendsNothing) {
    OpenNew();
    // A new project has a panel but no messages, so the check before sending stops the write.
    EXPECT_FALSE(View().Write());
    EXPECT_THAT(windows_.incompleteData,
                ElementsAre("The following items have not been configured:\n\nNo Local Messages configured\n"));
    EXPECT_EQ(windows_.transfers, 0);
}

TEST_F(TVQProjectViewTest, AWriteOfAValueThePanelCannotHoldListsItAndSendsNothing) {
    OpenFile(Example("single-m1.vqx"));
    // The setter takes the out-of-range mode as it is; the range 0 to 2 is enforced when writing.
    Project().Panels().front().LedButtons().SetLedMode(3, 3);
    EXPECT_FALSE(View().Write());
    EXPECT_THAT(windows_.refusedWrites,
                ElementsAre(ElementsAre("Port 1, LED 3: mode is 3, the panel holds 0 to 2")));
    EXPECT_EQ(windows_.transfers, 0);
}

TEST_F(TVQProjectViewTest, PortLabelsNameTheirModelAndMarkTheSelectedAndConfiguredPorts) {
    OpenFile(Example("multi-panel.vqx"));
    View().SelectPort(2);
    const TVQPortTable& ports = Project().PortTable();
    EXPECT_EQ(TVQPortLabel::Text(ports, 2), "VQ-M1/VQ-M1V\nPort2");
    // A port without a panel keeps the line break of the missing model name, so its label starts
    // with an empty line.
    EXPECT_EQ(TVQPortLabel::Text(ports, 1), "\nPort1");
    // Port 2 is both configured and selected, and selection takes precedence. Port 5 is merely
    // configured, and port 1 is neither.
    EXPECT_EQ(TVQPortLabel::MarkingOf(ports, 2, View().SelectedPort()), TVQPortLabel::Marking::kSelected);
    EXPECT_EQ(TVQPortLabel::MarkingOf(ports, 5, View().SelectedPort()), TVQPortLabel::Marking::kConfigured);
    EXPECT_EQ(TVQPortLabel::MarkingOf(ports, 1, View().SelectedPort()), TVQPortLabel::Marking::kDefault);
    EXPECT_TRUE(TVQPortLabel::PanelCommandsEnabled(ports, 2));
    EXPECT_FALSE(TVQPortLabel::PanelCommandsEnabled(ports, 1));
}

class TVQProjectViewImportTest : public ProjectViewFixture {
protected:
    // Creates a folder named after the process id and the running test, so parallel runs and
    // neighbouring tests do not share files. Calling it again in the same test gives the same
    // folder. The tests that use it remove it themselves as their last step.
    std::filesystem::path Folder() {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                             ("vq-import-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        return folder;
    }
};

TEST_F(TVQProjectViewImportTest, ImportingIntoAnEmptyPortAsksNothingAndKeepsThePlc) {
    OpenFile(Example("multi-panel.vqx"));
    const std::string plc = Project().Attributes().PlcName();
    View().SelectPort(3);
    host_.AnswerFile(Example("single-s1.vqx"));
    EXPECT_TRUE(View().Import());
    EXPECT_THAT(host_.Boxes(), IsEmpty());
    ASSERT_NE(Project().FindPanel(3), nullptr);
    EXPECT_EQ(Project().FindPanel(3)->Model(), TVQPanelModel::kVQS1);
    EXPECT_EQ(TVQPortLabel::Text(Project().PortTable(), 3), "VQ-S1\nPort3");
    EXPECT_EQ(Project().Attributes().PlcName(), plc);
    EXPECT_TRUE(document_.IsModified());
    // The imported panel's model decides the editor here too, so the port behaves like a set point
    // panel at once.
    View().OpenEditor(Editor::kMessages);
    EXPECT_THAT(windows_.editors, ElementsAre(Editor::kSetPoints));
}

TEST_F(TVQProjectViewImportTest, ASetPointPanelOverATextPanelAsksOnlyTheClearQuestion) {
    OpenFile(Example("multi-panel.vqx"));
    View().SelectPort(2);
    host_.AnswerFile(Example("single-s1.vqx"));
    host_.AnswerBox(IDNO, "This command will clear the panel(s). Do you want to continue?");
    EXPECT_FALSE(View().Import());
    EXPECT_EQ(Project().FindPanel(2)->Model(), TVQPanelModel::kVQM1);
    EXPECT_FALSE(document_.IsModified());
    // The file is chosen afresh for each import, so its name has to be queued a second time after
    // the refusal.
    host_.AnswerFile(Example("single-s1.vqx"));
    host_.AnswerBox(IDYES, "This command will clear the panel(s). Do you want to continue?");
    EXPECT_TRUE(View().Import());
    EXPECT_EQ(Project().FindPanel(2)->Model(), TVQPanelModel::kVQS1);
    // One box for each of the two imports: replacing a text panel by a set point panel brings no
    // further question about the type.
    EXPECT_EQ(host_.Boxes().size(), 2u);
}

TEST_F(TVQProjectViewImportTest, AMultiPanelFileOffersItsConfiguredPortsAndPlacesTheChosenPanel) {
    OpenNew();
    View().SwitchToMulti();
    View().SelectPort(4);
    host_.AnswerFile(Example("multi-panel.vqx"));
    windows_.importPorts.push_back(5);
    EXPECT_TRUE(View().Import());
    ASSERT_EQ(windows_.importTexts.size(), 1u);
    // One text per port of the file, starting with port 1. Choosing 5 therefore takes the VQ-M2 in
    // the last place, and it lands on the selected port 4 whatever port it came from.
    EXPECT_THAT(windows_.importTexts[0],
                ElementsAre("Not Configured", "VQ-M1/VQ-M1V", "Not Configured", "Not Configured", "VQ-M2"));
    ASSERT_NE(Project().FindPanel(4), nullptr);
    EXPECT_EQ(Project().FindPanel(4)->Model(), TVQPanelModel::kVQM2);

    // A port the file holds no panel on places nothing.
    View().SelectPort(3);
    host_.AnswerFile(Example("multi-panel.vqx"));
    windows_.importPorts.push_back(1);
    EXPECT_FALSE(View().Import());
    EXPECT_EQ(Project().FindPanel(3), nullptr);
}

TEST_F(TVQProjectViewImportTest, TheSamePanelImportedAgainChangesNothingButAnotherPortGetsIt) {
    const std::filesystem::path folder = Folder();
    OpenFile(Example("multi-panel.vqx"));
    View().SelectPort(5);
    // The same file name answers the save dialog here and the open dialogs below.
    host_.AnswerFile((folder / "port5.vqx").string());
    ASSERT_TRUE(View().Export());
    document_.SetModified(false);
    host_.AnswerFile((folder / "port5.vqx").string());
    // The file holds exactly what port 5 already has, so the import reports no change and leaves
    // the document unmarked.
    EXPECT_FALSE(View().Import());
    EXPECT_FALSE(document_.IsModified());
    EXPECT_THAT(host_.Texts(), IsEmpty());
    View().SelectPort(1);
    host_.AnswerFile((folder / "port5.vqx").string());
    EXPECT_TRUE(View().Import());
    ASSERT_NE(Project().FindPanel(1), nullptr);
    EXPECT_TRUE(*Project().FindPanel(1) == *Project().FindPanel(5));
    std::filesystem::remove_all(folder);
}

TEST_F(TVQProjectViewImportTest, AFileThatIsNoProjectLeavesTheProjectUnchanged) {
    const std::filesystem::path folder = Folder();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the import reads it.
    std::ofstream(folder / "notes.vqx") << "shopping list\n";
    OpenFile(Example("multi-panel.vqx"));
    // Taken before the port is selected, so the comparison also demands that moving the selection
    // does not count as a change to the project.
    const TVQProject before(Project());
    View().SelectPort(3);
    host_.AnswerFile((folder / "notes.vqx").string());
    EXPECT_FALSE(View().Import());
    EXPECT_TRUE(Project() == before);
    EXPECT_FALSE(document_.IsModified());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vq::test
