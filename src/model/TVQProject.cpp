#include "TVQProject.h"

#include "TVQLineWriter.h"

namespace vq {

TVQProject::TVQProject() = default;

TVQProject::TVQProject(const TVQProject& other) : TVQProject() { *this = other; }

TVQProject& TVQProject::operator=(const TVQProject& other) {
    if (this == &other) return *this;
    systemType_ = other.systemType_;
    attributes_ = other.attributes_;
    name_ = other.name_;
    panels_.clear();
    for (const TVQPanel& panel : other.panels_) AddPanel(panel.Model()) = panel;
    portTable_ = other.portTable_;
    tagNameMode_ = other.tagNameMode_;
    tagTables_ = other.tagTables_;
    tagMapPath_ = other.tagMapPath_;
    BindDriver();
    return *this;
}

TVQProject::~TVQProject() { ReleaseDriver(); }

bool TVQProject::operator==(const TVQProject& other) const {
    if (systemType_ != other.systemType_ || !(attributes_ == other.attributes_) ||
        panels_.size() != other.panels_.size()) {
        return false;
    }
    for (const TVQPanel& panel : panels_) {
        const TVQPanel* match = other.FindPanel(panel.Port());
        if (match == nullptr || !(panel == *match)) return false;
    }
    return true;
}

void TVQProject::AddOrReplacePanel(const TVQPanel& panel) {
    if (systemType_ == kSinglePanel) {
        // The source may be one of our own panels, which the clear below destroys.
        const TVQPanel source(panel);
        panels_.clear();
        TVQPanel& added = AddPanel(source.Model());
        added = source;
        added.SetPort(1);
    } else if (systemType_ == kMultiPanel) {
        const std::int32_t port = portTable_.CurrentPort();
        TVQPanel* existing = FindPanel(port);
        TVQPanel& target = existing != nullptr ? *existing : AddPanel(panel.Model());
        target = panel;
        target.SetPort(port);
    }
}

void TVQProject::RemoveCurrentPanel() {
    const std::int32_t port = portTable_.CurrentPort();
    for (auto it = panels_.begin(); it != panels_.end(); ++it) {
        if (it->Port() == port) {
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
    if (systemType_ == kSinglePanel) return count == 1;
    if (systemType_ == kMultiPanel) return count == portTable_.Count();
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
    out.WriteNumber(systemType_);
    if (systemType_ == kMultiPanel) portTable_.Write(out);
    out.WriteNumber(static_cast<std::int64_t>(panels_.size()));
    for (const TVQPanel& panel : panels_) panel.Write(out);
    WriteTail(out);
}

bool TVQProject::WritePanelExport(TVQLineWriter& out, std::int32_t port) const {
    const TVQPanel* source = FindPanel(port);
    if (source == nullptr) return false;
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
    attributes_.Write(out);
    out.WriteFlag(tagNameMode_);
    if (tagNameMode_) out.WriteLine(tagMapPath_);
}

bool TVQProject::BindDriver() {
    ReleaseDriver();
    binding_ = TVQDriverBinding::Bind(attributes_);
    return binding_ != nullptr;
}

void TVQProject::ReleaseDriver() { binding_.reset(); }

const TVQTagTable& TVQProject::CurrentTagTable() const {
    const TVQPanel* panel = CurrentPanel();
    return tagTables_[panel != nullptr && panel->IsSetPointPanel() ? 1 : 0];
}

TVQTagTable& TVQProject::CurrentTagTable() {
    const TVQPanel* panel = CurrentPanel();
    return tagTables_[panel != nullptr && panel->IsSetPointPanel() ? 1 : 0];
}

}  // namespace vq
