#include "TVQOperationEnvironment.h"

#include <chrono>
#include <thread>

#include "link/TVQXComm.h"

namespace vq {

std::unique_ptr<TVQXComm> TVQOperationEnvironment::OpenLink(const std::string& portName,
                                                            const TVQProject* project) const {
    if (openLink) return openLink(portName, project);
    return std::make_unique<TVQXComm>(portName, project);
}

void TVQOperationEnvironment::PrepareWrite(const std::string& portName, const TVQProject& project) const {
    if (prepareWrite) prepareWrite(portName, project);
}

void TVQOperationEnvironment::Sleep(int ms) const {
    // A set function also receives zero or negative times.
    if (sleep) {
        sleep(ms);
    } else if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

}  // namespace vq
