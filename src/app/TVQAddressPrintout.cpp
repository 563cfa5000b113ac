/*
 * Prints a panel's address overview as three grid tables that share one page printer, so each
 * table continues below the previous one. Print starts the job, moves down before each table and
 * ends the job; PrintPairs draws the two label and value tables, and PrintRows draws the message
 * list from TVQAddressOverview::Rows. Unlike the text overview, the panel table and the password
 * column do not depend on the model.
 */
#include "TVQAddressPrintout.h"

#include "TVQAddressOverview.h"
#include "TVQGridTable.h"
#include "TVQPagePrinter.h"
#include "model/TVQPanel.h"
#include "model/TVQProject.h"
#include "platform/UiHost.h"

namespace vq {

namespace {

// The table is told its row count before any cell is drawn, so NextRow must run exactly once per
// line.
void PrintPairs(TVQPagePrinter& printer, const std::vector<TVQAddressPrintout::Line>& lines) {
    TVQGridTable table(printer);
    table.BeginTable(static_cast<int>(lines.size()), 2);
    for (const TVQAddressPrintout::Line& line : lines) {
        table.Cell(1, line.label, TVQGridTable::kLeftTop, true);
        table.Cell(2, line.value, TVQGridTable::kLeftTop, false);
        table.NextRow();
    }
}

void PrintRows(TVQPagePrinter& printer, const TVQPanel& panel) {
    const std::vector<TVQAddressOverview::Row> rows = TVQAddressOverview::Rows(panel);
    TVQGridTable table(printer);
    const std::vector<std::string> titles = TVQAddressPrintout::TitleRow();
    // One row more than the data, for the titles: 10 addresses make an 11-row table.
    table.BeginTable(static_cast<int>(rows.size()) + 1, static_cast<int>(titles.size()));
    // Table columns count from 1 while the vector counts from 0, hence the added one.
    for (std::size_t c = 0; c < titles.size(); ++c) table.Cell(static_cast<int>(c) + 1, titles[c], TVQGridTable::kLeftTop, true);
    table.NextRow();
    int item = 0;
    for (const TVQAddressOverview::Row& row : rows) {
        // The count restarts at 1 and runs in row order, which gives the same numbers as row.item.
        const std::string cells[] = {std::to_string(++item), row.address, row.message, row.function, row.access,
                                     row.password};
        // The 6 must match both the cells array and the number of titles in TitleRow; a new column
        // has to be added in all three places.
        for (int c = 0; c < 6; ++c) table.Cell(c + 1, cells[c], TVQGridTable::kLeftTop, false);
        table.NextRow();
    }
}

}  // namespace

std::vector<TVQAddressPrintout::Line> TVQAddressPrintout::PanelLines(const TVQPanel& panel) {
    std::vector<Line> lines;
    for (int d = 1; d <= 4; ++d) lines.push_back({"Line " + std::to_string(d) + " :", panel.LineRegister(d).Address()});
    lines.push_back({"Bit Write(Button's) :", panel.LedButtons().ButtonWord().Address()});
    lines.push_back({"Bit Read(LED's) :", panel.LedButtons().LedWord().Address()});
    lines.push_back({"Bit Read (Annunciator Lights) :", panel.Annunciator().Address()});
    lines.push_back({"PLC Register :", panel.PlcPasswordRegister().Address()});
    lines.push_back({"Local Password :", TVQAddressOverview::MaskedPassword(panel.LocalPassword())});
    return lines;
}

std::vector<std::string> TVQAddressPrintout::TitleRow() {
    return {"Item", "Address", "Used in Message #", "Function", "Access Type", "Password"};
}

// False can also mean that a later page failed, after the first page had already started.
bool TVQAddressPrintout::Print(TVQDrawSurface& surface, const TVQProject& project, const TVQPanel& panel) {
    TVQPagePrinter printer(surface);
    if (!printer.Start()) {
        MessageBox(printer.ErrorText(), "", MB_ICONSTOP);
        // The printer is ended on this path too, after its error text has been shown.
        printer.End();
        return false;
    }
    printer.MoveDown(200);
    PrintPairs(printer, {{"Project Name : ", project.Name()},
                         {"Project PLC(s)/Controller(s) : ", project.Attributes().PlcName()}});
    printer.MoveDown(400);
    PrintPairs(printer, PanelLines(panel));
    printer.MoveDown(400);
    PrintRows(printer, panel);
    // The job is ended before the error text is read, so the check below covers the whole run.
    printer.End();
    // A later page that could not start lost its output.
    if (!printer.ErrorText().empty()) {
        MessageBox(printer.ErrorText(), "", MB_ICONSTOP);
        return false;
    }
    return true;
}

}  // namespace vq
