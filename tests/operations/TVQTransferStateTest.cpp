// The progress window's rules: labels and title by operation, what each step shows, the
// title of a port and model, errors, and the success messages.
#include <gtest/gtest.h>

#include "TVQOperationContext.h"
#include "TVQTransferState.h"

namespace vq {
namespace {

// titleModel defaults to 1, a panel. Tests pass 6 for the multiplexer, for which some steps show
// other marks.
TVQNotification Progress(int step, int titleModel = 1, bool finished = false, std::string message = "") {
    TVQNotification n;
    n.kind = TVQNotification::Kind::kProgress;
    n.step = step;
    n.titleModel = titleModel;
    n.finished = finished;
    n.message = std::move(message);
    return n;
}

// One character for each label, label 1 leftmost: "000100" means that only label 4 is enabled.
std::string Enabled(const TVQTransferState& state) {
    std::string labels;
    for (int n = 1; n <= TVQTransferState::kSteps; ++n) labels += state.StepLabel(n).enabled ? '1' : '0';
    return labels;
}

// Same layout as Enabled, for the marks: "001000" means that only mark 3 is shown.
std::string Marks(const TVQTransferState& state) {
    std::string marks;
    for (int n = 1; n <= TVQTransferState::kSteps; ++n) marks += state.MarkShown(n) ? '1' : '0';
    return marks;
}

TEST(TransferState, LabelsAndTitleFollowTheOperation) {
    const TVQTransferState write(TVQOperationContext::kWrite);
    EXPECT_EQ(write.Title(), "Writing to Panel");
    const char* const writeLabels[] = {"Clearing Memory.",    "Writing Messages.",
                                       "Writing Map Data.",   "Writing system attributes.",
                                       "Writing PLC driver.", "Writing PLC attributes. "};
    // Before any progress arrives, all six write labels are visible but disabled, and no mark is
    // shown. A read uses only labels 2 to 5 and hides the outer two.
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(write.StepLabel(n).text, writeLabels[n - 1]);
        EXPECT_TRUE(write.StepLabel(n).visible);
        EXPECT_FALSE(write.StepLabel(n).enabled);
        EXPECT_FALSE(write.MarkShown(n));
    }
    const TVQTransferState read(TVQOperationContext::kRead);
    EXPECT_EQ(read.Title(), "Reading from Panel");
    EXPECT_FALSE(read.StepLabel(1).visible);
    EXPECT_EQ(read.StepLabel(2).text, "Reading System Attributes");
    EXPECT_EQ(read.StepLabel(3).text, "Reading Messages");
    EXPECT_EQ(read.StepLabel(4).text, "Reading Tags");
    EXPECT_EQ(read.StepLabel(5).text, "Reading PLC Attributes");
    EXPECT_FALSE(read.StepLabel(6).visible);
    EXPECT_EQ(TVQTransferState(TVQOperationContext::kMuxFirmware).Title(), "DownLoading Firmware...");
    EXPECT_TRUE(write.PortListEnabled());
    EXPECT_TRUE(write.StartEnabled());
    EXPECT_EQ(write.CancelCaption(), "Cancel");
}

TEST(TransferState, TitleNamesThePortAndTheModel) {
    struct Case {
        int operation, model, port;
        const char* title;
    };
    // Port 0 reads as "COM Port" and other ports by number. Model 0 gives the port alone. A model
    // outside 0 to 6, or a firmware operation, gives the plain write title. The last row proves
    // that this is a fallback and not an untouched title: that operation starts out as
    // "DownLoading Firmware...".
    const Case cases[] = {
        {TVQOperationContext::kWrite, 4, 3, "Port 3 - VQ-M2 Panel"},
        {TVQOperationContext::kWrite, 1, 0, "COM Port - VQ-M1/VQ-M1V Panel"},
        {TVQOperationContext::kRead, 2, 5, "Port 5 - VQ-M1L Panel"},
        {TVQOperationContext::kRead, 3, 1, "Port 1 - VQ-M1P/VQ-M1PV Panel"},
        {TVQOperationContext::kWrite, 5, 2, "Port 2 - VQ-S1 Panel"},
        {TVQOperationContext::kWrite, 6, 0, "COM Port - Multiplexer Panel"},
        {TVQOperationContext::kRead, 0, 0, "COM Port"},
        {TVQOperationContext::kWrite, 7, 2, "Writing to Panel"},
        {TVQOperationContext::kWrite, -1, 2, "Writing to Panel"},
        {TVQOperationContext::kPanelFirmware, 1, 0, "Writing to Panel"},
        {TVQOperationContext::kMuxFirmware, 6, 0, "Writing to Panel"},
    };
    for (const Case& c : cases) {
        TVQTransferState state(c.operation);
        TVQNotification title;
        title.kind = TVQNotification::Kind::kTitle;
        title.titleModel = c.model;
        title.port = c.port;
        state.Apply(title, false);
        EXPECT_EQ(state.Title(), c.title) << c.operation << " " << c.model << " " << c.port;
    }
}

TEST(TransferState, EachStepEnablesItsLabelAndShowsItsMark) {
    struct Case {
        int step;
        int titleModel;
        const char* enabled;
        const char* marks;
    };
    // A step enables the label of the work now starting and marks work already done. Step 7
    // enables label 3 and marks label 2 for a panel. For the multiplexer, model 6, it marks label
    // 1 instead. Steps 5, 9 and 21 also choose their mark by the model, while the enabled label
    // stays the same.
    const Case cases[] = {
        {1, 1, "100000", "000000"},  {2, 1, "000000", "000000"},  {3, 1, "000100", "001000"},
        {5, 1, "000001", "000010"},  {5, 6, "000001", "001000"},  {6, 1, "000000", "000001"},
        {7, 1, "001000", "010000"},  {7, 6, "001000", "100000"},  {9, 1, "000010", "000100"},
        {9, 6, "000010", "000000"},  {11, 1, "010000", "100000"}, {13, 1, "010000", "000000"},
        {14, 1, "001000", "010000"}, {15, 1, "000010", "000100"}, {16, 1, "000000", "000010"},
        {21, 1, "000100", "001000"}, {21, 6, "000100", "000000"}, {22, 1, "000000", "000000"},
    };
    for (const Case& c : cases) {
        // A new state for each row, so the strings show what this one step does, with no marks
        // left from earlier steps.
        TVQTransferState state(TVQOperationContext::kWrite);
        EXPECT_EQ(state.Apply(Progress(c.step, c.titleModel), false), TVQTransferState::Action::kNone);
        EXPECT_EQ(Enabled(state), c.enabled) << c.step << " model " << c.titleModel;
        EXPECT_EQ(Marks(state), c.marks) << c.step << " model " << c.titleModel;
    }
}

TEST(TransferState, AttributesDoneTurnCancelIntoClose) {
    // Both steps are applied to a write state, so the change of caption depends on the step and
    // not on the operation.
    for (const int step : {6, 16}) {
        TVQTransferState state(TVQOperationContext::kWrite);
        state.Started();
        state.Apply(Progress(step), false);
        EXPECT_EQ(state.CancelCaption(), "Close");
        EXPECT_TRUE(state.CancelEnabled());
    }
}

TEST(TransferState, StatusTextShowsSlotsAndIsEmptiedByTheTagTable) {
    TVQTransferState state(TVQOperationContext::kRead);
    state.Apply(Progress(17, 1, false, "Reading message 12..."), false);
    EXPECT_EQ(state.StatusText(), "Reading message 12...");
    // Step 11 carries a text too, but it is not a slot step, so the status text keeps the slot
    // shown before.
    state.Apply(Progress(11, 1, false, "other"), false);
    EXPECT_EQ(state.StatusText(), "Reading message 12...");
    // Step 7 starts the tag table and empties the text, or the last slot would stay on view during
    // the later stages.
    state.Apply(Progress(7), false);
    EXPECT_EQ(state.StatusText(), "");
}

TEST(TransferState, DeviceDoneHidesMarksAndDisablesLabels) {
    TVQTransferState state(TVQOperationContext::kWrite);
    // The steps come in the order of a panel write: clear, messages, tag table, then the three
    // remaining labels.
    for (const int step : {1, 11, 7, 3, 9, 5}) state.Apply(Progress(step), false);
    // Makes sure that there are marks to hide. Without it the checks after step 18 could pass on a
    // state that never showed one.
    EXPECT_NE(Marks(state), "000000");
    state.Apply(Progress(18), false);
    EXPECT_EQ(Marks(state), "000000");
    EXPECT_EQ(Enabled(state), "000000");
}

TEST(TransferState, FinishedWriteOrReadClosesWithItsSuccessMessage) {
    struct Case {
        int step;
        bool multiPanel;
        const char* text;
    };
    // The text is chosen by the step, 19 for a write and 20 for a read, and by the multiPanel
    // argument. The state is made for a write in every row, so the operation plays no part.
    const Case cases[] = {
        {19, false, "Project has been written to the panel successfully."},
        {19, true, "Project has been written to the multiplexer and panel(s) successfully."},
        {20, false, "Project has been read from the panel successfully."},
        {20, true, "Project has been read from the multiplexer and panel(s) successfully."},
    };
    for (const Case& c : cases) {
        TVQTransferState state(TVQOperationContext::kWrite);
        // The step number alone does not close the window; the finished flag has to come with it.
        EXPECT_EQ(state.Apply(Progress(c.step, 1, false), c.multiPanel), TVQTransferState::Action::kNone);
        EXPECT_EQ(state.Apply(Progress(c.step, 1, true), c.multiPanel),
                  TVQTransferState::Action::kCloseWithSuccess);
        EXPECT_EQ(state.SuccessText(), c.text);
    }
}

TEST(TransferState, ErrorMakesTheWindowReadyForAnotherStart) {
    TVQTransferState state(TVQOperationContext::kWrite);
    // Started disables the start button and the port list, so the checks at the end show that the
    // error turned them on again.
    state.Started();
    EXPECT_FALSE(state.StartEnabled());
    EXPECT_FALSE(state.PortListEnabled());
    TVQNotification error;
    error.kind = TVQNotification::Kind::kError;
    error.message = "ERROR On COM Port. Error C008: Checksum error";
    EXPECT_EQ(state.Apply(error, false), TVQTransferState::Action::kShowError);
    EXPECT_EQ(state.ErrorText(), error.message);
    EXPECT_TRUE(state.StartEnabled());
    EXPECT_TRUE(state.PortListEnabled());
}

TEST(TransferState, FirmwareShowsEveryMessageAndOffersCloseWhenFinished) {
    TVQTransferState state(TVQOperationContext::kPanelFirmware);
    state.Apply(Progress(0, 0, false, "DownLoading the firmware..."), false);
    EXPECT_EQ(state.StatusText(), "DownLoading the firmware...");
    EXPECT_EQ(state.CancelCaption(), "Cancel");
    // Unlike a finished project write, finished firmware returns no closing action: the window
    // stays open and offers Close.
    TVQNotification done = Progress(0, 0, true, "Downloading Completed Successfully");
    done.percent = 100;
    EXPECT_EQ(state.Apply(done, false), TVQTransferState::Action::kNone);
    EXPECT_EQ(state.CancelCaption(), "Close");
    EXPECT_EQ(state.PercentText(), "100%");
    EXPECT_EQ(Enabled(state), "000000");
}

TEST(TransferState, ClosedWindowTakesNoMore) {
    TVQTransferState state(TVQOperationContext::kWrite);
    state.Closed();
    // Step 1 would enable label 1 in an open window. After Closed it changes nothing, so a late
    // notification from the worker does no harm to the state.
    EXPECT_EQ(state.Apply(Progress(1), false), TVQTransferState::Action::kNone);
    EXPECT_EQ(Enabled(state), "000000");
    EXPECT_FALSE(state.CancelEnabled());
}

}  // namespace
}  // namespace vq
