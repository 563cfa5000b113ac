// The windows the project view and its panel commands open, as Qt dialogs over the
// active window: the panel type, the import port, the conversion log, the incomplete tag
// map, the progress of a transfer, the panel information, the firmware file, the
// incomplete data, and the editors.
#pragma once

#include "editors/TVQProjectView.h"

namespace vq {

class CVQTextApp;

class CViewWindows : public TVQProjectView::Windows {
public:
    explicit CViewWindows(CVQTextApp& app) : app_(app) {}

    std::optional<int> ChoosePanelModel(int preselected) override;
    std::optional<int> ChooseImportPort(const std::array<std::string, TVQPortTable::kPortCount>& texts) override;
    void ShowConversionLog(const TVQConversionLog& log) override;
    bool AskIncompleteTagMap(const std::vector<std::string>& log, const std::string& mapPath) override;
    bool RunEditor(TVQProjectView::Editor editor, bool tagNames, TVQProject& project) override;
    void RunTransfer(TVQTransfer& transfer) override;
    void ShowPanelInformation(const TVQPanelInfo& info) override;
    bool ChooseFirmwareFile(int operation, std::string& path) override;
    void ShowIncompleteData(const std::string& details) override;
    void ShowRefusedWrite(const std::vector<std::string>& findings) override;
    void ShowStatus(const std::string& text) override;

private:
    CVQTextApp& app_;
};

}  // namespace vq
