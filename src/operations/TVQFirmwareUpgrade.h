// Replacing a panel's firmware (through its restart into the loader, with the image
// block by block, then the wait while it verifies and a restart) and the multiplexer's
// (through its boot loader, then its start).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class TVQLinkSteps;
class TVQOperationReport;
class TVQXCmd;

class TVQFirmwareUpgrade {
public:
    // Status requests while a restarting panel comes back, and the read time-out for them.
    static constexpr int kRestartPolls = 500;
    static constexpr unsigned kRestartPollTimeoutMs = 100;
    // Refusals of input the device could not take.
    static constexpr const char* kShortMuxFirmware =
        "The firmware file holds fewer than 50 bytes and cannot be sent to the multiplexer.";
    static constexpr const char* kEmptyFirmware = "The firmware file holds no data.";
    static constexpr const char* kNoSRecords =
        "The firmware file holds no S-records: the multiplexer takes its firmware as Motorola S-records.";

    // The report must outlive the upgrade.
    explicit TVQFirmwareUpgrade(TVQOperationReport& report) : report_(report) {}

    // The operations: each reads the file, opens the link and upgrades.
    void UpgradePanelFirmware(const std::string& path);
    void UpgradeMultiplexerFirmware(const std::string& path);

    bool RestartPanel(TVQLinkSteps& link);
    bool ExecBoot(TVQLinkSteps& link);
    bool ExecExec(TVQLinkSteps& link);
    // False without a report once the operation is cancelled.
    bool SendBlock(TVQLinkSteps& link, TVQXCmd& command);

private:
    bool PollRestartedPanel(TVQLinkSteps& link);
    bool SendPanelFirmware(TVQLinkSteps& link, const std::vector<std::uint8_t>& image);
    bool SendMuxFirmware(TVQLinkSteps& link, const std::vector<std::uint8_t>& image);
    void VerifyWait();

    TVQOperationReport& report_;
};

}  // namespace vq
