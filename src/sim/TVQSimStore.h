// Keeps the memory of a simulated installation in a file between runs.
//
// The file is text, one record a line, bytes in hexadecimal:
//   vqscribon-sim store 1
//   device SLOT KIND MODEL        slot 0 = the device on the line, 1-5 = multiplexer ports;
//                                 kind "panel" or "multiplexer"
//   driver-id MFG MODEL REVCODE   the driver the device reports (numbers)
//   message NUMBER HEX            one message record
//   tags HEX | sysattr HEX | plcattr HEX | muxattr HEX | driver HEX | firmware HEX
//   end
// It is written to a temporary file beside it and renamed, so a crash leaves the old
// file whole. Loading checks every record first and changes nothing when one is wrong.
#pragma once

#include <string>

#include "TVQSimConfig.h"
#include "TVQSimDevice.h"

namespace vq {

class TVQSimStore {
public:
    // A missing or empty file is a fresh store: true, nothing changed.
    static bool Load(const std::string& path, TVQSimDevice& device, std::string& error);
    // The installation a store was kept for: a panel of its model, or a multiplexer with
    // the panels on its ports, set in `shape` (its other settings stay). False, and nothing
    // set, when the file holds no device (missing, empty, unreadable or damaged): Load
    // tells why.
    static bool ReadShape(const std::string& path, TVQSimConfig& shape);
    static bool Save(const std::string& path, const TVQSimDevice& device, std::string& error);
    // Whether Save can put a file at path: it makes (and removes) a temporary file beside
    // it, as Save does. False with `error` set when the folder is missing or closed.
    static bool CanSave(const std::string& path, std::string& error);
    // The file's text for the device (what Save writes).
    static std::string Format(const TVQSimDevice& device);
    // Loads from text (an empty one is a fresh store); `origin` names the source in error
    // messages.
    static bool Parse(const std::string& text, const std::string& origin, TVQSimDevice& device,
                      std::string& error);
};

}  // namespace vq
