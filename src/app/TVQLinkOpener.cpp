#include "TVQLinkOpener.h"

#include "TVQBuiltInSimulator.h"
#include "link/TVQXComm.h"

namespace vq {

TVQLinkOpener::TVQLinkOpener(Options options) : options_(std::move(options)) {}

TVQLinkOpener::~TVQLinkOpener() = default;

TVQOperationEnvironment TVQLinkOpener::Environment(TVQPlcLookup& catalogue, const std::string& installDir) {
    TVQOperationEnvironment environment;
    environment.catalogue = &catalogue;
    environment.installDir = installDir;
    environment.openLink = [this](const std::string& portName, const TVQProject* project) {
        return OpenLink(portName, project);
    };
    return environment;
}

std::unique_ptr<TVQXComm> TVQLinkOpener::OpenLink(const std::string& portName, const TVQProject* project) {
    // A forced speed replaces the one the operation chose for the project.
    if (options_.baud != 0) TVQXComm::SetCommBaudRate(options_.baud);
    if (!TVQBuiltInSimulator::IsSimulatorPort(portName)) return std::make_unique<TVQXComm>(portName, project);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (simulator_ == nullptr) simulator_ = std::make_unique<TVQBuiltInSimulator>(options_.simStore);
    return simulator_->OpenLink(project);
}

bool TVQLinkOpener::SaveSimulator() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return simulator_ == nullptr || simulator_->Save();
}

}  // namespace vq
