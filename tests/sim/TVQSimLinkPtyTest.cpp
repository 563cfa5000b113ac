// vqscribon-sim in its own process on a pseudo-terminal, answered through the program's
// TVQXComm on the other end.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "BaudRate.h"
#include "SimProcess.h"
#include "link/TVQBlockSequence.h"
#include "link/TVQClrMemCmd.h"
#include "link/TVQErrorResp.h"
#include "link/TVQMsgResp.h"
#include "link/TVQMuxStatusIdResp.h"
#include "link/TVQReadMsgCmd.h"
#include "link/TVQReadTagCmd.h"
#include "link/TVQStatusIdCmd.h"
#include "link/TVQStatusIdResp.h"
#include "link/TVQStdResp.h"
#include "link/TVQSwitchPrtCmd.h"
#include "link/TVQTagResp.h"
#include "link/TVQTagTableFormat.h"
#include "link/TVQWriteMsgCmd.h"
#include "link/TVQWriteTagCmd.h"
#include "link/TVQXComm.h"
#include "model/TVQProject.h"

namespace vq {
namespace {

using Bytes = std::vector<std::uint8_t>;

using test::BaudRate;

class TVQSimLinkPtyTest : public ::testing::Test {
protected:
    // The simulator's log is named after the running test, so tests in this fixture do not
    // overwrite each other's output.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        log_ = std::string(VQ_TEST_BINARY_DIR) + "/" + info->name() + ".log";
    }
    std::string Log() const { return test::ReadFile(log_); }

    // Sends the command and hands over the reply as the expected class, or null. Ownership is
    // released only after the cast succeeds; on a mismatch the original pointer still frees the
    // reply.
    template <class Reply>
    std::unique_ptr<Reply> Ask(TVQXComm& link, TVQXCmd&& command) {
        std::unique_ptr<TVQXResp> reply = link.Transact(command);
        auto* typed = dynamic_cast<Reply*>(reply.get());
        if (!typed) return nullptr;
        reply.release();
        return std::unique_ptr<Reply>(typed);
    }
    // Gives -1 when no standard acknowledgement came, which keeps a missing reply distinct from
    // the result code 0 that the tests expect.
    int Result(TVQXComm& link, TVQXCmd&& command) {
        auto ack = Ask<TVQStdResp>(link, std::move(command));
        return ack ? ack->ResultCode() : -1;
    }

    std::string log_;
};

TEST_F(TVQSimLinkPtyTest, PanelAnswersStatusClearMessagesAndTagTable) {
    test::SimProcess sim;
    // The driver argument holds the fields that the status reply returns below: manufacturer 3 and
    // revision "A".
    const std::string path = sim.Start({"--model", "4", "--driver", "3:1:A"}, log_);
    ASSERT_FALSE(path.empty()) << Log();
    BaudRate baud(9600);
    TVQProject project;
    TVQPanel& panel = project.AddPanel(4);
    // Has to agree with the five encoded bytes given to each tag below and with the length passed
    // to Build().
    project.Attributes().SetEncodedAddressLength(5);
    TVQXComm link(path, &project);
    ASSERT_TRUE(link.IsOpen()) << link.ErrorText() << " " << link.SystemErrorText();

    const auto status = Ask<TVQStatusIdResp>(link, TVQStatusIdCmd());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->ModelCode(), 4);
    EXPECT_EQ(status->RevisionText(), "B.3");
    EXPECT_EQ(status->DriverManufacturerId(), 3);
    EXPECT_EQ(status->DriverRevisionText(), "A");

    EXPECT_EQ(Result(link, TVQClrMemCmd()), 0);

    TVQMessage& m = panel.AddMessage();
    m.SetNumber(2);
    m.SetPlcMessage(1);
    // The four 0xFE characters are the place of the second data field, which is why Data2 and
    // leading zeroes for field 2 are set.
    m.SetText(std::string("Level ") + "\xFE\xFE\xFE\xFE");
    m.Data2().SetListIndex(1);
    m.SetLeadingZeroes(2, true);
    EXPECT_EQ(Result(link, TVQWriteMsgCmd(m, 3, false, false)), 0);
    // A read with 1 as first argument opens the pass and its reply is not used further; the loop
    // then asks for each slot, 0 included, with 0 as first argument.
    ASSERT_NE(Ask<TVQMsgResp>(link, TVQReadMsgCmd(1, 0)), nullptr);
    std::vector<std::int32_t> numbers;
    std::unique_ptr<TVQMsgResp> found;
    // Makes 257 reads. Empty slots answer too, with message number 0, so a null reply here is a
    // failure and not the end of the list.
    for (int i = 0; i <= 256; ++i) {
        auto reply = Ask<TVQMsgResp>(link, TVQReadMsgCmd(0, i));
        ASSERT_NE(reply, nullptr) << i;
        if (reply->Message().Number() != 0) {
            // The number is taken before the move, since reply is null afterwards.
            numbers.push_back(reply->Message().Number());
            found = std::move(reply);
        }
    }
    EXPECT_EQ(numbers, std::vector<std::int32_t>{2});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Message().Text(), m.Text());
    EXPECT_EQ(found->Message().Data2().ListIndex(), 1u);
    EXPECT_TRUE(found->Message().LeadingZeroes(2));

    TVQTagList tags;
    for (std::uint8_t i = 0; i < 12; ++i) {
        TVQTag tag(&project);
        tag.SetValueType(i % 4);
        tag.SetAddress("D" + std::to_string(i));
        const Bytes encoded{255, 2, 0, i, 255};
        tag.AddressInfo().SetEncoded(encoded.data(), encoded.size());
        tags.push_back(tag);
    }
    const auto table = TVQTagTableFormat::Build(tags, 5, false);
    ASSERT_TRUE(table);
    // The plan cuts the table into numbered blocks with a phase and a byte range. They are sent in
    // plan order and the first refusal ends the test.
    for (const auto& b : TVQBlockSequence::Plan(table->size())) {
        ASSERT_EQ(Result(link, TVQWriteTagCmd(b.phase, *table, b.number, b.from, b.to)), 0);
    }
    Bytes collected;
    // The first block is requested with 1 as first argument, later ones with 0. The bound of 10
    // keeps the loop finite if no block is marked last.
    for (int block = 0; block < 10; ++block) {
        auto reply = Ask<TVQTagResp>(link, TVQReadTagCmd(block == 0 ? 1 : 0, block));
        ASSERT_NE(reply, nullptr);
        collected.insert(collected.end(), reply->Data().begin(), reply->Data().end());
        if (reply->IsLast()) break;
    }
    EXPECT_EQ(collected, *table);

    // The simulator is stopped before its log is read for the line checks.
    EXPECT_EQ(sim.Stop(), 0);
    const std::string log = Log();
    EXPECT_NE(log.find("panel: WriteMsg 2 -> result 0"), std::string::npos) << log;
    EXPECT_NE(log.find("panel: WriteTag block 0 phase 1 n 0 -> result 0"), std::string::npos) << log;
}

TEST_F(TVQSimLinkPtyTest, ProgramFindsTheMultiplexerAt38400AndSwitchesItsPorts) {
    test::SimProcess sim;
    // Each pair is port=model, so panels sit on ports 2 and 5 only. The ports table below mirrors
    // this.
    const std::string path = sim.Start({"--mux", "2=4,5=5"}, log_);
    ASSERT_FALSE(path.empty()) << Log();
    TVQProject project;
    // Held by pointer so that the speed can change while the same link stays open.
    auto baud = std::make_unique<BaudRate>(9600);
    TVQXComm link(path, &project);
    ASSERT_TRUE(link.IsOpen()) << link.ErrorText();

    // Detection as the program does it: no panel answers at 9600, so try 38400.
    ASSERT_TRUE(link.SetReadTimeout(100));
    const std::unique_ptr<TVQXResp> none = link.Transact(*std::make_unique<TVQStatusIdCmd>());
    ASSERT_NE(dynamic_cast<TVQErrorResp*>(none.get()), nullptr);
    // A plain assignment would construct the new setting before destroying the old one; the reset
    // puts the destruction first.
    baud.reset();
    baud = std::make_unique<BaudRate>(38400);
    // The link is already open, so it is configured again after the speed change.
    ASSERT_TRUE(link.Configure());
    // Port 0 selects the multiplexer itself: the status command that follows is answered by it and
    // not by a panel.
    EXPECT_EQ(Result(link, TVQSwitchPrtCmd(0)), 0);
    const auto mux = Ask<TVQMuxStatusIdResp>(link, TVQStatusIdCmd());
    ASSERT_NE(mux, nullptr);
    EXPECT_EQ(mux->ModelCode(), 6);

    struct Port {
        int port;
        int model;  // 0 = nothing answers
    } ports[] = {{1, 0}, {2, 4}, {3, 0}, {4, 0}, {5, 5}};
    for (const auto& p : ports) {
        SCOPED_TRACE(p.port);
        EXPECT_EQ(Result(link, TVQSwitchPrtCmd(p.port)), 0);
        // The short timeout is set just for the status query, as three of the five ports stay
        // silent. Configure() runs again before the next switch command.
        ASSERT_TRUE(link.SetReadTimeout(100));
        const auto status = Ask<TVQStatusIdResp>(link, TVQStatusIdCmd());
        // Silence gives a null status, which maps to the 0 used for an empty port.
        EXPECT_EQ(status ? status->ModelCode() : 0, p.model);
        ASSERT_TRUE(link.Configure());
    }
    EXPECT_EQ(Result(link, TVQSwitchPrtCmd(0)), 0);
    EXPECT_NE(Ask<TVQMuxStatusIdResp>(link, TVQStatusIdCmd()), nullptr);
    EXPECT_EQ(sim.Stop(), 0);
    const std::string log = Log();
    EXPECT_NE(log.find("port 5: StatusId -> status model 5"), std::string::npos) << log;
    EXPECT_NE(log.find("port 4: StatusId -> silent (no panel)"), std::string::npos) << log;
}

TEST_F(TVQSimLinkPtyTest, LinkResendsWhenTheSimulatorDropsAReply) {
    test::SimProcess sim;
    const std::string path = sim.Start({"--drop-every", "2"}, log_);
    ASSERT_FALSE(path.empty()) << Log();
    BaudRate baud(9600);
    TVQXComm link(path);
    ASSERT_TRUE(link.IsOpen()) << link.ErrorText();
    ASSERT_TRUE(link.SetReadTimeout(200));
    // Each request must succeed despite the drops, because the resend gets the next, undropped
    // reply. Three requests use up five replies.
    for (int i = 0; i < 3; ++i) EXPECT_NE(Ask<TVQStatusIdResp>(link, TVQStatusIdCmd()), nullptr) << i;
    EXPECT_EQ(sim.Stop(), 0);
    const std::string log = Log();
    std::size_t dropped = 0;
    // Searching on from one past the last hit makes the loop advance and counts each marker once.
    for (std::size_t at = log.find("[reply dropped]"); at != std::string::npos;
         at = log.find("[reply dropped]", at + 1)) {
        ++dropped;
    }
    EXPECT_EQ(dropped, 2u) << log;  // replies 2 and 4: the second and third request were each sent twice
}

}  // namespace
}  // namespace vq
