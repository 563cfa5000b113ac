// The whole windowed program in the test process: its program object on the staged
// installation with settings files of the test's own, the start-up picture off, and the
// modal windows answered by a ModalDriver.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "ModalDriver.h"
#include "app/CMainFrame.h"
#include "app/CVQTextApp.h"
#include "editors/ProjectViewFixture.h"
#include "platform/TVQSettings.h"

namespace vq::test {

class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture() {
        EXPECT_TRUE(folder_.isValid());
        // Each test starts from its own folder and the defaults of a first start.
        TVQSettings& settings = TVQSettings::Process();
        settings.SetWorkingPath(folder_.path().toStdString());
        settings.SetPort("sim");
        settings.SetWindow(TVQSettings::WindowPlacement());
        settings.SetRecentFiles({});
        setenv("VQ_SIM_STORE", (folder_.path() + "/sim.store").toLocal8Bit().constData(), 1);
    }
    ~MainWindowFixture() override {
        if (app_ && app_->MainFrame() != nullptr) {
            // Nothing is left to ask: every project is closed without a question.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isModal()) window->close();
            }
        }
        app_.reset();
        QDir::setCurrent(QString::fromStdString(start_));
    }

    // Starts the program; with runStart it opens file or asks for a new project.
    void Start(const std::string& file = std::string(), bool runStart = false) {
        CVQTextApp::Options options;
        options.installDir = VQ_STAGE_DIR;
        options.file = file;
        options.splashMilliseconds = 0;
        options.runStartCommand = runStart;
        app_ = std::make_unique<CVQTextApp>(options);
        app_->Start();
        ProcessEvents(20);
    }
    CMainFrame& Frame() { return *app_->MainFrame(); }
    // A copy of an example project in the test's folder.
    std::string Copy(const char* example) {
        const std::string to = (folder_.path() + "/" + example).toStdString();
        std::filesystem::copy_file(std::string(VQ_SOURCE_DIR "/examples/") + example, to,
                                   std::filesystem::copy_options::overwrite_existing);
        return to;
    }
    // Waits until the condition holds or the time is up, letting the windows work.
    template <typename Condition>
    bool WaitFor(Condition condition, int ms = 5000) {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > ms) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    QTemporaryDir folder_;
    std::string start_ = std::filesystem::current_path().string();
    ModalDriver driver_;
    std::unique_ptr<CVQTextApp> app_;
};

}  // namespace vq::test
