// What the command line asked for: the global options and one command with its arguments.
#pragma once

#include <cstdint>
#include <string>

namespace vq {

struct TVQCliOptions {
    enum class Command {
        None,
        Plcs,
        Show,
        Resave,
        Check,
        Export,
        Addresses,
        ChangePlc,
        Info,
        Write,
        Read,
        Verify,
        Clear,
        Firmware,
        MuxFirmware,
        Report,
    };

    // Global options.
    std::string installDir;  // empty: the settings decide
    std::string port;        // empty: the settings decide
    std::uint32_t baud = 0;  // 0: by the system type
    std::string trace;
    bool yes = false;
    std::string backup;  // empty: no backup of a previous-format file
    bool quiet = false;
    std::string simStore;  // empty: the default store of the built-in simulator

    Command command = Command::None;
    std::string file;                  // PROJECT, OUT of read, FILE of firmware and mux-firmware
    std::string output;                // -o
    int panelPort = 0;                 // --panel-port; 0 when not given
    std::uint8_t plcManufacturer = 0;  // change-plc --plc MFG:MODEL
    std::uint8_t plcModel = 0;
    std::string log;     // change-plc --log
    std::string tagMap;  // --tag-map: the Think & Do tag map to read (change-plc: also the new PLC's)
    bool multi = false;  // clear --multi, firmware --multi
    // Printouts: report and addresses --pdf OUT.
    std::string pdf;
    int fromPage = 1;  // --pages F-T
    int toPage = 0;    // 0: to the last page
    bool landscape = false;
    bool mono = false;
    bool a4 = false;  // --page-size a4; letter otherwise
};

}  // namespace vq
