#include "TVQMessageSwitch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ScriptedHost.h"

namespace vq {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MessageSwitchTest : public ::testing::Test {
protected:
    ScriptedHost host_;
    ScopedHost installed_{host_};
    TVQMessageSwitch messages_;
};

TEST_F(MessageSwitchTest, ShowsThroughTheHostOnlyWhileOn) {
    host_.AnswerBox(IDNO);
    EXPECT_EQ(messages_.Show("Question?", MB_YESNO | MB_ICONQUESTION), IDNO);
    messages_.Set(false);
    EXPECT_EQ(messages_.Show("Hidden", MB_YESNO), IDOK);
    ASSERT_EQ(host_.Boxes().size(), 1u);
    EXPECT_EQ(host_.Boxes()[0].text, "Question?");
    EXPECT_EQ(host_.Boxes()[0].flags, unsigned{MB_YESNO | MB_ICONQUESTION});
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(MessageSwitchTest, QuietScopeTurnsTheSwitchOnAgain) {
    {
        TVQMessageSwitch::Quiet quiet(messages_);
        EXPECT_FALSE(messages_.IsOn());
        messages_.Show("Hidden", MB_OK);
    }
    EXPECT_TRUE(messages_.IsOn());
    messages_.Show("Shown", MB_OK);
    EXPECT_THAT(host_.Texts(), ElementsAre("Shown"));
}

TEST_F(MessageSwitchTest, ConversionErrorTexts) {
    const char* const expected[] = {
        "",
        "Number is not entered.",
        "The number is not a signed value.",
        "The number is out of range.",
        "The number is not a BCD value.",
        "The number is not a hex value.",
        "The number is not an octal value.",
        "The number is not an unsigned value.",
        "The number is an empty string",
        "",
    };
    for (int code = 0; code <= 9; ++code) {
        EXPECT_EQ(TVQMessageSwitch::ConversionErrorText(code), expected[code]) << code;
    }
}

TEST_F(MessageSwitchTest, ConversionErrorShownWithStopIconUnlessUnknown) {
    messages_.ShowConversionError(8);
    messages_.ShowConversionError(0);
    messages_.ShowConversionError(42);
    ASSERT_EQ(host_.Boxes().size(), 1u);
    EXPECT_EQ(host_.Boxes()[0].text, "The number is an empty string");
    EXPECT_EQ(host_.Boxes()[0].Icon(), unsigned{MB_ICONSTOP});
}

}  // namespace
}  // namespace vq
