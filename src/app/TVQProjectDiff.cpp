/*
 * Compares the project on the PC with the one held by the panels and writes a line for each
 * difference it can name. It works from the outside in: system type and attributes, then panels
 * paired by port, then the messages and settings of each pair. PLC messages are paired by number,
 * but local entries by content, since their numbers only mirror their place in the menu. The
 * comparisons share one list, and its growth shows whether a difference has been named. Where it
 * has not grown although the equality operator finds the two sides unequal, a bare "differs" line
 * is added.
 */
#include "TVQProjectDiff.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"

namespace vq {

namespace {

// A code without a name is shown as its number, here and in AccessName, so that two different
// codes never read alike in a line.
std::string SystemTypeName(std::int32_t type) {
    return type == TVQProject::kMultiPanel    ? "multi-panel"
           : type == TVQProject::kSinglePanel ? "single-panel"
                                              : std::to_string(type);
}

std::string AccessName(std::int32_t access) {
    switch (access) {
        case TVQReadWriteTag::kReadWrite:
            return "read/write";
        case TVQReadWriteTag::kReadOnly:
            return "read only";
        case TVQReadWriteTag::kWriteOnly:
            return "write only";
        default:
            return std::to_string(access);
    }
}

// The name of a coded value, or the value itself where the code has no name.
std::string NameOr(const std::string& name, std::int32_t value) {
    return name.empty() ? std::to_string(value) : name;
}

// Folder flags as "on" and "off" while both are 0 or 1; the values themselves otherwise,
// so that a flag the panel cannot hold does not read as its nearest name.
std::pair<std::string, std::string> FolderTexts(std::int32_t pc, std::int32_t device) {
    const auto plain = [](std::int32_t flag) { return flag == 0 || flag == 1; };
    // 0 against 1 reads "off" and "on", while 1 against 2 reads "1" and "2": one odd flag turns
    // both sides into numbers.
    if (plain(pc) && plain(device)) return {pc != 0 ? "on" : "off", device != 0 ? "on" : "off"};
    return {std::to_string(pc), std::to_string(device)};
}

std::string DecimalPointText(std::uint16_t position) {
    return position == TVQReadWriteTag::kNoDecimalPoint ? "none" : std::to_string(position);
}

}  // namespace

std::vector<std::string> TVQProjectDiff::Differences(const TVQProject& pc, const TVQProject& device) {
    Lines out;
    if (pc.SystemType() != device.SystemType()) {
        Add(out, "Project", "system type", SystemTypeName(pc.SystemType()),
            SystemTypeName(device.SystemType()));
    }
    CompareAttributes(pc.Attributes(), device.Attributes(), out);
    for (const TVQPanel& panel : pc.Panels()) {
        const TVQPanel* other = device.FindPanel(panel.Port());
        if (other == nullptr) {
            Add(out, PanelName(panel), "panel", TVQPanelModel::Name(panel.Model()), "none");
        } else {
            ComparePanel(panel, *other, out);
        }
    }
    // The first loop has covered the pairs and the panels found on the PC only. This one adds
    // those found on the device only, and leaves pairs alone so that they are not compared twice.
    for (const TVQPanel& panel : device.Panels()) {
        if (pc.FindPanel(panel.Port()) == nullptr) {
            Add(out, PanelName(panel), "panel", "none", TVQPanelModel::Name(panel.Model()));
        }
    }
    // Looking up by port cannot see a repeated port: two equal panels on port 1 against a single
    // one both find the same partner and give no line, and only the count of 2 against 1 shows it.
    if (out.empty() && pc.Panels().size() != device.Panels().size()) {
        Add(out, "Project", "panel count", std::to_string(pc.Panels().size()),
            std::to_string(device.Panels().size()));
    }
    // The last resort for a difference that equality sees and no comparison above has a name for.
    // An empty result therefore means that the projects are equal.
    if (out.empty() && !(pc == device)) out.push_back("Project: differs");
    return out;
}

void TVQProjectDiff::CompareAttributes(const TVQPlcAttributes& pc, const TVQPlcAttributes& device,
                                       Lines& out) {
    if (pc.PlcName() != device.PlcName()) Add(out, "Project", "PLC", pc.PlcName(), device.PlcName());
    if (pc.EncodedAddressLength() != device.EncodedAddressLength()) {
        Add(out, "Project", "encoded address length", std::to_string(pc.EncodedAddressLength()),
            std::to_string(device.EncodedAddressLength()));
    }
    const auto& a = pc.Bytes();
    const auto& b = device.Bytes();
    if (a.size() != b.size()) {
        Add(out, "Project", "PLC attribute byte count", std::to_string(a.size()), std::to_string(b.size()));
        // The three-iterator form of std::mismatch below reads as many bytes from the second range
        // as the first one has, so unequal lengths must not get that far.
        return;
    }
    const auto mismatch = std::mismatch(a.begin(), a.end(), b.begin());
    if (mismatch.first != a.end()) {
        // Only the first differing byte is named, counted from 0: if bytes 4 and 9 differ, the
        // line is about byte 4.
        const auto index = static_cast<std::size_t>(mismatch.first - a.begin());
        Add(out, "Project", "PLC attribute byte " + std::to_string(index), std::to_string(*mismatch.first),
            std::to_string(*mismatch.second));
    }
}

void TVQProjectDiff::ComparePanel(const TVQPanel& pc, const TVQPanel& device, Lines& out) {
    const std::string where = PanelName(pc);
    // Remembers the length of the list, which already holds lines of other panels; only growth
    // beyond it says something about this one.
    const std::size_t before = out.size();
    if (pc.Model() != device.Model()) {
        Add(out, where, "model", TVQPanelModel::Name(pc.Model()), TVQPanelModel::Name(device.Model()));
        // One line stands for the whole pair when the models differ. CompareSettings relies on
        // this return, as it asks only the PC panel for its model.
        return;
    }
    if (pc.FirstLocalNumber() != device.FirstLocalNumber()) {
        Add(out, where, "first local message number", std::to_string(pc.FirstLocalNumber()),
            std::to_string(device.FirstLocalNumber()));
    }
    CompareMessages(pc, device, where, out);
    CompareSettings(pc, device, where, out);
    if (out.size() == before && !(pc == device)) out.push_back(where + ": differs");
}

void TVQProjectDiff::CompareMessages(const TVQPanel& pc, const TVQPanel& device, const std::string& where,
                                     Lines& out) {
    const auto& a = pc.Messages();
    const auto& b = device.Messages();
    if (a.size() != b.size()) {
        // No return here, unlike the byte count of the attributes: the entries are still matched
        // so that the missing ones are named.
        Add(out, where, "message count", std::to_string(a.size()), std::to_string(b.size()));
    }
    // Keeps the stored order within each kind, which the alignment of the local entries depends
    // on. The pointers refer to the panels' messages and do not own them.
    const auto entries = [](const std::vector<TVQMessage>& messages, bool plc) {
        Entries chosen;
        for (const TVQMessage& message : messages) {
            if (message.IsPlcMessage() == plc) chosen.push_back(&message);
        }
        return chosen;
    };
    ComparePlcMessages(entries(a, true), entries(b, true), where, out);
    CompareLocalEntries(entries(a, false), entries(b, false), where, out);
}

void TVQProjectDiff::ComparePlcMessages(const Entries& pc, const Entries& device, const std::string& where,
                                        Lines& out) {
    // The map sorts by number, so the lines come in number order whatever the order in the two
    // panels. Each number holds a list per side because a number may occur more than once.
    std::map<std::int32_t, std::pair<Entries, Entries>> byNumber;
    for (const TVQMessage* message : pc) byNumber[message->Number()].first.push_back(message);
    for (const TVQMessage* message : device) byNumber[message->Number()].second.push_back(message);
    for (const auto& [number, both] : byNumber) {
        const auto& [a, b] = both;
        // If number 5 occurs twice on the PC and once on the device, the first two are compared
        // and the second one of the PC is reported as missing on the device.
        const std::size_t common = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < common; ++i)
            CompareMessage(*a[i], *b[i], where + ", " + MessageName(*a[i]), out);
        for (std::size_t i = common; i < a.size(); ++i) AddMissing(out, where, *a[i], true);
        for (std::size_t i = common; i < b.size(); ++i) AddMissing(out, where, *b[i], false);
    }
}

void TVQProjectDiff::CompareLocalEntries(const Entries& pc, const Entries& device, const std::string& where,
                                         Lines& out) {
    std::vector<std::pair<std::size_t, std::size_t>> anchors = AlikeEntries(pc, device);
    // A closing pair just past both ends lets the loop treat the entries after the last anchor
    // like those between two anchors.
    anchors.emplace_back(pc.size(), device.size());
    std::size_t i = 0;
    std::size_t j = 0;
    for (const auto& [nextI, nextJ] : anchors) {
        // Between two entries alike, the others pair by place; the rest are missing on one side.
        for (; i < nextI && j < nextJ; ++i, ++j)
            CompareMessage(*pc[i], *device[j], where + ", " + MessageName(*pc[i]), out, i == j);
        // With A, B, C on the PC and A, C on the device, the anchors are (0,0), (2,1) and the
        // closing (3,2). Before (2,1) only the PC has an entry left, so B is reported as missing
        // and C still meets C.
        for (; i < nextI; ++i) AddMissing(out, where, *pc[i], true);
        for (; j < nextJ; ++j) AddMissing(out, where, *device[j], false);
        // The closing pair lies outside both lists and is skipped by this test. Numbers count only
        // at equal places: an entry that has moved because another was inserted before it has a
        // new number for that reason alone.
        if (i < pc.size() && j < device.size())
            CompareMessage(*pc[i], *device[j], where + ", " + MessageName(*pc[i]), out, i == j);
        ++i;
        ++j;
    }
}

std::vector<std::pair<std::size_t, std::size_t>> TVQProjectDiff::AlikeEntries(const Entries& pc,
                                                                              const Entries& device) {
    // The longest common run, from a table of the lengths for every pair of tails.
    const std::size_t n = pc.size();
    const std::size_t m = device.size();
    // A cell [i][j] holds how many entries can be matched, in order but not necessarily adjacent,
    // between the PC entries from i on and the device entries from j on. The extra row and column
    // stay 0 and stand for an empty tail.
    std::vector<std::vector<std::size_t>> length(n + 1, std::vector<std::size_t>(m + 1, 0));
    // Filled from the end because each cell needs its neighbours at i + 1 and j + 1. The test
    // comes before the decrement, so the unsigned index runs from n - 1 to 0 and an empty list
    // skips the loop.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            length[i][j] = AlikeButForNumber(*pc[i], *device[j])
                               ? length[i + 1][j + 1] + 1
                               : std::max(length[i + 1][j], length[i][j + 1]);
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (AlikeButForNumber(*pc[i], *device[j]) && length[i][j] == length[i + 1][j + 1] + 1) {
            pairs.emplace_back(i++, j++);
        } else if (length[i + 1][j] >= length[i][j + 1]) {
            // Skipping this PC entry loses nothing, as the rest can still reach the best length.
            // Ties also go this way: for A, B against B, A both skips leave 1, so A is passed over
            // and B is paired as (1,0).
            ++i;
        } else {
            ++j;
        }
    }
    return pairs;
}

bool TVQProjectDiff::AlikeButForNumber(const TVQMessage& pc, const TVQMessage& device) {
    // Works on a copy given the PC number, so that the full equality test covers every other field
    // it knows without touching the caller's message.
    TVQMessage renumbered(device);
    renumbered.SetNumber(pc.Number());
    return pc == renumbered;
}

void TVQProjectDiff::AddMissing(Lines& out, const std::string& where, const TVQMessage& message, bool onPc) {
    // Gives, for example, "Port 1, message 5: message differs (PC present, panel none)".
    Add(out, where + ", " + MessageName(message), "message", onPc ? "present" : "none",
        onPc ? "none" : "present");
}

void TVQProjectDiff::CompareMessage(const TVQMessage& pc, const TVQMessage& device, const std::string& where,
                                    Lines& out, bool compareNumber) {
    const std::size_t before = out.size();
    if (compareNumber && pc.Number() != device.Number()) {
        Add(out, where, "number", std::to_string(pc.Number()), std::to_string(device.Number()));
    }
    if (pc.PlcMessage() != device.PlcMessage()) {
        Add(out, where, "kind", pc.IsPlcMessage() ? "PLC" : "local", device.IsPlcMessage() ? "PLC" : "local");
    }
    if (pc.Folder() != device.Folder()) {
        const auto [pcText, deviceText] = FolderTexts(pc.Folder(), device.Folder());
        Add(out, where, "folder", pcText, deviceText);
    }
    if (pc.Level() != device.Level()) {
        Add(out, where, "level", std::to_string(pc.Level()), std::to_string(device.Level()));
    }
    if (pc.SetPointEnabled() != device.SetPointEnabled()) {
        Add(out, where, "set-point data", Flag(pc.SetPointEnabled()), Flag(device.SetPointEnabled()));
    }
    if (!pc.SameText(device)) {
        Add(out, where, "text", "\"" + VisibleText(pc.Text()) + "\"",
            "\"" + VisibleText(device.Text()) + "\"");
    }
    // The PC message alone decides which data items are compared. What is passed over here can
    // still lead to the "differs" line at the end if nothing else was named.
    if (pc.HasData1Record()) CompareData1(pc.Data1(), device.Data1(), where + ", data item 1", out);
    if (pc.HasData2()) CompareTag(pc.Data2(), device.Data2(), where + ", data item 2", out);
    if (pc.HasData3()) CompareTag(pc.Data3(), device.Data3(), where + ", data item 3", out);
    for (int n = 1; n <= 3; ++n) {
        if (pc.LeadingZeroes(n) != device.LeadingZeroes(n)) {
            Add(out, where + ", data item " + std::to_string(n), "leading zeroes", Flag(pc.LeadingZeroes(n)),
                Flag(device.LeadingZeroes(n)));
        }
    }
    // When the number is left out of the comparison it must be left out here too, or an entry that
    // has merely moved would be reported as differing.
    const bool same = compareNumber ? pc == device : AlikeButForNumber(pc, device);
    if (out.size() == before && !same) out.push_back(where + ": differs");
}

void TVQProjectDiff::CompareData1(const TVQReadWriteTag& pc, const TVQReadWriteTag& device,
                                  const std::string& where, Lines& out) {
    // The part shared with the other data items comes first; the fields below exist for data item
    // 1 only. Each is compared on its own, so a change of both limits gives two lines.
    CompareTag(pc, device, where, out);
    if (pc.PasswordProtected() != device.PasswordProtected()) {
        Add(out, where, "password protection", Flag(pc.PasswordProtected()),
            Flag(device.PasswordProtected()));
    }
    if (pc.LocalPassword() != device.LocalPassword()) {
        Add(out, where, "password", pc.LocalPassword() ? "local" : "PLC",
            device.LocalPassword() ? "local" : "PLC");
    }
    if (pc.PlcDecimalPoint() != device.PlcDecimalPoint()) {
        Add(out, where, "PLC-controlled decimal point", Flag(pc.PlcDecimalPoint()),
            Flag(device.PlcDecimalPoint()));
    }
    if (pc.FixedDecimalPoint() != device.FixedDecimalPoint()) {
        Add(out, where, "fixed decimal point", DecimalPointText(pc.FixedDecimalPoint()),
            DecimalPointText(device.FixedDecimalPoint()));
    }
    if (pc.LimitsPresent() != device.LimitsPresent()) {
        Add(out, where, "limits", Flag(pc.LimitsPresent()), Flag(device.LimitsPresent()));
    }
    if (pc.Maximum() != device.Maximum()) {
        Add(out, where, "maximum", std::to_string(pc.Maximum()), std::to_string(device.Maximum()));
    }
    if (pc.Minimum() != device.Minimum()) {
        Add(out, where, "minimum", std::to_string(pc.Minimum()), std::to_string(device.Minimum()));
    }
    if (pc.AccessType() != device.AccessType()) {
        Add(out, where, "access", AccessName(pc.AccessType()), AccessName(device.AccessType()));
    }
    CompareTag(pc.DecimalPointRegister(), device.DecimalPointRegister(), where + ", decimal point register",
               out);
}

void TVQProjectDiff::CompareTag(const TVQTag& pc, const TVQTag& device, const std::string& where,
                                Lines& out) {
    if (pc == device) return;
    // The types are compared only if both tags are filled. An empty tag against a filled one falls
    // through and reads as "none" against the address.
    if (!pc.IsEmpty() && !device.IsEmpty() && pc.ValueType() != device.ValueType()) {
        Add(out, where, "value type", NameOr(TVQTag::ValueTypeName(pc.ValueType()), pc.ValueType()),
            NameOr(TVQTag::ValueTypeName(device.ValueType()), device.ValueType()));
        // Keeps a tag to one line at most: while the value types differ, a differing address is
        // not mentioned.
        return;
    }
    // The same text may stand for another address once the driver has encoded it.
    const bool sameText = !pc.IsEmpty() && !device.IsEmpty() && pc.Address() == device.Address();
    // The tags are known to be unequal here, so with equal text the line shows the same address
    // twice and only the field name tells what differs.
    Add(out, where, sameText ? "encoded address" : "address", AddressText(pc), AddressText(device));
}

void TVQProjectDiff::CompareSettings(const TVQPanel& pc, const TVQPanel& device, const std::string& where,
                                     Lines& out) {
    // ComparePanel has already returned for unequal models, so the PC panel's model speaks for
    // both.
    const std::int32_t model = pc.Model();
    {
        const TVQLedButtonSet& a = pc.LedButtons();
        const TVQLedButtonSet& b = device.LedButtons();
        CompareTag(a.LedWord(), b.LedWord(), where + ", LED word", out);
        CompareTag(a.ButtonWord(), b.ButtonWord(), where + ", button word", out);
        for (int n = 1; n <= TVQLedButtonSet::kCount; ++n) {
            if (a.LedMode(n) != b.LedMode(n)) {
                Add(out, where + ", LED " + std::to_string(n), "mode",
                    NameOr(TVQLedButtonSet::LedModeName(a.LedMode(n)), a.LedMode(n)),
                    NameOr(TVQLedButtonSet::LedModeName(b.LedMode(n)), b.LedMode(n)));
            }
            if (a.ButtonAction(n) != b.ButtonAction(n)) {
                Add(out, where + ", F" + std::to_string(n), "action",
                    NameOr(TVQLedButtonSet::ButtonActionName(a.ButtonAction(n)), a.ButtonAction(n)),
                    NameOr(TVQLedButtonSet::ButtonActionName(b.ButtonAction(n)), b.ButtonAction(n)));
            }
        }
    }
    for (int n = 1; n <= pc.DisplayLineCount(); ++n) {
        CompareTag(pc.LineRegister(n), device.LineRegister(n),
                   where + ", line " + std::to_string(n) + " register", out);
    }
    // A model without an annunciator has no such word to compare, so a stored difference there
    // gets no line of its own.
    if (TVQPanelModel::HasAnnunciator(model)) {
        CompareTag(pc.Annunciator(), device.Annunciator(), where + ", annunciator word", out);
    }
    CompareTag(pc.PlcPasswordRegister(), device.PlcPasswordRegister(), where + ", PLC password register",
               out);
    // Unlike the other settings, this line carries neither value, so the password does not appear
    // in the report.
    if (pc.LocalPassword() != device.LocalPassword()) out.push_back(where + ": local password differs");
    if (pc.EnableBeeper() != device.EnableBeeper()) {
        Add(out, where, "beeper", Flag(pc.EnableBeeper()), Flag(device.EnableBeeper()));
    }
    if (pc.PlcMessageDelay() != device.PlcMessageDelay()) {
        Add(out, where, "PLC message delay", Flag(pc.PlcMessageDelay()), Flag(device.PlcMessageDelay()));
    }
    if (pc.DisplayCursor() != device.DisplayCursor()) {
        Add(out, where, "display cursor", Flag(pc.DisplayCursor()), Flag(device.DisplayCursor()));
    }
}

void TVQProjectDiff::Add(Lines& out, const std::string& where, const std::string& field,
                         const std::string& pc, const std::string& device) {
    // The PC value must be passed first, as the text labels the two by position: "Port 1, message
    // 5: level differs (PC 1, panel 2)".
    out.push_back(where + ": " + field + " differs (PC " + pc + ", panel " + device + ")");
}

std::string TVQProjectDiff::PanelName(const TVQPanel& panel) {
    // Panels are paired by port, so this name fits both sides of a pair.
    return "Port " + std::to_string(panel.Port());
}

std::string TVQProjectDiff::MessageName(const TVQMessage& message) {
    return (message.IsPlcMessage() ? "message " : "local message ") + std::to_string(message.Number());
}

std::string TVQProjectDiff::Flag(bool on) { return on ? "on" : "off"; }

std::string TVQProjectDiff::AddressText(const TVQTag& tag) { return tag.IsEmpty() ? "none" : tag.Address(); }

// Makes bytes that would not print readable in a line: a data item 1 digit becomes "<1>" and a
// byte of 7 becomes "\x07". Two texts that differ only in such a byte therefore still look
// different.
std::string TVQProjectDiff::VisibleText(const std::string& text) {
    std::string visible;
    for (const char c : text) {
        // The cast keeps bytes from 128 up positive, so that they match the marker cases and print
        // as two hex digits.
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
            case TVQMessage::kData1Marker:
                visible += "<1>";
                break;
            case TVQMessage::kData2Marker:
                visible += "<2>";
                break;
            case TVQMessage::kData3Marker:
                visible += "<3>";
                break;
            case TVQMessage::kDecimalPointMarker:
                visible += "<.>";
                break;
            default:
                if (byte >= 0x20 && byte < 0x7F) {
                    visible += c;
                } else {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
                    visible += escaped;
                }
        }
    }
    return visible;
}

}  // namespace vq
