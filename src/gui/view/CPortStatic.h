// One port label of the multi-panel screen: the model on its port above "Port%d", marked
// light yellow while its port is the selected one and green while it holds a panel. A
// click selects the port, a double click chooses its panel type, the Delete key deletes
// its panel, and a right click on the selected port's label opens the port menu. It is a
// button to assistive technology: its text is its name, and pressing it selects the port.
#pragma once

#include <QAbstractButton>

namespace vq {

class TVQProjectView;

class CPortStatic : public QAbstractButton {
    Q_OBJECT

public:
    CPortStatic(int port, TVQProjectView& view, QWidget* parent);

    int Port() const { return port_; }
    // The text and the marking from the view's project.
    void Refresh();

    QSize sizeHint() const override;
    // Room for the longest model name and little more.
    QSize minimumSizeHint() const override;

signals:
    // The view moved its selection to this port.
    void Selected(int port);
    void DoubleClicked(int port);
    void DeleteRequested(int port);
    // Right click on the selected port's label, at the global position.
    void MenuRequested(int port, const QPoint& where);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Select();

    const int port_;
    TVQProjectView& view_;
};

}  // namespace vq
