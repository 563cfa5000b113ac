// A project view over a real document, the staged driver modules and the scripted host;
// the windows it opens answer from queues and record that they were opened.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TVQCatalogueLookup.h"
#include "TestEnvironment.h"
#include "editors/TVQProjectView.h"
#include "model/TVQMessage.h"
#include "model/TVQPanel.h"
#include "model/TVQProject.h"
#include "operations/TVQPanelCommands.h"
#include "operations/TVQTransfer.h"
#include "platform/ScriptedHost.h"
#include "platform/TVQSettings.h"
#include "plchost/TVQPlcCatalogue.h"
#include "app/TVQDocument.h"

namespace vq::test {

// Stands in for the windows the view opens. The two Choose windows take their answers from queues
// a test fills beforehand, the rest return fixed or preset results, and most note the call so a
// test can check afterwards what was opened and with what.
class RecordingViewWindows : public TVQProjectView::Windows {
public:
    // One entry per expected opening, used front to back. An entry of nullopt is an answer without
    // a choice, which passes quietly, while an empty queue fails the test.
    std::deque<std::optional<int>> panelModels;
    std::deque<std::optional<int>> importPorts;
    std::vector<int> preselected;
    std::vector<std::array<std::string, TVQPortTable::kPortCount>> importTexts;
    std::vector<TVQProjectView::Editor> editors;
    bool editorAccepts = false;
    // Plays the user's edits inside RunEditor. It runs whatever editorAccepts says, so a test can
    // also script an editor that changes the project and still returns false.
    std::function<void(TVQProject&)> editorChange;
    int conversionLogs = 0;
    std::vector<std::string> incompleteData;
    std::vector<std::vector<std::string>> refusedWrites;
    int transfers = 0;

    std::optional<int> ChoosePanelModel(int preselect) override {
        // Noted before the answer is taken, so the preselection is on record even when the queue
        // turns out empty.
        preselected.push_back(preselect);
        return Take(panelModels);
    }
    std::optional<int> ChooseImportPort(const std::array<std::string, TVQPortTable::kPortCount>& texts) override {
        importTexts.push_back(texts);
        return Take(importPorts);
    }
    void ShowConversionLog(const TVQConversionLog&) override { ++conversionLogs; }
    bool AskIncompleteTagMap(const std::vector<std::string>&, const std::string&) override { return false; }
    bool RunEditor(TVQProjectView::Editor editor, bool, TVQProject& project) override {
        editors.push_back(editor);
        // Calling an empty std::function throws, hence the test for tests that set no change.
        if (editorChange) editorChange(project);
        return editorAccepts;
    }
    void RunTransfer(TVQTransfer&) override { ++transfers; }
    void ShowPanelInformation(const TVQPanelInfo&) override {}
    bool ChooseFirmwareFile(int, std::string&) override { return false; }
    void ShowIncompleteData(const std::string& details) override { incompleteData.push_back(details); }
    void ShowRefusedWrite(const std::vector<std::string>& findings) override {
        refusedWrites.push_back(findings);
    }

private:
    static std::optional<int> Take(std::deque<std::optional<int>>& queue) {
        if (queue.empty()) {
            // ADD_FAILURE marks the test failed without stopping it, so a value must still be
            // returned. The caller then sees the same nullopt as for a scripted one.
            ADD_FAILURE() << "a window nobody expected";
            return std::nullopt;
        }
        std::optional<int> answer = queue.front();
        queue.pop_front();
        return answer;
    }
};

class ProjectViewFixture : public ::testing::Test {
protected:
    // The transfer logs go to the test's private folder, not where the tests were started.
    ProjectViewFixture() {
        commands_.SetLogPaths(TestEnvironment::Folder() + "/Write.txt", TestEnvironment::Folder() + "/Read.txt");
    }

    // A new document's view (untouched), opened.
    void OpenNew() {
        // The ASSERT macros in this method and in OpenFile leave just the helper, so a test that
        // goes on after a failure still runs its next lines.
        view_ = std::make_unique<TVQProjectView>(document_, TVQPlcCatalogue::Application(), TVQSettings::Process(),
                                                 commands_, windows_);
        ASSERT_TRUE(view_->Open("Untitled"));
    }
    // The view of a project file, opened.
    void OpenFile(const std::string& path) {
        // The document is opened while a view from an earlier call still exists; that view goes
        // when the new one is assigned below. If opening fails, view_ keeps its former value,
        // which is null on a first call.
        ASSERT_TRUE(document_.Open(path));
        view_ = std::make_unique<TVQProjectView>(document_, TVQPlcCatalogue::Application(), TVQSettings::Process(),
                                                 commands_, windows_);
        ASSERT_TRUE(view_->Open(path));
    }
    // Dereferences view_ unchecked, so OpenNew or OpenFile has to come first.
    TVQProjectView& View() { return *view_; }
    TVQProject& Project() { return *document_.Project(); }

    static void AddLocalMessage(TVQPanel& panel) {
        TVQMessage local(&panel);
        local.SetPlcMessage(0);
        local.SetText("Menu");
        panel.CommitMessages({}, {local});
    }

    // The macro is joined to the text beside it at compile time, so it must expand to a string
    // literal.
    std::string Example(const char* name) const { return std::string(VQ_SOURCE_DIR "/examples/") + name; }

    // The order of these members matters. Each is built after the ones handed to its constructor:
    // scope_ after host_, document_ after lookup_, commands_ after windows_. Destruction runs in
    // reverse, so view_ goes first, while the document, commands and windows it was given still
    // exist.
    ScriptedHost host_;
    ScopedHost scope_{host_};
    TVQCatalogueLookup lookup_{TVQPlcCatalogue::Application()};
    TVQDocument document_{lookup_};
    RecordingViewWindows windows_;
    TVQPanelCommands commands_{TVQOperationEnvironment(), windows_};
    std::unique_ptr<TVQProjectView> view_;
};

}  // namespace vq::test
