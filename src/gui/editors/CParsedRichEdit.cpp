/*
 * Edits a one-line message in which data items and the decimal point are single marker bytes,
 * shown as coloured digits and a dot. stored_ is the master and the document only its rendering:
 * input is applied to a TVQMessageEditingText made by Rules(), and Take() adopts the result,
 * renders it and signals. One stored byte is one document character, so caret positions double as
 * byte indexes. Changes that reach the document by another way are compared with stored_
 * afterwards in TakeForeignChange().
 */
#include "CParsedRichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

namespace vq {

namespace {

// A character no message text may hold: what cannot be shown in one byte becomes this
// and is left out by the field's rules.
constexpr char kUntypable = '\x01';

// Yields one byte for each QChar, so positions stay aligned: "a", U+00E9, U+20AC become 0x61,
// 0xE9, 0x01.
std::string Latin1(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) bytes += c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : kUntypable;
    return bytes;
}

// Must return exactly one character, or the caret positions would no longer match indexes into
// stored_.
QString ShownCharacter(unsigned char byte) {
    const int item = TVQMessageEditingText::ItemOf(byte);
    if (item == 4) return QStringLiteral(".");
    if (item != 0) return QString::number(item);
    return QString(QChar(byte));
}

}  // namespace

CParsedRichEdit::CParsedRichEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    // Render() rebuilds the document each time, so the document's own history couldn't bring
    // stored_ back in step.
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    setLineWrapMode(QTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFont(FixedFont());
    document()->setDocumentMargin(3);
    const QFontMetrics metrics(font());
    setFixedHeight(metrics.height() + 2 * frameWidth() + 8);
    setMinimumWidth(metrics.horizontalAdvance(QLatin1Char('M')) * (TVQMessageEditingText::kMarkerLimit + 2));
    // rendering_ filters out the changes Render() makes itself. The delayed call compares whatever
    // state it then finds, so a late or repeated one does nothing if the texts already agree.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (rendering_) return;
        // The document is not changed from inside its own change notification.
        QTimer::singleShot(0, this, &CParsedRichEdit::TakeForeignChange);
    });
}

// The unselected colours also carry data: StoredText() recognises a marker by them, so items 1, 2
// and 3 need distinct colours. Items 1 and 4 share red and are told apart by their character.
QColor CParsedRichEdit::MarkerColour(int item, bool selected) {
    switch (item) {
        case 1:
        case 4:
            return selected ? QColor(255, 160, 160) : QColor(255, 0, 0);
        case 2:
            return selected ? QColor(170, 190, 255) : QColor(0, 0, 255);
        case 3:
            return selected ? QColor(140, 235, 140) : QColor(0, 128, 0);
        default:
            return QColor();
    }
}

QFont CParsedRichEdit::FixedFont() {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(11);
    return font;
}

void CParsedRichEdit::PaintLine(QPainter& painter, const QRect& rect, const QString& prefix,
                                const std::string& stored, const QColor& text, bool selected) {
    painter.save();
    painter.setFont(FixedFont());
    const QFontMetrics metrics(painter.font());
    int x = rect.left() + 3;
    const auto draw = [&](const QString& part, const QColor& colour) {
        painter.setPen(colour);
        painter.drawText(QRect(x, rect.top(), rect.right() - x, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                         part);
        // Each piece starts where the last one ended, which lets every character have its own
        // colour.
        x += metrics.horizontalAdvance(part);
    };
    draw(prefix, text);
    for (const char c : stored) {
        const auto byte = static_cast<unsigned char>(c);
        const int item = TVQMessageEditingText::ItemOf(byte);
        draw(ShownCharacter(byte), item != 0 ? MarkerColour(item, selected) : text);
    }
    painter.restore();
}

// Takes the text as given, without the rules and without emitting TextEdited; the caret goes to
// the end.
void CParsedRichEdit::SetStoredText(const std::string& stored) {
    stored_ = stored;
    Render(static_cast<int>(stored_.size()));
}

// Reads the document back instead of returning stored_, which lets TakeForeignChange() notice lost
// colours. A red "1" gives 0xFF, a red "." gives 0xFC and an uncoloured "1" stays an ordinary 1.
std::string CParsedRichEdit::StoredText() const {
    std::string stored;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QColor colour =
                format.foreground().style() != Qt::NoBrush ? format.foreground().color() : QColor();
            for (const QChar c : fragment.text()) {
                if (colour == MarkerColour(1)) {
                    stored += c == QLatin1Char('1') ? '\xFF' : '\xFC';
                } else if (colour == MarkerColour(2)) {
                    stored += '\xFE';
                } else if (colour == MarkerColour(3)) {
                    stored += '\xFD';
                } else {
                    stored += c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : kUntypable;
                }
            }
        }
    }
    return stored;
}

// Applies from the next edit on; text already stored isn't shortened.
void CParsedRichEdit::SetLimit(int limit, bool markersAllowed) {
    limit_ = limit;
    markersAllowed_ = markersAllowed;
}

TVQMessageEditingText CParsedRichEdit::Rules() const {
    return TVQMessageEditingText(stored_, limit_, markersAllowed_);
}

void CParsedRichEdit::Render(int caret) {
    rendering_ = true;
    document()->clear();
    QTextCursor cursor(document());
    QTextCharFormat plain;
    plain.setFont(font());
    for (const char c : stored_) {
        const auto byte = static_cast<unsigned char>(c);
        const int item = TVQMessageEditingText::ItemOf(byte);
        // Starting from the plain format each time keeps a marker's colour from spreading to the
        // next character.
        QTextCharFormat format = plain;
        if (item != 0) format.setForeground(MarkerColour(item));
        cursor.insertText(ShownCharacter(byte), format);
    }
    // Clamped, since the caret may lie beyond a shorter text: 5 in a text of 2 becomes 2.
    cursor.setPosition(std::clamp(caret, 0, static_cast<int>(stored_.size())));
    setTextCursor(cursor);
    rendering_ = false;
}

void CParsedRichEdit::Take(const TVQMessageEditingText& rules, const TVQMessageEditingText::Edit& edit) {
    if (!edit.changed) return;
    // Text and document are updated before the signals, so a slot that reads them sees the new
    // state.
    stored_ = rules.Stored();
    Render(edit.caret);
    if (edit.decimalPointRemoved) emit DecimalPointRemoved();
    emit TextEdited();
}

int CParsedRichEdit::SelectionStart() const { return textCursor().selectionStart(); }

int CParsedRichEdit::SelectionEnd() const { return textCursor().selectionEnd(); }

void CParsedRichEdit::TypeText(const QString& text) {
    TVQMessageEditingText rules = Rules();
    const TVQMessageEditingText::Edit edit = rules.Type(SelectionStart(), SelectionEnd(), Latin1(text));
    Take(rules, edit);
}

void CParsedRichEdit::Erase(bool forward) {
    int from = SelectionStart();
    int to = SelectionEnd();
    // Without a selection one character goes: with the caret at 3, Delete takes 3 to 4 and
    // Backspace 2 to 3. Backspace at 0 leaves the range empty and ends below.
    if (from == to) {
        if (forward) {
            to = from + 1;
        } else if (from > 0) {
            from -= 1;
        }
    }
    if (from == to) return;
    TVQMessageEditingText rules = Rules();
    const TVQMessageEditingText::Edit edit = rules.Erase(from, to);
    Take(rules, edit);
}

void CParsedRichEdit::InsertMarker(int item) {
    TVQMessageEditingText rules = Rules();
    const TVQMessageEditingText::Edit edit = rules.InsertMarker(textCursor().position(), item);
    Take(rules, edit);
}

// Returns false if the rules refuse, with nothing changed. If the text already fits the request it
// returns true without a signal.
bool CParsedRichEdit::SetDecimalPoint(bool on) {
    TVQMessageEditingText rules = Rules();
    if (!rules.SetDecimalPoint(on)) return false;
    if (rules.Stored() != stored_) {
        // The caret keeps its place among the other characters.
        const std::size_t point = (on ? rules.Stored() : stored_).find('\xFC');
        int caret = textCursor().position();
        // With the point inserted at 2, a caret at 2 moves to 3; with the point removed from 2, a
        // caret at 3 moves back to 2 and one at 2 stays.
        if (on && static_cast<int>(point) <= caret) ++caret;
        if (!on && static_cast<int>(point) < caret) --caret;
        stored_ = rules.Stored();
        Render(caret);
        emit TextEdited();
    }
    return true;
}

void CParsedRichEdit::TakeForeignChange() {
    const std::string now = Latin1(toPlainText());
    const std::string before = TVQMessageEditingText::Shown(stored_);
    if (now == before) {
        // Only the look may have changed: the colours are the field's.
        if (StoredText() != stored_) Render(textCursor().position());
        return;
    }
    // The change is narrowed to what differs between a common start and end: "ABCD" turned into
    // "ABXD" gives prefix 2 and suffix 1, so "X" replaces positions 2 to 3.
    std::size_t prefix = 0;
    while (prefix < now.size() && prefix < before.size() && now[prefix] == before[prefix]) ++prefix;
    std::size_t suffix = 0;
    // The suffix may not reach into the prefix, or repeated letters would count twice: "AA" to
    // "AAA" gives prefix 2, suffix 0 and one "A" inserted at 2.
    while (suffix < now.size() - prefix && suffix < before.size() - prefix &&
           now[now.size() - 1 - suffix] == before[before.size() - 1 - suffix]) {
        ++suffix;
    }
    TVQMessageEditingText rules = Rules();
    const TVQMessageEditingText::Edit edit =
        rules.Type(static_cast<int>(prefix), static_cast<int>(before.size() - suffix),
                   now.substr(prefix, now.size() - prefix - suffix));
    // Take() ignores an unchanged result, but here the document still shows the refused text, so
    // it is rendered back from stored_.
    if (!edit.changed) {
        Render(static_cast<int>(prefix));
        return;
    }
    Take(rules, edit);
}

void CParsedRichEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (key == Qt::Key_Escape) {
        // An ignored key event goes on to the parent widget, so the dialog can react to Escape.
        event->ignore();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit ApplyRequested();
        return;
    }
    int item = 0;
    // Relies on consecutive key codes: F5 gives 1 and F7 gives 3, as Ctrl+1 to Ctrl+3 do below.
    if (key == Qt::Key_F5 || key == Qt::Key_F6 || key == Qt::Key_F7) item = key - Qt::Key_F5 + 1;
    if ((modifiers & Qt::ControlModifier) && key >= Qt::Key_1 && key <= Qt::Key_3) item = key - Qt::Key_0;
    if (item != 0) {
        InsertMarker(item);
        return;
    }
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) return;
    if (event->matches(QKeySequence::Cut)) {
        if (textCursor().hasSelection()) {
            copy();
            Erase(true);
        }
        return;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        // Other combinations, such as Ctrl+Backspace, fall through to QTextEdit, and what it
        // deletes is then picked up by TakeForeignChange().
        if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) {
            Erase(key == Qt::Key_Delete);
            return;
        }
    }
    const QString text = event->text();
    const bool printable = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
    if (printable && !(modifiers & Qt::ControlModifier)) {
        TypeText(text);
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void CParsedRichEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text is taken; a composition in progress isn't shown in the field.
    if (!event->commitString().isEmpty()) TypeText(event->commitString());
    event->accept();
}

bool CParsedRichEdit::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void CParsedRichEdit::insertFromMimeData(const QMimeData* source) {
    if (source->hasText()) TypeText(source->text());
}

QMimeData* CParsedRichEdit::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    // Plain text only: markers are copied as their digit or dot, without their marker byte or
    // colour.
    data->setText(textCursor().selectedText());
    return data;
}

}  // namespace vq
