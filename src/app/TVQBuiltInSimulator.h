// The "sim" port: a simulated installation inside the program, reached through an
// in-process transport. It is the system last written to it (the panel of a single-panel
// project, a multiplexer with the project's panels for a multi-panel one; a VQ-M1 before
// anything was written), and its memory is kept in a store file between runs, so that a
// project written by one command can be read back and verified by the next.
#pragma once

#include <memory>
#include <string>

namespace vq {

class TVQProject;
class TVQSimulator;
class TVQTransport;
class TVQXComm;
struct TVQSimConfig;

class TVQBuiltInSimulator {
public:
    static constexpr const char* kPortName = "sim";
    // How the windows offer the port before the store says what it simulates.
    static constexpr const char* kDisplayName = "Simulated panel";
    static constexpr const char* kStoreEnv = "VQ_SIM_STORE";
    static constexpr const char* kStoreFile = "vqscribon-sim.store";

    // storePath empty: VQ_SIM_STORE, else a file beside the user's settings.
    explicit TVQBuiltInSimulator(const std::string& storePath);
    ~TVQBuiltInSimulator();
    TVQBuiltInSimulator(const TVQBuiltInSimulator&) = delete;
    TVQBuiltInSimulator& operator=(const TVQBuiltInSimulator&) = delete;

    static bool IsSimulatorPort(const std::string& portName) { return portName == kPortName; }
    static std::string DefaultStorePath();

    // A link to the simulated installation; the first one loads the store. A store that
    // cannot be read is shown, and the link then does not open.
    std::unique_ptr<TVQXComm> OpenLink(const TVQProject* project);
    // The channel of such a link; null when the store cannot be read (shown).
    std::unique_ptr<TVQTransport> OpenChannel();
    // Before a write: the simulated installation becomes the project's system. One of
    // another shape starts with empty memory (the write clears it anyway); links opened
    // before keep talking to the old one.
    void BecomeSystemOf(const TVQProject& project);
    // Keeps the memory for the next run; a failure is shown.
    bool Save();

    // What the port offers: "Simulated panel (VQ-M2)", "Simulated multiplexer".
    std::string Caption() const;
    // The same for the installation a store file holds, without loading it.
    static std::string CaptionOfStore(const std::string& storePath);

    const std::string& StorePath() const { return storePath_; }

private:
    bool Load();
    static std::string Caption(const TVQSimConfig& config);

    std::string storePath_;
    std::unique_ptr<TVQSimulator> simulator_;
    bool loaded_ = false;
    bool usable_ = true;
};

}  // namespace vq
