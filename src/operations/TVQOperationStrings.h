// The texts the panel operations show, by their string-table numbers.
#pragma once

#include <string>

namespace vq {

class TVQOperationStrings {
public:
    // Status texts.
    static constexpr unsigned kVerifyingPanel = 61497;        // "Verifying panel Connected..."
    static constexpr unsigned kClearingMemory = 61499;        // "Clearing the memory..."
    static constexpr unsigned kInitializingFirmware = 61501;  // "Initializing the panel for ..."
    // Errors.
    static constexpr unsigned kWrongPanel = 61498;       // C001
    static constexpr unsigned kCorruptFile = 61500;      // Z003
    static constexpr unsigned kNoDriverFile = 61502;     // C002
    static constexpr unsigned kDriverFileError = 61503;  // Z004
    static constexpr unsigned kUnknownError = 61529;
    static constexpr unsigned kRebuildFailed = 61556;
    static constexpr unsigned kTagsUnreadable = 61571;  // T006
    static constexpr unsigned kCleanupFailed = 61572;   // C006
    static constexpr unsigned kInvalidDevice = 61587;   // Z008
    static constexpr unsigned kPlcDllNotFound = 61626;  // P007, %d %d
    static constexpr unsigned kWrongPanelOnMux = 61653;
    static constexpr unsigned kNoDriverOnPanel = 61662;
    // Port names.
    static constexpr unsigned kCom1 = 61514;
    // Window titles and step labels.
    static constexpr unsigned kReadingTitle = 61521;
    static constexpr unsigned kWritingTitle = 61522;
    static constexpr unsigned kFirmwareTitle = 61523;
    static constexpr unsigned kReadLabelSysAttr = 61524;
    static constexpr unsigned kReadLabelMessages = 61525;
    static constexpr unsigned kReadLabelTags = 61527;
    static constexpr unsigned kReadLabelPlcAttr = 61528;
    static constexpr unsigned kWriteLabelFirst = 61655;  // 61655-61660
    // Results and questions of the panel commands.
    static constexpr unsigned kDifferent = 61558;
    static constexpr unsigned kSame = 61559;
    static constexpr unsigned kClearPanelsQuestion = 61584;
    static constexpr unsigned kMemoryCleared = 61585;
    static constexpr unsigned kOverwriteQuestion = 61629;
    static constexpr unsigned kWritten = 61638;
    static constexpr unsigned kRead = 61639;
    static constexpr unsigned kWrittenMulti = 61651;
    static constexpr unsigned kReadMulti = 61652;
    static constexpr unsigned kClearPanelQuestion = 61664;

    // The text of id; empty for a number the operations do not use.
    static std::string Text(unsigned id);
};

}  // namespace vq
