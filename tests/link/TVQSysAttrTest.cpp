// The system attributes: the write command's layout and the reply decoded into a panel.
#include <gtest/gtest.h>

#include <vector>

#include "LinkTestFrames.h"
#include "TVQSysAttrResp.h"
#include "TVQWriteSysAttrCmd.h"
#include "model/TVQProject.h"

namespace vq {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The list indexes 2, 1, 3, 7, 4 and 5 and the local number 6 all differ, so two swapped fields
// show up in the frame.
class TVQSysAttrTest : public ::testing::Test {
protected:
    TVQSysAttrTest() : panel(project.AddPanel(3)) {
        TVQLedButtonSet& set = panel.LedButtons();
        set.ButtonWord().SetListIndex(2);
        set.LedWord().SetListIndex(1);
        panel.Annunciator().SetListIndex(3);
        const int modes[] = {0, 1, 2, 0, 1};
        const int actions[] = {0, 1, 2, 1, 0};
        for (int n = 1; n <= 5; ++n) {
            set.SetLedMode(n, modes[n - 1]);
            set.SetButtonAction(n, actions[n - 1]);
        }
        panel.PlcPasswordRegister().SetListIndex(7);
        panel.SetLocalPassword(0x12345678);
        panel.LineRegister(1).SetListIndex(4);
        panel.LineRegister(2).SetListIndex(5);
        panel.SetFirstLocalNumber(6);
        panel.SetEnableBeeper(true);
        panel.SetPlcMessageDelay(true);
        panel.SetDisplayCursor(false);
    }

    Bytes Frame() {
        TVQWriteSysAttrCmd command(panel);
        return test::Bytes(command.BuildFrame());
    }

    // Declared before panel because the constructor binds panel to what project.AddPanel returns,
    // and members are initialised in declaration order.
    TVQProject project;
    TVQPanel& panel;
};

TEST_F(TVQSysAttrTest, TheWriteCommandByteForByte) {
    // The length byte 37 counts the whole 38-byte frame except the leading 0xAA. Multi-byte fields
    // go high byte first, as in 0x12345678 at bytes 16 to 19, while the checksum appended below
    // goes low byte first and also leaves out 0xAA.
    Bytes head = {0xAA, 37,   0x10, 0x01, 0xB9, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x03,
                  0x82, 0x5B, 0x00, 0x07, 0x12, 0x34, 0x56, 0x78, 0x00, 0x04, 0x00, 0x05,
                  0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01, 0x02, 0x01, 0x00, 0x00, 0x06, 0x01};
    const std::uint16_t crc = Crc16(head.data() + 1, head.size() - 1);
    head.push_back(static_cast<std::uint8_t>(crc));
    head.push_back(static_cast<std::uint8_t>(crc >> 8));
    EXPECT_EQ(Frame(), head);
}

// Clearing bit 15 turns 0x825B into 0x025B. The low ten bits can be read as bits n - 1 and n + 4
// for LED n: modes 0, 1, 2, 0, 1 appear as 1/0, 1/1, 0/0, 1/0, 1/1.
TEST_F(TVQSysAttrTest, TheLedModeWordCarriesTheBeeperInBit15) {
    EXPECT_EQ(Frame()[12], 0x82);
    EXPECT_EQ(Frame()[13], 0x5B);
    panel.SetEnableBeeper(false);
    EXPECT_EQ(Frame()[12], 0x02);
    EXPECT_EQ(Frame()[13], 0x5B);
}

TEST_F(TVQSysAttrTest, TheReplyRestoresThePanelsAttributes) {
    const TVQSysAttrResp reply(test::EchoAsReply(Frame(), 184));
    TVQProject readProject;
    TVQPanel& read = readProject.AddPanel(3);
    // Bytes 24 to 27 of the frame hold 0xFFFF for registers 3 and 4, so this 9 has to survive. The
    // three flags below start out opposite to the sent values, so a decoder that skipped them
    // would be noticed.
    read.LineRegister(3).SetListIndex(9);
    read.SetEnableBeeper(false);
    read.SetPlcMessageDelay(false);
    read.SetDisplayCursor(true);
    reply.DecodeInto(read);

    EXPECT_EQ(reply.FirstLocalNumber(), 6);
    EXPECT_EQ(read.FirstLocalNumber(), 6);
    EXPECT_EQ(read.LedButtons().ButtonWord().ListIndex(), 2u);
    EXPECT_EQ(read.LedButtons().LedWord().ListIndex(), 1u);
    EXPECT_EQ(read.Annunciator().ListIndex(), 3u);
    EXPECT_EQ(read.PlcPasswordRegister().ListIndex(), 7u);
    EXPECT_EQ(read.LedButtons().LedModes(), panel.LedButtons().LedModes());
    EXPECT_EQ(read.LedButtons().ButtonActions(), panel.LedButtons().ButtonActions());
    EXPECT_EQ(read.LocalPassword(), 0x12345678u);
    EXPECT_EQ(read.LineRegister(1).ListIndex(), 4u);
    EXPECT_EQ(read.LineRegister(2).ListIndex(), 5u);
    // The line registers are taken up to the first one without a tag.
    EXPECT_EQ(read.LineRegister(3).ListIndex(), 9u);
    EXPECT_TRUE(read.EnableBeeper());
    EXPECT_TRUE(read.PlcMessageDelay());
    EXPECT_FALSE(read.DisplayCursor());
}

TEST_F(TVQSysAttrTest, LineRegistersAfterAnEmptyOneAreLeftAsTheyWere) {
    // Payload offset 0 is frame byte 5. Register 1 takes 3; the 0xFFFF in the second slot ends the
    // reading, so 7 and 8 are ignored and registers 2 to 4 keep 42, 43 and 44.
    Bytes payload(31, 0);
    const Bytes lines = {0x00, 0x03, 0xFF, 0xFF, 0x00, 0x07, 0x00, 0x08};
    std::copy(lines.begin(), lines.end(), payload.begin() + 15);  // frame bytes 20-27
    TVQProject readProject;
    TVQPanel& read = readProject.AddPanel(4);
    for (int n = 2; n <= 4; ++n) read.LineRegister(n).SetListIndex(40 + static_cast<std::uint32_t>(n));
    TVQSysAttrResp(test::Reply(184, payload)).DecodeInto(read);
    EXPECT_EQ(read.LineRegister(1).ListIndex(), 3u);
    EXPECT_EQ(read.LineRegister(2).ListIndex(), 42u);
    EXPECT_EQ(read.LineRegister(3).ListIndex(), 43u);
    EXPECT_EQ(read.LineRegister(4).ListIndex(), 44u);
}

}  // namespace
}  // namespace vq
