// Merrow.dll loaded from the staged dll/ folder, with a scripted host that records every
// box and form it shows.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DriverModule.h"
#include "platform/ScriptedHost.h"

namespace vq::test {

// A box as the tests expect it: text and icon.
using ShownBox = std::pair<std::string, unsigned>;

class MerrowFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(module_.IsLoaded()) << module_.Error(); }
    void TearDown() override { EXPECT_THAT(host_.Failures(), ::testing::IsEmpty()); }

    std::vector<ShownBox> Shown() const {
        std::vector<ShownBox> shown;
        for (const auto& box : host_.Boxes()) shown.emplace_back(box.text, box.Icon());
        return shown;
    }

    DriverModule module_{"Merrow.dll"};
    ScriptedHost host_;
    ScopedHost scope_{host_};
};

}  // namespace vq::test
