/*
 * Walks the tags of every panel in a project and settles those whose name is no longer in the tag
 * table, using a reverse index from address to names. The check and the apply share one walk and
 * one decision in HandleTag; the apply_ flag alone chooses between logging and changing. The
 * constructor fills the index once, while the table is read through a reference, so an object fits
 * the tag table as it was when the object was built.
 */
#include "TVQMerrow.h"

#include <initializer_list>
#include <iterator>

#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"

namespace vq {

namespace {

// Fills the %s of a resource text in order.
std::string Fill(std::string text, std::initializer_list<std::string> arguments) {
    std::size_t at = 0;
    for (const std::string& argument : arguments) {
        at = text.find("%s", at);
        if (at == std::string::npos) break;
        text.replace(at, 2, argument);
        // Continuing after the inserted text keeps a "%s" inside an argument from being filled in
        // turn: "%s,%s" with "a%s" and "b" gives "a%s,b".
        at += argument.size();
    }
    return text;
}

}  // namespace

TVQMerrow::TVQMerrow(TVQProject& project) : project_(project), table_(project.CurrentTagTable()) {
    for (const auto& [name, entry] : table_.GetEntries()) reverse_.emplace(entry, name);
}

void TVQMerrow::CheckTagNames() {
    log_.clear();
    apply_ = false;
    VisitTags();
}

void TVQMerrow::ApplyTagNames() {
    apply_ = true;
    VisitTags();
}

std::string TVQMerrow::NotFoundLine(const std::string& tagName, const std::string& address) {
    return Fill("Error Tag map entry \"%s,%s\" not found in map file\n", {tagName, address});
}

std::string TVQMerrow::MultipleLine(const std::string& address) {
    return Fill("Multiple tag names found for the address \"%s\"\n", {address});
}

std::string TVQMerrow::MultipleNameLine(const std::string& tagName) { return Fill("\t%s\n", {tagName}); }

std::string TVQMerrow::ChangedLine(const std::string& oldName, const std::string& newName,
                                   const std::string& address) {
    return Fill("Tag name \"%s\" changed to \"%s\" for address %s\n", {oldName, newName, address});
}

void TVQMerrow::VisitTags() {
    for (TVQPanel& panel : project_.Panels()) {
        if (!panel.IsSetPointPanel()) {
            HandleTag(panel.LedButtons().LedWord(), true);
            HandleTag(panel.LedButtons().ButtonWord(), true);
            if (panel.Model() == TVQPanelModel::kVQM1P) {
                HandleTag(panel.Annunciator(), true);
                HandleTag(panel.PlcPasswordRegister());
            }
        }
        // Registers 3 and 4 are handled as a pair, before 2 and 1; this order is also the order of
        // the log lines.
        if (panel.DisplayLineCount() > 2) {
            HandleTag(panel.LineRegister(3));
            HandleTag(panel.LineRegister(4));
        }
        if (panel.DisplayLineCount() > 1) HandleTag(panel.LineRegister(2));
        HandleTag(panel.LineRegister(1));
        for (TVQMessage& message : panel.Messages()) {
            if (message.HasMarker(TVQMessage::kData1Marker)) {
                HandleTag(message.Data1());
                // The flag is read after HandleTag, so during an apply it is the state that a
                // reset of data item 1 has left.
                if (message.Data1().PlcDecimalPoint()) HandleTag(message.Data1().DecimalPointRegister());
            }
            if (message.HasData2()) HandleTag(message.Data2());
            if (message.HasData3()) HandleTag(message.Data3());
        }
    }
}

void TVQMerrow::HandleTag(TVQTag& tag, bool heldBinary16) {
    if (tag.Address().empty()) return;
    // The name alone decides: a tag whose name is in the table stays as it is, even if its address
    // differs from the table's entry.
    if (table_.Find(tag.TagName()) != nullptr) return;
    const auto [first, last] = reverse_.equal_range(tag.Address());
    const auto names = std::distance(first, last);
    if (!apply_) {
        if (names == 0) {
            log_.push_back(NotFoundLine(tag.TagName(), tag.Address()));
        } else if (names == 1) {
            log_.push_back(ChangedLine(tag.TagName(), first->second, tag.Address()));
        } else {
            log_.push_back(MultipleLine(tag.Address()));
            for (auto it = first; it != last; ++it) log_.push_back(MultipleNameLine(it->second));
        }
        return;
    }
    // One match takes over the name and keeps the address. With none, or with two names for the
    // same address, there is no single choice and the tag falls through to the reset.
    if (names == 1) {
        tag.SetTagName(first->second);
        return;
    }
    // The tag's own reset: a data item 1 also loses its limits, access and decimal point
    // register, which were set for the address that goes.
    tag.Reset();
    // This has to follow the reset, which would otherwise have the last word on the value type.
    if (heldBinary16) tag.SetValueType(TVQTag::kBinary16);
}

}  // namespace vq
