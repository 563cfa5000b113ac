// The example projects of examples/, built record by record: one project per panel
// model, a multiplexer with panels on ports 2 and 5, and a Think & Do project that names
// its addresses through a tag map. Each uses the addresses of its PLC's notation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/ProjectFileSupport.h"
#include "model/TVQProject.h"

namespace vq::test {

// One row of the table in ExampleProjects(). The caller sets the driver attributes first; build
// then adds the panels, messages and tags.
struct ExampleProject {
    std::string file;    // under examples/
    std::string module;  // the driver module's file in dll/
    std::function<void(TVQProject&)> build;
};

// The result is tied to the panel but not yet in it: the builder fills its data items and then
// passes it to CommitMessages or CommitSetPointRows.
inline TVQMessage PlcMessage(TVQPanel& panel, std::int32_t number, const std::string& text) {
    TVQMessage message(&panel);
    message.SetNumber(number);
    message.SetPlcMessage(1);
    message.SetText(text);
    return message;
}

// The local menu is a flat list in which order and level give the nesting: a folder at level 0 is
// followed by its entries at level 1, as "Setup" is by "Setpoint" and "Flow".
inline TVQMessage LocalEntry(TVQPanel& panel, const std::string& text, std::int16_t level, bool folder) {
    TVQMessage message(&panel);
    message.SetPlcMessage(0);
    message.SetFolder(folder ? 1 : 0);
    message.SetLevel(level);
    message.SetText(text);
    return message;
}

// A data item 1 the operator may change within limits.
inline void SetEntry(TVQReadWriteTag& item, const std::string& address, std::int32_t valueType,
                     std::int32_t minimum, std::int32_t maximum, std::int32_t access,
                     const std::string& tagName = std::string()) {
    // SetTag covers address, value type and name; limits and access exist only on a read/write tag
    // and are filled here. Limits are marked present for read-only items too, so those carry their
    // bounds into the project as well.
    SetTag(item, address, valueType, tagName);
    item.SetLimitsPresent(true);
    item.SetMinimum(minimum);
    item.SetMaximum(maximum);
    item.SetAccessType(access);
}

// Every example except the set-point one gets its bit words here, with the same modes and actions.
// A change to them alters the text of all those projects, and the files under examples/ then no
// longer match what the test builds.
inline void SetLedsAndButtons(TVQPanel& panel, const std::string& leds, const std::string& buttons,
                              const std::string& ledName = std::string(),
                              const std::string& buttonName = std::string()) {
    TVQLedButtonSet& set = panel.LedButtons();
    SetTag(set.LedWord(), leds, TVQTag::kBinary16, ledName);
    SetTag(set.ButtonWord(), buttons, TVQTag::kBinary16, buttonName);
    set.SetLedMode(1, TVQLedButtonSet::kByPlc);
    set.SetLedMode(2, TVQLedButtonSet::kByButtonFlash);
    set.SetButtonAction(2, TVQLedButtonSet::kAlternate);
    set.SetButtonAction(5, TVQLedButtonSet::kPanelSetPlcRelease);
}

// VQ-M1 with IDEC: PLC messages 1, 2 and 5 (3 and 4 go as blanks), a local menu.
inline void BuildSingleM1(TVQProject& project) {
    TVQPanel& panel = project.AddPanel(1);
    // The run of 0xFF cells reserves the places for data item 1, so it must be wide enough for the
    // maximum: four cells for a limit of 100 here, eight for 99999999 in the panel with totals.
    TVQMessage level = PlcMessage(panel, 1, "Tank level " + Markers(0xFF, 4) + " %");
    SetEntry(level.Data1(), "D100", TVQTag::kBcd16, 0, 100, TVQReadWriteTag::kReadOnly);
    TVQMessage speed = PlcMessage(panel, 2, "Pump " + Markers(0xFF, 4) + " rpm");
    SetEntry(speed.Data1(), "D101", TVQTag::kBinary16, 0, 3000, TVQReadWriteTag::kReadWrite);
    TVQMessage alarm = PlcMessage(panel, 5, "ALARM: HIGH TEMP");
    TVQMessage setup = LocalEntry(panel, "Setup", 0, true);
    // The PLC says where the decimal point goes: the 0xFC cell follows the digits.
    TVQMessage setpoint = LocalEntry(panel, "Setpoint " + Markers(0xFF, 4) + Markers(0xFC, 1), 1, false);
    SetEntry(setpoint.Data1(), "D110", TVQTag::kBcd16, 0, 5000, TVQReadWriteTag::kReadWrite);
    // The flag and the register belong together: TVQMerrow, for one, visits the decimal point
    // register only when this flag is set.
    setpoint.Data1().SetPlcDecimalPoint(true);
    SetTag(setpoint.Data1().DecimalPointRegister(), "D112", TVQTag::kBcd16);
    TVQMessage flow = LocalEntry(panel, "Flow " + Markers(0xFE, 4) + " l/min", 1, false);
    // Data item 2 has its own marker, 0xFE, and takes no limits or access here. This message has
    // no data item 1 at all, which shows that the items are independent of each other.
    SetTag(flow.Data2(), "D111", TVQTag::kBcd16);
    TVQMessage about = LocalEntry(panel, "Plant A, line 2", 0, false);
    // The commit comes after all data items are set, because the braced lists copy the messages: a
    // later change to setpoint or flow would not reach the panel. The first list holds the
    // numbered PLC messages, the second the local menu in display order.
    panel.CommitMessages({level, speed, alarm}, {setup, setpoint, flow, about});
    SetLedsAndButtons(panel, "D200", "D201");
    SetTag(panel.LineRegister(1), "D10", TVQTag::kBinary16);
    SetTag(panel.LineRegister(2), "D11", TVQTag::kBinary16);
}

// VQ-M1L with a Control Techniques Unidrive: drive parameters, binary values only.
inline void BuildSingleM1L(TVQProject& project) {
    TVQPanel& panel = project.AddPanel(2);
    TVQMessage speed = PlcMessage(panel, 1, "Speed " + Markers(0xFF, 5) + " rpm");
    SetEntry(speed.Data1(), "0101", TVQTag::kBinary16, 0, 3000, TVQReadWriteTag::kReadWrite);
    TVQMessage current = PlcMessage(panel, 2, "Current " + Markers(0xFF, 4) + " A");
    SetEntry(current.Data1(), "0402", TVQTag::kBinary16, 0, 9999, TVQReadWriteTag::kReadOnly);
    TVQMessage fault = PlcMessage(panel, 3, "Drive trip " + Markers(0xFE, 3));
    SetTag(fault.Data2(), "1001", TVQTag::kBinary16);
    TVQMessage accel = LocalEntry(panel, "Accel " + Markers(0xFF, 4) + " s", 0, false);
    // The one address here with a prefix and a dash; the others are four plain digits, so the
    // driver has to accept both forms. The lower limit is 1, which puts zero out of range.
    SetEntry(accel.Data1(), "12-0203", TVQTag::kBinary16, 1, 3600, TVQReadWriteTag::kReadWrite);
    panel.CommitMessages({speed, current, fault}, {accel});
    SetLedsAndButtons(panel, "1840", "1841");
    SetTag(panel.LineRegister(1), "1850", TVQTag::kBinary16);
    SetTag(panel.LineRegister(2), "1851", TVQTag::kBinary16);
}

// VQ-M1P with IDEC: annunciator lamps, the local password and the PLC password register.
inline void BuildSingleM1P(TVQProject& project) {
    TVQPanel& panel = project.AddPanel(3);
    TVQMessage batch = PlcMessage(panel, 1, "Batch " + Markers(0xFF, 4) + " kg");
    SetEntry(batch.Data1(), "D120", TVQTag::kBcd16, 0, 2000, TVQReadWriteTag::kReadWrite);
    // Protection and the kind of password are separate settings. This item asks for the panel's
    // local password, set at the end of this function; the recipe item below is protected too, but
    // with false it goes by the PLC password register D213.
    batch.Data1().SetPasswordProtected(true);
    batch.Data1().SetLocalPassword(true);
    TVQMessage recipe = PlcMessage(panel, 2, "Recipe " + Markers(0xFF, 2) + " of " + Markers(0xFE, 2));
    SetEntry(recipe.Data1(), "D121", TVQTag::kBinary16, 1, 20, TVQReadWriteTag::kReadWrite);
    recipe.Data1().SetPasswordProtected(true);
    recipe.Data1().SetLocalPassword(false);
    SetTag(recipe.Data2(), "D122", TVQTag::kBinary16);
    TVQMessage totals = PlcMessage(panel, 3, "Total " + Markers(0xFF, 8));
    // The maximum needs a 32-bit type: 99999999 takes 27 bits, far beyond the 65535 of Binary 16.
    SetEntry(totals.Data1(), "D124", TVQTag::kBinary32, 0, 99999999, TVQReadWriteTag::kReadOnly);
    TVQMessage service = LocalEntry(panel, "Service", 0, true);
    TVQMessage hours = LocalEntry(panel, "Hours " + Markers(0xFF, 6), 1, false);
    // Six BCD digits take 24 bits at four bits each, so 999999 needs Bcd32; Bcd16 ends at 9999.
    SetEntry(hours.Data1(), "D130", TVQTag::kBcd32, 0, 999999, TVQReadWriteTag::kReadOnly);
    panel.CommitMessages({batch, recipe, totals}, {service, hours});
    SetLedsAndButtons(panel, "D210", "D211");
    SetTag(panel.Annunciator(), "D212", TVQTag::kBinary16);
    SetTag(panel.LineRegister(1), "D20", TVQTag::kBinary16);
    SetTag(panel.LineRegister(2), "D21", TVQTag::kBinary16);
    SetTag(panel.PlcPasswordRegister(), "D213", TVQTag::kBcd16);
    panel.SetLocalPassword(2468);
}

// VQ-M2 with Think & Do addresses typed in its notation: four display lines.
inline void BuildSingleM2(TVQProject& project) {
    TVQPanel& panel = project.AddPanel(4);
    TVQMessage temperature = PlcMessage(panel, 1, "Oven " + Markers(0xFF, 3) + " C");
    SetEntry(temperature.Data1(), "1-N5", TVQTag::kBinary16, 0, 400, TVQReadWriteTag::kReadOnly);
    // A message without marker cells has no data item, so nothing but its text is set.
    TVQMessage door = PlcMessage(panel, 2, "Door open");
    TVQMessage cycle = PlcMessage(panel, 3, "Cycle " + Markers(0xFF, 4) + " of " + Markers(0xFE, 4));
    SetEntry(cycle.Data1(), "1-N6", TVQTag::kBinary16, 0, 9999, TVQReadWriteTag::kReadOnly);
    SetTag(cycle.Data2(), "1-N7", TVQTag::kBinary16);
    TVQMessage target = LocalEntry(panel, "Target " + Markers(0xFF, 3) + " C", 0, false);
    SetEntry(target.Data1(), "1-N8", TVQTag::kBinary16, 50, 400, TVQReadWriteTag::kReadWrite);
    panel.CommitMessages({temperature, door, cycle}, {target});
    SetLedsAndButtons(panel, "1-N20", "1-N21");
    // This model has four display lines and a register for each: n = 1 gives "1-N10" and n = 4
    // gives "1-N13", clear of the data items at N5 to N8 and the bit words at N20 and N21.
    for (int n = 1; n <= 4; ++n)
        SetTag(panel.LineRegister(n), "1-N" + std::to_string(9 + n), TVQTag::kBinary16);
}

// VQ-S1 with IDEC: set-point rows and the row selection register.
inline void BuildSingleS1(TVQProject& project) {
    TVQPanel& panel = project.AddPanel(5);
    // Builds one set-point row. The value is not placed by marker cells, so the text is only a
    // label and the row relies on the enabled flag and data item 1. The lower limit is 0 for every
    // row.
    const auto row = [&panel](std::int32_t number, const std::string& text, const std::string& address,
                              std::int32_t valueType, std::int32_t maximum, std::int32_t access) {
        TVQMessage message = PlcMessage(panel, number, text);
        message.SetSetPointEnabled(true);
        SetEntry(message.Data1(), address, valueType, 0, maximum, access);
        return message;
    };
    TVQMessage speed = row(1, "Line speed", "D400", TVQTag::kBcd16, 9999, TVQReadWriteTag::kReadWrite);
    // The 32-bit value starts at D402 and the next row uses D404, which leaves D403 free for its
    // second word.
    TVQMessage length =
        row(2, "Cut length mm", "D402", TVQTag::kBcd32, 99999999, TVQReadWriteTag::kReadWrite);
    // Here the decimal point is fixed in the project; the tension row below leaves it to register
    // D407 instead.
    length.Data1().SetFixedDecimalPoint(1);
    // 65535 is the largest Binary 16 value, while the Bcd16 rows stop at 9999, their four digits.
    TVQMessage count = row(3, "Pieces made", "D404", TVQTag::kBinary16, 65535, TVQReadWriteTag::kReadOnly);
    TVQMessage tension = row(4, "Tension", "D406", TVQTag::kBcd16, 9999, TVQReadWriteTag::kReadWrite);
    tension.Data1().SetPlcDecimalPoint(true);
    SetTag(tension.Data1().DecimalPointRegister(), "D407", TVQTag::kBcd16);
    // Set-point rows have a commit of their own and no local list. This panel has one line
    // register and no LED or button words, so the shared bit word helper is not called.
    panel.CommitSetPointRows({speed, length, count, tension});
    SetTag(panel.LineRegister(1), "D410", TVQTag::kBinary16);
}

// A multiplexer with a VQ-M1 on port 2 and a VQ-M2 on port 5, both showing D100.
inline void BuildMultiPanel(TVQProject& project) {
    project.SetSystemType(TVQProject::kMultiPanel);
    TVQPanel& left = project.AddPanel(1);
    left.SetPort(2);
    TVQMessage level = PlcMessage(left, 1, "Tank level " + Markers(0xFF, 4));
    SetEntry(level.Data1(), "D100", TVQTag::kBcd16, 0, 9999, TVQReadWriteTag::kReadOnly);
    TVQMessage pump = PlcMessage(left, 2, "Pump running");
    TVQMessage menu = LocalEntry(left, "Station 2", 0, false);
    left.CommitMessages({level, pump}, {menu});
    SetLedsAndButtons(left, "D200", "D201");
    SetTag(left.LineRegister(1), "D10", TVQTag::kBinary16);

    // left is used again below for the port table, so adding a second panel must not move the
    // first one in memory.
    TVQPanel& right = project.AddPanel(4);
    right.SetPort(5);
    TVQMessage shared = PlcMessage(right, 1, "Level " + Markers(0xFF, 4) + " flow " + Markers(0xFE, 4));
    SetEntry(shared.Data1(), "D100", TVQTag::kBcd16, 0, 9999, TVQReadWriteTag::kReadOnly);
    SetTag(shared.Data2(), "D102", TVQTag::kBcd16);
    TVQMessage limit = LocalEntry(right, "High limit " + Markers(0xFF, 4), 0, false);
    SetEntry(limit.Data1(), "D103", TVQTag::kBcd16, 0, 9999, TVQReadWriteTag::kReadWrite);
    right.CommitMessages({shared}, {limit});
    SetLedsAndButtons(right, "D220", "D221");
    // Gives D21 to D24; the left panel has D10 for its first line, so the two panels share no line
    // register, although both show D100.
    for (int n = 1; n <= 4; ++n)
        SetTag(right.LineRegister(n), "D" + std::to_string(20 + n), TVQTag::kBinary16);

    // SetEntry is given only the panel, so each panel needs its port before this point. The
    // current port has to be one of those entered, here 2 for the left panel.
    project.PortTable().SetEntry(left);
    project.PortTable().SetEntry(right);
    project.PortTable().SetCurrentPort(2);
}

// A Think & Do project in tag-name mode: every address is a map entry of thinkdo-tags.map.
inline void BuildThinkDoTags(TVQProject& project) {
    project.SetTagNameMode(true);
    project.SetTagMapPath("thinkdo-tags.map");
    TVQPanel& panel = project.AddPanel(1);
    TVQMessage level = PlcMessage(panel, 1, "Tank level " + Markers(0xFF, 4));
    // The address is the whole map entry, including its trailing comma, and the last argument is
    // the tag name. TVQMerrow compares entries as complete strings, so a missing comma would count
    // as not found.
    SetEntry(level.Data1(), "A,7,10,0,", TVQTag::kBinary16, 0, 9999, TVQReadWriteTag::kReadOnly, "TankLevel");
    TVQMessage flow = PlcMessage(panel, 2, "Flow " + Markers(0xFF, 4) + " l/min");
    SetEntry(flow.Data1(), "A,7,11,0,", TVQTag::kBinary16, 0, 9999, TVQReadWriteTag::kReadOnly, "FlowRate");
    TVQMessage batches = PlcMessage(panel, 3, "Batches " + Markers(0xFF, 5));
    SetEntry(batches.Data1(), "A,5,3,0,", TVQTag::kBinary16, 0, 65535, TVQReadWriteTag::kReadOnly,
             "BatchCount");
    TVQMessage setpoint = LocalEntry(panel, "Set level " + Markers(0xFF, 4), 0, false);
    SetEntry(setpoint.Data1(), "A,7,12,0,", TVQTag::kBinary16, 0, 9999, TVQReadWriteTag::kReadWrite,
             "LevelSetpoint");
    panel.CommitMessages({level, flow, batches}, {setpoint});
    SetLedsAndButtons(panel, "A,7,20,0,", "A,7,21,0,", "PanelLeds", "PanelKeys");
    SetTag(panel.LineRegister(1), "A,7,30,0,", TVQTag::kBinary16, "MessageLine1");
    SetTag(panel.LineRegister(2), "A,7,31,0,", TVQTag::kBinary16, "MessageLine2");
}

// The table is built at the first call and then shared, so the returned reference stays valid. A
// new example needs a row here and its file under examples/, because the tests go through every
// row and read the file it names.
inline const std::vector<ExampleProject>& ExampleProjects() {
    static const std::vector<ExampleProject> examples = {
        {"single-m1.vqx", "VQSeriesText_Tolvane.dll", BuildSingleM1},
        {"single-m1l.vqx", "VQSeriesText_Danvik.dll", BuildSingleM1L},
        {"single-m1p.vqx", "VQSeriesText_Tolvane.dll", BuildSingleM1P},
        {"single-m2.vqx", "Merrow.dll", BuildSingleM2},
        {"single-s1.vqx", "VQSeriesText_Tolvane.dll", BuildSingleS1},
        {"multi-panel.vqx", "VQSeriesText_Tolvane.dll", BuildMultiPanel},
        {"thinkdo-tags.vqx", "Merrow.dll", BuildThinkDoTags},
    };
    return examples;
}

}  // namespace vq::test
