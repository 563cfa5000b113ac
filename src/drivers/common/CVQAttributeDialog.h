// The attribute dialog every driver module shows for its attribute file: the file is
// checked and replaced by the module's defaults where needed, read, shown as a platform
// form dialog, and rewritten on OK. A module derives from it and describes its controls
// and how they map to its attribute bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TVQAtrFile.h"
#include "TVQMessageSwitch.h"
#include "platform/FormDialog.h"

namespace vq {

class CVQAttributeDialog {
public:
    CVQAttributeDialog(std::string path, const TVQAtrFile& format, const TVQMessageSwitch& messages);
    virtual ~CVQAttributeDialog() = default;
    CVQAttributeDialog(const CVQAttributeDialog&) = delete;
    CVQAttributeDialog& operator=(const CVQAttributeDialog&) = delete;

    // Prepares the file, runs the dialog through the installed host and returns IDOK or
    // IDCANCEL. On Cancel the file is left as it was after the preparation.
    int DoModal();

    const std::string& Path() const { return path_; }
    // The attribute bytes the dialog works on (after DoModal: what was last written or read).
    const std::vector<std::uint8_t>& Attributes() const { return attributes_; }

protected:
    // The module's default attribute bytes.
    virtual std::vector<std::uint8_t> DefaultAttributes() const = 0;
    // Writes the default file over a foreign one (and over a missing one when
    // CreatesMissingFile() says so). The default writes DefaultAttributes().
    virtual bool WriteDefaultFile();
    // Whether a missing file is created with the defaults before the dialog opens.
    virtual bool CreatesMissingFile() const { return false; }
    // Reads the existing file into attributes; false when it cannot be read.
    virtual bool LoadAttributes(std::vector<std::uint8_t>& attributes);
    // Called after the file was read successfully.
    virtual void OnLoaded(const std::vector<std::uint8_t>& attributes);
    // Describes the controls, filled from attributes.
    virtual void BuildForm(FormDialog& form, const std::vector<std::uint8_t>& attributes) = 0;
    // On OK, after the standard number checks: stores the controls into attributes, or
    // returns false (with focusId set) to keep the dialog open.
    virtual bool StoreForm(FormDialog& form, std::vector<std::uint8_t>& attributes, int& focusId) = 0;
    // Called after the file was written on OK.
    virtual void OnWritten(const std::vector<std::uint8_t>& attributes);
    // Whether the dialog closes although the file could not be written.
    virtual bool ClosesOnWriteFailure() const { return false; }
    virtual std::string ReadFailureText() const = 0;
    virtual std::string WriteFailureText() const = 0;
    // Shows an attribute file message; the default goes through the module's message switch.
    virtual void ShowFileMessage(const std::string& text);

    const TVQAtrFile& Format() const { return format_; }
    const TVQMessageSwitch& Messages() const { return messages_; }

private:
    void PrepareFile();
    void ReadFile();
    bool Accept(FormDialog& form, int& focusId);

    std::string path_;
    const TVQAtrFile& format_;
    const TVQMessageSwitch& messages_;
    std::vector<std::uint8_t> attributes_;
};

}  // namespace vq
