// How a port choice becomes the links of the panel operations: the built-in simulator's
// port ("sim") reaches the simulated panel, any other name is a named serial port or a
// device path; a forced speed replaces the one each operation chooses, for every exchange
// (the link's line stays at it whatever speed the operation sets later). The command line
// and the windows build their operation environment here.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "operations/TVQOperationEnvironment.h"

namespace vq {

class TVQBuiltInSimulator;
class TVQPlcLookup;
class TVQProject;
class TVQTransport;
class TVQXComm;

class TVQLinkOpener {
public:
    struct Options {
        // The link speed of every link (0: the one the operation chose for the project).
        std::uint32_t baud = 0;
        // Where the built-in simulator keeps its memory (empty: its default store).
        std::string simStore;
    };

    TVQLinkOpener() : TVQLinkOpener(Options()) {}
    explicit TVQLinkOpener(Options options);
    ~TVQLinkOpener();
    TVQLinkOpener(const TVQLinkOpener&) = delete;
    TVQLinkOpener& operator=(const TVQLinkOpener&) = delete;

    // The environment of the panel operations, whose links come from OpenLink (so this
    // object must outlive it), with the catalogue and the installation folder.
    TVQOperationEnvironment Environment(TVQPlcLookup& catalogue, const std::string& installDir);

    // A link on the named port for the project (which may be null). The simulated panel
    // is made at the first link to it.
    std::unique_ptr<TVQXComm> OpenLink(const std::string& portName, const TVQProject* project);

    // Before a write on the named port: the built-in simulator becomes the project's system.
    void PrepareWrite(const std::string& portName, const TVQProject& project);
    // How the ports offer the built-in simulator: what it simulates now.
    std::string SimulatorCaption();

    // Keeps the simulated panel's memory for the next run when it changed; false (shown)
    // when it could not be kept. True when no link reached the simulator.
    bool SaveSimulator();

private:
    // Made at its first use; the caller holds the mutex.
    TVQBuiltInSimulator& Simulator();
    std::unique_ptr<TVQXComm> OpenSimulatorLink(const TVQProject* project);
    std::unique_ptr<TVQXComm> OpenSerialLinkAtForcedSpeed(const std::string& portName,
                                                          const TVQProject* project) const;
    // The channel held at the forced speed (as it is without one).
    std::unique_ptr<TVQTransport> AtForcedSpeed(std::unique_ptr<TVQTransport> channel) const;

    const Options options_;
    // Links are opened on the operation's worker, the memory kept on the caller's thread.
    std::mutex mutex_;
    std::unique_ptr<TVQBuiltInSimulator> simulator_;
};

}  // namespace vq
