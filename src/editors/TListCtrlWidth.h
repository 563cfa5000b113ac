// The column widths of a report list kept in the user's settings: one section per list,
// values "Width %d" per column, 100 when nothing is stored.
#pragma once

#include <string>
#include <vector>

namespace vq {

class TVQSettings;

class TListCtrlWidth {
public:
    static constexpr int kDefaultWidth = 100;

    // settings must outlive this object.
    TListCtrlWidth(TVQSettings& settings, std::string section, int columns);

    // "Width 0" ... of the section, each kDefaultWidth when absent.
    std::vector<int> Restore() const;
    // Stores every column's width; false when the settings file could not be written.
    bool Save(const std::vector<int>& widths) const;

    static std::string Key(int column);

private:
    TVQSettings& settings_;
    const std::string section_;
    const int columns_;
};

}  // namespace vq
