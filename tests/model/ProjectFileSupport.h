// Helpers of the project file tests: a catalogue answering from a table, file texts built
// from lines, and projects that fill every record of each panel model.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "model/TVQLineWriter.h"
#include "model/TVQPlcLookup.h"
#include "model/TVQProject.h"

namespace vq::test {

// A catalogue whose scan has already finished.
class TablePlcLookup : public TVQPlcLookup {
public:
    void Add(std::uint8_t manufacturerId, std::uint8_t modelId, std::string name, std::string path) {
        entries_[{manufacturerId, modelId}] = Entry{std::move(name), std::move(path)};
    }
    Entry LookUpPlc(std::uint8_t manufacturerId, std::uint8_t modelId) override {
        ++calls_;
        const auto it = entries_.find({manufacturerId, modelId});
        return it != entries_.end() ? it->second : Entry{};
    }
    int Calls() const { return calls_; }

private:
    std::map<std::pair<int, int>, Entry> entries_;
    int calls_ = 0;
};

inline const char* const kPlcName = "IDEC Computer Link";
inline const char* const kPlcPath = "/opt/vqscribon/dll/VQSeriesText_Tolvane.dll";

// The lookup every test project's PLC (31, 2) is found in.
inline TablePlcLookup DefaultLookup() {
    TablePlcLookup lookup;
    lookup.Add(31, 2, kPlcName, kPlcPath);
    return lookup;
}

// Lines joined with CR LF, as a project file holds them.
inline std::string FileLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

inline std::string FileText(const TVQProject& project) {
    TVQLineWriter out;
    project.Write(out);
    return out.Text();
}

inline std::string Markers(unsigned char marker, int count) {
    return std::string(static_cast<std::size_t>(count), static_cast<char>(marker));
}

inline void SetTag(TVQTag& tag, const std::string& address, std::int32_t valueType,
                   const std::string& tagName = std::string()) {
    tag.SetAddress(address);
    tag.SetValueType(valueType);
    tag.SetTagName(tagName);
}

inline void GiveAttributes(TVQProject& project) {
    project.Attributes().SetPlcName(kPlcName);
    project.Attributes().SetModulePath(kPlcPath);
    project.Attributes().SetEncodedAddressLength(5);
    project.Attributes().SetBytes({31, 2, 0, 0, 9, 1, 0, 3, 255});
}

// A panel of that model with every record its file form has, values away from the
// defaults: PLC messages with all three data items, a PLC-controlled decimal point, both
// password kinds, limits at the 32-bit ends, local folders and messages, LED modes,
// words, lines, passwords and switches.
inline void FillPanel(TVQPanel& panel, int seed) {
    const bool setPoint = panel.IsSetPointPanel();
    const std::string tagSuffix = std::to_string(seed);
    for (int i = 0; i < 6; ++i) {
        TVQMessage& message = panel.AddMessage();
        message.SetNumber(i + 1 + seed);
        message.SetPlcMessage(1);
        TVQReadWriteTag& data1 = message.Data1();
        if (setPoint) {
            message.SetText("Row " + std::to_string(i));
            message.SetSetPointEnabled(i % 2 == 0);
        } else {
            std::string text = "T" + Markers(0xFF, 3);
            if (i % 2 == 0) text += Markers(0xFC, 1);
            if (i % 3 != 2) text += " " + Markers(0xFE, 2);
            if (i >= 2) text += Markers(0xFD, 1);
            message.SetText(text);
            SetTag(message.Data2(), "V" + std::to_string(3000 + i), i % 4, "Two" + tagSuffix);
            SetTag(message.Data3(), "V" + std::to_string(3100 + i), 3 - i % 4);
            data1.SetPasswordProtected(i % 3 != 0);
            // The file keeps the password source only for a protected item.
            data1.SetLocalPassword(i % 3 == 0 || i % 2 == 0);
        }
        data1.SetPlcDecimalPoint(i % 2 == 0);
        if (data1.PlcDecimalPoint()) SetTag(data1.DecimalPointRegister(), "V" + std::to_string(4000 + i), 0);
        data1.SetFixedDecimalPoint(data1.PlcDecimalPoint() ? TVQReadWriteTag::kNoDecimalPoint
                                                           : static_cast<std::uint16_t>(i));
        // The file keeps the limits only when they are present.
        data1.SetLimitsPresent(i != 1);
        if (data1.LimitsPresent()) {
            data1.SetMaximum(i == 3 ? -1 : 9999 + i);  // -1: a stored 4294967295
            data1.SetMinimum(i == 4 ? INT32_MIN : i);
        }
        data1.SetAccessType(i % 3);
        SetTag(data1, i == 5 ? "" : "V" + std::to_string(2000 + i), i % 4, i == 5 ? "" : "One" + tagSuffix);
        for (int n = 1; n <= 3; ++n) message.SetLeadingZeroes(n, (i + n) % 2 == 0);
    }
    if (!setPoint) {
        for (int i = 0; i < 3; ++i) {
            TVQMessage& local = panel.AddMessage();
            local.SetNumber(256 - i);
            local.SetText(i == 0 ? "Setup" : "Item " + Markers(0xFF, 2));
            local.SetPlcMessage(0);
            local.SetFolder(i == 0 ? 1 : 0);
            local.SetLevel(static_cast<std::int16_t>(i == 0 ? 0 : 1));
            if (i == 2) SetTag(local.Data1(), "V2100", 1);
        }
        TVQLedButtonSet& set = panel.LedButtons();
        for (int n = 1; n <= 5; ++n) {
            set.SetLedMode(n, (n + seed) % 3);
            set.SetButtonAction(n, (n * 2 + seed) % 3);
        }
        SetTag(set.LedWord(), "V1400", 1, "Leds");
        SetTag(set.ButtonWord(), "V1401", 1);
    }
    panel.SetFirstLocalNumber(7 + seed);
    panel.SetEnableBeeper(seed % 2 == 0);
    panel.SetPlcMessageDelay(false);
    panel.SetDisplayCursor(seed % 2 != 0);
    for (int n = 1; n <= panel.DisplayLineCount(); ++n) {
        SetTag(panel.LineRegister(n), "V" + std::to_string(1500 + n), n % 2, "Line" + std::to_string(n));
    }
    if (panel.Model() == 3) {
        SetTag(panel.Annunciator(), "V1402", 1, "Lamps");
        SetTag(panel.PlcPasswordRegister(), "V1403", 3);
        panel.SetLocalPassword(4294967295u);
    }
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A fresh folder under the test binary folder, removed with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::path(VQ_TEST_BINARY_DIR) /
                ("tmp-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace vq::test
