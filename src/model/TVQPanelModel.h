// The table of panel models: names, descriptions and the limits every other part of
// the program takes from a model code.
#pragma once

#include <cstdint>
#include <string>

namespace vq {

class TVQPanelModel {
public:
    // Model codes.
    static constexpr std::int32_t kNone = 0;
    static constexpr std::int32_t kVQM1 = 1;         // VQ-M1/VQ-M1V
    static constexpr std::int32_t kVQM1L = 2;        // VQ-M1L
    static constexpr std::int32_t kVQM1P = 3;        // VQ-M1P/VQ-M1PV
    static constexpr std::int32_t kVQM2 = 4;         // VQ-M2
    static constexpr std::int32_t kVQS1 = 5;         // set-point panel
    static constexpr std::int32_t kMultiplexer = 6;  // a device identity, never a panel record

    static constexpr int kLedCount = 5;
    static constexpr int kLineRegisterSlots = 4;

    // A panel record's own naming: "NOT CONFIGURED..." for 0, the model names for 1-5,
    // "NULL" for anything else (6 included).
    static std::string Name(std::int32_t model);
    // The panel selection's description of models 1-6; empty for any other code.
    static std::string Description(std::int32_t model);

    // True for codes 1-5.
    static bool IsPanel(std::int32_t model);
    // Display lines, which is also the number of line registers in use (1 on model 5).
    static int DisplayLineCount(std::int32_t model);
    // Characters a message text may hold (a local folder on models 1-4: one less).
    static int MessageTextLength(std::int32_t model);
    static int LocalTreeDepth(std::int32_t model);
    // PLC addresses the panel always sends besides those of its messages.
    static int FixedPlcAddressCount(std::int32_t model);
    // The largest value a data item of that value type may hold; 0 for an unknown value
    // type or a model outside 1-5.
    static std::uint32_t MaxValue(std::int32_t valueType, std::int32_t model);

    // Which records a model uses.
    static bool HasLedButtonSet(std::int32_t model);  // models 1-4
    static bool HasAnnunciator(std::int32_t model);   // model 3
    static bool HasPasswords(std::int32_t model);     // model 3: local password, PLC password register
};

}  // namespace vq
