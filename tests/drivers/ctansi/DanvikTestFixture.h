// Loads the staged Control Techniques module with dlopen and captures what it shows
// through the scripted host.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DriverDataBuilder.h"
#include "DriverModule.h"
#include "platform/ScriptedHost.h"
#include "platform/UiHost.h"

namespace vq::test {

inline constexpr const char* kDanvikFile = "VQSeriesText_Danvik.dll";

// A box as the user saw it: its text and its icon.
using Shown = std::pair<std::string, unsigned>;

class DanvikTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(module_.IsLoaded()) << module_.Error(); }

    void TearDown() override {
        EXPECT_THAT(host_.Failures(), ::testing::IsEmpty());
        EXPECT_EQ(host_.PendingAnswers(), 0u);
    }

    // The boxes shown since the last call.
    std::vector<Shown> TakeShown() {
        std::vector<Shown> shown;
        const auto boxes = host_.Boxes();
        for (std::size_t i = seen_; i < boxes.size(); ++i) {
            shown.emplace_back(boxes[i].text, boxes[i].Icon());
        }
        seen_ = boxes.size();
        return shown;
    }

    // Forgets everything the host recorded.
    void ResetHost() {
        host_.Clear();
        seen_ = 0;
    }

    DriverModule module_{kDanvikFile};
    ScriptedHost host_;
    ScopedHost scope_{host_};
    TempFolder folder_;

private:
    std::size_t seen_ = 0;
};

// The 43 bytes of a default attribute file.
inline std::vector<std::uint8_t> DefaultAtrFile() {
    return DriverDataBuilder::AttributeFile(35, 1, {1, 1, 4, 2, 0, 0, 0, 0, 14});
}

}  // namespace vq::test
