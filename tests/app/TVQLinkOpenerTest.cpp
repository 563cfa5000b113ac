// The links a port choice gives the panel operations: the built-in simulator for "sim",
// whose memory is kept between runs, a serial device for any other name, at a forced
// speed when one is set.
#include "app/TVQLinkOpener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <termios.h>

#include <filesystem>
#include <string>

#include "app/TVQCatalogueLookup.h"
#include "link/PseudoTerminal.h"
#include "link/TVQClrMemCmd.h"
#include "link/TVQMuxStatusIdResp.h"
#include "link/TVQStatusIdCmd.h"
#include "link/TVQStatusIdResp.h"
#include "link/TVQXComm.h"
#include "model/ProjectFileSupport.h"
#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"
#include "platform/ScriptedHost.h"
#include "plchost/TVQPlcCatalogue.h"

namespace vq {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Gives each test a folder for its stores and a scripted host that collects the message boxes, so
// a test can tell whether the user was told something. The host is declared before the scope that
// uses it, so it is built first and destroyed last.
class TVQLinkOpenerTest : public ::testing::Test {
protected:
    TVQLinkOpenerTest() : folder_("links"), scoped_(host_) {}
    // The speed is shared by all links through static calls, so a value left by one test would
    // reach the next one.
    ~TVQLinkOpenerTest() override { TVQXComm::SetCommBaudRate(9600); }

    // The model code the device on the link reports; 0 without a status reply.
    static int StatusModel(TVQXComm& link) {
        TVQStatusIdCmd status;
        const auto reply = link.Transact(status);
        // A multiplexer and a panel answer the same command with replies of different types, so
        // the type of the reply decides which model code is read. A null reply passes through both
        // casts as null and ends as 0.
        if (const auto* mux = dynamic_cast<const TVQMuxStatusIdResp*>(reply.get())) return mux->ModelCode();
        const auto* panel = dynamic_cast<const TVQStatusIdResp*>(reply.get());
        return panel != nullptr ? panel->ModelCode() : 0;
    }

    test::TempFolder folder_;
    ScriptedHost host_;

private:
    ScopedHost scoped_;
};

TEST_F(TVQLinkOpenerTest, TheEnvironmentOpensItsLinksHereWithTheCatalogueAndFolder) {
    TVQCatalogueLookup lookup(TVQPlcCatalogue::Application());
    // The options are the forced speed, where 0 forces none, and the file that keeps the
    // simulator's memory.
    TVQLinkOpener opener(TVQLinkOpener::Options{0, folder_.File("sim.store")});
    const TVQOperationEnvironment environment = opener.Environment(lookup, "/opt/vqscribon");
    // The environment holds the address of the lookup, not a copy, so the lookup has to outlive
    // it.
    EXPECT_EQ(environment.catalogue, &lookup);
    EXPECT_EQ(environment.installDir, "/opt/vqscribon");
    const auto link = environment.OpenLink("sim", nullptr);
    ASSERT_TRUE(link->IsOpen());
    // The store does not exist yet, so the simulator starts with its default model.
    EXPECT_EQ(StatusModel(*link), 1) << "the simulated panel is a VQ-M1";
}

TEST_F(TVQLinkOpenerTest, EveryOtherNameIsASerialDevice) {
    // A pseudo terminal gives a device path that opens like a serial port without any hardware.
    test::PseudoTerminal terminal;
    ASSERT_TRUE(terminal.IsOpen());
    TVQLinkOpener opener;
    EXPECT_TRUE(opener.OpenLink(terminal.Path(), nullptr)->IsOpen());
    const std::string missing = folder_.File("no-such-tty");
    // A refused open still gives a link object, closed and carrying its error text, so callers ask
    // IsOpen and need no test for null.
    const auto refused = opener.OpenLink(missing, nullptr);
    EXPECT_FALSE(refused->IsOpen());
    // The port's own error, and on the next line why.
    EXPECT_THAT(refused->ErrorText(), ::testing::StartsWith(std::string(TVQXComm::kOpenErrorText) + "\nNo such device: " + missing));
    // No link reached the simulator: nothing to keep, and no store written.
    EXPECT_TRUE(opener.SaveSimulator());
    // The refusal is told through the link alone; showing it is left to the caller.
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(TVQLinkOpenerTest, AForcedSpeedReplacesTheOneTheOperationChose) {
    TVQXComm::SetCommBaudRate(38400);
    TVQLinkOpener chosen(TVQLinkOpener::Options{0, folder_.File("sim.store")});
    // The link itself is dropped, as what counts here is what opening it does to the shared speed:
    // 0 leaves the 38400 set above, and the 19200 forced below replaces it.
    chosen.OpenLink("sim", nullptr);
    EXPECT_EQ(TVQXComm::CommBaudRate(), 38400u);
    TVQLinkOpener forced(TVQLinkOpener::Options{19200, folder_.File("sim.store")});
    forced.OpenLink("sim", nullptr);
    EXPECT_EQ(TVQXComm::CommBaudRate(), 19200u);
}

TEST_F(TVQLinkOpenerTest, AForcedSpeedHoldsWhenTheOperationSetsItsOwnLater) {
    // The simulated panel answers at 9600 baud only.
    TVQLinkOpener chosen(TVQLinkOpener::Options{0, folder_.File("sim.store")});
    const auto free = chosen.OpenLink("sim", nullptr);
    // The speed is set after the link was opened, so it takes effect on the link with Configure.
    TVQXComm::SetCommBaudRate(TVQXComm::kPanelBaudRate);
    ASSERT_TRUE(free->Configure());
    EXPECT_EQ(StatusModel(*free), 1);

    TVQLinkOpener forced(TVQLinkOpener::Options{38400, folder_.File("sim.store")});
    const auto held = forced.OpenLink("sim", nullptr);
    TVQXComm::SetCommBaudRate(TVQXComm::kPanelBaudRate);
    ASSERT_TRUE(held->Configure());
    // Configure has to apply the forced 38400 although the shared speed was just set to the
    // panel's own. The simulated panel then does not answer, which StatusModel gives as 0; a 1
    // would mean that the operation's speed had won.
    EXPECT_EQ(StatusModel(*held), 0) << "the panel was asked at 9600 baud";

    // The same rule on a serial device, where the speed can be read back from the terminal instead
    // of being told from a silent panel.
    test::PseudoTerminal terminal;
    ASSERT_TRUE(terminal.IsOpen());
    const auto serial = forced.OpenLink(terminal.Path(), nullptr);
    ASSERT_TRUE(serial->IsOpen());
    ASSERT_TRUE(serial->Configure());
    termios settings{};
    ASSERT_EQ(tcgetattr(terminal.Slave(), &settings), 0);
    // The terminal settings hold the speed as a termios constant, so the comparison is with B38400
    // and not with the number 38400.
    EXPECT_EQ(cfgetospeed(&settings), static_cast<speed_t>(B38400));
    // Forcing a speed must not hide why a port was refused: both the port's error and the system's
    // own text have to come through.
    const auto refused = forced.OpenLink(folder_.File("no-such-tty"), nullptr);
    EXPECT_FALSE(refused->IsOpen());
    EXPECT_THAT(refused->ErrorText(), ::testing::StartsWith(std::string(TVQXComm::kOpenErrorText) + "\nNo such device: "));
    EXPECT_THAT(refused->SystemErrorText(), HasSubstr("No such file or directory"));
}

TEST_F(TVQLinkOpenerTest, TheSimulatedPanelsMemoryIsKeptForTheNextRun) {
    const std::string store = folder_.File("kept/sim.store");
    {
        // The block ends the first opener before the next one reads the store, as two runs of the
        // program would.
        TVQLinkOpener opener(TVQLinkOpener::Options{0, store});
        const auto link = opener.OpenLink("sim", nullptr);
        TVQClrMemCmd clear;
        ASSERT_NE(link->Transact(clear), nullptr);
        // Both links of one run reach the same panel.
        EXPECT_EQ(StatusModel(*opener.OpenLink("sim", nullptr)), 1);
        EXPECT_TRUE(opener.SaveSimulator());
    }
    ASSERT_TRUE(std::filesystem::exists(store));
    TVQLinkOpener next(TVQLinkOpener::Options{0, store});
    EXPECT_TRUE(next.OpenLink("sim", nullptr)->IsOpen());
    // Reading the saved store back raises no message, unlike the broken store in the last test.
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

// A write makes the simulator the project's system; the ports offer it as what it is, in
// this run and in the next one, which reads it from the store.
TEST_F(TVQLinkOpenerTest, TheSimulatorBecomesTheSystemOfTheProjectWritten) {
    // Both cases use this one store, so the second starts from the VQ-M2 saved by the first and
    // has to turn it into a multiplexer.
    const std::string store = folder_.File("sim.store");
    TVQProject single;
    single.SetSystemType(TVQProject::kSinglePanel);
    single.AddPanel(TVQPanelModel::kVQM2).SetPort(1);
    TVQProject multi;
    multi.SetSystemType(TVQProject::kMultiPanel);
    multi.AddPanel(TVQPanelModel::kVQM1P).SetPort(3);
    struct Case {
        const TVQProject* project;
        int model;  // what the device on the line reports
        const char* caption;
    };
    const Case cases[] = {
        {&single, TVQPanelModel::kVQM2, "Simulated panel (VQ-M2)"},
        {&multi, TVQPanelModel::kMultiplexer, "Simulated multiplexer"},
    };
    {
        // Nothing is saved here, so the first case still begins without a store.
        TVQLinkOpener fresh(TVQLinkOpener::Options{0, store});
        EXPECT_EQ(fresh.SimulatorCaption(), "Simulated panel (VQ-M1/VQ-M1V)");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        TVQLinkOpener opener(TVQLinkOpener::Options{0, store});
        opener.PrepareWrite("COM1", *c.project);
        // The caption before the write differs from the expected one in both rounds: first the
        // default VQ-M1, then the VQ-M2 read from the store.
        EXPECT_NE(opener.SimulatorCaption(), c.caption) << "a write elsewhere changes nothing";
        opener.PrepareWrite("sim", *c.project);
        EXPECT_EQ(opener.SimulatorCaption(), c.caption);
        // The multiplexer is asked at its own speed, and the panel speed is put back afterwards
        // for the next round.
        if (c.model == TVQPanelModel::kMultiplexer) TVQXComm::SetCommBaudRate(TVQXComm::kMultiplexerBaudRate);
        EXPECT_EQ(StatusModel(*opener.OpenLink("sim", c.project)), c.model);
        TVQXComm::SetCommBaudRate(TVQXComm::kPanelBaudRate);
        EXPECT_TRUE(opener.SaveSimulator());
        // The new opener has to come after SaveSimulator, since it knows the simulator only from
        // the store.
        TVQLinkOpener next(TVQLinkOpener::Options{0, store});
        EXPECT_EQ(next.SimulatorCaption(), c.caption);
    }
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(TVQLinkOpenerTest, AStoreThatCannotBeReadIsToldAndTheLinkStaysClosed) {
    const std::string store = folder_.File("broken.store");
    test::WriteFile(store, "not a store\n");
    TVQLinkOpener opener(TVQLinkOpener::Options{0, store});
    EXPECT_FALSE(opener.OpenLink("sim", nullptr)->IsOpen());
    ASSERT_THAT(host_.Boxes(), SizeIs(1));
    EXPECT_THAT(host_.Boxes()[0].text,
                HasSubstr("The memory of the built-in simulator could not be read.\n"));
    EXPECT_TRUE(opener.SaveSimulator()) << "a memory never read is not written back";
    // Saving reports success but leaves the file as it was, so contents that could not be read are
    // not overwritten with a fresh memory.
    EXPECT_EQ(test::ReadFile(store), "not a store\n");
}

}  // namespace
}  // namespace vq
