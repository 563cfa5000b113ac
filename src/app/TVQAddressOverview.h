// The address overview of one panel as text: the panel-wide addresses that apply to its
// model (the local password masked), the message count, and one row per address a
// message's data items use. The windowed application shows the same rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class TVQPanel;
class TVQProject;

class TVQAddressOverview {
public:
    struct Item {
        std::string label;
        std::string value;
    };
    struct Row {
        int item = 0;
        std::string address;
        std::string message;   // the message number, or "Local"
        std::string function;  // "Data 1", "Decimal Point", "Data 2", "Data 3"
        std::string access;
        std::string password;  // "LOCAL", "PLC" or "N/A"
    };

    // The panel items that apply to the panel's model, in the window's order.
    static std::vector<Item> PanelItems(const TVQPanel& panel);
    // One row per non-empty address of the messages' data items, numbered from 1.
    static std::vector<Row> Rows(const TVQPanel& panel);
    // The list's column titles; the sixth ("Password") only on model 3.
    static std::vector<std::string> Columns(std::int32_t model);
    // One asterisk per digit of the password's decimal form.
    static std::string MaskedPassword(std::uint32_t password);

    // The whole overview, tab-separated: project and PLC, the panel items, the message
    // count, then the column titles and the rows.
    static std::string Text(const TVQProject& project, const TVQPanel& panel);

private:
    // The password column of a row: data item 1 names the password guarding it.
    static std::string PasswordText(bool isData1, bool protectedByPassword, bool localPassword);
};

}  // namespace vq
