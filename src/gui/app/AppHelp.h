// The program's own help: the help file "VQSeries Scribon.hlp" of the installation
// folder, whose pages are the user manual (TVQHelpBook says where they lie). Each window
// of the program has a topic there; F1 and the windows' Help buttons open it through the
// user-interface host, like the driver modules' help.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace vq {

class AppHelp {
public:
    static constexpr const char* kFileName = "VQSeries Scribon.hlp";

    // The topics of the manual; each page names its own in its head.
    enum Topic : int {
        kContents = 0,
        kStartScreen = 0x20001,
        kConfigurationScreen = 0x20002,
        kMessageEditor = 0x20003,
        kInsertMessage = 0x20004,
        kSetPointEditor = 0x20005,
        kLedButtonEditor = 0x20006,
        kGeneralSettings = 0x20007,
        kAnnunciator = 0x20008,
        kPanelType = 0x20009,
        kMultiPanelImport = 0x2000A,
        kProgressWindow = 0x2000B,
        kPanelInformation = 0x2000C,
        kFirmware = 0x2000D,
        kIncompleteData = 0x2000E,
        kAddressOverview = 0x2000F,
        kAddressConversionLog = 0x20010,
        kTagMapConversion = 0x20011,
        kLogWindow = 0x20012,
        kAbout = 0x20013,
        kOtherDevice = 0x20014,
        kHelpWindow = 0x20015,
    };

    struct Window {
        const char* className;  // the class, or a base class of its variants
        int topic;
    };
    // Every window class of the program with its topic.
    static const std::vector<Window>& Windows();

    static std::string File();
    // Opens the manual at a topic.
    static void Show(int topic = kContents);
    // The topic of the window the widget belongs to: the nearest widget up its parents
    // whose class (or a base class) has one; the contents when none has.
    static int TopicFor(const QWidget* widget);
};

}  // namespace vq
