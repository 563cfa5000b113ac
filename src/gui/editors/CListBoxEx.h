// The PLC message list of the message editor: one line "%03d: %s" per message in a
// fixed-pitch font, the data item positions drawn as coloured digits (lighter on the
// selected line). Enter, Delete and the clipboard keys are handed to the editor.
#pragma once

#include <QKeyEvent>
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

    // The keys a list or tree of the editor hands over as its signals (Enter, Delete and
    // the clipboard keys); false for any other key.
    template <class View>
    static bool HandOverKey(View& view, const QKeyEvent& event);

    // "%03d: " and the number.
    static QString Prefix(int number);
    // The line as a screen reader reads it: the positions as digits.
    static QString LineText(const Line& line);

    // Shows the lines with row selected and scrolled into view, without a selection signal;
    // with row -1 the highlighted line stays unless the number of lines changed.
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

private:
    std::vector<Line> lines_;
};

template <class View>
bool CListBoxEx::HandOverKey(View& view, const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        emit view.EnterPressed();
    } else if (event.key() == Qt::Key_Delete && event.modifiers() == Qt::NoModifier) {
        emit view.DeletePressed();
    } else if (event.matches(QKeySequence::Cut)) {
        emit view.CutPressed();
    } else if (event.matches(QKeySequence::Copy)) {
        emit view.CopyPressed();
    } else if (event.matches(QKeySequence::Paste)) {
        emit view.PastePressed();
    } else {
        return false;
    }
    return true;
}

}  // namespace vq
