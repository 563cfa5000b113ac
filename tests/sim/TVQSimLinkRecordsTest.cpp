// Frames the program's command classes build are taken and stored by the simulated
// device, and its replies decode with the program's reply classes to the same records.
#include <gtest/gtest.h>

#include <memory>

#include "BaudRate.h"
#include "TVQSimMultiplexer.h"
#include "TVQSimPanel.h"
#include "TVQSimulator.h"
#include "link/TVQBlockSequence.h"
#include "link/TVQClrMemCmd.h"
#include "link/TVQExecBootCmd.h"
#include "link/TVQExecExecCmd.h"
#include "link/TVQLoadExecCmd.h"
#include "link/TVQLoadPlcCmd.h"
#include "link/TVQMsgResp.h"
#include "link/TVQMuxPlcAttrResp.h"
#include "link/TVQPlcAttrData.h"
#include "link/TVQPlcAttrResp.h"
#include "link/TVQReadMsgCmd.h"
#include "link/TVQReadMuxPlcAttrCmd.h"
#include "link/TVQReadPlcAttrCmd.h"
#include "link/TVQReadSysAttrCmd.h"
#include "link/TVQReadTagCmd.h"
#include "link/TVQRestartCmd.h"
#include "link/TVQStatusIdCmd.h"
#include "link/TVQStatusIdResp.h"
#include "link/TVQStdResp.h"
#include "link/TVQSwitchPrtCmd.h"
#include "link/TVQSysAttrResp.h"
#include "link/TVQTagResp.h"
#include "link/TVQTagTableFormat.h"
#include "link/TVQWriteMsgCmd.h"
#include "link/TVQWriteMuxPlcAttrCmd.h"
#include "link/TVQWritePlcAttrCmd.h"
#include "link/TVQWriteSysAttrCmd.h"
#include "link/TVQWriteTagCmd.h"
#include "link/TVQWrtMltPnlPlcAttrCmd.h"
#include "link/TVQXComm.h"
#include "model/TVQProject.h"

namespace vq {
namespace {

using Bytes = std::vector<std::uint8_t>;

using test::BaudRate;

// A project with one panel of the given model and a link to a simulated installation.
class TVQSimLinkRecordsTest : public ::testing::Test {
protected:
    // Builds both sides to match: the simulated device and the project's panel. With a multiplexer
    // the panel sits on port 2, which must agree in the simulator's ports, the panel, and the
    // project's port table. The speed is set before the link is made, 38400 for a multiplexer and
    // 9600 for a direct panel. A failed ASSERT here leaves Open() but not the calling test.
    void Open(int model, bool multiplexer = false) {
        TVQSimConfig config;
        config.panel.model = model;
        config.multiplexer = multiplexer;
        if (multiplexer) {
            TVQSimPanelConfig onPort;
            onPort.model = model;
            config.mux.ports[1] = onPort;  // port 2
            project_.SetSystemType(TVQProject::kMultiPanel);
        }
        baud_ = std::make_unique<BaudRate>(multiplexer ? 38400 : 9600);
        simulator_ = std::make_unique<TVQSimulator>(config);
        panel_ = &project_.AddPanel(model);
        if (multiplexer) {
            panel_->SetPort(2);
            project_.PortTable().SetEntry(2, model);
            project_.PortTable().SetCurrentPort(2);
        }
        // Matches the five encoded bytes that Tag() produces.
        project_.Attributes().SetEncodedAddressLength(5);
        link_ = std::make_unique<TVQXComm>(simulator_->MakeTransport(), &project_);
        ASSERT_TRUE(link_->IsOpen());
    }

    // Sends the command and returns the reply as the expected class. A mismatch is reported with
    // ADD_FAILURE and null, since ASSERT macros can't be used in a function that returns a value.
    // The opcode in the message tells which command failed.
    template <class Reply>
    std::unique_ptr<Reply> Ask(TVQXCmd&& command) {
        std::unique_ptr<TVQXResp> reply = link_->Transact(command);
        auto* typed = dynamic_cast<Reply*>(reply.get());
        if (!typed) {
            ADD_FAILURE() << "unexpected reply to opcode " << int{command.Opcode()};
            return nullptr;
        }
        reply.release();
        return std::unique_ptr<Reply>(typed);
    }
    // A wrong reply class is already recorded as a failure by Ask(); -1 then also keeps the
    // caller's comparison with a result code from passing.
    int Result(TVQXCmd&& command) {
        auto ack = Ask<TVQStdResp>(std::move(command));
        return ack ? ack->ResultCode() : -1;
    }

    // A whole block transfer with the program's block command class; the result codes.
    template <class Cmd>
    std::vector<int> SendBlocks(const Bytes& source) {
        std::vector<int> codes;
        // Goes on after a refused block, so the returned vector has one code per planned block and
        // a test can see which one failed.
        for (const auto& b : TVQBlockSequence::Plan(source.size())) {
            codes.push_back(Result(Cmd(b.phase, source, b.number, b.from, b.to)));
        }
        return codes;
    }

    // The seed makes tags distinguishable: seed 7 gives address "V7" and encoded bytes 7, 1, 0, 7,
    // 255. The length of five must stay equal to the one set in Open().
    TVQTag Tag(std::uint8_t seed, std::int32_t valueType, std::int32_t access) {
        TVQTag tag(&project_);
        tag.SetValueType(valueType);
        tag.SetAddress("V" + std::to_string(seed));
        const Bytes encoded{seed, 1, 0, seed, 255};
        tag.AddressInfo().SetEncoded(encoded.data(), encoded.size());
        tag.AddressInfo().SetAccess(access);
        return tag;
    }

    // Declaration order matters, as members are destroyed in reverse: the link goes first, then
    // the simulator that made its transport, and the project that the link points to goes last.
    TVQProject project_;
    // Not owned: refers to the panel inside project_, and is null until Open() has run.
    TVQPanel* panel_ = nullptr;
    std::unique_ptr<BaudRate> baud_;
    std::unique_ptr<TVQSimulator> simulator_;
    std::unique_ptr<TVQXComm> link_;
};

TEST_F(TVQSimLinkRecordsTest, StandardMessageIsStoredAndDecodesToTheSameRecord) {
    Open(1);
    TVQMessage& m = panel_->AddMessage();
    m.SetNumber(5);
    m.SetPlcMessage(1);
    // The three 0xFF characters are the place of the first data field, described by Data1.
    m.SetText(std::string("T=") + "\xFF\xFF\xFF");
    m.Data1().SetListIndex(1);
    m.Data1().SetLimitsPresent(true);
    m.Data1().SetMaximum(999);
    m.Data1().SetMinimum(-100);
    m.Data1().SetAccessType(TVQReadWriteTag::kReadOnly);
    m.SetLeadingZeroes(1, true);
    // After the message come the first local number, the set-point row flag and the blank flag.
    // Message 5 lies below 6 and so is a PLC message.
    EXPECT_EQ(Result(TVQWriteMsgCmd(m, 6, false, false)), 0);

    // at() throws if nothing was stored under number 5. The text begins at offset 2 of the record.
    // There the three 0xFF placeholders have become 130, 131, 132 and a space follows; the reply
    // class must turn them back into 0xFF for the text comparison below.
    const Bytes& stored = simulator_->Panel(0)->Memory().messages.at(5);
    EXPECT_EQ(Bytes(stored.begin() + 2, stored.begin() + 8), (Bytes{'T', '=', 130, 131, 132, ' '}));

    ASSERT_NE(Ask<TVQMsgResp>(TVQReadMsgCmd(1, 0)), nullptr);
    const auto reply = Ask<TVQMsgResp>(TVQReadMsgCmd(0, 5));
    ASSERT_NE(reply, nullptr);
    ASSERT_FALSE(reply->IsEmptySlot());
    const TVQMessage& back = reply->Message();
    EXPECT_EQ(back.Number(), 5);
    EXPECT_EQ(back.Text(), m.Text());
    EXPECT_EQ(back.Data1().ListIndex(), 1u);
    EXPECT_TRUE(back.Data1().LimitsPresent());
    EXPECT_EQ(back.Data1().Maximum(), 999);
    EXPECT_EQ(back.Data1().Minimum(), -100);
    EXPECT_EQ(back.Data1().AccessType(), TVQReadWriteTag::kReadOnly);
    EXPECT_TRUE(back.LeadingZeroes(1));
    // The second data field was never given a tag, so it has to come back as the "no index" value
    // and not as 0 or some valid index.
    EXPECT_EQ(back.Data2().ListIndex(), TVQTag::kNoListIndex);

    // Reading an unused number still produces a message reply, marked as an empty slot and
    // carrying number 0.
    const auto empty = Ask<TVQMsgResp>(TVQReadMsgCmd(0, 6));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->IsEmptySlot());
    EXPECT_EQ(empty->Message().Number(), 0);
}

TEST_F(TVQSimLinkRecordsTest, WrittenPanelReadsBackWithItsNumberingThroughAll257Reads) {
    Open(4);
    std::vector<TVQMessage> plc;
    // Leaves out 3 and 4 on purpose, so the panel has a gap that must be filled with blanks when
    // it is written.
    for (int n : {1, 2, 5}) {
        TVQMessage m(panel_);
        m.SetNumber(n);
        m.SetPlcMessage(1);
        m.SetText("PLC " + std::to_string(n));
        plc.push_back(m);
    }
    std::vector<TVQMessage> local;
    for (const char* text : {"Setup", "Info"}) {
        TVQMessage m(panel_);
        m.SetText(text);
        local.push_back(m);
    }
    local[0].SetFolder(1);
    local[1].SetLevel(1);
    panel_->CommitMessages(plc, local);
    // The first local number follows the highest PLC number: 5 + 1 = 6.
    const std::int32_t first = panel_->FirstLocalNumber();
    ASSERT_EQ(first, 6);

    std::vector<int> wire;
    for (std::size_t i = 0; i < panel_->Messages().size(); ++i) {
        ASSERT_EQ(Result(TVQWriteMsgCmd(panel_->Messages()[i], first, false, false)), 0);
        // Sends blanks for the numbers missing after this message. After message 2 these are 3 and
        // 4, which is why the stored list below runs from 1 to 7 without a gap.
        for (std::int32_t n : panel_->BlankNumbersAfter(i)) {
            TVQMessage blank(panel_);
            blank.SetNumber(n);
            ASSERT_EQ(Result(TVQWriteMsgCmd(blank, first, false, true)), 0);
        }
    }
    // The seven system messages lie above the 256 range and are sent with kNoFirstLocal, so they
    // keep their own numbers. The read loop ends at 256 and does not meet them.
    for (std::int32_t n = 257; n <= 263; ++n) {
        TVQMessage system(panel_);
        system.SetNumber(n);
        system.SetText("SYSTEM");
        ASSERT_EQ(Result(TVQWriteMsgCmd(system, TVQWriteMsgCmd::kNoFirstLocal, false, false)), 0);
    }
    for (const auto& [number, record] : simulator_->Panel(0)->Memory().messages) wire.push_back(number);
    EXPECT_EQ(wire, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 257, 258, 259, 260, 261, 262, 263}));

    ASSERT_NE(Ask<TVQMsgResp>(TVQReadMsgCmd(1, 0)), nullptr);
    std::vector<TVQMessage> read;
    for (int i = 0; i <= 256; ++i) {
        auto reply = Ask<TVQMsgResp>(TVQReadMsgCmd(0, i));
        ASSERT_NE(reply, nullptr) << i;
        TVQMessage m = reply->Message();
        // Skips unused slots and also the blanks 3 and 4: they are stored, but must not count as
        // messages or the size check below would fail.
        if (m.Number() == 0) continue;
        // The number alone decides the kind here: below first it is a PLC message and the flag is
        // set again before comparing.
        if (m.Number() < first) {
            m.SetPlcMessage(1);
        } else {
            // Local messages count down from 256 in the program but up from first on the wire.
            // With first = 6, wire number 6 becomes 256 and 7 becomes 255.
            m.SetNumber(first - m.Number() + 256);
        }
        read.push_back(m);
    }
    ASSERT_EQ(read.size(), panel_->Messages().size());
    // Compares whole records in order, so the numbering restored above must also give the panel's
    // own sequence.
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(read[i] == panel_->Messages()[i]) << read[i].Number() << " \"" << read[i].Text() << "\"";
    }
}

TEST_F(TVQSimLinkRecordsTest, SetPointRowIsStoredAndDecodesToTheSameRow) {
    Open(5);
    TVQMessage row(panel_);
    row.SetNumber(3);
    row.SetPlcMessage(1);
    row.SetSetPointEnabled(true);
    row.SetText("FLOW");
    row.Data1().SetListIndex(2);
    row.Data1().SetFixedDecimalPoint(2);
    row.Data1().SetLimitsPresent(true);
    row.Data1().SetMaximum(99999999);
    // The third argument selects the set-point row form, matching SetSetPointEnabled(true) on the
    // message.
    EXPECT_EQ(Result(TVQWriteMsgCmd(row, 3, true, false)), 0);
    ASSERT_NE(Ask<TVQMsgResp>(TVQReadMsgCmd(1, 0)), nullptr);
    const auto reply = Ask<TVQMsgResp>(TVQReadMsgCmd(0, 3));
    ASSERT_NE(reply, nullptr);
    const TVQMessage& back = reply->Message();
    EXPECT_EQ(back.Number(), 3);
    EXPECT_EQ(back.Text(), "FLOW");
    EXPECT_TRUE(back.SetPointEnabled());
    EXPECT_EQ(back.Data1().ListIndex(), 2u);
    EXPECT_EQ(back.Data1().FixedDecimalPoint(), 2);
    // An eight-digit limit has to survive the trip unshortened.
    EXPECT_EQ(back.Data1().Maximum(), 99999999);
}

TEST_F(TVQSimLinkRecordsTest, TagTableRoundTripKeepsEveryEntry) {
    Open(1);
    TVQTagList tags;
    // Value types cycle through 0 to 3 and access through 0 to 2, so the 40 tags cover all twelve
    // combinations more than once.
    for (std::uint8_t i = 0; i < 40; ++i) tags.push_back(Tag(i, i % 4, i % 3));
    const auto table = TVQTagTableFormat::Build(tags, 5, false);
    ASSERT_TRUE(table);
    const auto codes = SendBlocks<TVQWriteTagCmd>(*table);
    // The expected vector takes its length from the result, so this checks just that no block was
    // refused. That the blocks add up to the whole table is checked next.
    EXPECT_EQ(codes, std::vector<int>(codes.size(), 0));
    EXPECT_EQ(simulator_->Panel(0)->Memory().tagTable, *table);

    Bytes collected;
    for (int block = 0;; ++block) {
        auto reply = Ask<TVQTagResp>(TVQReadTagCmd(block == 0 ? 1 : 0, block));
        ASSERT_NE(reply, nullptr);
        const auto data = reply->Data();
        collected.insert(collected.end(), data.begin(), data.end());
        if (reply->IsLast()) break;
        // Ends the loop if no reply is ever marked last.
        ASSERT_LT(block, 20);
    }
    // The collected bytes are parsed back into entries, so the read path is checked against the
    // original tags and not just against the bytes sent.
    const auto parsed = TVQTagTableFormat::Parse(collected, false);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->count, tags.size());
    EXPECT_EQ(parsed->addressLength, 5u);
    ASSERT_EQ(parsed->entries.size(), tags.size());
    for (std::size_t i = 0; i < tags.size(); ++i) {
        EXPECT_EQ(parsed->entries[i].access, tags[i].AddressInfo().Access());
        EXPECT_EQ(parsed->entries[i].valueType, tags[i].ValueType());
        // Encoded() is a bare pointer, so the end is given by the fixed address length of 5.
        EXPECT_EQ(parsed->entries[i].encoded,
                  Bytes(tags[i].AddressInfo().Encoded(), tags[i].AddressInfo().Encoded() + 5));
    }
}

TEST_F(TVQSimLinkRecordsTest, SystemAttributesDecodeIntoTheSamePanelSettings) {
    Open(3);
    TVQLedButtonSet& set = panel_->LedButtons();
    // LED modes are 0, 1, 2, 0, 1 and button actions come out as 2, 0, 1, 2, 0. They differ at
    // each position, so swapping the two lists would be noticed.
    const int modes[] = {0, 1, 2, 0, 1};
    for (int n = 1; n <= 5; ++n) {
        set.SetLedMode(n, modes[n - 1]);
        set.SetButtonAction(n, (n + 1) % 3);
    }
    set.LedWord().SetListIndex(3);
    set.ButtonWord().SetListIndex(4);
    panel_->LineRegister(1).SetListIndex(1);
    panel_->LineRegister(2).SetListIndex(2);
    // Larger than a signed 32-bit integer can hold (2147483647) but within the unsigned range, so
    // a signed conversion on the way would show.
    panel_->SetLocalPassword(4000000001u);
    panel_->SetFirstLocalNumber(9);
    panel_->SetPlcMessageDelay(false);
    EXPECT_EQ(Result(TVQWriteSysAttrCmd(*panel_)), 0);

    // Decodes into a panel of a separate project, so the values compared below cannot be left over
    // from the panel that was written.
    TVQProject other;
    TVQPanel& back = other.AddPanel(3);
    // Preset to the opposite of what was sent; reading false afterwards proves that the reply set
    // it.
    back.SetPlcMessageDelay(true);
    const auto reply = Ask<TVQSysAttrResp>(TVQReadSysAttrCmd());
    ASSERT_NE(reply, nullptr);
    reply->DecodeInto(back);
    EXPECT_EQ(back.LedButtons().LedModes(), set.LedModes());
    EXPECT_EQ(back.LedButtons().ButtonActions(), set.ButtonActions());
    EXPECT_EQ(back.LedButtons().LedWord().ListIndex(), 3u);
    EXPECT_EQ(back.LineRegister(2).ListIndex(), 2u);
    EXPECT_EQ(back.LocalPassword(), 4000000001u);
    EXPECT_EQ(back.FirstLocalNumber(), 9);
    EXPECT_EQ(back.EnableBeeper(), panel_->EnableBeeper());
    EXPECT_FALSE(back.PlcMessageDelay());
    EXPECT_EQ(back.DisplayCursor(), panel_->DisplayCursor());
}

// Builds an attribute record: a 32-byte header, a little-endian length that includes its own two
// bytes, then the data counting up from 0x30. AttributeBytes(9) has length bytes 11 and 0, data
// 0x30 to 0x38, and 43 bytes in total.
Bytes AttributeBytes(std::size_t dataBytes) {
    Bytes bytes(32, 0);
    bytes[0] = 3;
    bytes[1] = 1;
    const std::size_t length = dataBytes + 2;
    bytes.push_back(static_cast<std::uint8_t>(length));
    bytes.push_back(static_cast<std::uint8_t>(length >> 8));
    for (std::size_t i = 0; i < dataBytes; ++i) bytes.push_back(static_cast<std::uint8_t>(0x30 + i));
    return bytes;
}

TEST_F(TVQSimLinkRecordsTest, PanelPlcAttributesReadBackAsTheStoredAttributeData) {
    Open(1);
    project_.Attributes().SetBytes(AttributeBytes(9));
    EXPECT_EQ(Result(TVQWritePlcAttrCmd(project_.Attributes())), 0);
    const auto reply = Ask<TVQPlcAttrResp>(TVQReadPlcAttrCmd());
    ASSERT_NE(reply, nullptr);
    // The reply is expected to hold what follows the 32-byte header, that is the length field
    // together with the data.
    EXPECT_EQ(reply->AttributeData(),
              Bytes(project_.Attributes().Bytes().begin() + 32, project_.Attributes().Bytes().end()));
    // The form for a panel behind a multiplexer does not check out on a direct panel.
    EXPECT_EQ(Result(TVQWrtMltPnlPlcAttrCmd(project_.Attributes())), 1);
}

TEST_F(TVQSimLinkRecordsTest, MultiplexerAndItsPanelTakeTheirOwnAttributeForms) {
    Open(2, true);
    project_.Attributes().SetBytes(AttributeBytes(12));
    const Bytes data(project_.Attributes().Bytes().begin() + 32, project_.Attributes().Bytes().end());

    // Port 0 directs the following commands to the multiplexer; the panel's own form is sent
    // later, after switching to port 2.
    EXPECT_EQ(Result(TVQSwitchPrtCmd(0)), 0);
    // This form carries a two-byte check behind the data, which the read loop below has to take
    // off again.
    const auto source = TVQPlcAttrData::TrailingCheckLE(project_.Attributes().Bytes());
    ASSERT_TRUE(source);
    const auto codes = SendBlocks<TVQWriteMuxPlcAttrCmd>(*source);
    EXPECT_EQ(codes, std::vector<int>(codes.size(), 0));
    Bytes collected;
    for (int block = 0;; ++block) {
        auto reply = Ask<TVQMuxPlcAttrResp>(TVQReadMuxPlcAttrCmd(block == 0 ? 1 : 0, block));
        ASSERT_NE(reply, nullptr);
        const auto d = reply->Data();
        // The last block ends with the two check bytes, which are not part of the attribute data.
        const std::size_t n = d.size() - (reply->IsLast() ? 2 : 0);
        if (block == 0) {
            // The transferred length also counts the check. For 12 data bytes it is 16, and taking
            // off 2 gives the stored 14, which is written back low byte first so that collected
            // can equal data.
            const int length = (d[0] | d[1] << 8) - 2;
            collected = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)};
            collected.insert(collected.end(), d.begin() + 2, d.begin() + static_cast<long>(n));
        } else {
            // Later blocks have no length field and are appended from their first byte.
            collected.insert(collected.end(), d.begin(), d.begin() + static_cast<long>(n));
        }
        if (reply->IsLast()) break;
    }
    EXPECT_EQ(collected, data);

    // From here on the commands reach the panel on port 2, which takes the form with the check in
    // front.
    EXPECT_EQ(Result(TVQSwitchPrtCmd(2)), 0);
    EXPECT_EQ(Result(TVQWrtMltPnlPlcAttrCmd(project_.Attributes())), 0);
    const auto reply = Ask<TVQPlcAttrResp>(TVQReadPlcAttrCmd());
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->AttributeData(), data) << "decoded with the check in front, as for a multi-panel system";
    // The panel's memory keeps the check in front of the data, while the decoded reply above has
    // it removed.
    EXPECT_EQ(simulator_->Panel(2)->Memory().plcAttributes,
              *TVQPlcAttrData::LeadingCheck(project_.Attributes().Bytes()));
    EXPECT_EQ(Result(TVQSwitchPrtCmd(0)), 0);
}

TEST_F(TVQSimLinkRecordsTest, DriverImageBlocksAreAllAnsweredAndTheImageKept) {
    Open(1);
    Bytes image(120);
    // The cast keeps the low byte, so i = 37 gives 259 - 256 = 3. As 7 is odd, no value repeats
    // within the 120 bytes, and a misplaced block would change the image.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
    const auto codes = SendBlocks<TVQLoadPlcCmd>(image);
    // The 120 bytes go out as four blocks, and each must be acknowledged, the last included.
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(simulator_->Panel(0)->Memory().driverImage, image);
    // Clearing memory has to remove the driver image as well, not only messages and tags.
    EXPECT_EQ(Result(TVQClrMemCmd()), 0);
    EXPECT_TRUE(simulator_->Panel(0)->Memory().driverImage.empty());
}

TEST_F(TVQSimLinkRecordsTest, PanelFirmwareGoesInAfterTheRestartPollAndIsKept) {
    Open(2);
    EXPECT_EQ(Result(TVQRestartCmd()), 0);
    // The panel stays silent for a while after the restart, so a short timeout keeps the polls
    // brief.
    ASSERT_TRUE(link_->SetReadTimeout(100));
    int polls = 0;
    // The break skips the increment, so polls ends as the index of the poll that was answered, and
    // 500 means none was.
    for (; polls < 500; ++polls) {
        TVQStatusIdCmd status;
        const std::unique_ptr<TVQXResp> reply = link_->Transact(status);
        if (dynamic_cast<TVQStatusIdResp*>(reply.get())) break;
    }
    EXPECT_EQ(polls, 1)
        << "three silent commands: the first poll and its resend, then the next poll's first try";
    // Configures the link again after the short poll timeout, before the image is loaded.
    ASSERT_TRUE(link_->Configure());
    Bytes image(125);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(255 - i);
    const auto codes = SendBlocks<TVQLoadExecCmd>(image);
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0, 0}));
    // The second restart leaves the loader; the image must still be there afterwards.
    EXPECT_EQ(Result(TVQRestartCmd()), 0);
    EXPECT_FALSE(simulator_->Panel(0)->InLoader());
    EXPECT_EQ(simulator_->Panel(0)->Firmware().Image(), image);
}

TEST_F(TVQSimLinkRecordsTest, MultiplexerFirmwareInTheBootLoaderFormIsKept) {
    Open(1, true);
    Bytes image(101, 0x6D);
    // Brings the 101 bytes to an even 102, and the padding byte is expected in the kept image too.
    image.push_back(0xFF);  // the program pads an odd image
    EXPECT_EQ(Result(TVQSwitchPrtCmd(0)), 0);
    // Must follow the switch to port 0, so that the multiplexer and not its panel enters the boot
    // loader.
    EXPECT_EQ(Result(TVQExecBootCmd()), 0);
    std::vector<int> codes;
    // The multiplexer's firmware has its own block plan, so SendBlocks(), which uses Plan(), does
    // not fit. The 102 bytes make three blocks.
    for (const auto& b : TVQBlockSequence::PlanMuxFirmware(image.size())) {
        codes.push_back(Result(TVQLoadExecCmd(b.phase, image, b.number, b.from, b.to)));
    }
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0}));
    // Starts the loaded firmware, after which the multiplexer must have left the boot loader.
    EXPECT_EQ(Result(TVQExecExecCmd()), 0);
    EXPECT_EQ(simulator_->Multiplexer()->Firmware().Image(), image);
    EXPECT_FALSE(simulator_->Multiplexer()->InBoot());
}

}  // namespace
}  // namespace vq
