// The multiplexer's tag table: every panel's tags in one list, in the order of the PLC's
// address comparison, each address once; the panels behind the multiplexer refer to its
// entries by position. Pure: the comparison is given, so it is built without a link or
// a module.
#pragma once

#include <cstdint>
#include <functional>
#include <list>

#include "model/TVQTag.h"

namespace vq {

class TVQPanel;

class TVQMultiplexerTagTable {
public:
    // -1, 0 or 1 as encoded address a sorts before, equal to or after b (the module's
    // CompareMapStrings).
    using Compare = std::function<int(const std::uint8_t* a, const std::uint8_t* b)>;

    // The panels' tag lists one after the other, in the panels' order.
    static TVQTagList Collect(std::list<TVQPanel>& panels);
    // Sorted by compare: stable, and within the list whatever compare answers (an answer
    // other than -1 keeps the pair's order). No compare keeps the order.
    static void Sort(TVQTagList& tags, const Compare& compare);
    // Drops a tag equal to the one before it.
    static void Unique(TVQTagList& tags);
    // Collect, Sort, Unique.
    static TVQTagList Build(std::list<TVQPanel>& panels, const Compare& compare);
};

}  // namespace vq
