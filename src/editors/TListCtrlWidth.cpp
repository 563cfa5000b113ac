/*
 * Reads and writes a list's column widths through the settings object, one value per column.
 */
#include "TListCtrlWidth.h"

#include "platform/TVQSettings.h"

namespace vq {

TListCtrlWidth::TListCtrlWidth(TVQSettings& settings, std::string section, int columns)
    : settings_(settings), section_(std::move(section)), columns_(columns) {}

std::string TListCtrlWidth::Key(int column) { return "Width " + std::to_string(column); }

std::vector<int> TListCtrlWidth::Restore() const {
    std::vector<int> widths;
    for (int column = 0; column < columns_; ++column)
        widths.push_back(settings_.UserInt(section_, Key(column), kDefaultWidth));
    return widths;
}

bool TListCtrlWidth::Save(const std::vector<int>& widths) const {
    bool saved = true;
    // Widths beyond columns_ are ignored, and columns without a given width are not written. The
    // write stands before "&& saved", so one failure does not stop the later columns.
    for (int column = 0; column < columns_ && column < static_cast<int>(widths.size()); ++column)
        saved = settings_.SetUserInt(section_, Key(column), widths[static_cast<std::size_t>(column)]) && saved;
    return saved;
}

}  // namespace vq
