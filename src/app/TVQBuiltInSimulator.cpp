/*
 * Runs one simulated installation that is created lazily from a store file and reached through
 * in-process transports. OpenLink, OpenChannel and BecomeSystemOf go through Load, which reads the
 * store once and remembers the result. BecomeSystemOf swaps in a new simulator when the project
 * needs another shape, and Save writes the memory back if it changed. Captions come from the
 * simulator once it exists, and before that from the shape kept in the store.
 */
#include "TVQBuiltInSimulator.h"

#include <cstdlib>
#include <filesystem>

#include "link/TVQXComm.h"
#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"
#include "platform/TVQSettings.h"
#include "platform/UiHost.h"
#include "sim/TVQSimStore.h"
#include "sim/TVQSimulator.h"

namespace vq {

namespace {

// A VQ-M1, or the installation the store was kept for.
TVQSimConfig StoredConfig(const std::string& storePath) {
    TVQSimConfig config;
    // Set before ReadShape, whose result is not checked, so this model is the fallback.
    config.panel.model = TVQPanelModel::kVQM1;
    TVQSimStore::ReadShape(storePath, config);
    config.storePath = storePath;
    return config;
}

// Derives the shape from the project alone; no memory contents are carried over. A single-panel
// project without a usable panel 1 stays on the default model.
TVQSimConfig SystemOf(const TVQProject& project, const std::string& storePath) {
    TVQSimConfig config;
    config.storePath = storePath;
    config.panel.model = TVQPanelModel::kVQM1;
    if (!project.IsMultiPanel()) {
        const TVQPanel* panel = project.FindPanel(1);
        if (panel != nullptr && TVQPanelModel::IsPanel(panel->Model())) config.panel.model = panel->Model();
        return config;
    }
    config.multiplexer = true;
    for (const TVQPanel& panel : project.Panels()) {
        const int port = panel.Port();
        // Ports count from 1 and the array from 0, so port 3 fills ports[2]. Panels outside the
        // range or of an unknown model are left out.
        if (port < 1 || port > static_cast<int>(config.mux.ports.size()) ||
            !TVQPanelModel::IsPanel(panel.Model()))
            continue;
        TVQSimPanelConfig onPort;
        onPort.model = panel.Model();
        config.mux.ports[static_cast<std::size_t>(port - 1)] = onPort;
    }
    return config;
}

// Compares the panel models, and for multiplexers also which ports are occupied; store path and
// memory play no part.
bool SameShape(const TVQSimConfig& a, const TVQSimConfig& b) {
    if (a.multiplexer != b.multiplexer) return false;
    if (!a.multiplexer) return a.panel.model == b.panel.model;
    for (std::size_t i = 0; i < a.mux.ports.size(); ++i) {
        if (a.mux.ports[i].has_value() != b.mux.ports[i].has_value()) return false;
        if (a.mux.ports[i] && a.mux.ports[i]->model != b.mux.ports[i]->model) return false;
    }
    return true;
}

}  // namespace

TVQBuiltInSimulator::TVQBuiltInSimulator(const std::string& storePath)
    : storePath_(storePath.empty() ? DefaultStorePath() : storePath) {}

TVQBuiltInSimulator::~TVQBuiltInSimulator() = default;

std::string TVQBuiltInSimulator::DefaultStorePath() {
    if (const char* path = std::getenv(kStoreEnv); path != nullptr && *path != '\0') return path;
    return (std::filesystem::path(TVQSettings::UserPathFromEnvironment()).parent_path() / kStoreFile)
        .string();
}

bool TVQBuiltInSimulator::Load() {
    // A failed load is not retried, so its message appears once and later calls just return false.
    if (loaded_) return usable_;
    loaded_ = true;
    simulator_ = std::make_unique<TVQSimulator>(StoredConfig(storePath_));
    std::string error;
    usable_ = simulator_->LoadStore(error);
    if (!usable_)
        MessageBox("The memory of the built-in simulator could not be read.\n" + error, "", MB_ICONSTOP);
    return usable_;
}

std::unique_ptr<TVQXComm> TVQBuiltInSimulator::OpenLink(const TVQProject* project) {
    return std::make_unique<TVQXComm>(OpenChannel(), project);
}

std::unique_ptr<TVQTransport> TVQBuiltInSimulator::OpenChannel() {
    if (!Load()) return nullptr;
    return simulator_->MakeTransport();
}

void TVQBuiltInSimulator::BecomeSystemOf(const TVQProject& project) {
    if (!Load()) return;
    TVQSimConfig system = SystemOf(project, storePath_);
    // An equal shape keeps the current simulator together with its memory.
    if (SameShape(system, simulator_->Config())) return;
    simulator_ = std::make_unique<TVQSimulator>(system);
    // The store still holds the old shape; the mark gets the new one past Save's early return.
    simulator_->MarkUnsaved();
}

bool TVQBuiltInSimulator::Save() {
    // After a failed load nothing is written, so the unreadable store file stays as it is.
    if (!loaded_ || !usable_ || !simulator_->HasUnsavedChanges()) return true;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(storePath_).parent_path(), ignored);
    std::string error;
    if (simulator_->SaveStore(error)) return true;
    MessageBox("The memory of the built-in simulator could not be kept.\n" + error, "", MB_ICONSTOP);
    return false;
}

std::string TVQBuiltInSimulator::Caption(const TVQSimConfig& config) {
    if (config.multiplexer) return "Simulated multiplexer";
    return std::string(kDisplayName) + " (" + TVQPanelModel::Name(config.panel.model) + ")";
}

std::string TVQBuiltInSimulator::Caption() const {
    if (simulator_ != nullptr) return Caption(simulator_->Config());
    return CaptionOfStore(storePath_);
}

std::string TVQBuiltInSimulator::CaptionOfStore(const std::string& storePath) {
    return Caption(StoredConfig(storePath));
}

}  // namespace vq
