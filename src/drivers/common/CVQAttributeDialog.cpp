/*
 * Runs a settings form whose values are kept as bytes in a file. DoModal prepares the file, reads
 * it into attributes_, builds the form from those bytes and lets the host run it, with Accept as
 * the validator that stores the input. Virtual-style hooks and text methods let a concrete dialog
 * supply defaults, form content and failure behaviour.
 */
#include "CVQAttributeDialog.h"

#include <utility>

#include "platform/UiHost.h"

namespace vq {

CVQAttributeDialog::CVQAttributeDialog(std::string path, const TVQAtrFile& format,
                                       const TVQMessageSwitch& messages)
    : path_(std::move(path)), format_(format), messages_(messages) {}

int CVQAttributeDialog::DoModal() {
    PrepareFile();
    ReadFile();
    FormDialog form;
    BuildForm(form, attributes_);
    // The host gets this callback to decide whether the form may close; a false result keeps it
    // open, with focusId passed on for StoreForm to set.
    form.validator = [this](FormDialog& shown, int& focusId) { return Accept(shown, focusId); };
    return CurrentHost().RunForm(form);
}

bool CVQAttributeDialog::WriteDefaultFile() { return format_.Write(path_, DefaultAttributes()); }

bool CVQAttributeDialog::LoadAttributes(std::vector<std::uint8_t>& attributes) {
    auto read = format_.ReadAttributes(path_);
    if (!read) {
        return false;
    }
    attributes = std::move(*read);
    return true;
}

void CVQAttributeDialog::OnLoaded(const std::vector<std::uint8_t>&) {}

void CVQAttributeDialog::OnWritten(const std::vector<std::uint8_t>&) {}

void CVQAttributeDialog::ShowFileMessage(const std::string& text) { messages_.Show(text, MB_OK); }

void CVQAttributeDialog::PrepareFile() {
    if (TVQAtrFile::Exists(path_)) {
        // An existing file that doesn't match the format is replaced with defaults, whatever
        // CreatesMissingFile says; that choice concerns only a file that isn't there.
        if (!format_.Matches(path_)) {
            WriteDefaultFile();
        }
    } else if (CreatesMissingFile()) {
        WriteDefaultFile();
    }
}

void CVQAttributeDialog::ReadFile() {
    // Defaults go in first, so the form has values even when the file is missing or can't be read.
    attributes_ = DefaultAttributes();
    if (!TVQAtrFile::Exists(path_)) {
        return;
    }
    std::vector<std::uint8_t> read = attributes_;
    if (!LoadAttributes(read)) {
        ShowFileMessage(ReadFailureText());
        return;
    }
    attributes_ = std::move(read);
    OnLoaded(attributes_);
}

bool CVQAttributeDialog::Accept(FormDialog& form, int& focusId) {
    // Works on a copy, so attributes_ changes only after the form was accepted and the file
    // written.
    std::vector<std::uint8_t> stored = attributes_;
    if (!StoreForm(form, stored, focusId)) {
        return false;
    }
    if (!format_.Write(path_, stored)) {
        ShowFileMessage(WriteFailureText());
        // The concrete dialog decides whether a failed write still closes the form; in both cases
        // attributes_ keeps its former values and OnWritten isn't called.
        return ClosesOnWriteFailure();
    }
    attributes_ = std::move(stored);
    OnWritten(attributes_);
    return true;
}

}  // namespace vq
