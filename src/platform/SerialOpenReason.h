// Why a serial device could not be opened, said so that the user can act on it: which
// serial devices there are instead, which process holds a busy one, which group a
// denied one belongs to and how to join it. One line of text for a message box or the
// command line, below the program's own error message.
#pragma once

#include <string>
#include <vector>

namespace vq {

class SerialOpenReason {
public:
    // The reason for the error number an open of device failed with (errno): no such
    // device, busy, permission denied; any other error gives the system's text.
    static std::string Explain(const std::string& device, int error);

    // The processes that have device open, as "PID (NAME)" in the order of their ids;
    // processes of other users are seen only with the rights to look at them.
    static std::vector<std::string> Holders(const std::string& device, const std::string& procRoot = "/proc");

    // The process that holds an flock on the file (a link's open takes one on its device),
    // as "PID (NAME)"; empty when none does. Seen in /proc/locks, without opening the file.
    static std::string LockHolder(const std::string& path, const std::string& procRoot = "/proc");

    // The parts of Explain.
    static std::string NoSuchDevice(const std::string& device, const std::vector<std::string>& present);
    static std::string Busy(const std::string& device, const std::vector<std::string>& holders);
    static std::string PermissionDenied(const std::string& device);
    // A file, a FIFO or a device that opened but is no terminal.
    static std::string NotSerial(const std::string& device);
};

}  // namespace vq
