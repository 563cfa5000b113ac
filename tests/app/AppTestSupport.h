// Small projects for the tests of the application services and the commands, built
// record by record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DriverDataBuilder.h"
#include "model/TVQProject.h"

namespace vq::test {

inline std::string Markers(unsigned char marker, int count) {
    return std::string(static_cast<std::size_t>(count), static_cast<char>(marker));
}

// An address as a driver would have encoded it: the text and the IDEC register code bytes.
inline void SetAddress(TVQTag& tag, const std::string& address, std::uint8_t code,
                       std::int32_t valueType = TVQTag::kBinary16) {
    DriverDataBuilder::SetAddress(tag, address, DriverDataBuilder::RegisterAddress(3, code), valueType);
}

inline void GiveIdecAttributes(TVQProject& project) {
    project.Attributes().SetPlcName("IDEC  Computer Link - Rev B");
    project.Attributes().SetModulePath("/opt/vqscribon/dll/VQSeriesText_Tolvane.dll");
    project.Attributes().SetEncodedAddressLength(5);
    project.Attributes().SetBytes({39, 1, 0, 3});
}

// A model panel with one PLC message carrying data item 1 and a local message.
inline TVQPanel& AddTextPanel(TVQProject& project, std::int32_t model, std::int32_t port = 1) {
    TVQPanel& panel = project.AddPanel(model);
    panel.SetPort(port);
    TVQMessage plc(&panel);
    plc.SetNumber(1);
    plc.SetPlcMessage(1);
    plc.SetText("Level " + Markers(TVQMessage::kData1Marker, 4));
    SetAddress(plc.Data1(), "D100", 100, TVQTag::kBcd16);
    TVQMessage local(&panel);
    local.SetPlcMessage(0);
    local.SetText("Menu");
    panel.CommitMessages({plc}, {local});
    return panel;
}

}  // namespace vq::test
