#include "MaximalProject.h"

#include <algorithm>
#include <vector>

#include "model/TVQLineWriter.h"
#include "model/TVQMessage.h"
#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "plchost/TVQPlcManager2.h"

namespace vq::test {

namespace {

// 255 PLC messages and one local entry fill the 256 records; data item 1 on each and
// data item 2 on the first 38 add up to 300 addresses with the six fixed ones.
constexpr int kPlcMessages = TVQPanel::kMaxMessages - 1;
constexpr int kWithData2 = TVQPanel::kMaxPlcAddresses - TVQPanel::kMaxMessages - 6;
// Panels start 200 registers apart so that all five stay inside D0-D1299, the D registers
// of every IDEC model; neighbouring panels share registers, as panels on one PLC may.
constexpr int kAddressesPerPanel = 200;

std::string FullText(const std::string& start, bool withData2) {
    std::string text = start + std::string(5, static_cast<char>(TVQMessage::kData1Marker));
    if (withData2) text += std::string(4, static_cast<char>(TVQMessage::kData2Marker));
    text.resize(20, '-');
    return text;
}

// The largest value a panel shows for the type; a 32-bit maximum is kept inside the signed
// range the limit fields hold.
std::int32_t Largest(std::int32_t valueType) {
    return static_cast<std::int32_t>(
        std::min<std::uint32_t>(TVQPanelModel::MaxValue(valueType, MaximalProject::kModel), 2000000000u));
}

}  // namespace

TVQPlcAttributes MaximalProject::IdecPlc(const std::string& modulePath) {
    TVQPlcAttributes plc;
    const TVQPlcManager2 module(modulePath, TVQPlcManager2::AppType::Quiet);
    if (!module.IsLoaded() || !module.LoadDefaultAttributes(plc)) return plc;
    plc.SetPlcName(module.GetPlcName());
    plc.SetModulePath(modulePath);
    plc.SetEncodedAddressLength(module.GetPlcDetails().addressLength);
    return plc;
}

std::unique_ptr<TVQProject> MaximalProject::Build(int panelCount, const TVQPlcAttributes& plc) {
    auto project = std::make_unique<TVQProject>();
    project->Attributes() = plc;
    project->SetSystemType(panelCount > 1 ? TVQProject::kMultiPanel : TVQProject::kSinglePanel);
    for (int port = 1; port <= panelCount; ++port) {
        TVQPanel& panel = project->AddPanel(kModel);
        panel.SetPort(port);
        if (panelCount > 1) project->PortTable().SetEntry(panel);
        FillPanel(panel, (port - 1) * kAddressesPerPanel);
    }
    return project;
}

std::string MaximalProject::FileText(const TVQProject& project) {
    TVQLineWriter out;
    project.Write(out);
    return out.Text();
}

void MaximalProject::FillPanel(TVQPanel& panel, int firstAddress) {
    int next = firstAddress;
    std::vector<TVQMessage> plcMessages;
    for (int i = 0; i < kPlcMessages; ++i) {
        TVQMessage message(&panel);
        message.SetNumber(i + 1);
        message.SetPlcMessage(1);
        message.SetText(FullText("Value " + std::to_string(i + 1) + " ", i < kWithData2));
        const std::int32_t valueType = i % 4;
        TVQReadWriteTag& item = message.Data1();
        item.SetValueType(valueType);
        item.SetAddress(Address(next++));
        item.SetLimitsPresent(true);
        item.SetMinimum(i);
        item.SetMaximum(Largest(valueType));
        item.SetAccessType(TVQReadWriteTag::kReadWrite);
        if (i < kWithData2) {
            message.Data2().SetValueType(TVQTag::kBinary16);
            message.Data2().SetAddress(Address(next++));
        }
        plcMessages.push_back(message);
    }
    TVQMessage local(&panel);
    local.SetPlcMessage(0);
    local.SetText(FullText("Setpoint ", false));
    local.Data1().SetValueType(TVQTag::kBcd16);
    local.Data1().SetAddress(Address(next++));
    local.Data1().SetAccessType(TVQReadWriteTag::kReadWrite);
    panel.CommitMessages(plcMessages, {local});

    panel.LedButtons().LedWord().SetAddress(Address(next++));
    panel.LedButtons().ButtonWord().SetAddress(Address(next++));
    for (int n = 1; n <= 4; ++n) {
        panel.LineRegister(n).SetValueType(TVQTag::kBinary16);
        panel.LineRegister(n).SetAddress(Address(next++));
    }
}

std::string MaximalProject::Address(int n) { return "D" + std::to_string(n); }

}  // namespace vq::test
