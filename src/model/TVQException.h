// The one exception of the program: raised while a project file is read and caught by
// the project reader, which shows it and fails the read.
#pragma once

#include <string>

namespace vq {

class TVQException {
public:
    // String-table ids of the texts the exception may carry.
    static constexpr unsigned kNoId = 0;
    static constexpr unsigned kUnknownValueTypeId = 61578;  // Z006, %1 = the value found
    static constexpr unsigned kPlcDllNotFoundId = 61626;    // P007, formatted by the raiser

    TVQException(unsigned id, std::string text) : id_(id), text_(std::move(text)) {}

    // A tag's value type outside 0-3.
    static TVQException UnknownValueType(long long valueFound);
    // No driver module in this system reports the PLC's ids.
    static TVQException PlcDllNotFound(unsigned manufacturerId, unsigned modelId);

    unsigned Id() const { return id_; }
    const std::string& Text() const { return text_; }
    // What the reader shows: the text of the id with the exception's text in place of
    // %1 when there is an id, else the exception's text.
    std::string MessageText() const;
    // Shows MessageText in a box titled "Error" with a stop icon: how every reader that
    // catches the exception reports it.
    void Show() const;

    // The string-table text of id; empty for an unknown id.
    static std::string StringText(unsigned id);

private:
    unsigned id_;
    std::string text_;
};

}  // namespace vq
