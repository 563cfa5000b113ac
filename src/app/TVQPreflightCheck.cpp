/*
 * Walks a project before it is sent and turns the values a panel could not hold into lines of
 * text. Findings passes one list to the attribute check and then to each panel's checks; they only
 * append to it, so a finding in one check does not stop the next. The kind of panel picks the
 * numbering rules: set-point panels have their own, while text panels get the numbering, tree and
 * LED checks. Text, data items and the address count are looked at for both kinds. Places are
 * named through TVQProjectDiff, so both reports word a panel or a message alike.
 */
#include "TVQPreflightCheck.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "TVQProjectDiff.h"
#include "link/TVQPlcAttrData.h"
#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"

namespace vq {

namespace {

// Bytes the panel takes as data-item cells: 128-132, 133-137, 138-142 for the 16-bit forms
// and 144-153, 154-163, 164-173 for the 32-bit ones, all within this span.
constexpr unsigned char kFirstCellCode = 128;
constexpr unsigned char kLastCellCode = 173;
// A set-point row's fixed decimal point goes as one byte.
constexpr int kByteMax = 255;
// The largest encoded address length the tag table's one length byte carries.
constexpr int kEncodedLengthMax = 255;

// A byte prints as two hex digits, so the text needs four characters and the terminator and always
// fits: 128 gives "0x80".
std::string Hex(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// An open-ended test: every byte from the decimal point marker up to 255 counts, so the data
// markers are covered only as long as their codes are not below that one.
bool IsMarker(unsigned char byte) { return byte >= TVQMessage::kDecimalPointMarker; }

std::string Range(long long low, long long high) {
    return std::to_string(low) + " to " + std::to_string(high);
}

}  // namespace

std::vector<std::string> TVQPreflightCheck::Findings(const TVQProject& project) {
    Lines out;
    CheckAttributes(project, out);
    for (const TVQPanel& panel : project.Panels()) CheckPanel(panel, out);
    return out;
}

void TVQPreflightCheck::CheckAttributes(const TVQProject& project, Lines& out) {
    const TVQPlcAttributes& attributes = project.Attributes();
    if (attributes.EncodedAddressLength() > kEncodedLengthMax) {
        out.push_back("Project: encoded address length is " +
                      std::to_string(attributes.EncodedAddressLength()) + ", the panel holds up to " +
                      std::to_string(kEncodedLengthMax));
    }
    // An empty result means the bytes could not be read as attribute data. The size is looked at
    // only in the other branch, because there must be a value before it can be dereferenced.
    const auto data = TVQPlcAttrData::DataOf(attributes.Bytes());
    if (!data) {
        out.push_back("Project: the PLC attribute bytes hold no well-formed attribute data");
    } else if (data->size() > TVQPlcAttrData::kMaxSingleFrame) {
        out.push_back("Project: PLC attribute data has " + std::to_string(data->size()) +
                      " bytes, the panel holds " + std::to_string(TVQPlcAttrData::kMaxSingleFrame));
    }
}

void TVQPreflightCheck::CheckPanel(const TVQPanel& panel, Lines& out) {
    const std::string where = TVQProjectDiff::PanelName(panel);
    if (panel.IsSetPointPanel()) {
        CheckSetPointNumbering(panel, out);
    } else {
        CheckNumbering(panel, out);
        CheckTree(panel, out);
        CheckLedButtons(panel.LedButtons(), where, out);
    }
    // Both kinds of panel pass through here; CheckText and CheckDataItems ask for the kind again
    // themselves, because the rules inside them differ.
    for (const TVQMessage& message : panel.Messages()) {
        const std::string name = where + ", " + TVQProjectDiff::MessageName(message);
        CheckText(panel, message, name, out);
        CheckDataItems(panel, message, name, out);
    }
    // The limit applies to the panel as a whole, so it gives one line without a message name,
    // after the lines of the messages.
    const int addresses = panel.CountPlcAddresses();
    if (addresses > TVQPanel::kMaxPlcAddresses) {
        out.push_back(where + ": " + std::to_string(addresses) + " PLC addresses, the panel holds " +
                      std::to_string(TVQPanel::kMaxPlcAddresses));
    }
}

void TVQPreflightCheck::CheckDuplicates(const Messages& messages, const std::string& where, Lines& out) {
    std::map<std::int32_t, int> seen;
    for (const TVQMessage* message : messages) {
        // Reports at the moment the count reaches 2 and not again, so three messages numbered 7
        // still give a single line.
        if (++seen[message->Number()] == 2) {
            const std::string number = std::to_string(message->Number());
            out.push_back(where + ": messages " + number + " and " + number + " share a number");
        }
    }
}

void TVQPreflightCheck::CheckNumbering(const TVQPanel& panel, Lines& out) {
    const std::string where = TVQProjectDiff::PanelName(panel);
    // Both lists hold pointers to the panel's messages in stored order. The check of the local
    // numbers depends on that order, as it derives each number from the place in the list.
    Messages plc;
    Messages local;
    for (const TVQMessage& message : panel.Messages())
        (message.IsPlcMessage() ? plc : local).push_back(&message);
    CheckOrder(panel, where, out);
    const std::int32_t highest = panel.MaxPlcMessageNumber();
    for (const TVQMessage* message : plc) {
        if (message->Number() < 1 || message->Number() > highest) {
            out.push_back(where + ", " + TVQProjectDiff::MessageName(*message) +
                          ": number is out of range, the panel holds " + Range(1, highest));
        }
    }
    // Only the PLC messages need this: the loop below demands one exact number for each local
    // entry, so a repeated local number is reported there.
    CheckDuplicates(plc, where, out);
    // Local entries reach the panel as first, first + 1, ... and come back by the inverse,
    // which only holds for the numbers 256, 255, ... in menu order.
    for (std::size_t i = 0; i < local.size(); ++i) {
        // The first entry must be 256 and the third 254. A gap shifts all that follow: with 256,
        // 254, 253 the second entry is told 255 and the third 254. The index is made an int first
        // so that the subtraction stays signed.
        const auto expected = static_cast<std::int32_t>(TVQPanel::kFirstLocalNumber - static_cast<int>(i));
        if (local[i]->Number() != expected) {
            out.push_back(where + ", " + TVQProjectDiff::MessageName(*local[i]) +
                          ": number does not follow the menu order, which gives " + std::to_string(expected));
        }
    }
    CheckFirstLocalNumber(panel.FirstLocalNumber(), plc, where, out);
}

void TVQPreflightCheck::CheckOrder(const TVQPanel& panel, const std::string& where, Lines& out) {
    // The panel gets the PLC messages first, in number order, with the gaps filled.
    const TVQMessage* previous = nullptr;
    bool localSeen = false;
    for (const TVQMessage& message : panel.Messages()) {
        if (!message.IsPlcMessage()) {
            localSeen = true;
            continue;
        }
        const std::string name = where + ", " + TVQProjectDiff::MessageName(message);
        // Once a local message has been seen, a PLC message gets this line alone; its number order
        // is not judged as well.
        if (localSeen) {
            out.push_back(name + ": stands after the local messages, PLC messages come first");
        } else if (previous != nullptr && message.Number() < previous->Number()) {
            out.push_back(name + ": stands after message " + std::to_string(previous->Number()) +
                          ", PLC messages go in number order");
        }
        // Set even when the message was just reported, so each one is compared with its direct
        // predecessor: in 1, 5, 3, 4 only the 3 is reported. Equal numbers pass here and are left
        // to CheckDuplicates.
        previous = &message;
    }
}

void TVQPreflightCheck::CheckFirstLocalNumber(std::int32_t first, const Messages& plc,
                                              const std::string& where, Lines& out) {
    if (first < 1 || first > TVQPanel::kMaxMessages) {
        out.push_back(where + ": first local message number is " + std::to_string(first) +
                      ", the panel holds " + Range(1, TVQPanel::kMaxMessages));
        // With the bound itself out of range, comparing the PLC messages with it would only add
        // lines that follow from this one.
        return;
    }
    // Read back, every number at or above it is a local one.
    bool numberedAmongLocal = false;
    // Starting from 0 makes a panel without PLC messages expect 1 as its first local number.
    std::int32_t last = 0;
    for (const TVQMessage* message : plc) {
        last = std::max(last, message->Number());
        if (message->Number() >= first) {
            numberedAmongLocal = true;
            out.push_back(where + ", " + TVQProjectDiff::MessageName(*message) +
                          ": number is at or above the first local message number " + std::to_string(first));
        }
    }
    // Left out when a message was already reported against the bound, as both lines would describe
    // the same conflict. With PLC messages 1, 2 and 3 the expected value is 4: a stored 6 is
    // reported here, while a stored 3 is reported above for message 3 only.
    if (!numberedAmongLocal && first != last + 1) {
        out.push_back(where + ": first local message number is " + std::to_string(first) +
                      ", the PLC messages give " + std::to_string(last + 1));
    }
}

void TVQPreflightCheck::CheckSetPointNumbering(const TVQPanel& panel, Lines& out) {
    const std::string where = TVQProjectDiff::PanelName(panel);
    Messages rows;
    std::int32_t lowest = 0;
    for (const TVQMessage& message : panel.Messages()) {
        const std::string name = where + ", " + TVQProjectDiff::MessageName(message);
        if (!message.IsPlcMessage()) {
            out.push_back(name + ": a VQ-S1 holds set-point rows only");
            // A local message is left out of the rows, so it affects neither the order test nor
            // the lowest number.
            continue;
        }
        if (message.Number() < 1 || message.Number() > TVQPanel::kMaxMessages) {
            out.push_back(name + ": number is out of range, the panel holds " +
                          Range(1, TVQPanel::kMaxMessages));
        }
        if (!rows.empty() && message.Number() < rows.back()->Number()) {
            out.push_back(name + ": stands after message " + std::to_string(rows.back()->Number()) +
                          ", set-point rows go in number order");
        }
        // The first row sets the value outright, because the initial 0 would win against every
        // valid number. Rows 4, 5 and 9 give 4; a panel without rows keeps 0, and its first local
        // number must then be 0 too.
        lowest = rows.empty() ? message.Number() : std::min(lowest, message.Number());
        rows.push_back(&message);
    }
    CheckDuplicates(rows, where, out);
    if (panel.FirstLocalNumber() != lowest) {
        out.push_back(where + ": first local message number is " + std::to_string(panel.FirstLocalNumber()) +
                      ", the set-point rows give " + std::to_string(lowest));
    }
}

void TVQPreflightCheck::CheckTree(const TVQPanel& panel, Lines& out) {
    const std::string where = TVQProjectDiff::PanelName(panel);
    // The deepest stored level: the menu's root is tree level 0, a stored level n sits at n + 1.
    const int deepest = panel.LocalTreeDepth() - 1;
    const TVQMessage* previous = nullptr;
    for (const TVQMessage& message : panel.Messages()) {
        if (message.IsPlcMessage()) continue;
        const std::string name = where + ", " + TVQProjectDiff::MessageName(message);
        if (message.Folder() != 0 && message.Folder() != 1) {
            out.push_back(name + ": folder flag is " + std::to_string(message.Folder()) +
                          ", the panel holds 0 or 1");
        }
        const int level = message.Level();
        // A folder has to stop one level short of the deepest so that its entries still have a
        // level: with a tree depth of 4, plain entries go down to level 3 and folders to level 2.
        const int limit = message.IsFolder() ? deepest - 1 : deepest;
        if (level < 0 || level > limit) {
            out.push_back(name + ": level is " + std::to_string(level) + ", the panel holds " +
                          Range(0, limit) + (message.IsFolder() ? " for a folder" : ""));
        } else if (level > 0 && (previous == nullptr || previous->Level() < level - 1 ||
                                 (previous->Level() == level - 1 && !previous->IsFolder()))) {
            // An entry may go one level deeper only directly after a folder, while stepping back
            // out by several levels is fine. After a folder at level 0, level 1 passes and level 2
            // is reported; after an entry at level 3, level 1 passes. The first entry has nothing
            // before it and must be at level 0.
            out.push_back(name + ": level " + std::to_string(level) + " has no folder at level " +
                          std::to_string(level - 1) + " above it");
        }
        // Also set after a finding, so later entries are judged against the level as stored: a
        // second entry at level 2 beside a reported one adds no line of its own.
        previous = &message;
    }
}

void TVQPreflightCheck::CheckText(const TVQPanel& panel, const TVQMessage& message, const std::string& where,
                                  Lines& out) {
    const std::string& text = message.Text();
    const bool setPoint = panel.IsSetPointPanel();
    // A folder's text goes with a "+" in front.
    const bool folder = !setPoint && !message.IsPlcMessage() && message.IsFolder();
    // The "+" takes one place of the line: where a message may have 20 characters, a folder's name
    // may have 19.
    const int limit = panel.MessageTextLength() - (folder ? 1 : 0);
    if (static_cast<int>(text.size()) > limit) {
        out.push_back(where + ": text has " + std::to_string(text.size()) + " characters, the panel holds " +
                      std::to_string(limit) + (folder ? " in a folder" : ""));
    }
    // The flag alone is not enough; data item 1 must also appear in the text before its decimal
    // point marker is expected.
    const bool plcPoint = message.Data1().PlcDecimalPoint() && message.HasMarker(TVQMessage::kData1Marker);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Without the cast, bytes from 128 up would be negative where char is signed and would
        // miss every range test below.
        const auto byte = static_cast<unsigned char>(text[i]);
        // Markers become cells only in the text of a standard message; a set-point row and
        // a folder's name send them as they are.
        const bool cell = byte >= kFirstCellCode && byte <= kLastCellCode && !setPoint;
        const bool strayMarker = IsMarker(byte) && (setPoint || folder);
        const bool strayPoint = !setPoint && !folder && byte == TVQMessage::kDecimalPointMarker && !plcPoint;
        if (cell || strayMarker) {
            out.push_back(where + ": character " + Hex(byte) + " at position " + std::to_string(i + 1) +
                          " cannot be shown");
        } else if (strayPoint) {
            out.push_back(where + ": decimal point marker at position " + std::to_string(i + 1) +
                          " without a PLC-controlled decimal point");
        }
    }
    if (plcPoint && !setPoint && !folder) {
        // Digits of item 1 at indexes 3, 4 and 5 need the point marker at index 6 and nowhere
        // else. The size test comes first, so digits that end the text count as having no marker
        // after them.
        const std::size_t lastDigit = text.find_last_of(static_cast<char>(TVQMessage::kData1Marker));
        const bool after = lastDigit + 1 < text.size() &&
                           static_cast<unsigned char>(text[lastDigit + 1]) == TVQMessage::kDecimalPointMarker;
        if (!after || message.MarkerCount(TVQMessage::kDecimalPointMarker) != 1) {
            out.push_back(where +
                          ": data item 1 has a PLC-controlled decimal point without its one marker after its "
                          "last digit");
        }
    }
}

void TVQPreflightCheck::CheckDataItems(const TVQPanel& panel, const TVQMessage& message,
                                       const std::string& where, Lines& out) {
    if (panel.IsSetPointPanel()) {
        // "None" is sent as 0.
        const TVQReadWriteTag& data1 = message.Data1();
        const std::uint16_t point = data1.FixedDecimalPoint();
        // The point matters only if the row lists data item 1 and the PLC does not control it;
        // then 255 passes and 256 is reported.
        if (message.ListsData1() && !data1.PlcDecimalPoint() && point != TVQReadWriteTag::kNoDecimalPoint &&
            point > kByteMax) {
            out.push_back(where + ", data item 1: fixed decimal point is " + std::to_string(point) +
                          ", the panel holds " + Range(0, kByteMax));
        }
        // The digit positions below are counted for text panels only.
        return;
    }
    const std::pair<unsigned char, const TVQTag*> items[] = {{TVQMessage::kData1Marker, &message.Data1()},
                                                             {TVQMessage::kData2Marker, &message.Data2()},
                                                             {TVQMessage::kData3Marker, &message.Data3()}};
    for (int n = 1; n <= 3; ++n) {
        const auto& [marker, tag] = items[n - 1];
        const int cells = message.MarkerCount(marker);
        // The limit depends on the value type of the tag, so changing a type can make an unchanged
        // text fail.
        const int most = TVQTag::MaxDigitPositions(tag->ValueType());
        if (cells > most) {
            out.push_back(where + ", data item " + std::to_string(n) + ": " + std::to_string(cells) +
                          " digit positions, " + TVQTag::ValueTypeName(tag->ValueType()) + " holds " +
                          std::to_string(most));
        }
    }
}

void TVQPreflightCheck::CheckLedButtons(const TVQLedButtonSet& set, const std::string& where, Lines& out) {
    // LEDs and buttons have separate loops so that all LED lines come before the first F line.
    // Both tests compare against the lowest and highest code, which holds only while the codes
    // between them have no gaps.
    for (int n = 1; n <= TVQLedButtonSet::kCount; ++n) {
        const std::int32_t mode = set.LedMode(n);
        if (mode < TVQLedButtonSet::kByButton || mode > TVQLedButtonSet::kByPlc) {
            out.push_back(where + ", LED " + std::to_string(n) + ": mode is " + std::to_string(mode) +
                          ", the panel holds " + Range(TVQLedButtonSet::kByButton, TVQLedButtonSet::kByPlc));
        }
    }
    for (int n = 1; n <= TVQLedButtonSet::kCount; ++n) {
        const std::int32_t action = set.ButtonAction(n);
        if (action < TVQLedButtonSet::kMomentary || action > TVQLedButtonSet::kPanelSetPlcRelease) {
            out.push_back(where + ", F" + std::to_string(n) + ": action is " + std::to_string(action) +
                          ", the panel holds " +
                          Range(TVQLedButtonSet::kMomentary, TVQLedButtonSet::kPanelSetPlcRelease));
        }
    }
}

}  // namespace vq
