// The PLC message list of the message editor: one line "%03d: %s" per message in a
// fixed-pitch font, the data item positions drawn as coloured digits (lighter on the
// selected line). Enter, Delete and the clipboard keys are handed to the editor.
#pragma once

#include <QListWidget>
#include <QStyledItemDelegate>
#include <string>
#include <vector>

namespace vq {

class CListBoxEx : public QListWidget {
    Q_OBJECT

public:
    struct Line {
        int number = 0;
        std::string stored;  // the text in stored form
    };

    // Item data the lines are drawn from: the stored text (a byte array) and the text
    // before it.
    static constexpr int kStoredRole = Qt::UserRole;
    static constexpr int kPrefixRole = Qt::UserRole + 1;

    // Draws an item's stored text with its coloured positions where the style puts the
    // item's text (the tree of local messages draws its items the same way).
    class Delegate : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    };

    explicit CListBoxEx(QWidget* parent);

    // "%03d: " and the number.
    static QString Prefix(int number);
    // The line as a screen reader reads it: the positions as digits.
    static QString LineText(const Line& line);

    // Shows the lines with row selected, without a selection signal; with row -1 the
    // highlighted line stays unless the number of lines changed.
    void SetLines(const std::vector<Line>& lines, int row);
    std::string StoredText(int row) const;

signals:
    void EnterPressed();
    void DeletePressed();
    void CutPressed();
    void CopyPressed();
    void PastePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vq
