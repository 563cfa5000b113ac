/*
 * Builds one tag list for the multiplexer from the tags its panels produce. Build runs the three
 * steps in an order that matters: collecting joins the lists, sorting brings equal tags together,
 * and dropping duplicates looks only at neighbours.
 */
#include "TVQMultiplexerTagTable.h"

#include <algorithm>

#include "model/TVQPanel.h"

namespace vq {

TVQTagList TVQMultiplexerTagTable::Collect(std::list<TVQPanel>& panels) {
    TVQTagList all;
    for (TVQPanel& panel : panels) {
        TVQTagList tags;
        panel.BuildTagList(tags);
        all.insert(all.end(), tags.begin(), tags.end());
    }
    return all;
}

void TVQMultiplexerTagTable::Sort(TVQTagList& tags, const Compare& compare) {
    if (!compare) return;
    // A merge sort: it never leaves the list, whatever a module's comparison answers.
    TVQTagList buffer(tags.size());
    const auto before = [&compare](const TVQTag& a, const TVQTag& b) {
        // Only -1 moves the right-hand tag first, so a tie takes the left one and keeps the sort
        // stable.
        return compare(a.AddressInfo().Encoded(), b.AddressInfo().Encoded()) == -1;
    };
    // Runs of width tags are merged in pairs: five tags take passes with width 1, 2 and 4, the
    // last merging four with one.
    for (std::size_t width = 1; width < tags.size(); width *= 2) {
        for (std::size_t left = 0; left < tags.size(); left += 2 * width) {
            const std::size_t middle = std::min(left + width, tags.size());
            const std::size_t right = std::min(left + 2 * width, tags.size());
            std::size_t i = left;
            std::size_t j = middle;
            std::size_t out = left;
            while (i < middle && j < right) buffer[out++] = before(tags[j], tags[i]) ? tags[j++] : tags[i++];
            while (i < middle) buffer[out++] = tags[i++];
            while (j < right) buffer[out++] = tags[j++];
        }
        tags.swap(buffer);
    }
}

void TVQMultiplexerTagTable::Unique(TVQTagList& tags) {
    // Equal tags that are not adjacent both stay, which can happen when no comparison was given.
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
}

TVQTagList TVQMultiplexerTagTable::Build(std::list<TVQPanel>& panels, const Compare& compare) {
    TVQTagList tags = Collect(panels);
    Sort(tags, compare);
    Unique(tags);
    return tags;
}

}  // namespace vq
