// Message records on the wire: the three write layouts, the text codes, and the
// message replies that carry the same layout back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LinkTestFrames.h"
#include "TVQMsgResp.h"
#include "TVQWriteMsgCmd.h"
#include "model/TVQProject.h"

namespace vq {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Marker bytes as text.
const std::string D1 = "\xFF", D2 = "\xFE", D3 = "\xFD", DP = "\xFC";

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Appends the CRC low byte first. It covers everything after the leading 0xAA, including the
// length byte, so head must be complete and must not be empty. The length byte counts what follows
// 0xAA with the CRC: a standard head of 48 bytes becomes a 50-byte frame and carries 49.
Bytes Framed(Bytes head) {
    const std::uint16_t crc = Crc16(head.data() + 1, head.size() - 1);
    head.push_back(static_cast<std::uint8_t>(crc));
    head.push_back(static_cast<std::uint8_t>(crc >> 8));
    return head;
}

// Supplies one panel for the standard layout and one for the set-point layout, plus helpers that
// turn messages into expected text or into a simulated reply.
class TVQMessageLayoutTest : public ::testing::Test {
protected:
    // The panels are references obtained from the projects, so each project must be declared
    // before its panel; members are initialised in declaration order.
    TVQMessageLayoutTest() : panel(project.AddPanel(1)), setPointPanel(setPointProject.AddPanel(5)) {}

    TVQMessage Message(const std::string& text, std::int32_t number = 1) {
        TVQMessage m(&panel);
        m.SetNumber(number);
        m.SetText(text);
        return m;
    }

    // Pads to the 20 text bytes of the standard layout. A longer argument would be cut silently,
    // so expectations must not exceed 20 bytes.
    static std::string Wire(const std::string& encoded) {
        std::string padded = encoded;
        padded.resize(20, ' ');
        return padded;
    }
    // The refusal text has 9 characters and so cannot be confused with an encoded text of 20.
    static std::string Encoded(const TVQMessage& m) {
        const auto text = TVQWriteMsgCmd::EncodeText(m);
        return text ? std::string(text->begin(), text->end()) : std::string("<refused>");
    }

    // The reply a panel gives to a read of the slot the command wrote.
    TVQMsgResp ReadBack(TVQWriteMsgCmd& command, const TVQPanel& onPanel) {
        // Reuses the bytes of the write frame as the reply, so a round trip shows that writer and
        // reader agree. A mistake made alike on both sides would pass here; the byte-for-byte
        // tests pin the actual layout.
        return TVQMsgResp(test::EchoAsReply(command.BuildFrame(), 180, 2), &onPanel);
    }

    TVQProject project;
    TVQPanel& panel;
    TVQProject setPointProject;
    TVQPanel& setPointPanel;
};

TEST_F(TVQMessageLayoutTest, LocalEntriesFollowThePlcMessagesOnTheWire) {
    struct Case {
        std::int32_t number, firstLocal, wire;
    };
    // With a local range, numbers from firstLocal to 256 are mirrored as firstLocal + 256 -
    // number: for 6, entry 256 goes out as 6, 255 as 7 and 6 as 256. Lower numbers stay as they
    // are, and -1 leaves every number here unchanged.
    for (const Case& c : {Case{256, 6, 6}, Case{255, 6, 7}, Case{5, 6, 5}, Case{6, 6, 256},
                          Case{256, -1, 256}, Case{257, -1, 257}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(TVQWriteMsgCmd::WireNumber(c.number, c.firstLocal), c.wire);
    }
}

TEST_F(TVQMessageLayoutTest, DataItemCellsBecomeCodesCountedFromTheRight) {
    struct Case {
        const char* name;
        std::string text;
        std::int32_t number;
        std::int32_t type1, type2, type3;
        bool plcDecimalPoint, folder;
        std::string wire;
    };
    // The last cell of an item gets the highest code of its group and earlier cells count down:
    // three 16-bit cells of item 1 give 82 83 84. Its 16-bit group starts at 0x80, so a sixth cell
    // has no code and the text is refused; the 32-bit group 0x90 to 0x99 allows ten. Types 0 and 1
    // select 16-bit codes, 2 and 3 select 32-bit codes, but message 259 uses the 32-bit group even
    // with type 0. A decimal point repeats the code of the cell before it. A folder's plus takes
    // one of the 20 places.
    const std::vector<Case> cases = {
        {"16-bit data item 1", "T=" + Repeat(D1, 3), 1, 0, 0, 0, false, false, Wire("T=\x82\x83\x84")},
        {"PLC decimal point", "T=" + Repeat(D1, 3) + DP, 1, 1, 0, 0, true, false, Wire("T=\x82\x83\x84\x84")},
        {"32-bit data item 1", "V" + Repeat(D1, 8), 1, 2, 0, 0, false, false,
         Wire("V\x92\x93\x94\x95\x96\x97\x98\x99")},
        {"password message", "PASSWORD=" + Repeat(D1, 10), 259, 0, 0, 0, false, false,
         Wire("PASSWORD=\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99")},
        {"data items 2 and 3", "A" + Repeat(D2, 2) + " B" + Repeat(D3, 3), 1, 0, 1, 3, false, false,
         Wire("A\x88\x89 B\xAB\xAC\xAD")},
        {"folder", "Setup", 256, 0, 0, 0, false, true, Wire("+Setup")},
        {"folder cut after 20", "ABCDEFGHIJKLMNOPQRST", 256, 0, 0, 0, false, true, "+ABCDEFGHIJKLMNOPQRS"},
        {"six 16-bit cells", "X" + Repeat(D1, 6), 1, 0, 0, 0, false, false, "<refused>"},
        {"eleven cells", "X" + Repeat(D1, 11), 259, 3, 0, 0, false, false, "<refused>"},
        {"six cells of data item 2", Repeat(D2, 6), 1, 0, 0, 0, false, false, "<refused>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVQMessage m = Message(c.text, c.number);
        m.Data1().SetValueType(c.type1);
        m.Data2().SetValueType(c.type2);
        m.Data3().SetValueType(c.type3);
        m.Data1().SetPlcDecimalPoint(c.plcDecimalPoint);
        m.SetFolder(c.folder ? 1 : 0);
        EXPECT_EQ(Encoded(m), c.wire);
    }
}

TEST_F(TVQMessageLayoutTest, AMessageWhoseTextCannotBeEncodedIsNotFramed) {
    // Six cells are one more than a 16-bit item can have; the command must then yield no frame at
    // all rather than one with damaged text.
    const TVQMessage m = Message("X" + Repeat(D1, 6));
    TVQWriteMsgCmd command(m, 1, false, false);
    EXPECT_TRUE(command.BuildFrame().empty());
}

TEST_F(TVQMessageLayoutTest, TheStandardLayoutByteForByte) {
    // Number 256 is the first local entry, and the command below is told that local entries start
    // at 6, which is why the head carries 0x00 0x06.
    TVQMessage m = Message("T=" + Repeat(D1, 3) + " " + Repeat(D2, 2) + " " + D3, 256);
    m.SetLevel(2);
    TVQReadWriteTag& d1 = m.Data1();
    d1.SetListIndex(3);
    d1.SetPasswordProtected(true);
    d1.SetLocalPassword(true);
    d1.SetLimitsPresent(true);
    d1.SetMaximum(500);
    d1.SetMinimum(-5);
    d1.SetAccessType(TVQReadWriteTag::kReadOnly);
    m.Data2().SetValueType(1);
    m.Data2().SetListIndex(4);
    m.Data3().SetValueType(3);
    m.Data3().SetListIndex(5);
    m.SetLeadingZeroes(1, true);
    m.SetLeadingZeroes(3, true);

    Bytes head = {0xAA, 49, 0x10, 0x01, 0xB5, 0x00, 0x06};
    const std::string text = Wire("T=\x82\x83\x84 \x88\x89 \xAD");
    head.insert(head.end(), text.begin(), text.end());
    // After the pair with level 2 come the list positions 3, 4 and 5, high byte first, then the
    // limits flag and the password byte, where 1 means a local password. The limits are 32-bit
    // big-endian: 500 is 00 00 01 F4 and -5 is FF FF FF FB. The next FF FF stands for the absent
    // decimal point register. In the last byte, 0x04 is read-only and 0x50 comes from the leading
    // zeroes of items 1 and 3.
    head.insert(head.end(),
                {0, 2, 0, 3, 0, 4, 0, 5, 1, 1, 0, 0, 0x01, 0xF4, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0xFF, 0x54});
    TVQWriteMsgCmd command(m, 6, false, false);
    EXPECT_EQ(test::Bytes(command.BuildFrame()), Framed(head));
}

TEST_F(TVQMessageLayoutTest, TheSetPointLayoutByteForByte) {
    TVQMessage row(&setPointPanel);
    row.SetNumber(12);
    row.SetText("Flow rate");
    row.SetPlcMessage(1);
    row.SetSetPointEnabled(true);
    TVQReadWriteTag& d1 = row.Data1();
    d1.SetListIndex(1);
    d1.SetFixedDecimalPoint(2);
    d1.SetLimitsPresent(true);
    // 99999999 is 05 F5 E0 FF, four different bytes, so any mix-up in byte order would show.
    d1.SetMaximum(99999999);
    d1.SetAccessType(TVQReadWriteTag::kReadOnly);

    Bytes head = {0xAA, 41, 0x10, 0x01, 0xB5, 0x00, 12};
    // Set-point rows have 16 text bytes instead of 20, which with the shorter tail gives a 40-byte
    // head.
    const std::string text = "Flow rate       ";
    head.insert(head.end(), text.begin(), text.end());
    head.insert(head.end(), {0xFF, 0, 0, 1, 2, 1, 0x05, 0xF5, 0xE0, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0x04});
    // The row number equals the first local number given here, yet it goes out as 12: set-point
    // rows are not mirrored the way standard local entries are.
    TVQWriteMsgCmd command(row, 12, true, false);
    EXPECT_EQ(test::Bytes(command.BuildFrame()), Framed(head));
}

TEST_F(TVQMessageLayoutTest, BlankMessagesAreTheirNumberAndFillBytes) {
    TVQMessage blank = Message("ignored", 3);
    Bytes standard = {0xAA, 49, 0x10, 0x01, 0xB5, 0x00, 0x03};
    // A blank frame is as long as a filled one; everything between the number and the CRC is 0xFF,
    // and the message text is not sent.
    standard.resize(48, 0xFF);
    // The blank flag also bypasses the mirroring: number 3 with local entries from 1 would
    // otherwise go out as 254.
    TVQWriteMsgCmd plain(blank, 1, false, true);
    EXPECT_EQ(test::Bytes(plain.BuildFrame()), Framed(standard));

    Bytes setPoint = {0xAA, 41, 0x10, 0x01, 0xB5, 0x00, 0x03};
    setPoint.resize(40, 0xFF);
    // The message belongs to the standard panel, so the layout here follows the command's third
    // argument and not the panel.
    TVQWriteMsgCmd row(blank, 1, true, true);
    EXPECT_EQ(test::Bytes(row.BuildFrame()), Framed(setPoint));
}

TEST_F(TVQMessageLayoutTest, ATagWithoutAPlaceInTheListGoesOutAsFFFF) {
    TVQMessage m = Message(Repeat(D1, 2) + DP + " " + D2);
    m.Data1().SetPlcDecimalPoint(true);
    m.Data1().SetListIndex(TVQTag::kNoListIndex);
    // 70000 does not fit in two bytes. Cutting it to 16 bits would send 4464, the position of some
    // other tag, so it has to become FF FF as well.
    m.Data1().DecimalPointRegister().SetListIndex(70000);
    m.Data2().SetListIndex(2);
    m.Data3().SetListIndex(9);  // no 0xFD marker: data item 3 is not sent
    TVQWriteMsgCmd command(m, 1, false, false);
    const Bytes frame = test::Bytes(command.BuildFrame());
    // Offsets 29 to 34 hold the list positions of the three data items, two bytes each.
    EXPECT_EQ(Bytes(frame.begin() + 29, frame.begin() + 35), (Bytes{0xFF, 0xFF, 0x00, 0x02, 0xFF, 0xFF}));
    // Offsets 45 and 46 hold the position of the decimal point register.
    EXPECT_EQ(Bytes(frame.begin() + 45, frame.begin() + 47), (Bytes{0xFF, 0xFF}));
}

TEST_F(TVQMessageLayoutTest, AStandardMessageReadsBackAsItWasWritten) {
    // The runs of items 2 and 3 touch, which the reader can still separate because each item has
    // its own codes. The text is shorter than 20 bytes, so the comparison below also needs the
    // padding to be removed on reading.
    TVQMessage m = Message("Set " + Repeat(D1, 4) + DP + " " + Repeat(D2, 2) + Repeat(D3, 3), 4);
    m.SetLevel(1);
    TVQReadWriteTag& d1 = m.Data1();
    d1.SetValueType(2);
    d1.SetListIndex(1);
    d1.SetPlcDecimalPoint(true);
    d1.DecimalPointRegister().SetListIndex(2);
    d1.SetPasswordProtected(true);
    // Protected but not local selects the other password kind, so the two flags must come back
    // independently.
    d1.SetLocalPassword(false);
    d1.SetLimitsPresent(true);
    d1.SetMaximum(123456);
    d1.SetMinimum(-42);
    d1.SetAccessType(TVQReadWriteTag::kWriteOnly);
    m.Data2().SetListIndex(3);
    m.Data3().SetValueType(3);
    m.Data3().SetListIndex(4);
    m.SetLeadingZeroes(2, true);

    // Number 4 lies below the first local entry 10 and is therefore sent unchanged.
    TVQWriteMsgCmd command(m, 10, false, false);
    const TVQMsgResp reply = ReadBack(command, panel);
    const TVQMessage& got = reply.Message();
    EXPECT_EQ(got.Panel(), &panel);
    EXPECT_EQ(got.Number(), 4);
    EXPECT_EQ(got.Text(), m.Text());
    EXPECT_EQ(got.Folder(), 0);
    EXPECT_EQ(got.Level(), 1);
    EXPECT_EQ(got.Data1().ListIndex(), 1u);
    EXPECT_TRUE(got.Data1().PlcDecimalPoint());
    EXPECT_EQ(got.Data1().DecimalPointRegister().ListIndex(), 2u);
    EXPECT_TRUE(got.Data1().PasswordProtected());
    EXPECT_FALSE(got.Data1().LocalPassword());
    EXPECT_EQ(got.Data1().FixedDecimalPoint(), TVQReadWriteTag::kNoDecimalPoint);
    EXPECT_TRUE(got.Data1().LimitsPresent());
    EXPECT_EQ(got.Data1().Maximum(), 123456);
    EXPECT_EQ(got.Data1().Minimum(), -42);
    EXPECT_EQ(got.Data1().AccessType(), TVQReadWriteTag::kWriteOnly);
    EXPECT_EQ(got.Data2().ListIndex(), 3u);
    EXPECT_EQ(got.Data3().ListIndex(), 4u);
    // Only item 2 was set; checking its neighbours would reveal a flag stored under another item's
    // bit.
    EXPECT_FALSE(got.LeadingZeroes(1));
    EXPECT_TRUE(got.LeadingZeroes(2));
    EXPECT_FALSE(got.LeadingZeroes(3));
}

TEST_F(TVQMessageLayoutTest, AFolderReadsBackWithoutItsPlus) {
    TVQMessage folder = Message("Setup", 256);
    folder.SetFolder(1);
    TVQWriteMsgCmd command(folder, 3, false, false);
    const TVQMsgResp reply = ReadBack(command, panel);
    EXPECT_EQ(reply.Message().Text(), "Setup");
    EXPECT_EQ(reply.Message().Folder(), 1);
    // The reply reports the number used on the wire, 3 + 256 - 256 = 3, and does not turn it back
    // into 256.
    EXPECT_EQ(reply.Message().Number(), 3);
}

TEST_F(TVQMessageLayoutTest, ASetPointRowReadsBackAsItWasWritten) {
    TVQMessage row(&setPointPanel);
    row.SetNumber(7);
    row.SetText("Oven temp");
    row.SetPlcMessage(1);
    row.SetSetPointEnabled(true);
    TVQReadWriteTag& d1 = row.Data1();
    d1.SetListIndex(2);
    d1.SetFixedDecimalPoint(3);
    d1.SetLimitsPresent(true);
    d1.SetMaximum(5000);
    d1.SetMinimum(100);
    d1.SetAccessType(TVQReadWriteTag::kReadOnly);

    // Row number and first local number are both 7, and the row must still read back as 7.
    TVQWriteMsgCmd command(row, 7, true, false);
    const TVQMsgResp reply = ReadBack(command, setPointPanel);
    const TVQMessage& got = reply.Message();
    EXPECT_EQ(got.Number(), 7);
    EXPECT_EQ(got.Text(), "Oven temp");
    EXPECT_EQ(got.PlcMessage(), 1);
    EXPECT_TRUE(got.SetPointEnabled());
    EXPECT_EQ(got.Data1().ListIndex(), 2u);
    EXPECT_EQ(got.Data1().FixedDecimalPoint(), 3);
    EXPECT_TRUE(got.Data1().LimitsPresent());
    EXPECT_EQ(got.Data1().Maximum(), 5000);
    EXPECT_EQ(got.Data1().Minimum(), 100);
    EXPECT_EQ(got.Data1().AccessType(), TVQReadWriteTag::kReadOnly);
    EXPECT_FALSE(got.Data1().PlcDecimalPoint());
    // The set-point layout fills the register position with FF FF, which must read as "no list
    // index" and not as position 65535.
    EXPECT_EQ(got.Data1().DecimalPointRegister().ListIndex(), TVQTag::kNoListIndex);

    // "No decimal point" is a value of its own and needs a second round trip, with a new command
    // built after the row has changed.
    row.Data1().SetFixedDecimalPoint(TVQReadWriteTag::kNoDecimalPoint);
    TVQWriteMsgCmd none(row, 7, true, false);
    EXPECT_EQ(ReadBack(none, setPointPanel).Message().Data1().FixedDecimalPoint(),
              TVQReadWriteTag::kNoDecimalPoint);
}

TEST_F(TVQMessageLayoutTest, ABlankSlotReadsBackEmpty) {
    const TVQMessage blank = Message("", 9);
    for (TVQPanel* p : {&panel, &setPointPanel}) {
        // Writer and reader must agree on the layout, so the flag is taken from the same panel
        // that later interprets the reply.
        TVQWriteMsgCmd command(blank, 1, p->IsSetPointPanel(), true);
        const TVQMsgResp reply = ReadBack(command, *p);
        EXPECT_TRUE(reply.IsEmptySlot());
        // Number 9 was written, but an empty slot reports 0, so callers cannot learn the slot
        // number from its message.
        EXPECT_EQ(reply.Message().Number(), 0);
        EXPECT_TRUE(reply.Message().Text().empty());
    }
}

TEST(TVQMsgResp, CodesBecomeMarkersAndATwiceUsedCodeMarksTheDecimalPoint) {
    struct Case {
        const char* name;
        std::string wire;
        bool folder;
        bool plcDecimalPoint;
        std::string text;
    };
    // The case for items 2 and 3 uses the first and last code of each group: 85 to 89 and 8A to 8E
    // for 16 bits, 9A to A3 and A4 to AD for 32 bits. An error of one at a group border would
    // yield the other item's marker. In the folder case with codes, dropping the first byte leaves
    // 0x84 only once, so it becomes a cell and no decimal point.
    const std::vector<Case> cases = {
        {"three cells", "T=\x82\x83\x84", false, false, "T=" + Repeat(D1, 3)},
        {"decimal point", "T=\x82\x83\x84\x84", false, true, "T=" + Repeat(D1, 3) + DP},
        {"32-bit decimal point", "\x98\x99\x99", false, true, Repeat(D1, 2) + DP},
        // Without a PLC-controlled decimal point the writer has no marker to send back.
        {"repeated code without a PLC decimal point", "T=\x82\x83\x84\x84", false, false, "T=" + Repeat(D1, 4)},
        {"items 2 and 3", "\x85\x89\x8A\x8E\x9A\xA3\xA4\xAD", false, false,
         Repeat(D2, 2) + Repeat(D3, 2) + Repeat(D2, 2) + Repeat(D3, 2)},
        {"folder", "+Menu", true, false, "Menu"},
        // The "+" a folder shows is no cell, whatever byte stands there.
        {"folder with a code in the place of its +", "\x84\x84T", true, true, D1 + "T"},
        {"trailing spaces only", "  a b", false, false, "  a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::uint8_t, 20> wire;
        // Blanks stand behind the case's bytes as in a padded text. Decoding removes them at the
        // end but keeps leading and inner ones. A case may hold at most 20 bytes, since the copy
        // below does not check the array's size.
        wire.fill(' ');
        std::copy(c.wire.begin(), c.wire.end(), wire.begin());
        EXPECT_EQ(TVQMsgResp::DecodeText(wire, c.folder, c.plcDecimalPoint), c.text);
    }
}

TEST(TVQMsgResp, OptionAndPasswordBytesOfAStandardMessage) {
    TVQProject project;
    TVQPanel& panel = project.AddPanel(4);
    // Builds a reply by hand, so the positions are tested without the writer. Byte positions in
    // the notes count from 1 over the whole reply, which puts them 5 above the payload index: byte
    // 37 is payload[32]. Fields stand one byte later than in the write frame, where the option
    // byte is the 48th.
    auto reply = [&](std::uint8_t password, std::uint8_t option) {
        Bytes payload(45, 0);
        payload[2] = 0;
        payload[3] = 8;                                             // message number 8 at bytes 7-8
        std::fill(payload.begin() + 4, payload.begin() + 24, 'x');  // text at 9-28
        payload[32] = password;                                     // byte 37
        payload[44] = option;                                       // byte 49
        return TVQMsgResp(test::Reply(180, payload), &panel);
    };
    // Password byte 2 means protected by the PLC's password, in contrast to 1 for a local one and
    // 0 for none.
    const TVQMsgResp plcPassword = reply(2, 0x00);
    EXPECT_TRUE(plcPassword.Message().Data1().PasswordProtected());
    EXPECT_FALSE(plcPassword.Message().Data1().LocalPassword());
    EXPECT_EQ(plcPassword.Message().Number(), 8);
    // All 20 places are used, so nothing may be trimmed and no neighbouring byte may slip into the
    // text.
    EXPECT_EQ(plcPassword.Message().Text(), std::string(20, 'x'));

    const TVQMsgResp none = reply(0, 0x04);
    EXPECT_FALSE(none.Message().Data1().PasswordProtected());
    EXPECT_EQ(none.Message().Data1().AccessType(), TVQReadWriteTag::kReadOnly);

    // Both access bits name no access type: the record keeps read/write.
    EXPECT_EQ(reply(0, 0x0C).Message().Data1().AccessType(), TVQReadWriteTag::kReadWrite);
}

}  // namespace
}  // namespace vq
