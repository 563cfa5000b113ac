// One open project: the system type, the panels, the port table, the PLC and its bound
// driver module, and the Think & Do tag maps.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "TVQDriverBinding.h"
#include "TVQPanel.h"
#include "TVQPlcAttributes.h"
#include "TVQPortTable.h"
#include "TVQTagTable.h"

namespace vq {

class TVQLineWriter;

class TVQProject {
public:
    // System types.
    static constexpr std::int32_t kSinglePanel = 0;
    static constexpr std::int32_t kMultiPanel = 1;

    // First lines of a project file: the current format (version 1) and the previous one
    // (version 0), which lacks a few lines.
    static constexpr std::string_view kSignature = "KRM__949F5CA5_5E30_11D4_9913_008048B6AF27__KRM1";
    static constexpr std::string_view kSignatureVersion0 = "KRM__949F5CA5_5E30_11D4_9913_008048B6AF27__KRM";

    TVQProject();
    // Builds an empty project and assigns other to it.
    TVQProject(const TVQProject& other);
    // Takes everything but the modified byte; the panels are rebuilt as panels of this
    // project. The driver module is not shared: this project releases its own binding
    // and binds the module at the new attribute block's path.
    TVQProject& operator=(const TVQProject& other);
    // Releases the bound driver module.
    ~TVQProject();

    // Same system type, equal attribute blocks, as many panels, and every panel equal
    // to the other project's panel on the same port.
    bool operator==(const TVQProject& other) const;

    // Single-panel: the panel replaces every panel, on port 1. Multi-panel: on the
    // current port, replacing the panel already there in place or appended. Any other
    // system type: nothing. The port table is the caller's to update.
    void AddOrReplacePanel(const TVQPanel& panel);
    // Removes the panel on the current port; the others keep their order.
    void RemoveCurrentPanel();
    // The first panel on that port, or null.
    TVQPanel* FindPanel(std::int32_t port);
    const TVQPanel* FindPanel(std::int32_t port) const;
    // The panel on the current port, or null.
    TVQPanel* CurrentPanel() { return FindPanel(PortTable().CurrentPort()); }
    const TVQPanel* CurrentPanel() const { return FindPanel(PortTable().CurrentPort()); }
    // Single: 1; multi: the port table's count of panels; otherwise never.
    bool IsPanelCountValid(int count) const;
    // Appends a new panel of that model owned by this project and returns it.
    TVQPanel& AddPanel(std::int32_t model);
    void RemoveAllPanels();

    // Every tag of every panel in panel list order (the revalidation walk).
    void VisitEveryTag(const TVQTagVisitor& visit);

    // The project file (current format): signature, system type, [port table], panel
    // count, the panels, the PLC attribute block, the tag-name mode flag and, in tag-name
    // mode, the tag map file path. Reading is TVQProjectReader's.
    void Write(TVQLineWriter& out) const;
    // One panel as a single-panel project file: system type 0, the panel on port port
    // (written with port number 1), the attribute block and the tag-name lines. False
    // (nothing written) when no panel is on that port.
    bool WritePanelExport(TVQLineWriter& out, std::int32_t port) const;

    // Releases the bound module, then binds the one at the attribute block's module
    // path (none without a binder or a path). True when a module is bound.
    bool BindDriver();
    void ReleaseDriver();
    const TVQDriverBinding* Binding() const { return binding_.get(); }

    // The tag table work on the current panel consults: the second for a VQ-S1.
    const TVQTagTable& CurrentTagTable() const;
    TVQTagTable& CurrentTagTable();

    std::uint8_t Modified() const { return modified_; }
    void SetModified(std::uint8_t modified) { modified_ = modified; }
    bool TagNameMode() const { return content_.tagNameMode; }
    void SetTagNameMode(bool on) { content_.tagNameMode = on; }
    std::int32_t SystemType() const { return content_.systemType; }
    void SetSystemType(std::int32_t type) { content_.systemType = type; }
    bool IsMultiPanel() const { return content_.systemType == kMultiPanel; }
    const std::list<TVQPanel>& Panels() const { return panels_; }
    std::list<TVQPanel>& Panels() { return panels_; }
    const TVQPortTable& PortTable() const { return content_.portTable; }
    TVQPortTable& PortTable() { return content_.portTable; }
    const TVQPlcAttributes& Attributes() const { return content_.attributes; }
    TVQPlcAttributes& Attributes() { return content_.attributes; }
    // Table 0 for models 1-4, table 1 for the set-point panel; both filled alike.
    const TVQTagTable& TagTable(int which) const { return content_.tagTables.at(which); }
    TVQTagTable& TagTable(int which) { return content_.tagTables.at(which); }
    const std::string& Name() const { return content_.name; }
    void SetName(const std::string& name) { content_.name = name; }
    const std::string& TagMapPath() const { return content_.tagMapPath; }
    void SetTagMapPath(const std::string& path) { content_.tagMapPath = path; }

private:
    // What an assignment takes as it is, copied as a whole. Outside it: the modified
    // byte (never copied), the panels (rebuilt as panels of this project) and the bound
    // module (never shared).
    struct Content {
        bool tagNameMode = false;
        std::int32_t systemType = kSinglePanel;
        TVQPortTable portTable;
        TVQPlcAttributes attributes;
        std::array<TVQTagTable, 2> tagTables;
        std::string name;
        std::string tagMapPath;
    };

    // The attribute block and the tag-name lines that end every project file.
    void WriteTail(TVQLineWriter& out) const;

    std::uint8_t modified_ = 0;
    Content content_;
    // A list keeps every panel at its address while others are added or removed; the
    // panel's messages and tags point back at it.
    std::list<TVQPanel> panels_;
    std::unique_ptr<TVQDriverBinding> binding_;
};

}  // namespace vq
