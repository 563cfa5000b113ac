// The IDEC Computer Link module loaded as the program loads it, with the scripted host
// installed and helpers for the PLC model flag and the message boxes shown.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DriverDataBuilder.h"
#include "DriverModule.h"
#include "platform/ScriptedHost.h"

namespace vq::test {

inline constexpr const char* kIdecFile = "VQSeriesText_Tolvane.dll";

inline constexpr const char* kT1 = "Error T02_1: Invalid Station Number";
inline constexpr const char* kT2 = "Error T02_2: Invalid Address Type";
inline constexpr const char* kT3 = "Error T02_3: Invalid Address";
inline constexpr const char* kT4 = "Error T02_4: Invalid Bit Number";
inline constexpr const char* kT7 =
    "Error T02_7:  Address type does not match Tag data type, or the address is invalid.";
inline constexpr const char* kM03 = "Error M03_7: Unable to save PLC attributes file (*.atr).";
inline constexpr const char* kM02 = "Error M02_5: Unable to open Attributes files (*.atr).";
inline constexpr const char* kEmptyString = "The number is an empty string";
inline constexpr const char* kNotEntered = "Number is not entered.";
inline constexpr const char* kNotUnsigned = "The number is not an unsigned value.";
inline constexpr const char* kOutOfRange = "The number is out of range.";

// A box as a test expects it: text and flags.
using ShownBox = std::pair<std::string, unsigned>;

inline ShownBox Stop(const char* text) { return {text, MB_ICONSTOP}; }
inline ShownBox Plain(const char* text) { return {text, MB_OK}; }

// The default attribute file of the module, byte for byte.
inline std::vector<std::uint8_t> IdecDefaultFile() {
    return DriverDataBuilder::AttributeFile(39, 1, {3, 2, 0, 2, 0, 30, 0, 0, 0});
}

class IdecTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(module_.IsLoaded()) << module_.Error();
        module_.SetApplicationType(2);
    }

    // The boxes shown so far, as text and flags; forgets them.
    std::vector<ShownBox> TakeBoxes() {
        std::vector<ShownBox> shown;
        for (const auto& box : host_.Boxes()) {
            shown.emplace_back(box.text, box.flags);
        }
        EXPECT_THAT(host_.Failures(), ::testing::IsEmpty());
        host_.Clear();
        return shown;
    }

    // Sets the module's PLC model flag the way the program can: through an attribute file.
    void SetPlcModel(std::uint8_t model) {
        std::vector<std::uint8_t> file = IdecDefaultFile();
        file[42] = model;
        const std::string path = folder_.File("model.atr");
        ASSERT_TRUE(WriteFileBytes(path, file));
        ASSERT_TRUE(module_.InitializeGlobalAttributeValues(path));
    }

    ScriptedHost host_;
    ScopedHost installed_{host_};
    DriverModule module_{kIdecFile};
    TempFolder folder_;
};

}  // namespace vq::test
