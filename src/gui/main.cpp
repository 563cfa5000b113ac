// vqscribon [--exit-when-ready] [FILE.vqx], --help, --version: the windowed configuration program.
#include <QApplication>
#include <cstdio>
#include <string_view>

#include "app/CVQTextApp.h"
#include "app/TVQVersionModule.h"
#include "platform/TVQSettings.h"

// The exit code is 0 after the help or version text, 2 when the arguments are refused, and
// otherwise what the event loop returns. The first help or version argument decides, whatever
// follows it.
int main(int argc, char** argv) {
    // Before Qt starts, so that they answer without a display.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == vq::CVQTextApp::kHelp || argument == "-h") {
            std::fputs(vq::CVQTextApp::kUsage, stdout);
            return 0;
        }
        if (argument == vq::CVQTextApp::kVersion) {
            // Load comes before Text is read; if the text is empty, VQ_PROJECT_VERSION is printed
            // instead.
            vq::TVQVersionModule::Load(vq::GetInstallDir());
            const std::string& text = vq::TVQVersionModule::Text();
            std::printf("vqscribon %s\n", text.empty() ? VQ_PROJECT_VERSION : text.c_str());
            return 0;
        }
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(vq::CVQTextApp::kAppTitle);
    QApplication::setOrganizationName("Halvorn");
    vq::CVQTextApp::Options options;
    std::string message;
    if (!vq::CVQTextApp::ParseArguments(QApplication::arguments(), options, message)) {
        std::fputs(message.c_str(), stderr);
        return 2;
    }
    // Declared after the application object and so destroyed before it, as Qt widgets must not
    // outlive QApplication.
    vq::CVQTextApp program(options);
    program.Start();
    return QApplication::exec();
}
