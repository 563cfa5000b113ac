// The message text field: one line in a fixed-pitch font, showing the data item positions
// of the stored text as coloured characters ("1" red, "2" blue, "3" green, the decimal
// point "." red) and reading them back from their colours. Every edit goes through the
// field's rules (TVQMessageEditingText), so typing never splits an item or passes the
// limit; F5/F6/F7 or Ctrl+1/2/3 insert one position of data item 1/2/3.
#pragma once

#include <QColor>
#include <QTextEdit>
#include <string>

#include "editors/TVQMessageEditingText.h"

class QPainter;

namespace vq {

class CParsedRichEdit : public QTextEdit {
    Q_OBJECT

public:
    explicit CParsedRichEdit(QWidget* parent);

    // The colour of data item 1-3 (4: the decimal point); lighter on a selected line.
    static QColor MarkerColour(int item, bool selected = false);
    // The fixed-pitch font of the text and of the message lists.
    static QFont FixedFont();
    // Draws a list line: prefix, then the stored text with its positions coloured.
    static void PaintLine(QPainter& painter, const QRect& rect, const QString& prefix, const std::string& stored,
                          const QColor& text, bool selected);

    // Shows the stored text, the caret at its end.
    void SetStoredText(const std::string& stored);
    // The text as the field shows it, converted back: a red "1" is 0xFF, any other red
    // character 0xFC, a blue one 0xFE, a green one 0xFD.
    std::string StoredText() const;
    // 20 (19 for a folder); markers are not placed in a folder's name.
    void SetLimit(int limit, bool markersAllowed);
    int Limit() const { return limit_; }
    // One position of data item 1-3 at the caret (the field's own keys do the same).
    void InsertMarker(int item);
    // The decimal point position in or out; false when it does not fit (Z005 shown).
    bool SetDecimalPoint(bool on);

signals:
    // The user changed the text.
    void TextEdited();
    // The decimal point position went with an edit: its box is unchecked.
    void DecimalPointRemoved();
    // Enter: apply the edit.
    void ApplyRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    TVQMessageEditingText Rules() const;
    // Applies an edit's result: the new text shown, the caret placed, the signals given.
    void Take(const TVQMessageEditingText& rules, const TVQMessageEditingText::Edit& edit);
    void Render(int caret);
    void TypeText(const QString& text);
    void Erase(bool forward);
    // A change that did not come through the field's keys (a menu, assistive
    // technology): taken as typing at the place where the shown text differs.
    void TakeForeignChange();
    int SelectionStart() const;
    int SelectionEnd() const;

    std::string stored_;
    int limit_ = TVQMessageEditingText::kMarkerLimit;
    bool markersAllowed_ = true;
    bool rendering_ = false;
};

}  // namespace vq
