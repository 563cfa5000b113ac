// Which panel model sits on each of the five multiplexer ports, and the port the
// editors and port commands act on.
#pragma once

#include <array>
#include <cstdint>

namespace vq {

class TVQLineReader;
class TVQLineWriter;
class TVQPanel;

class TVQPortTable {
public:
    static constexpr int kPortCount = 5;

    TVQPortTable() = default;

    std::int32_t CurrentPort() const { return currentPort_; }
    void SetCurrentPort(std::int32_t port) { currentPort_ = port; }

    // The entry of the panel's port becomes the panel's model code; false (nothing
    // changed) when its port number is outside 1-5.
    bool SetEntry(const TVQPanel& panel);
    // The entry of port (1-5) becomes model; false for any other port.
    bool SetEntry(int port, std::int32_t model);
    // false for a port outside 1-5.
    bool ClearEntry(int port);
    void ClearAll();
    // The model code on port (1-5); 0 for any other port.
    std::int32_t Entry(int port) const;
    bool HasPanel(int port) const { return Entry(port) != 0; }
    // Ports with a panel.
    int Count() const;

    const std::array<std::int32_t, kPortCount>& Entries() const { return models_; }

    // Six lines: the model codes on ports 1-5, then the current port.
    void Write(TVQLineWriter& out) const;
    // False (the table unchanged) unless all six values lie in 0-5.
    bool Read(TVQLineReader& in);

private:
    std::int32_t currentPort_ = 1;
    std::array<std::int32_t, kPortCount> models_{};
};

}  // namespace vq
