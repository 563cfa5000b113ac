/*
 * Builds the configured device behind one shared line and decides when its memory goes to the
 * store. The decision rests on the device's change counter, compared with the value remembered at
 * construction, after a load and after a save. Without a store path, loading and saving succeed
 * and do nothing.
 */
#include "TVQSimulator.h"

#include "TVQSimMultiplexer.h"
#include "TVQSimPanel.h"
#include "TVQSimStore.h"

namespace vq {

TVQSimulator::TVQSimulator(const TVQSimConfig& config)
    : config_(config), line_(std::make_shared<TVQSimLine>(config.MakeDevice(), config.faults)) {
    savedChanges_ = line_->Device().ChangeCount();
}

bool TVQSimulator::LoadStore(std::string& error) {
    if (config_.storePath.empty()) {
        return true;
    }
    if (!TVQSimStore::Load(config_.storePath, line_->Device(), error)) {
        return false;
    }
    // Loading may itself move the counter, so the baseline is taken afterwards; otherwise a fresh
    // load could look unsaved.
    savedChanges_ = line_->Device().ChangeCount();
    return true;
}

bool TVQSimulator::SaveStore(std::string& error) {
    if (config_.storePath.empty() || !HasUnsavedChanges()) {
        return true;
    }
    if (!TVQSimStore::Save(config_.storePath, line_->Device(), error)) {
        return false;
    }
    // Moved only after a successful save, so after a failure the changes still count as unsaved
    // and a later call tries again.
    savedChanges_ = line_->Device().ChangeCount();
    return true;
}

bool TVQSimulator::CanSaveStore(std::string& error) const {
    return config_.storePath.empty() || TVQSimStore::CanSave(config_.storePath, error);
}

bool TVQSimulator::HasUnsavedChanges() const {
    return !config_.storePath.empty() && line_->Device().ChangeCount() != savedChanges_;
}

std::unique_ptr<TVQSimTransport> TVQSimulator::MakeTransport() const {
    // The transport shares ownership of the line, which therefore outlives this object if need be.
    return std::make_unique<TVQSimTransport>(line_);
}

TVQSimPanel* TVQSimulator::Panel(int port) {
    if (port == 0) {
        // Null when the device on the line is not a panel, such as a multiplexer.
        return dynamic_cast<TVQSimPanel*>(&line_->Device());
    }
    TVQSimMultiplexer* mux = Multiplexer();
    return mux ? mux->Panel(port) : nullptr;
}

TVQSimMultiplexer* TVQSimulator::Multiplexer() { return dynamic_cast<TVQSimMultiplexer*>(&line_->Device()); }

}  // namespace vq
