// The log window: the log in a read-only rich-text field in a fixed-pitch font, the data
// item markers shown as coloured characters, "&Save log...", "OK" and "Help". Its text,
// colours, title, font and saving are TVQLogText's; the window paints them.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "tagmap/TVQLogText.h"

class QTextEdit;

namespace vq {

class CLog : public QDialog {
    Q_OBJECT

public:
    CLog(const std::vector<std::string>& texts, TVQLogText::Mode mode, QWidget* parent = nullptr);

    QTextEdit* Field() const { return field_; }

private:
    void Fill();

    TVQLogText log_;
    QTextEdit* field_ = nullptr;
};

}  // namespace vq
