// The panel information window: the picture of the device that answered (a panel model
// or the multiplexer) and the captions of its status with their values.
#pragma once

#include <QDialog>

class QLabel;

namespace vq {

struct TVQPanelInfo;

class CPanelStatusDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kPanelTitle = "Panel Information";
    static constexpr const char* kMultiplexerTitle = "Multiplexer Information";

    explicit CPanelStatusDlg(const TVQPanelInfo& info, QWidget* parent = nullptr);

    // The label showing the value of a caption ("Firmware Revision:" ...); null if none.
    QLabel* ValueOf(const QString& caption) const;
};

}  // namespace vq
