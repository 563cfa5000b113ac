/*
 * Keeps one simulator whose memory lives in a store file, and hands out transports or links to it.
 * The store is read on the first OpenChannel call, and Save writes it back only if that load
 * succeeded and something changed.
 */
#include "TVQBuiltInSimulator.h"

#include <cstdlib>
#include <filesystem>

#include "link/TVQXComm.h"
#include "platform/TVQSettings.h"
#include "platform/UiHost.h"
#include "sim/TVQSimulator.h"

namespace vq {

namespace {

TVQSimConfig PanelConfig(const std::string& storePath) {
    TVQSimConfig config;
    config.panel.model = 1;
    config.storePath = storePath;
    return config;
}

}  // namespace

// The simulator is configured from storePath_, so that member must be declared before simulator_.
TVQBuiltInSimulator::TVQBuiltInSimulator(const std::string& storePath)
    : storePath_(storePath.empty() ? DefaultStorePath() : storePath),
      simulator_(std::make_unique<TVQSimulator>(PanelConfig(storePath_))) {}

TVQBuiltInSimulator::~TVQBuiltInSimulator() = default;

std::string TVQBuiltInSimulator::DefaultStorePath() {
    // A variable that is set but empty counts as unset.
    if (const char* path = std::getenv(kStoreEnv); path != nullptr && *path != '\0') return path;
    return (std::filesystem::path(TVQSettings::UserPathFromEnvironment()).parent_path() / kStoreFile)
        .string();
}

bool TVQBuiltInSimulator::Load() {
    // The first result is kept, so a failed load is neither retried nor reported again.
    if (loaded_) return usable_;
    loaded_ = true;
    std::string error;
    usable_ = simulator_->LoadStore(error);
    if (!usable_)
        MessageBox("The memory of the built-in simulator could not be read.\n" + error, "", MB_ICONSTOP);
    return usable_;
}

// After a failed load the link is still created, with a null channel.
std::unique_ptr<TVQXComm> TVQBuiltInSimulator::OpenLink(const TVQProject* project) {
    return std::make_unique<TVQXComm>(OpenChannel(), project);
}

std::unique_ptr<TVQTransport> TVQBuiltInSimulator::OpenChannel() {
    if (!Load()) return nullptr;
    return simulator_->MakeTransport();
}

bool TVQBuiltInSimulator::Save() {
    // Returns true when there is nothing to write. A store that failed to load is never
    // overwritten.
    if (!loaded_ || !usable_ || !simulator_->HasUnsavedChanges()) return true;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(storePath_).parent_path(), ignored);
    std::string error;
    if (simulator_->SaveStore(error)) return true;
    MessageBox("The memory of the built-in simulator could not be kept.\n" + error, "", MB_ICONSTOP);
    return false;
}

}  // namespace vq
