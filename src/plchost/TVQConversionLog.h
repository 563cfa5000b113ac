// The address conversion log of one PLC change: one line per converted tag, in the
// order the tags were visited, each "old<TAB>new<TAB>remark<TAB>". The "Address
// conversion log" window shows its rows and saves it through SaveTo / SaveInteractively.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <vector>

namespace vq {

class TVQConversionLog {
public:
    static constexpr const char* kTitle = "Address conversion log";
    static constexpr const char* kRebuildFailed = "Unable to rebuild the address for the new PLC";
    static constexpr const char* kFileFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
    // Column headings of the window and of the saved file.
    static const std::array<const char*, 3> kColumns;

    using Row = std::array<std::string, 3>;

    void Add(const std::string& oldAddress, const std::string& newAddress, const std::string& remark);
    // A converted tag: its new canonical text, no remark.
    void AddConverted(const std::string& oldAddress, const std::string& newAddress);
    // A tag the new PLC refused: a single space as new text and the rebuild remark.
    void AddRejected(const std::string& oldAddress);

    const std::vector<std::string>& Lines() const { return lines_; }
    bool IsEmpty() const { return lines_.empty(); }

    // The window's rows: each line split at its tabs; lines whose first field is empty
    // are left out.
    std::vector<Row> Rows() const;
    // The saved file's text, created at the given time (the user's date and time format).
    std::string FileText(std::time_t created) const;
    // Writes FileText(now) to path as one step (a regular file only); false when the
    // file cannot be written, error then saying why.
    bool SaveTo(const std::string& path) const;
    bool SaveTo(const std::string& path, std::string& error) const;
    // "&Save log...": asks for a file through the host and writes it. False when the
    // user cancels (the window then stays open); true once a file was chosen, written
    // or not (the window closes).
    bool SaveInteractively() const;

private:
    std::vector<std::string> lines_;
};

}  // namespace vq
