/*
 * Answers questions about a panel model code from one constant table indexed by the code itself,
 * plus a few fixed comparisons. The numeric limits go through PanelRow, which yields a row just
 * for codes 1-5, so any other code gives 0 instead of reading outside the table. Name and
 * Description check their own ranges, because each accepts one code that is not a panel. No state
 * is kept, so calls need no order.
 */
#include "TVQPanelModel.h"

#include <array>

#include "TVQTag.h"

namespace vq {

namespace {

// The rows of kModels are filled by position, so the member order here must match them. Swapping
// two of the int members would still compile and silently exchange their limits.
struct ModelRow {
    const char* name;
    int displayLines;
    int textLength;
    int treeDepth;
    int fixedAddresses;
    const char* description;
};

// Indexed by model code 0-6.
constexpr std::array<ModelRow, 7> kModels{{
    {"NOT CONFIGURED...", 0, 0, 0, 0, ""},
    {"VQ-M1/VQ-M1V", 2, 20, 4, 4,
     "  * 2 x 20 LCD or VFD with 5 user defined  buttons and LED's\n"
     "  * Scroll data entry\n"
     "  * Built in Menu System\n"
     "  * EMI filtered Power Supply to reduce communication problems\n"},
    {"VQ-M1L", 2, 20, 4, 4,
     "  * 2 x 20 larger character display with 5 user defined  buttons and LED's\n"
     "  * Scroll data entry\n"
     "  * Built in menu system\n"
     "  * EMI filtered Power Supply to reduce communication problems\n"},
    {"VQ-M1P/VQ-M1PV", 2, 20, 4, 5,
     "  * 2 x 20 LCD or VFD with 5 user defined  buttons and LED's\n"
     "  * Numeric keypad or scroll data entry\n"
     "  * Built in menu system\n"
     "  * EMI filtered Power Supply to reduce communication problems\n"},
    {"VQ-M2", 4, 20, 4, 6,
     "  * 4 x 20 with 5 user defined  buttons and LED's\n"
     "  * Scroll data entry\n"
     "  * Built in menu system\n"
     "  * EMI filtered Power Supply to reduce communication problems\n"},
    {"VQ-S1", 1, 16, 1, 1,
     "  * 8 digit Set Point Panel with 1 x 16 description for each numeric displayed value\n"
     "  * Scroll keys to enter new values and enter key to send the value to PLC\n"
     "  * EMI filtered Power Supply to reduce the communciation problems\n"},
    {"Multiplexer", 0, 0, 0, 0,
     " * Communication Master for multiple panels\n"
     "*  Connects up to 5 VQSeries Scribon panels to one PLC"},
}};

// Null stands for a code outside 1-5. The range test has to come before the cast, since a negative
// code would become a huge index.
const ModelRow* PanelRow(std::int32_t model) {
    return TVQPanelModel::IsPanel(model) ? &kModels[static_cast<std::size_t>(model)] : nullptr;
}

}  // namespace

std::string TVQPanelModel::Name(std::int32_t model) {
    // Code 6 has a row with a name, but it fails both tests here and gets the fallback string.
    if (model == kNone || IsPanel(model)) return kModels[static_cast<std::size_t>(model)].name;
    return "NULL";
}

std::string TVQPanelModel::Description(std::int32_t model) {
    // The upper bound is also the last index of the table.
    if (model < kVQM1 || model > kMultiplexer) return "";
    return kModels[static_cast<std::size_t>(model)].description;
}

// Relies on the panel codes being contiguous, with kVQS1 the highest of them.
bool TVQPanelModel::IsPanel(std::int32_t model) { return model >= kVQM1 && model <= kVQS1; }

int TVQPanelModel::DisplayLineCount(std::int32_t model) {
    const ModelRow* row = PanelRow(model);
    return row != nullptr ? row->displayLines : 0;
}

int TVQPanelModel::MessageTextLength(std::int32_t model) {
    const ModelRow* row = PanelRow(model);
    return row != nullptr ? row->textLength : 0;
}

int TVQPanelModel::LocalTreeDepth(std::int32_t model) {
    const ModelRow* row = PanelRow(model);
    return row != nullptr ? row->treeDepth : 0;
}

int TVQPanelModel::FixedPlcAddressCount(std::int32_t model) {
    const ModelRow* row = PanelRow(model);
    return row != nullptr ? row->fixedAddresses : 0;
}

std::uint32_t TVQPanelModel::MaxValue(std::int32_t valueType, std::int32_t model) {
    // Tested first so that codes 0 and 6 get 0 even for the types whose limit does not depend on
    // the model.
    if (!IsPanel(model)) return 0;
    switch (valueType) {
        case TVQTag::kBcd16:
            // BCD spends four bits on a decimal digit: 16 bits hold four digits, 32 bits hold
            // eight.
            return 9999;
        case TVQTag::kBinary16:
            return 65535;
        case TVQTag::kBcd32:
            return 99999999;
        case TVQTag::kBinary32:
            // The set-point display has eight digits.
            return model == kVQS1 ? 99999999u : 4294967295u;
        default:
            return 0;
    }
}

bool TVQPanelModel::HasLedButtonSet(std::int32_t model) { return model >= kVQM1 && model <= kVQM2; }

bool TVQPanelModel::HasAnnunciator(std::int32_t model) { return model == kVQM1P; }

bool TVQPanelModel::HasPasswords(std::int32_t model) { return model == kVQM1P; }

}  // namespace vq
