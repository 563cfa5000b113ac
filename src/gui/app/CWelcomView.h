// The start screen shown while no project is open: the program's name, its version, a
// picture and the four ways in (a new system, an existing one, the connected panel's
// information, and leaving the program).
#pragma once

#include <QWidget>
#include <string>

class QPushButton;

namespace vq {

class CWelcomView : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kHeading = "VQSeries Scribon Configuration Screen";
    static constexpr const char* kWelcome = "Welcome to VQSeries Scribon Programming Software";
    static constexpr const char* kNewSystem = "&New System";
    static constexpr const char* kExistingSystem = "&Existing System";
    static constexpr const char* kConnect = "&Connect to Panel\nView panel status\n && Firmware version";
    static constexpr const char* kExit = "E&xit VQSeries Scribon";

    CWelcomView(const std::string& versionText, QWidget* parent);

signals:
    void NewSystem();
    void ExistingSystem();
    void ConnectToPanel();
    void ExitProgram();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* AddButton(const char* caption, void (CWelcomView::*signal)());
};

}  // namespace vq
