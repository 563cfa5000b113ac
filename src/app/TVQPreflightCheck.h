// What a write would send that the panel cannot hold: values the wire fields cannot carry
// (a level of 257 arrives as 1, a 22-character text is cut) and values the message rules
// rule out (two messages with one number, a PLC message numbered among the local ones).
// Run before a port opens, so that a project that fails sends nothing; the file reader
// stays tolerant and such a project still opens for repair.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class TVQLedButtonSet;
class TVQMessage;
class TVQPanel;
class TVQPlcAttributes;
class TVQProject;

class TVQPreflightCheck {
public:
    // The text a refused write shows above its findings.
    static constexpr const char* kRefusedText =
        "Panel program can not be uploaded as the panel cannot hold some of its values.";

    // One line per value, in project terms ("Port 1, message 5: text has 22 characters,
    // the panel holds 20"), project first, then every panel in list order; empty when the
    // project can be written.
    static std::vector<std::string> Findings(const TVQProject& project);

private:
    using Lines = std::vector<std::string>;
    using Messages = std::vector<const TVQMessage*>;

    static void CheckAttributes(const TVQProject& project, Lines& out);
    static void CheckPanel(const TVQPanel& panel, Lines& out);
    // Numbers, order and the first local message number of a text panel.
    static void CheckNumbering(const TVQPanel& panel, Lines& out);
    // The PLC messages come first, in number order.
    static void CheckOrder(const TVQPanel& panel, const std::string& where, Lines& out);
    // In range, and one above the last PLC message.
    static void CheckFirstLocalNumber(std::int32_t first, const Messages& plc, const std::string& where,
                                      Lines& out);
    static void CheckSetPointNumbering(const TVQPanel& panel, Lines& out);
    // Levels and tree shape of the local entries.
    static void CheckTree(const TVQPanel& panel, Lines& out);
    static void CheckText(const TVQPanel& panel, const TVQMessage& message, const std::string& where,
                          Lines& out);
    static void CheckDataItems(const TVQPanel& panel, const TVQMessage& message, const std::string& where,
                               Lines& out);
    static void CheckLedButtons(const TVQLedButtonSet& set, const std::string& where, Lines& out);
    // PLC message numbers that occur more than once, each pair named once.
    static void CheckDuplicates(const Messages& messages, const std::string& where, Lines& out);
};

}  // namespace vq
