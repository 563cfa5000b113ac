/*
 * Finds the text of a result number in one constant table. The table is built at its first use and
 * the same object is returned from then on, so references to it stay valid between calls.
 */
#include "TVQErrorResp.h"

namespace vq {

const std::map<int, std::string>& TVQErrorResp::Table() {
    // The numbers are keys, not positions: 15 to 20 and 23 have no entry. The code in a text does
    // not follow its key either: 2 is C009, 25 is C007.
    static const std::map<int, std::string> table = {
        {0, "NoError"},
        {1, "Error C008: Checksum error"},
        {2,
         "Error C009: Time out Error.\n\nMake sure Panel is in Setup Mode.\nTo enter Setup Mode, press the "
         "up and "
         "down arrow keys\nsimultaneously."},
        {3, "Error C010: Invalid Message Code"},
        {4, "Error C011: Start Load Not Requested"},
        {5, "Error C012: Start Dump Not Requested"},
        {6, "Error C013: Insufficient space in Scribon"},
        {7, "Error C014: Invalid Message Number"},
        {8, "Error C015: Invalid Message Length"},
        {9, "Error C016: The firmware being loaded into the panel does not match the panel type"},
        {10, "Error C017: E2 Memory failed to program correctly"},
        {11, "Error C018: Invalid Load Format"},
        {12, "Error C019: Invalid LED control"},
        {13, "Error C020: Option Not included"},
        {14, "Error C021: Memory is Read Only"},
        {21, "Error C022: Invalid with Random PLC loaded"},
        {22, "Error C023: Invalid with Random/standard format"},
        {24, "Error C024: Invalid Byte in the data fields of Command"},
        {25, "Error C007: Invalid Length in Reply"},
    };
    return table;
}

std::string TVQErrorResp::TextFor(int number) {
    const auto& table = Table();
    // A gap such as 23 ends up as "Unknown Error", while 0 is a real entry and gives "NoError".
    const auto it = table.find(number);
    return it != table.end() ? it->second : "Unknown Error";
}

}  // namespace vq
