// What the log window shows and saves: the texts joined, with the data item markers of
// message texts replaced one for one ('1', '2', '3' and '.'), and in data report mode
// the colour of every replaced character, so the window only paints it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UiHost.h"

namespace vq {

class TVQLogText {
public:
    enum class Mode { ConversionLog, DataReport };

    struct Colour {
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        bool operator==(const Colour&) const = default;
    };
    static constexpr Colour kRed{255, 0, 0};
    static constexpr Colour kBlue{0, 0, 255};
    static constexpr Colour kGreen{0, 128, 0};

    // Characters start .. start + length - 1 of Text() in colour.
    struct Run {
        std::size_t start = 0;
        std::size_t length = 0;
        Colour colour;
        bool operator==(const Run&) const = default;
    };

    static constexpr std::string_view kConversionLogTitle = "Think & Do conversion log";
    static constexpr std::string_view kDataReportTitle = "Unable to download";
    static constexpr std::string_view kFontFamily = "Courier New";
    static constexpr int kFontHeight = -13;  // logical units

    TVQLogText(const std::vector<std::string>& texts, Mode mode);

    std::string_view Title() const;
    // What the field shows and a save writes (its line feeds are this platform's line
    // ends, so the file holds it as it is).
    const std::string& Text() const { return text_; }
    // The coloured characters; none in conversion-log mode.
    const std::vector<Run>& Runs() const { return runs_; }

    // "&Save log...": the save-file window, then the text into the chosen file. True when
    // the log window closes: a file was chosen, whether or not it could be written (a
    // failed write leaves no file behind and shows nothing). False on Cancel.
    bool Save() const;
    // Writes Text() to path; false when the file cannot be written.
    bool SaveTo(const std::string& path) const;
    static FileDialogRequest SaveRequest();

private:
    void Replace();
    void AddRun(std::size_t position, Colour colour);

    Mode mode_;
    std::string text_;
    std::vector<Run> runs_;
};

}  // namespace vq
