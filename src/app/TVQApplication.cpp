/*
 * Brings up what a program needs in a fixed order: settings and port names first, then the version
 * module, the module binding and the catalogue scan, which the destructor waits for.
 */
#include "TVQApplication.h"

#include "TVQVersionModule.h"
#include "platform/SerialPort.h"
#include "platform/TVQSettings.h"
#include "plchost/TVQModuleBinding.h"
#include "plchost/TVQPlcCatalogue.h"

namespace vq {

// UseSettings runs in the initialiser list, so the body already has the final folder.
TVQApplication::TVQApplication(const std::string& installDir)
    : catalogue_(TVQPlcCatalogue::Application()), lookup_(catalogue_), installDir_(UseSettings(installDir)) {
    TVQVersionModule::Load(installDir_);
    TVQModuleBinding::Install();
    catalogue_.StartScan(installDir_);
}

TVQApplication::~TVQApplication() { catalogue_.Wait(); }

std::string TVQApplication::UseSettings(const std::string& installDir) {
    TVQSettings& settings = TVQSettings::Process();
    // The override must precede the InstallDir call that returns it.
    if (!installDir.empty()) settings.OverrideInstallDir(installDir);
    SerialPort::SetPortMapping(settings.PortMapping());
    return settings.InstallDir();
}

const std::string& TVQApplication::VersionText() const { return TVQVersionModule::Text(); }

}  // namespace vq
