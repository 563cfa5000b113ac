/*
 * Runs one panel transfer behind a dialog whose widgets are redrawn from the transfer's state,
 * never from the notification that arrived. OnStart hands the chosen port to the transfer; the
 * worker's wake-up then queues Pump on the GUI thread, which takes posted items, redraws with
 * ShowState and tries CloseWhenDone. Cancelling takes the same way out, and CloseWhenDone ends the
 * dialog only when the transfer is closed and its worker has stopped. The transfer is held by
 * reference and must outlive the dialog, whose destructor still calls it.
 */
#include "CCommProgDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "operations/TVQTransfer.h"
#include "operations/TVQTransferState.h"

namespace vq {

namespace {

constexpr const char* kCheckMark = "\u2714";

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CCommProgDlg::CCommProgDlg(TVQTransfer& transfer, std::vector<Port> ports, QWidget* parent)
    : QDialog(parent), transfer_(transfer), portChoices_(std::move(ports)), self_(std::make_shared<CCommProgDlg*>(this)) {
    auto* portLabel = new QLabel(QStringLiteral("&Port:"), this);
    ports_ = new QComboBox(this);
    portLabel->setBuddy(ports_);
    const std::string remembered = transfer_.Context().PortName();
    for (std::size_t i = 0; i < portChoices_.size(); ++i) {
        ports_->addItem(Text(portChoices_[i].caption));
        // The first item added becomes current by itself, so an unknown remembered port leaves row
        // 0 selected; with an empty list the index stays -1, which OnStart turns away.
        if (portChoices_[i].name == remembered) ports_->setCurrentIndex(static_cast<int>(i));
    }
    start_ = new QPushButton(QStringLiteral("&Start"), this);
    cancel_ = new QPushButton(this);
    start_->setDefault(true);
    connect(start_, &QPushButton::clicked, this, &CCommProgDlg::OnStart);
    connect(cancel_, &QPushButton::clicked, this, &CCommProgDlg::reject);

    auto* steps = new QGridLayout;
    for (int n = 1; n <= TVQTransferState::kSteps; ++n) {
        auto* mark = new QLabel(this);
        mark->setFixedWidth(22);
        mark->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0); font-weight: bold;"));
        auto* label = new QLabel(this);
        marks_[static_cast<std::size_t>(n - 1)] = mark;
        labels_[static_cast<std::size_t>(n - 1)] = label;
        steps->addWidget(mark, n - 1, 0);
        steps->addWidget(label, n - 1, 1);
    }
    steps->setColumnStretch(1, 1);

    bar_ = new QProgressBar(this);
    bar_->setRange(1, 100);
    bar_->setTextVisible(false);
    bar_->setAccessibleName(QStringLiteral("Progress"));
    percent_ = new QLabel(this);
    percent_->setMinimumWidth(48);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    status_->setMinimumHeight(status_->fontMetrics().height() * 2);

    auto* top = new QHBoxLayout;
    top->addWidget(portLabel);
    top->addWidget(ports_, 1);
    top->addWidget(start_);
    auto* progress = new QHBoxLayout;
    progress->addWidget(bar_, 1);
    progress->addWidget(percent_);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(steps);
    layout->addSpacing(8);
    layout->addLayout(progress);
    layout->addWidget(status_);
    layout->addLayout(bottom);
    setMinimumWidth(440);

    transfer_.SetWindow(this);
    // The worker wakes the window's event loop; once the window is gone it wakes nothing.
    const std::weak_ptr<CCommProgDlg*> window = self_;
    // The outer function may run on the worker's thread, so it only queues; the inner one runs on
    // the GUI thread, where the dialog is also destroyed, and there the lock decides whether it
    // still exists. The target is qApp because the dialog may be gone by the time the call is
    // queued.
    transfer_.Context().SetWakeUp([window] {
        QMetaObject::invokeMethod(
            qApp,
            [window] {
                if (const std::shared_ptr<CCommProgDlg*> alive = window.lock()) (*alive)->Pump();
            },
            Qt::QueuedConnection);
    });
    ShowState();
}

CCommProgDlg::~CCommProgDlg() {
    // The wake-up goes first so that no new calls are queued; resetting self_ then makes those
    // already in the queue find an expired pointer and do nothing.
    transfer_.Context().SetWakeUp(nullptr);
    transfer_.SetWindow(nullptr);
    self_.reset();
}

void CCommProgDlg::OnStart() {
    const int row = ports_->currentIndex();
    if (row < 0 || static_cast<std::size_t>(row) >= portChoices_.size()) return;
    if (transfer_.Start(portChoices_[static_cast<std::size_t>(row)].name)) cancel_->setFocus();
    ShowState();
}

void CCommProgDlg::reject() {
    // Cancel, the close button and Escape all cancel; the window goes once the worker has.
    if (!transfer_.IsClosed()) transfer_.RequestCancel();
    ShowState();
    CloseWhenDone();
}

void CCommProgDlg::Pump() {
    transfer_.Pump(std::chrono::milliseconds(0));
    ShowState();
    CloseWhenDone();
}

void CCommProgDlg::CloseWhenDone() {
    if (ended_ || !transfer_.IsClosed() || transfer_.IsRunning()) return;
    // Set before the drain below, so that a wake-up handled meanwhile, or one still queued
    // afterwards, cannot end the dialog a second time.
    ended_ = true;
    // Whatever the worker posted last is taken before the window ends.
    while (transfer_.Pump(std::chrono::milliseconds(0))) {
    }
    // The base class is called directly because reject is overridden here and would lead back to
    // this method. The result is Rejected even after a successful transfer, so it tells a caller
    // nothing about the outcome.
    QDialog::done(QDialog::Rejected);
}

void CCommProgDlg::ShowState() {
    const TVQTransferState& state = transfer_.State();
    setWindowTitle(Text(state.Title()));
    for (int n = 1; n <= TVQTransferState::kSteps; ++n) {
        const TVQTransferState::Label& label = state.StepLabel(n);
        QLabel* text = labels_[static_cast<std::size_t>(n - 1)];
        text->setText(Text(label.text));
        text->setVisible(label.visible);
        text->setEnabled(label.enabled);
        QLabel* mark = marks_[static_cast<std::size_t>(n - 1)];
        mark->setText(state.MarkShown(n) ? QString::fromUtf8(kCheckMark) : QString());
        mark->setAccessibleDescription(state.MarkShown(n) ? QStringLiteral("done") : QString());
        mark->setVisible(label.visible);
    }
    // QProgressBar ignores values outside its range, which starts at 1, so a percentage of 0 is
    // raised to 1; otherwise the bar would keep its earlier position.
    bar_->setValue(std::max(1, state.Percent()));
    percent_->setText(Text(state.PercentText()));
    status_->setText(Text(state.StatusText()));
    ports_->setEnabled(state.PortListEnabled());
    start_->setEnabled(state.StartEnabled());
    cancel_->setText(Text(state.CancelCaption()));
    // Once closed, the window only waits for the worker, so Cancel is disabled even if the state
    // still offers it.
    cancel_->setEnabled(state.CancelEnabled() && state.GetPhase() != TVQTransferState::Phase::kClosed);
}

void CCommProgDlg::OnProgress(const TVQNotification&) {
    ShowState();
    // A finished write or read closes the window before its success message shows.
    if (transfer_.IsClosed()) hide();
}

void CCommProgDlg::OnError(const TVQNotification&) { ShowState(); }

void CCommProgDlg::OnTitle(const TVQNotification&) { ShowState(); }

void CCommProgDlg::OnEnded(const TVQNotification&) { ShowState(); }

}  // namespace vq
