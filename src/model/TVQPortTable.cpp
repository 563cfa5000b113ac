#include "TVQPortTable.h"

#include <algorithm>

#include "TVQPanel.h"

namespace vq {

namespace {

bool IsPort(int port) { return port >= 1 && port <= TVQPortTable::kPortCount; }

}  // namespace

bool TVQPortTable::SetEntry(const TVQPanel& panel) { return SetEntry(panel.Port(), panel.Model()); }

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

}  // namespace vq
