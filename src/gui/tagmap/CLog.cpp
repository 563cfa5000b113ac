/*
 * Shows a log text in a read-only field with some characters coloured. TVQLogText, built from the
 * caller's texts and mode, supplies the text and the list of coloured runs, and Fill copies both
 * into the field's document once, during construction. The button box saves through the same
 * object.
 */
#include "CLog.h"

#include <QFont>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "widgets/LogButtonBox.h"

namespace vq {

namespace {

QFont LogFont() {
    QFont font(QString::fromLatin1(TVQLogText::kFontFamily.data(), TVQLogText::kFontFamily.size()));
    // Lets Qt pick another typewriter-like font when the named family is not installed.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // A negative height is the character height in pixels.
    font.setPixelSize(-TVQLogText::kFontHeight);
    return font;
}

QString Piece(const std::string& text, std::size_t start, std::size_t length) {
    return QString::fromStdString(text.substr(start, length));
}

}  // namespace

CLog::CLog(const std::vector<std::string>& texts, TVQLogText::Mode mode, QWidget* parent)
    : QDialog(parent), log_(texts, mode) {
    setWindowTitle(QString::fromLatin1(log_.Title().data(), static_cast<qsizetype>(log_.Title().size())));
    auto* layout = new QVBoxLayout(this);
    field_ = new QTextEdit(this);
    field_->setReadOnly(true);
    field_->setAcceptRichText(true);
    field_->setLineWrapMode(QTextEdit::NoWrap);
    field_->setFont(LogFont());
    field_->document()->setDefaultFont(LogFont());
    // The screen shows no caption over the field.
    field_->setAccessibleName(tr("Log"));
    layout->addWidget(field_);

    layout->addWidget(new LogButtonBox(this, [this] { return log_.Save(); }));
    Fill();
    resize(640, 400);
}

// The text piece by piece, so the colours land on the replaced characters whatever
// multi-byte characters stand before them.
void CLog::Fill() {
    const std::string& text = log_.Text();
    QTextCursor cursor(field_->document());
    // Passed explicitly with each uncoloured piece, since text inserted without a format would
    // take on the colour of the character before it.
    const QTextCharFormat plain;
    std::size_t done = 0;
    for (const TVQLogText::Run& run : log_.Runs()) {
        // Runs are byte positions and must come in ascending order without overlap, because the
        // gap is an unsigned difference. With a run at 2 of length 1, bytes 0-1 go in plain, byte
        // 2 coloured, and done becomes 3.
        cursor.insertText(Piece(text, done, run.start - done), plain);
        QTextCharFormat coloured;
        coloured.setForeground(QColor(run.colour.red, run.colour.green, run.colour.blue));
        cursor.insertText(Piece(text, run.start, run.length), coloured);
        done = run.start + run.length;
    }
    cursor.insertText(Piece(text, done, std::string::npos), plain);
    // Brings the view back to the top of the log after the insertions.
    field_->moveCursor(QTextCursor::Start);
}

}  // namespace vq
