/*
 * Answers every request for a text from one constant table, which is built the first time a text
 * is asked for and kept until the program ends.
 */
#include "TVQOperationStrings.h"

#include "platform/StringTable.h"

namespace vq {

namespace {

// The worker thread and the window thread both ask for texts. A local static is initialised
// exactly once even if both arrive together, and the table is constant afterwards, so no lock is
// taken here.
const StringTable& Table() {
    // The numbers must match the constants in the header. kWriteLabelFirst names only the start of
    // the run 61655 to 61660, so those entries have to keep their numbers and order. Text 61626 is
    // a printf format: it needs two int arguments, the manufacturer first and the model second. A
    // line break inside a text is part of what is shown.
    static const StringTable table{
        {61497, "Verifying panel Connected..."},
        {61498, "Error C001: The panel connected to the PC is different from the configured one"},
        {61499, "Clearing the memory..."},
        {61500, "Error Z003: The file may be corrupted"},
        {61501, "Initializing the panel for downloading firmware..."},
        {61502, "Error C002: Cannot Locate the Driver File"},
        {61503, "Error Z004: Unable to open the PLC driver file."},
        {61514, "COM1"},
        {61515, "COM2"},
        {61516, "COM3"},
        {61517, "COM4"},
        {61521, "Reading from Panel"},
        {61522, "Writing to Panel"},
        {61523, "DownLoading Firmware..."},
        {61524, "Reading System Attributes"},
        {61525, "Reading Messages"},
        {61527, "Reading Tags"},
        {61528, "Reading PLC Attributes"},
        {61529, "Unknown Error"},
        {61556, "Error in rebuilding the tag list"},
        {61558, "Project file on PC is different from\nproject loaded in the panel"},
        {61559, "Project file on PC is same as the \nproject loaded in the panel"},
        {61571, "Error T006:  Error in reading PLC Addresses"},
        {61572,
         "Error C006: Error in reading the project from the panel. Project in the panel is corrupted."},
        {61584, "This command will clear the panel(s). Do you want to continue?"},
        {61585, "Panel(s) memory cleared"},
        {61587, "Error Z008:  Invalid Device Type"},
        {61626,
         "Error P007: PLC dll for this PLC (Manufacturer ID : %d, Model ID : %d)\nnot found in this system"},
        {61629, "This operation will overwrite the current program.\nProceed?"},
        {61638, "Project has been written to the panel successfully."},
        {61639, "Project has been read from the panel successfully."},
        {61651, "Project has been written to the multiplexer and panel(s) successfully."},
        {61652, "Project has been read from the multiplexer and panel(s) successfully."},
        {61653, "The panel connected to the multiplexer is different from the configured one. "},
        {61655, "Clearing Memory."},
        {61656, "Writing Messages."},
        {61657, "Writing Map Data."},
        {61658, "Writing system attributes."},
        {61659, "Writing PLC driver."},
        {61660, "Writing PLC attributes. "},
        {61662, "No driver available on panel."},
        {61664, "This command will clear the panel. Do you want to continue?"},
    };
    return table;
}

}  // namespace

// The text is returned by value, so a caller may extend or format it without changing the table;
// an error report, for example, puts its prefix and port in front.
std::string TVQOperationStrings::Text(unsigned id) { return Table().Text(id); }

}  // namespace vq
