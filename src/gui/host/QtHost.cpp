#include "QtHost.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "CHelpWindow.h"
#include "QtFileFilter.h"
#include "QtFormDialog.h"
#include "app/TVQHelpBook.h"
#include "platform/FormDialog.h"
#include "platform/TVQSettings.h"

namespace vq {

namespace {

QMessageBox::Icon Icon(unsigned flags) {
    // The flags pack icon, button type and default button into one number, so each part is masked
    // out before it is compared.
    switch (flags & MB_ICONMASK) {
        case MB_ICONSTOP:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// Pairs a Qt button with the result code the caller expects for it.
struct Button {
    QMessageBox::StandardButton button;
    int result;
};

// The buttons of a box in their order on screen; the default-button bits count in it.
std::vector<Button> Buttons(unsigned flags) {
    switch (flags & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        case MB_YESNOCANCEL:
            return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        case MB_YESNO:
            return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        default:
            return {{QMessageBox::Ok, IDOK}};
    }
}

// A box whose text breaks its own lines keeps them: it grows to its longest line (while
// that fits the screen) instead of wrapping the lines again where the box ends. The box
// sizes itself on show and on every layout request, so the lines are kept after each.
class LineBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest) KeepLines();
        return handled;
    }
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        KeepLines();
    }

private:
    void KeepLines() {
        if (!text().contains('\n')) return;
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const QScreen* shownOn = screen();
        if (label == nullptr || shownOn == nullptr) return;
        int widest = 0;
        for (const QString& line : text().split('\n'))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        if (widest > shownOn->availableGeometry().width() * 3 / 4) return;
        label->setWordWrap(false);
        layout()->activate();
        const QSize wanted = layout()->totalMinimumSize();
        setFixedSize(std::max(wanted.width(), width()), wanted.height());
        // Sizing asks for another layout, which would wrap the lines again.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }
};

}  // namespace

bool QtHost::OnWindowThread() {
    // The null check comes first, as there may be no application object yet whose thread could be
    // asked for.
    return QApplication::instance() != nullptr && QThread::currentThread() == QApplication::instance()->thread();
}

QWidget* QtHost::ParentWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* active = QApplication::activeWindow();
    // The start-up picture goes by itself: a window on it would go with it.
    if (active != nullptr && active->windowType() == Qt::SplashScreen) return nullptr;
    return active;
}

int QtHost::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    // A widget off its thread would break Qt; the operations route their boxes here.
    if (!OnWindowThread()) {
        std::fprintf(stderr, "vqscribon: a message box was asked for off the window thread: %s\n", text.c_str());
        return NegativeAnswer(flags);
    }
    LineBox box(Icon(flags), QString::fromStdString(caption.empty() ? kDefaultCaption : caption),
                QString::fromStdString(text), QMessageBox::NoButton, ParentWindow());
    box.setTextFormat(Qt::PlainText);
    const std::vector<Button> buttons = Buttons(flags);
    for (const Button& button : buttons) box.addButton(button.button);
    const std::size_t defaultIndex = (flags & MB_DEFMASK) >> 8;
    box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0].button);
    const int clicked = box.exec();
    for (const Button& button : buttons) {
        if (button.button == clicked) return button.result;
    }
    return NegativeAnswer(flags);
}

int QtHost::RunForm(FormDialog& form) {
    if (!OnWindowThread()) return IDCANCEL;
    QtFormDialog dialog(form, ParentWindow());
    return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void QtHost::ShowHelp(const std::string& file, int topic) {
    if (!OnWindowThread()) return;
    // A module names its help file alone: it lies in the dll folder.
    const std::string path = HelpFilePath(file);
    if (CHelpWindow::Open(TVQHelpBook::FolderFor(path), topic) == nullptr) {
        MessageBox(QString(kNoHelpFile).arg(QString::fromStdString(path)).toStdString(), std::string(),
                   MB_OK | MB_ICONINFORMATION);
    }
}

bool QtHost::ChooseFile(const FileDialogRequest& request, std::string& path) {
    if (!OnWindowThread()) return false;
    QFileDialog dialog(ParentWindow(), QString::fromStdString(request.title));
    // Qt's own window: a path can be typed, and assistive technology reaches it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The Qt option is the negative of the request's flag, hence the inversion.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    dialog.setOption(QFileDialog::ReadOnly, false);
    const QStringList filters = QtFileFilter::NameFilters(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    QString suffix = QString::fromStdString(request.defaultExtension);
    // Both ".txt" and "txt" end up as the suffix "txt".
    if (suffix.startsWith('.')) suffix.remove(0, 1);
    if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    if (!request.initialPath.empty()) {
        const QFileInfo initial(QString::fromStdString(request.initialPath));
        // A folder is simply opened. For a file such as "/data/a.txt" the window opens in "/data"
        // with "a.txt" selected, whether or not the file exists.
        if (initial.isDir()) {
            dialog.setDirectory(initial.absoluteFilePath());
        } else {
            dialog.setDirectory(initial.absolutePath());
            dialog.selectFile(initial.fileName());
        }
    }
    // The caller's path is written only after a file was chosen; a cancelled window leaves it
    // unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().front().toStdString();
    return true;
}

void QtHost::BeginWaitCursor() {
    if (!OnWindowThread()) return;
    ++waitDepth_;
    // Qt keeps override cursors on a stack, so nested calls each push one and need a matching
    // EndWaitCursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtHost::EndWaitCursor() {
    // An end without a begin is ignored, which keeps it from popping an override cursor that other
    // code has set.
    if (!OnWindowThread() || waitDepth_ == 0) return;
    --waitDepth_;
    QApplication::restoreOverrideCursor();
}

}  // namespace vq
