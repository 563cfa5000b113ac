// The windows' tests run as real Qt widgets on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

namespace {

QtMessageHandler previous = nullptr;

// The offscreen platform warns about window hints it cannot honour; nothing else is hidden.
void Messages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains("propagateSizeHints")) return;
    if (previous != nullptr) previous(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    previous = qInstallMessageHandler(Messages);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
