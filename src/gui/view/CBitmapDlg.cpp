/*
 * Lets the user pick a panel model from a list while a picture and a description follow the marked
 * row. Each list item carries its model code as user data, and MarkedModel reads it back for both
 * the display and the final answer. BuildControls has to run before a row is set, because the row
 * change leads to ShowModel, which uses the picture and the label.
 */
#include "CBitmapDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "model/TVQPanelModel.h"
#include "pictures/PanelPictureWidget.h"

namespace vq {

namespace {

// The model description as a label shows it: without the closing line break.
QString AttributeText(int model) {
    QString text = QString::fromStdString(TVQPanelModel::Description(model));
    while (text.endsWith('\n')) text.chop(1);
    return text;
}

}  // namespace

CBitmapDlg::CBitmapDlg(int preselected, QWidget* parent) : QDialog(parent) {
    setWindowTitle(kTitle);
    BuildControls();
    // A code that is no panel, such as that of a new project, falls back to the first model, so a
    // row is marked from the start.
    const int model = TVQPanelModel::IsPanel(preselected) ? preselected : TVQPanelModel::kVQM1;
    // Rows follow the model codes without gaps, so the row is the distance from the first code:
    // the third model is row 2.
    list_->setCurrentRow(model - TVQPanelModel::kVQM1);
    ShowModel(model);
}

void CBitmapDlg::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);

    auto* caption = new QLabel(tr("&Panel type:"), this);
    list_ = new QListWidget(this);
    list_->setAccessibleName(tr("Panel type"));
    caption->setBuddy(list_);
    // Relies on the codes from kVQM1 to kVQS1 being consecutive; the constructor's row calculation
    // depends on the same order.
    for (int model = TVQPanelModel::kVQM1; model <= TVQPanelModel::kVQS1; ++model) {
        auto* item = new QListWidgetItem(QString::fromStdString(TVQPanelModel::Name(model)), list_);
        item->setData(Qt::UserRole, model);
    }
    // The widest name plus room for the frame and some spare pixels; the fixed horizontal policy
    // then leaves extra window width to the second column.
    list_->setMinimumWidth(list_->sizeHintForColumn(0) + 4 * list_->frameWidth() + 24);
    list_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(list_, 1, 0, 2, 1);

    picture_ = new PanelPictureWidget(this);
    picture_->setAccessibleName(tr("Panel picture"));
    picture_->setMinimumSize(picture_->sizeHint());
    grid->addWidget(picture_, 1, 1);

    attributes_ = new QLabel(this);
    attributes_->setAccessibleDescription(tr("Panel attributes"));
    attributes_->setTextFormat(Qt::PlainText);
    attributes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for every description unwrapped (their lines are indented bullets), so the
    // window keeps its size between models.
    QSize room;
    for (int model = TVQPanelModel::kVQM1; model <= TVQPanelModel::kVQS1; ++model) {
        // expandedTo takes the larger width and the larger height separately: 300 x 80 and 250 x
        // 120 give 300 x 120.
        room = room.expandedTo(attributes_->fontMetrics().size(0, AttributeText(model)));
    }
    attributes_->setMinimumSize(room + QSize(4, 4));
    grid->addWidget(attributes_, 2, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The row number is ignored; the model comes from the item's own data.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int) { ShowModel(MarkedModel()); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Makes the clicked item current before the window closes, because Choose reads the marked
        // model afterwards.
        list_->setCurrentItem(item);
        accept();
    });
}

void CBitmapDlg::ShowModel(int model) {
    picture_->SetModel(model);
    picture_->setAccessibleDescription(QString::fromStdString(TVQPanelModel::Name(model)));
    attributes_->setText(AttributeText(model));
}

int CBitmapDlg::MarkedModel() const {
    const QListWidgetItem* item = list_->currentItem();
    // Without a current item the first model is the answer, so callers get a usable code.
    return item != nullptr ? item->data(Qt::UserRole).toInt() : TVQPanelModel::kVQM1;
}

std::optional<int> CBitmapDlg::Choose() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    // Read after the window has closed; the list still exists, as it belongs to this object.
    return MarkedModel();
}

}  // namespace vq
