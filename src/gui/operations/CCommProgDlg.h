// The progress window of a long panel operation (write, read, firmware): the port to use,
// Start, the six steps with their check marks, the percentage and the status text, and
// Cancel (Close once the operation has finished). It draws the transfer's state after
// each notification of the worker, which it takes on its own event loop, so the window
// repaints and answers while the worker runs; a box the worker raises appears here too.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "operations/TVQOperationObserver.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace vq {

class TVQTransfer;

class CCommProgDlg : public QDialog, private TVQOperationObserver {
    Q_OBJECT

public:
    struct Port {
        std::string caption;  // shown in the list
        std::string name;     // what the link opens and the settings keep
    };

    // ports: what the list offers; the transfer's context names the remembered one.
    CCommProgDlg(TVQTransfer& transfer, std::vector<Port> ports, QWidget* parent);
    ~CCommProgDlg() override;

    void reject() override;

    // The controls, for tests.
    QComboBox* PortList() const { return ports_; }
    QPushButton* StartButton() const { return start_; }
    QPushButton* CancelButton() const { return cancel_; }
    QLabel* StepLabel(int n) const { return labels_.at(static_cast<std::size_t>(n - 1)); }
    QLabel* CheckMark(int n) const { return marks_.at(static_cast<std::size_t>(n - 1)); }
    QLabel* StatusText() const { return status_; }
    QLabel* PercentText() const { return percent_; }

private:
    void OnProgress(const TVQNotification& notification) override;
    void OnError(const TVQNotification& notification) override;
    void OnTitle(const TVQNotification& notification) override;
    void OnEnded(const TVQNotification& notification) override;

    void OnStart();
    // Takes what the worker posted and draws the state; closes once the transfer has
    // closed and the worker has ended.
    void Pump();
    void ShowState();
    void CloseWhenDone();

    TVQTransfer& transfer_;
    std::vector<Port> portChoices_;
    // What the worker's wake-up reaches: the window while it exists.
    std::shared_ptr<CCommProgDlg*> self_;
    QComboBox* ports_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::array<QLabel*, 6> labels_{};
    std::array<QLabel*, 6> marks_{};
    QProgressBar* bar_ = nullptr;
    QLabel* percent_ = nullptr;
    QLabel* status_ = nullptr;
    bool ended_ = false;
};

}  // namespace vq
