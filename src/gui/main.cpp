// vqscribon [FILE.vqx]: the windowed configuration program.
#include <QApplication>
#include <cstdio>

#include "app/CVQTextApp.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(vq::CVQTextApp::kAppTitle);
    QApplication::setOrganizationName("Halvorn");
    vq::CVQTextApp::Options options;
    std::string message;
    if (!vq::CVQTextApp::ParseArguments(QApplication::arguments(), options, message)) {
        std::fputs(message.c_str(), stderr);
        return 2;
    }
    vq::CVQTextApp program(options);
    program.Start();
    return QApplication::exec();
}
