// A simulated installation ready to be talked to: the device built from its
// configuration, the line with its faults, and the store that keeps the memory.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "TVQSimConfig.h"
#include "TVQSimLine.h"
#include "TVQSimTransport.h"

namespace vq {

class TVQSimMultiplexer;
class TVQSimPanel;

class TVQSimulator {
public:
    explicit TVQSimulator(const TVQSimConfig& config);

    // Reads the store named by the configuration (nothing to do without one; a missing
    // file is an empty store). False with `error` set when the file cannot be used.
    bool LoadStore(std::string& error);
    // Writes the store when the memory changed since it was loaded or last saved.
    bool SaveStore(std::string& error);
    // Whether the store can be written where the configuration names it (true without
    // one); false with `error` set.
    bool CanSaveStore(std::string& error) const;
    // Always false without a store: there is nothing to save to.
    bool HasUnsavedChanges() const;
    // The memory counts as changed since the store was read, so the next SaveStore writes
    // it: an installation of another shape replaces what the store held.
    void MarkUnsaved() { savedChanges_.reset(); }

    // A transport for one link; links made one after another reach the same device.
    std::unique_ptr<TVQSimTransport> MakeTransport() const;
    const std::shared_ptr<TVQSimLine>& Line() const { return line_; }
    TVQSimDevice& Device() { return line_->Device(); }

    // Port 0: the directly connected panel; 1-5: the panel on that multiplexer port. Null
    // when there is none.
    TVQSimPanel* Panel(int port);
    TVQSimMultiplexer* Multiplexer();

    const TVQSimConfig& Config() const { return config_; }

private:
    TVQSimConfig config_;
    std::shared_ptr<TVQSimLine> line_;
    std::optional<std::uint64_t> savedChanges_;
};

}  // namespace vq
