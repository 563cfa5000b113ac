/*
 * Owns the panels and the bound driver module, and keeps both consistent when a project is copied,
 * edited or written. Panels are looked up by port number, not by list position, and the lookup
 * returns the first match. Copying goes through assignment, which gives this project panels and a
 * binding of its own. Both file writers finish with WriteTail, so a full project and a
 * single-panel export end alike.
 */
#include "TVQProject.h"

#include "TVQLineWriter.h"

namespace vq {

TVQProject::TVQProject() = default;

// Once the delegated constructor has finished, the object counts as constructed, so the destructor
// runs even if the assignment throws.
TVQProject::TVQProject(const TVQProject& other) : TVQProject() { *this = other; }

TVQProject& TVQProject::operator=(const TVQProject& other) {
    // Without this test, self-assignment would clear the very panels it is about to copy.
    if (this == &other) return *this;
    content_ = other.content_;
    // A panel copied as it is would still belong to other: each is rebuilt as ours.
    panels_.clear();
    for (const TVQPanel& panel : other.panels_) AddPanel(panel.Model()) = panel;
    // Must follow the copy of content_, because the binding is made from the new attributes. The
    // result is ignored: a copy may end up with no module bound.
    BindDriver();
    return *this;
}

TVQProject::~TVQProject() { ReleaseDriver(); }

bool TVQProject::operator==(const TVQProject& other) const {
    if (SystemType() != other.SystemType() || !(Attributes() == other.Attributes()) ||
        panels_.size() != other.panels_.size()) {
        return false;
    }
    for (const TVQPanel& panel : panels_) {
        // Pairing by port makes list order irrelevant: panels on ports 1 and 2 can equal those
        // stored as 2 and 1.
        const TVQPanel* match = other.FindPanel(panel.Port());
        if (match == nullptr || !(panel == *match)) return false;
    }
    return true;
}

void TVQProject::AddOrReplacePanel(const TVQPanel& panel) {
    if (content_.systemType == kSinglePanel) {
        // The source may be one of our own panels, which the clear below destroys.
        const TVQPanel source(panel);
        panels_.clear();
        TVQPanel& added = AddPanel(source.Model());
        added = source;
        added.SetPort(1);
    } else if (content_.systemType == kMultiPanel) {
        const std::int32_t port = content_.portTable.CurrentPort();
        TVQPanel* existing = FindPanel(port);
        TVQPanel& target = existing != nullptr ? *existing : AddPanel(panel.Model());
        // No temporary copy is needed here, since appending to a std::list leaves references to
        // its other panels valid. The assignment also brings the source's port, so the port is set
        // afterwards: a panel from port 4 put on current port 2 ends with 2.
        target = panel;
        target.SetPort(port);
    }
}

void TVQProject::RemoveCurrentPanel() {
    const std::int32_t port = content_.portTable.CurrentPort();
    for (auto it = panels_.begin(); it != panels_.end(); ++it) {
        if (it->Port() == port) {
            // Erasing invalidates the iterator, so the loop must be left at once.
            panels_.erase(it);
            return;
        }
    }
}

TVQPanel* TVQProject::FindPanel(std::int32_t port) {
    for (TVQPanel& panel : panels_) {
        if (panel.Port() == port) return &panel;
    }
    return nullptr;
}

const TVQPanel* TVQProject::FindPanel(std::int32_t port) const {
    for (const TVQPanel& panel : panels_) {
        if (panel.Port() == port) return &panel;
    }
    return nullptr;
}

bool TVQProject::IsPanelCountValid(int count) const {
    if (content_.systemType == kSinglePanel) return count == 1;
    // With port entries 3, 0, 1, 0, 0, just a count of 2 is accepted.
    if (content_.systemType == kMultiPanel) return count == content_.portTable.Count();
    return false;
}

TVQPanel& TVQProject::AddPanel(std::int32_t model) {
    panels_.emplace_back(this, model);
    return panels_.back();
}

void TVQProject::RemoveAllPanels() { panels_.clear(); }

void TVQProject::VisitEveryTag(const TVQTagVisitor& visit) {
    for (TVQPanel& panel : panels_) panel.VisitTags(visit);
}

void TVQProject::Write(TVQLineWriter& out) const {
    out.WriteLine(kSignature);
    out.WriteNumber(content_.systemType);
    if (content_.systemType == kMultiPanel) content_.portTable.Write(out);
    out.WriteNumber(static_cast<std::int64_t>(panels_.size()));
    for (const TVQPanel& panel : panels_) panel.Write(out);
    WriteTail(out);
}

bool TVQProject::WritePanelExport(TVQLineWriter& out, std::int32_t port) const {
    const TVQPanel* source = FindPanel(port);
    if (source == nullptr) return false;
    // The port is changed on a copy, so the project's own panel keeps its number.
    TVQPanel panel(*source);
    panel.SetPort(1);
    out.WriteLine(kSignature);
    out.WriteNumber(kSinglePanel);
    out.WriteNumber(1);
    panel.Write(out);
    WriteTail(out);
    return true;
}

void TVQProject::WriteTail(TVQLineWriter& out) const {
    content_.attributes.Write(out);
    out.WriteFlag(content_.tagNameMode);
    // The path line exists only after a set flag, so a reader must use the flag to know whether to
    // expect it.
    if (content_.tagNameMode) out.WriteLine(content_.tagMapPath);
}

bool TVQProject::BindDriver() {
    // Releasing first means a failed bind leaves no module bound, rather than the previous one.
    ReleaseDriver();
    binding_ = TVQDriverBinding::Bind(content_.attributes);
    return binding_ != nullptr;
}

void TVQProject::ReleaseDriver() { binding_.reset(); }

const TVQTagTable& TVQProject::CurrentTagTable() const {
    const TVQPanel* panel = CurrentPanel();
    // Without a panel on the current port, table 0 is used. The non-const overload must make the
    // same choice.
    return content_.tagTables[panel != nullptr && panel->IsSetPointPanel() ? 1 : 0];
}

TVQTagTable& TVQProject::CurrentTagTable() {
    const TVQPanel* panel = CurrentPanel();
    return content_.tagTables[panel != nullptr && panel->IsSetPointPanel() ? 1 : 0];
}

}  // namespace vq
