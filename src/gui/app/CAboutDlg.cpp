/*
 * Lays out a picture beside a version label, with an OK button below that accepts the dialog. The
 * label is filled once, at construction, from the line that VersionLine makes.
 */
#include "CAboutDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <string_view>

#include "model/TVQPanelModel.h"
#include "pictures/PanelPicture.h"
#include "pictures/PanelPictureWidget.h"

namespace vq {

// Cuts the format at "%s" and puts the version between the halves, skipping the two marker
// characters: "2.10" gives "VQSeries Scribon Version 2.10". The format must contain "%s", and an
// empty version leaves the line ending in a space.
std::string CAboutDlg::VersionLine(const std::string& version) {
    const std::string_view format = kVersionFormat;
    const std::size_t field = format.find("%s");
    return std::string(format.substr(0, field)) + version + std::string(format.substr(field + 2));
}

CAboutDlg::CAboutDlg(const std::string& version, QWidget* parent) : QDialog(parent) {
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    auto* content = new QHBoxLayout;
    content->setSpacing(16);
    auto* picture = new PanelPictureWidget(this);
    picture->SetModel(TVQPanelModel::kVQM1);
    picture->setAccessibleName(tr("Product picture"));
    picture->setFixedSize(PanelPicture::DesignSize(TVQPanelModel::kVQM2) / 2);
    content->addWidget(picture);
    version_ = new QLabel(QString::fromStdString(VersionLine(version)), this);
    version_->setTextFormat(Qt::PlainText);
    version_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    content->addWidget(version_, 1, Qt::AlignVCenter);
    layout->addLayout(content);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

}  // namespace vq
