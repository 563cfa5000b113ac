// What a panel operation needs from the program around it: how a port name becomes a
// link, the driver catalogue, the installation folder, and how it waits.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vq {

class TVQPlcLookup;
class TVQProject;
class TVQXComm;

struct TVQOperationEnvironment {
    // A link on the named port for the project (which may be null); the link reports
    // itself whether it opened. Without an opener the port is opened as a serial device.
    using LinkOpener =
        std::function<std::unique_ptr<TVQXComm>(const std::string& portName, const TVQProject* project)>;
    // Called before a write opens its link: the built-in simulator becomes the project's
    // system there. Nothing to do on a real port.
    using WritePreparer = std::function<void(const std::string& portName, const TVQProject& project)>;
    // Waits ms milliseconds (tests count the waits instead of sleeping).
    using Sleeper = std::function<void(int ms)>;

    LinkOpener openLink;
    WritePreparer prepareWrite;
    // Which driver module serves a PLC's ids; none: no PLC is found.
    TVQPlcLookup* catalogue = nullptr;
    // The installation folder (the firmware folder lies under it).
    std::string installDir;
    Sleeper sleep;

    std::unique_ptr<TVQXComm> OpenLink(const std::string& portName, const TVQProject* project) const;
    void PrepareWrite(const std::string& portName, const TVQProject& project) const;
    void Sleep(int ms) const;
};

}  // namespace vq
