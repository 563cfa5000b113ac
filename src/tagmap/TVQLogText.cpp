/*
 * Joins the texts once, at construction, and swaps each marker byte for the character to show. In
 * data report mode it also records which positions get which colour, merged into runs. After that
 * the text no longer changes, so the runs stay valid for display and a save writes the same text
 * that is shown.
 */
#include "TVQLogText.h"

#include "model/TVQAtomicFile.h"
#include "model/TVQMessage.h"

namespace vq {

TVQLogText::TVQLogText(const std::vector<std::string>& texts, Mode mode) : mode_(mode) {
    for (const std::string& text : texts) text_ += text;
    Replace();
}

std::string_view TVQLogText::Title() const {
    return mode_ == Mode::DataReport ? kDataReportTitle : kConversionLogTitle;
}

void TVQLogText::Replace() {
    for (std::size_t i = 0; i < text_.size(); ++i) {
        char shown = 0;
        Colour colour;
        // Plain char may be signed; without the cast a byte above 127 would turn negative and miss
        // a marker constant of that value.
        switch (static_cast<unsigned char>(text_[i])) {
            case TVQMessage::kData1Marker:
                shown = '1';
                colour = kRed;
                break;
            case TVQMessage::kData2Marker:
                shown = '2';
                colour = kBlue;
                break;
            case TVQMessage::kData3Marker:
                shown = '3';
                colour = kGreen;
                break;
            case TVQMessage::kDecimalPointMarker:
                shown = '.';
                colour = kRed;
                break;
            default:
                continue;
        }
        text_[i] = shown;
        // One byte replaces one byte, so position i holds in the final text.
        if (mode_ == Mode::DataReport) AddRun(i, colour);
    }
}

void TVQLogText::AddRun(std::size_t position, Colour colour) {
    if (!runs_.empty()) {
        Run& last = runs_.back();
        // Positions arrive in rising order, so only the last run can grow: start 4, length 2 takes
        // position 6 and becomes length 3. The decimal point shares red with the first data item,
        // so "1.1" made of such markers is one run.
        if (last.colour == colour && last.start + last.length == position) {
            ++last.length;
            return;
        }
    }
    runs_.push_back(Run{position, 1, colour});
}

bool TVQLogText::Save() const {
    std::string path;
    if (!ChooseFile(SaveRequest(), path)) return false;
    SaveTo(path);
    return true;
}

bool TVQLogText::SaveTo(const std::string& path) const { return TVQAtomicFile(path).Write(text_); }

FileDialogRequest TVQLogText::SaveRequest() {
    FileDialogRequest request;
    request.save = true;
    request.filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
    request.defaultExtension = "txt";
    request.initialPath = "log";
    request.hideReadOnly = true;
    request.overwritePrompt = true;
    return request;
}

}  // namespace vq
