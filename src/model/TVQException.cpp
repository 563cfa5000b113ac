/*
 * Builds the error texts a project reader shows, in two ways. An exception with an id stores only
 * the value found, and MessageText puts it into that id's text when asked. An exception without an
 * id carries its finished text.
 */
#include "TVQException.h"

#include "platform/UiHost.h"

namespace vq {

namespace {

const char* const kUnknownValueTypeText =
    "Error Z006: Unknown value type (%1) encountered while loading project. Known values are 0(BCD) and "
    "1 (Binary)";
const char* const kPlcDllNotFoundText =
    "Error P007: PLC dll for this PLC (Manufacturer ID : %d, Model ID : %d)\nnot found in this system";

}  // namespace

TVQException TVQException::UnknownValueType(long long valueFound) {
    return TVQException(kUnknownValueTypeId, std::to_string(valueFound));
}

TVQException TVQException::PlcDllNotFound(unsigned manufacturerId, unsigned modelId) {
    std::string text = kPlcDllNotFoundText;
    // Each pass replaces the first %d left, so ids 3 and 12 fill the manufacturer and then the
    // model.
    for (const unsigned id : {manufacturerId, modelId}) {
        const std::size_t at = text.find("%d");
        text.replace(at, 2, std::to_string(id));
    }
    // With its own id, MessageText would fetch the unfilled pattern again and lose both numbers.
    return TVQException(kNoId, text);
}

std::string TVQException::StringText(unsigned id) {
    switch (id) {
        case kUnknownValueTypeId:
            return kUnknownValueTypeText;
        case kPlcDllNotFoundId:
            return kPlcDllNotFoundText;
        default:
            return "";
    }
}

std::string TVQException::MessageText() const {
    if (id_ == kNoId) return text_;
    std::string text = StringText(id_);
    const std::size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, text_);
    return text;
}

void TVQException::Show() const { MessageBox(MessageText(), "Error", MB_ICONSTOP); }

}  // namespace vq
