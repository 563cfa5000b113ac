/*
 * Builds projects in memory and compares the summary made from them. One test pins the whole text,
 * the next looks for single lines in a larger project, and the last makes sure that producing the
 * summary leaves the project's data as it was.
 */
#include "TVQProjectSummary.h"

#include <gtest/gtest.h>

#include "CliTestSupport.h"

namespace vq {
namespace {

TEST(TVQProjectSummaryTest, SinglePanelProject) {
    TVQProject project;
    project.SetName("plant.vqx");
    test::GiveIdecAttributes(project);
    TVQPanel& panel = test::AddTextPanel(project, 1);
    // This register's address counts beside the one in the messages, giving 2 in use; the text
    // panel of the next test sets none and has 1.
    panel.LineRegister(1).SetAddress("D1");
    EXPECT_EQ(TVQProjectSummary::Text(project),
              "Project: plant.vqx\n"
              "System type: single-panel system\n"
              "PLC: IDEC  Computer Link - Rev B (manufacturer 39, model 1)\n"
              "Driver module: /opt/vqscribon/dll/VQSeriesText_Tolvane.dll\n"
              "Panels: 1\n"
              "Port 1: VQ-M1/VQ-M1V\n"
              "  Messages: 2 (1 PLC, 1 local)\n"
              "  PLC addresses: 2 in use, 5 possible\n");
}

TEST(TVQProjectSummaryTest, MultiPanelProjectWithASetPointPanelAndATagMap) {
    TVQProject project;
    test::GiveIdecAttributes(project);
    project.SetSystemType(TVQProject::kMultiPanel);
    project.SetTagNameMode(true);
    project.SetTagMapPath("/maps/plant.map");
    test::AddTextPanel(project, 4, 2);
    // A set-point panel is listed with rows instead of messages, and it is still reported when it
    // has 0 of them.
    TVQPanel& setPoints = project.AddPanel(5);
    setPoints.SetPort(5);
    // Searched piece by piece, with the full text printed on failure.
    const std::string text = TVQProjectSummary::Text(project);
    EXPECT_NE(text.find("System type: multi-panel system (multiplexer)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Tag map: /maps/plant.map\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find("Port 2: VQ-M2\n  Messages: 2 (1 PLC, 1 local)\n  PLC addresses: 1 in use, 7 possible\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("Port 5: VQ-S1\n  Set-point rows: 0\n  PLC addresses: 0 in use, 1 possible\n"),
              std::string::npos)
        << text;
}

TEST(TVQProjectSummaryTest, CountingAddressesLeavesTheListIndexesAlone) {
    TVQProject project;
    TVQPanel& panel = test::AddTextPanel(project, 1);
    // 42 is an arbitrary mark that a renumbering during the count would overwrite.
    panel.Messages().front().Data1().SetListIndex(42);
    // The text is dropped because only the side effect matters here.
    TVQProjectSummary::Text(project);
    EXPECT_EQ(panel.Messages().front().Data1().ListIndex(), 42u);
}

}  // namespace
}  // namespace vq
