// The editors of a 256-message panel through their real widgets on the offscreen
// platform: opening the message editor, selecting the next message, adding the next PLC
// message and applying an edit; the set-point editor with 256 rows. Each action is timed
// until the window has painted what changed, as the user sees it. The small panels run
// beside the large ones, so what the number of messages costs shows as a ratio.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "BenchInstallation.h"
#include "app/TVQProjectOpener.h"
#include "editors/CListBoxEx.h"
#include "editors/CListCtrlEx.h"
#include "editors/CMessageDlg.h"
#include "editors/CPLCMessageDlg.h"
#include "editors/CPLCSPConfigDlg.h"
#include "editors/CParsedRichEdit.h"
#include "editors/TVQMessageEditing.h"
#include "files/MaximalProject.h"
#include "model/TVQMessage.h"
#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "platform/ScriptedHost.h"

namespace vq::bench {
namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform warns about window hints it cannot honour; nothing else is hidden.
void Messages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains("propagateSizeHints")) return;
    if (previousHandler != nullptr) previousHandler(type, context, text);
}

// One widget application for the whole run, as the windowed program has.
void EnsureWidgets() {
    static int argc = 1;
    static char name[] = "bench_editors";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(Messages);
    static QApplication application(argc, argv);
}

// The events the action caused, the repaint included.
void Settle() {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

std::string Text(const std::string& start) {
    std::string text = start + std::string(4, static_cast<char>(TVQMessage::kData1Marker));
    text.resize(20, '-');
    return text;
}

TVQMessage Message(TVQPanel& panel, bool plc, int number, int address) {
    TVQMessage message(&panel);
    message.SetPlcMessage(plc ? 1 : 0);
    message.SetNumber(number);
    message.SetText(Text((plc ? "Value " : "Local ") + std::to_string(number) + " "));
    message.Data1().SetAddress("D" + std::to_string(address));
    message.Data1().SetAccessType(TVQReadWriteTag::kReadWrite);
    return message;
}

// A bound single-panel IDEC project whose VQ-M2 panel holds plc PLC messages (numbered
// 1 ...) and local local entries, every one with data item 1.
std::unique_ptr<TVQProject> TextPanel(int plc, int local) {
    const TVQPlcAttributes attributes =
        test::MaximalProject::IdecPlc(BenchInstallation::Stage() + "/dll/VQSeriesText_Tolvane.dll");
    auto project = test::MaximalProject::Build(1, attributes);
    TVQPanel& panel = project->Panels().front();
    std::vector<TVQMessage> plcMessages;
    std::vector<TVQMessage> localEntries;
    for (int i = 0; i < plc; ++i) plcMessages.push_back(Message(panel, true, i + 1, i));
    for (int i = 0; i < local; ++i) localEntries.push_back(Message(panel, false, 0, 500 + i));
    panel.CommitMessages(plcMessages, localEntries);
    if (!TVQProjectOpener::PrepareForWork(*project, nullptr)) return nullptr;
    return project;
}

// The same project with a VQ-S1 panel of rows set-point rows.
std::unique_ptr<TVQProject> SetPointPanel(int rows) {
    auto project = TextPanel(0, 0);
    if (project == nullptr) return nullptr;
    TVQPanel& panel = project->Panels().front();
    panel.SetModel(TVQPanelModel::kVQS1);
    std::vector<TVQMessage> setPoints;
    for (int i = 0; i < rows; ++i) {
        TVQMessage row(&panel);
        row.SetPlcMessage(1);
        row.SetNumber(i + 1);
        row.SetSetPointEnabled(true);
        row.SetText("Setpoint " + std::to_string(i + 1));
        row.Data1().SetAddress("D" + std::to_string(i));
        row.Data1().SetAccessType(TVQReadWriteTag::kReadWrite);
        row.Data1().SetLimitsPresent(true);
        row.Data1().SetMaximum(9999);
        setPoints.push_back(row);
    }
    panel.CommitMessages(setPoints, {});
    return project;
}

struct Session {
    ScriptedHost host;
    ScopedHost scoped{host};
    std::unique_ptr<TVQProject> project;
};

// Anything the host was asked while timing spoils the figure.
bool Clean(benchmark::State& state, const Session& session) {
    if (session.host.Failures().empty() && session.host.Texts().empty()) return true;
    state.SkipWithError("the editor asked something");
    return false;
}

template <class Dialog>
std::unique_ptr<Dialog> Shown(TVQProject& project) {
    auto dialog = std::make_unique<Dialog>(project, nullptr);
    dialog->show();
    Settle();
    return dialog;
}

void Panels(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"plc", "local"});
    bench->Args({2, 1})->Args({40, 1})->Args({255, 1})->Args({128, 128});
}

// Opening an editor on the session's project; the close is not timed.
template <typename Dialog>
void TimeOpening(benchmark::State& state, Session& session) {
    if (session.project == nullptr) return state.SkipWithError("the IDEC module did not bind");
    for (auto _ : state) {
        auto dialog = Shown<Dialog>(*session.project);
        state.PauseTiming();
        dialog.reset();
        Settle();
        state.ResumeTiming();
    }
    Clean(state, session);
}

void BM_MessageEditorOpen(benchmark::State& state) {
    EnsureWidgets();
    Session session;
    session.project = TextPanel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    TimeOpening<CPLCMessageDlg>(state, session);
}
BENCHMARK(BM_MessageEditorOpen)->Apply(Panels)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Down key in the PLC message list: the next message is shown (from the last one the
// key goes back to the first, untimed).
void BM_MessageEditorSelectNext(benchmark::State& state) {
    EnsureWidgets();
    Session session;
    session.project = TextPanel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (session.project == nullptr) return state.SkipWithError("the IDEC module did not bind");
    auto dialog = Shown<CPLCMessageDlg>(*session.project);
    QListWidget* list = dialog->List();
    list->setFocus();
    int moves = 0;
    for (auto _ : state) {
        if (list->currentRow() + 1 >= list->count()) {
            state.PauseTiming();
            QTest::keyClick(list, Qt::Key_Home);
            Settle();
            state.ResumeTiming();
        }
        const TVQMessage* before = dialog->Editing().Edited();
        QTest::keyClick(list, Qt::Key_Down);
        Settle();
        moves += dialog->Editing().Edited() != before ? 1 : 0;
    }
    if (moves != state.iterations()) state.SkipWithError("not every key showed the next message");
    Clean(state, session);
}
BENCHMARK(BM_MessageEditorSelectNext)->Apply(Panels)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Add next PLC Message" on the last message, until the panel is full; then the editor
// opens again on the panel as it was (untimed).
void BM_MessageEditorAddNext(benchmark::State& state) {
    EnsureWidgets();
    Session session;
    session.project = TextPanel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (session.project == nullptr) return state.SkipWithError("the IDEC module did not bind");
    const int start = static_cast<int>(state.range(0) + state.range(1));
    std::unique_ptr<CPLCMessageDlg> dialog;
    QPushButton* add = nullptr;
    int messages = TVQPanel::kMaxMessages;
    for (auto _ : state) {
        if (messages >= TVQPanel::kMaxMessages - 1) {
            state.PauseTiming();
            dialog = Shown<CPLCMessageDlg>(*session.project);
            QTest::keyClick(dialog->List(), Qt::Key_End);
            Settle();
            add = dialog->Button(CMessageDlg::kAddNext);
            messages = start;
            state.ResumeTiming();
        }
        add->click();
        Settle();
        ++messages;
    }
    if (dialog->List()->currentRow() != dialog->List()->count() - 1)
        state.SkipWithError("the new message is not shown");
    Clean(state, session);
}
// Panels with room to add: 3, 201 and 200 messages to begin with.
void RoomToAdd(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"plc", "local"});
    bench->Args({2, 1})->Args({200, 1})->Args({100, 100});
}
BENCHMARK(BM_MessageEditorAddNext)->Apply(RoomToAdd)->Unit(benchmark::kMillisecond)->UseRealTime();

// A PLC message's text changed by a key and accepted ("&Press to accept Message edit").
void BM_MessageEditorApply(benchmark::State& state) {
    EnsureWidgets();
    Session session;
    session.project = TextPanel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (session.project == nullptr) return state.SkipWithError("the IDEC module did not bind");
    auto dialog = Shown<CPLCMessageDlg>(*session.project);
    QListWidget* list = dialog->List();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    Settle();
    CParsedRichEdit* text = dialog->Text();
    QPushButton* apply = dialog->Button(CMessageDlg::kApply);
    bool shorter = true;
    for (auto _ : state) {
        text->setFocus();
        QTest::keyClick(text, Qt::Key_End);
        QTest::keyClick(text, shorter ? Qt::Key_Backspace : Qt::Key_Minus);
        shorter = !shorter;
        apply->click();
        Settle();
    }
    if (dialog->Editing().IsDirty()) state.SkipWithError("the edit was not applied");
    Clean(state, session);
}
BENCHMARK(BM_MessageEditorApply)->Apply(Panels)->Unit(benchmark::kMillisecond)->UseRealTime();

void Rows(benchmark::internal::Benchmark* bench) { bench->ArgName("rows")->Arg(2)->Arg(256); }

void BM_SetPointEditorOpen(benchmark::State& state) {
    EnsureWidgets();
    Session session;
    session.project = SetPointPanel(static_cast<int>(state.range(0)));
    TimeOpening<CPLCSPConfigDlg>(state, session);
}
BENCHMARK(BM_SetPointEditorOpen)->Apply(Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Down key in the row list: the next row is shown.
void BM_SetPointEditorSelectNext(benchmark::State& state) {
    EnsureWidgets();
    Session session;
    session.project = SetPointPanel(static_cast<int>(state.range(0)));
    if (session.project == nullptr) return state.SkipWithError("the IDEC module did not bind");
    auto dialog = Shown<CPLCSPConfigDlg>(*session.project);
    CListCtrlEx* list = dialog->List();
    list->setFocus();
    int moves = 0;
    for (auto _ : state) {
        if (list->SelectedLine() + 1 >= list->rowCount()) {
            state.PauseTiming();
            QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
            Settle();
            state.ResumeTiming();
        }
        const QString before = dialog->NumberSelector()->currentText();
        QTest::keyClick(list, Qt::Key_Down);
        Settle();
        moves += dialog->NumberSelector()->currentText() != before ? 1 : 0;
    }
    if (moves != state.iterations()) state.SkipWithError("not every key showed the next row");
    Clean(state, session);
}
BENCHMARK(BM_SetPointEditorSelectNext)->Apply(Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The description of the last row changed by a key and accepted.
void BM_SetPointEditorAccept(benchmark::State& state) {
    EnsureWidgets();
    Session session;
    session.project = SetPointPanel(static_cast<int>(state.range(0)));
    if (session.project == nullptr) return state.SkipWithError("the IDEC module did not bind");
    auto dialog = Shown<CPLCSPConfigDlg>(*session.project);
    CListCtrlEx* list = dialog->List();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    Settle();
    QLineEdit* description = dialog->DescriptionField();
    QPushButton* accept = dialog->AcceptButton();
    bool shorter = true;
    for (auto _ : state) {
        description->setFocus();
        QTest::keyClick(description, Qt::Key_End);
        QTest::keyClick(description, shorter ? Qt::Key_Backspace : Qt::Key_X);
        shorter = !shorter;
        accept->click();
        Settle();
    }
    Clean(state, session);
}
BENCHMARK(BM_SetPointEditorAccept)->Apply(Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vq::bench
