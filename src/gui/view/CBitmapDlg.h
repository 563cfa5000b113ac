// "Select Panel Type": the five panel models in a list, with the chosen model's picture
// and its attribute text. A double click on a model accepts it.
#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QListWidget;

namespace vq {

class PanelPictureWidget;

class CBitmapDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kTitle = "Select Panel Type";

    // preselected: the model marked when the window opens (model 1 when it is no panel).
    explicit CBitmapDlg(int preselected, QWidget* parent = nullptr);

    // Runs the window: the chosen model code 1-5 on OK, nothing on Cancel.
    std::optional<int> Choose();
    // The model marked now.
    int MarkedModel() const;

private:
    void BuildControls();
    void ShowModel(int model);

    QListWidget* list_ = nullptr;
    PanelPictureWidget* picture_ = nullptr;
    QLabel* attributes_ = nullptr;
};

}  // namespace vq
