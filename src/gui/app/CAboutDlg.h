// The about box: the product's picture and its version line.
#pragma once

#include <QDialog>
#include <string>

class QLabel;

namespace vq {

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kTitle = "About VQSeries Scribon";
    static constexpr const char* kVersionFormat = "VQSeries Scribon Version %s";

    // version: the version module's text; empty when there was none.
    explicit CAboutDlg(const std::string& version, QWidget* parent = nullptr);

    // kVersionFormat with the version text.
    static std::string VersionLine(const std::string& version);
    QLabel* VersionLabel() const { return version_; }

private:
    QLabel* version_ = nullptr;
};

}  // namespace vq
