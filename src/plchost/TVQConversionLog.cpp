/*
 * Keeps each log entry as one tab-separated string and derives both the table rows and the saved
 * text from those strings. The converted and rejected cases both go through Add, so the field
 * layout is set in one place. Rows and FileText work from the stored lines anew on each call, and
 * saving leaves the log unchanged.
 */
#include "TVQConversionLog.h"

#include "model/TVQAtomicFile.h"
#include "platform/UiHost.h"

namespace vq {

const std::array<const char*, 3> TVQConversionLog::kColumns = {"Old address", "New address", "Remarks"};

void TVQConversionLog::Add(const std::string& oldAddress, const std::string& newAddress,
                           const std::string& remark) {
    lines_.push_back(oldAddress + "\t" + newAddress + "\t" + remark + "\t");
}

void TVQConversionLog::AddConverted(const std::string& oldAddress, const std::string& newAddress) {
    Add(oldAddress, newAddress, std::string());
}

void TVQConversionLog::AddRejected(const std::string& oldAddress) { Add(oldAddress, " ", kRebuildFailed); }

std::vector<TVQConversionLog::Row> TVQConversionLog::Rows() const {
    std::vector<Row> rows;
    for (const std::string& line : lines_) {
        Row row;
        std::size_t start = 0;
        // For "D5<TAB>D0005<TAB><TAB>" the tabs at 2, 8 and 9 give "D5", "D0005" and an empty
        // remark. A missing tab ends the split early, leaving later fields empty; text after the
        // third tab is ignored.
        for (std::size_t column = 0; column < row.size(); ++column) {
            const std::size_t tab = line.find('\t', start);
            row[column] = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (!row[0].empty()) rows.push_back(std::move(row));
    }
    return rows;
}

std::string TVQConversionLog::FileText(std::time_t created) const {
    std::tm local{};
    localtime_r(&created, &local);
    char when[128] = {};
    // The user's own date and time format (the locale's "%c").
    std::strftime(when, sizeof when, "%c", &local);
    std::string text = "Address conversion log file\n";
    text += std::string("Created on : ") + when + "\n";
    text += std::string(kColumns[0]) + "\t" + kColumns[1] + "\t\t" + kColumns[2] + "\n\n";
    for (const std::string& line : lines_) text += line + "\n";
    return text;
}

bool TVQConversionLog::SaveTo(const std::string& path) const {
    std::string ignored;
    return SaveTo(path, ignored);
}

bool TVQConversionLog::SaveTo(const std::string& path, std::string& error) const {
    TVQAtomicFile file(path);
    // The clock is read here, so every save carries its own creation time.
    if (file.Write(FileText(std::time(nullptr)))) return true;
    // Set only on failure; after a success the caller's string keeps its earlier content.
    error = file.ErrorText();
    return false;
}

bool TVQConversionLog::SaveInteractively() const {
    FileDialogRequest request;
    request.save = true;
    request.filter = kFileFilter;
    request.hideReadOnly = true;
    request.overwritePrompt = true;
    std::string path;
    if (!ChooseFile(request, path)) return false;
    SaveTo(path);
    return true;
}

}  // namespace vq
