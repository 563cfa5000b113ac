/*
 * Keeps one model code per port in an array, port p at index p - 1, with 0 marking an empty port.
 * SetEntry, ClearEntry and Entry share one port check, so a bad port changes nothing or reads as
 * 0.
 */
#include "TVQPortTable.h"

#include <algorithm>

#include "TVQLineReader.h"
#include "TVQLineWriter.h"
#include "TVQPanel.h"

namespace vq {

namespace {

bool IsPort(int port) { return port >= 1 && port <= TVQPortTable::kPortCount; }

}  // namespace

bool TVQPortTable::SetEntry(const TVQPanel& panel) { return SetEntry(panel.Port(), panel.Model()); }

// The model is stored unchecked; callers must keep it within 0-5, or Read will refuse the table
// once written.
bool TVQPortTable::SetEntry(int port, std::int32_t model) {
    if (!IsPort(port)) return false;
    models_[static_cast<std::size_t>(port - 1)] = model;
    return true;
}

bool TVQPortTable::ClearEntry(int port) { return SetEntry(port, 0); }

void TVQPortTable::ClearAll() { models_.fill(0); }

std::int32_t TVQPortTable::Entry(int port) const {
    return IsPort(port) ? models_[static_cast<std::size_t>(port - 1)] : 0;
}

int TVQPortTable::Count() const {
    return static_cast<int>(
        std::count_if(models_.begin(), models_.end(), [](std::int32_t m) { return m != 0; }));
}

void TVQPortTable::Write(TVQLineWriter& out) const {
    for (const std::int32_t model : models_) out.WriteNumber(model);
    out.WriteNumber(currentPort_);
}

bool TVQPortTable::Read(TVQLineReader& in) {
    // Holds all six values until each has passed, so a failure on the last one leaves the table
    // untouched.
    std::array<std::int64_t, kPortCount + 1> values{};
    for (std::int64_t& value : values) {
        if (!in.ReadInRange(0, 5, value)) return false;
    }
    for (std::size_t i = 0; i < kPortCount; ++i) models_[i] = static_cast<std::int32_t>(values[i]);
    currentPort_ = static_cast<std::int32_t>(values[kPortCount]);
    return true;
}

}  // namespace vq
