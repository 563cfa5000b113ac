/*
 * Turns a port name into a link for the panel operations, reaching either the built-in simulator
 * or a serial port. The operations come in through the callbacks that Environment sets up, which
 * lead to OpenLink and PrepareWrite. One simulator serves all simulated links of this object; it
 * is made at first need, and each use of it happens under mutex_.
 */
#include "TVQLinkOpener.h"

#include "TVQBuiltInSimulator.h"
#include "TVQForcedSpeedTransport.h"
#include "link/TVQTtyTransport.h"
#include "link/TVQXComm.h"
#include "platform/SerialPort.h"

namespace vq {

TVQLinkOpener::TVQLinkOpener(Options options) : options_(std::move(options)) {}

// Defined here, where the simulator's type is complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
TVQLinkOpener::~TVQLinkOpener() = default;

// The callbacks capture this object and the environment keeps the catalogue's address, so both
// must outlive it.
TVQOperationEnvironment TVQLinkOpener::Environment(TVQPlcLookup& catalogue, const std::string& installDir) {
    TVQOperationEnvironment environment;
    environment.catalogue = &catalogue;
    environment.installDir = installDir;
    environment.openLink = [this](const std::string& portName, const TVQProject* project) {
        return OpenLink(portName, project);
    };
    environment.prepareWrite = [this](const std::string& portName, const TVQProject& project) {
        PrepareWrite(portName, project);
    };
    return environment;
}

std::unique_ptr<TVQXComm> TVQLinkOpener::OpenLink(const std::string& portName, const TVQProject* project) {
    // A forced speed replaces the one the operation chose for the project.
    if (options_.baud != 0) TVQXComm::SetCommBaudRate(options_.baud);
    if (TVQBuiltInSimulator::IsSimulatorPort(portName)) return OpenSimulatorLink(project);
    // Without a forced speed the link opens the port itself by name.
    if (options_.baud == 0) return std::make_unique<TVQXComm>(portName, project);
    return OpenSerialLinkAtForcedSpeed(portName, project);
}

void TVQLinkOpener::PrepareWrite(const std::string& portName, const TVQProject& project) {
    if (!TVQBuiltInSimulator::IsSimulatorPort(portName)) return;
    const std::lock_guard<std::mutex> lock(mutex_);
    Simulator().BecomeSystemOf(project);
}

std::string TVQLinkOpener::SimulatorCaption() {
    // Asking for the caption does not make a simulator: until one exists, the caption is taken
    // from the store's path.
    const std::lock_guard<std::mutex> lock(mutex_);
    if (simulator_ != nullptr) return simulator_->Caption();
    return TVQBuiltInSimulator::CaptionOfStore(
        options_.simStore.empty() ? TVQBuiltInSimulator::DefaultStorePath() : options_.simStore);
}

// The mutex is not recursive, so this must not lock it again.
TVQBuiltInSimulator& TVQLinkOpener::Simulator() {
    if (simulator_ == nullptr) simulator_ = std::make_unique<TVQBuiltInSimulator>(options_.simStore);
    return *simulator_;
}

std::unique_ptr<TVQXComm> TVQLinkOpener::OpenSimulatorLink(const TVQProject* project) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::make_unique<TVQXComm>(AtForcedSpeed(Simulator().OpenChannel()), project);
}

std::unique_ptr<TVQXComm> TVQLinkOpener::OpenSerialLinkAtForcedSpeed(const std::string& portName,
                                                                     const TVQProject* project) const {
    // The port is opened here rather than by the link, so that the channel can be wrapped before
    // the link uses it.
    auto tty = std::make_unique<TVQTtyTransport>();
    if (tty->Open(SerialPort::DeviceForPort(portName)))
        return std::make_unique<TVQXComm>(AtForcedSpeed(std::move(tty)), project);
    // The link opening the port itself says why it cannot; should it open now after all,
    // it is closed again, for it would not keep to the forced speed.
    auto refused = std::make_unique<TVQXComm>(portName, project);
    if (refused->IsOpen()) refused = std::make_unique<TVQXComm>(std::unique_ptr<TVQTransport>(), project);
    return refused;
}

std::unique_ptr<TVQTransport> TVQLinkOpener::AtForcedSpeed(std::unique_ptr<TVQTransport> channel) const {
    // A null channel is passed on unwrapped.
    if (options_.baud == 0 || !channel) return channel;
    return std::make_unique<TVQForcedSpeedTransport>(std::move(channel), options_.baud);
}

bool TVQLinkOpener::SaveSimulator() {
    const std::lock_guard<std::mutex> lock(mutex_);
    // A simulator that was never made counts as saved, and none is made for the purpose.
    return simulator_ == nullptr || simulator_->Save();
}

}  // namespace vq
