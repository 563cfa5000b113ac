/*
 * Builds the address overview of one panel as tab-separated text. Text writes the project lines,
 * the pairs from PanelItems and the message count, then the titles from Columns and the records
 * from Rows. The panel's model decides which panel items appear and whether the password column is
 * written, while Rows fills in the password for every model and leaves its use to the caller.
 */
#include "TVQAddressOverview.h"

#include <cstdio>

#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"

namespace vq {

namespace {

// Tabs stand only between fields, so {"PLC", "X"} becomes PLC, tab, X, newline. An empty field
// keeps its tab and later columns stay in place.
std::string TabJoined(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) line += (i == 0 ? "" : "\t") + fields[i];
    return line + "\n";
}

}  // namespace

// The mask shows the length of the number: 1234 gives four asterisks, and 0 gives one because its
// decimal form is "0". Leading zeros are not part of the number and add none.
std::string TVQAddressOverview::MaskedPassword(std::uint32_t password) {
    return std::string(std::to_string(password).size(), '*');
}

std::vector<TVQAddressOverview::Item> TVQAddressOverview::PanelItems(const TVQPanel& panel) {
    const std::int32_t model = panel.Model();
    // Both ends of the range count as text models; they alone get line two and the LED and button
    // words.
    const bool textModel = model >= TVQPanelModel::kVQM1 && model <= TVQPanelModel::kVQM2;
    const int lines = panel.DisplayLineCount();
    std::vector<Item> items;
    items.push_back({"Line one", panel.LineRegister(1).Address()});
    if (textModel) items.push_back({"Line two", panel.LineRegister(2).Address()});
    // Lines three and four are listed as a pair as soon as the display has more than two lines.
    if (lines > 2) {
        items.push_back({"Line three", panel.LineRegister(3).Address()});
        items.push_back({"Line four", panel.LineRegister(4).Address()});
    }
    if (textModel) {
        items.push_back({"Bit Read (LED's)", panel.LedButtons().LedWord().Address()});
        items.push_back({"Bit Write (Buttons)", panel.LedButtons().ButtonWord().Address()});
    }
    if (TVQPanelModel::HasAnnunciator(model)) {
        items.push_back({"Bit Read (Annunciator Lights)", panel.Annunciator().Address()});
    }
    if (TVQPanelModel::HasPasswords(model)) {
        items.push_back({"PLC Password Register:", panel.PlcPasswordRegister().Address()});
        items.push_back({"Local password:", MaskedPassword(panel.LocalPassword())});
    }
    return items;
}

// The local flag matters only for a protected data item 1; in every other case the answer is "N/A"
// whatever the flag says.
std::string TVQAddressOverview::PasswordText(bool isData1, bool protectedByPassword, bool localPassword) {
    if (!isData1 || !protectedByPassword) return "N/A";
    return localPassword ? "LOCAL" : "PLC";
}

std::vector<TVQAddressOverview::Row> TVQAddressOverview::Rows(const TVQPanel& panel) {
    std::vector<Row> rows;
    for (const TVQMessage& message : panel.Messages()) {
        const std::string used = message.IsPlcMessage() ? std::to_string(message.Number()) : "Local";
        const TVQReadWriteTag& data1 = message.Data1();
        const auto add = [&](const TVQTag& tag, const char* function, bool isData1) {
            // Skipping happens before numbering, so blank tags leave no gaps: with two rows
            // stored, the next non-empty tag becomes item 3.
            if (tag.IsEmpty()) return;
            Row row;
            row.item = static_cast<int>(rows.size()) + 1;
            row.address = tag.Address();
            row.message = used;
            row.function = function;
            row.access = tag.AccessText();
            // The flags of data item 1 are passed for every tag, but PasswordText ignores them
            // unless isData1 is set.
            row.password = PasswordText(isData1, data1.PasswordProtected(), data1.LocalPassword());
            rows.push_back(row);
        };
        add(data1, "Data 1", true);
        add(data1.DecimalPointRegister(), "Decimal Point", false);
        add(message.Data2(), "Data 2", false);
        add(message.Data3(), "Data 3", false);
    }
    return rows;
}

std::vector<std::string> TVQAddressOverview::Columns(std::int32_t model) {
    std::vector<std::string> columns{"ITEM No.", "Address", "Used in Message #", "Function", "Access Type"};
    if (TVQPanelModel::HasPasswords(model)) columns.push_back("Password");
    return columns;
}

std::string TVQAddressOverview::Text(const TVQProject& project, const TVQPanel& panel) {
    std::string text = TabJoined({"Project", project.Name()});
    text += TabJoined({"PLC", project.Attributes().PlcName()});
    for (const Item& item : PanelItems(panel)) text += TabJoined({item.label, item.value});
    // Sixteen bytes hold any 32-bit int with its sign and terminator; %3d pads short counts on the
    // left, so 7 is preceded by two spaces.
    char count[16];
    std::snprintf(count, sizeof count, "%3d", static_cast<int>(panel.Messages().size()));
    text += TabJoined({"Total Number of messages (OUT OF 256)", count});
    const bool withPassword = TVQPanelModel::HasPasswords(panel.Model());
    text += TabJoined(Columns(panel.Model()));
    for (const Row& row : Rows(panel)) {
        std::vector<std::string> fields{std::to_string(row.item), row.address, row.message, row.function,
                                        row.access};
        // Must follow the same model test as Columns, so that a row has as many fields as there
        // are titles: six with passwords, otherwise five.
        if (withPassword) fields.push_back(row.password);
        text += TabJoined(fields);
    }
    return text;
}

}  // namespace vq
