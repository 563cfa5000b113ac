/*
 * Tests the store file from inside the process, with simulators built directly and no terminal.
 * Fill sends commands that leave data in a multiplexer and one of its panels, SaveStore writes
 * that state to a file, and LoadStore has to bring it back into another simulator with the same
 * setup. Files that do not fit and places that cannot be written must be refused, leaving memory
 * and existing files as they were.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "SimTestSupport.h"
#include "TVQSimMultiplexer.h"
#include "TVQSimPanel.h"
#include "TVQSimStore.h"
#include "TVQSimulator.h"

namespace vq {
namespace {

using test::Ask;
using test::Bytes;
using test::Command;

// Gives each test a new temporary folder, so a listing of it shows exactly what the store code
// left behind.
class TVQSimStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/vqsim-store-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/device.store";
    }
    void TearDown() override {
        // rmdir removes only an empty folder, so the files go first. Files() returns a finished
        // list, so nothing is deleted while the folder is still being read.
        for (const auto& name : Files()) std::remove((dir_ + "/" + name).c_str());
        rmdir(dir_.c_str());
    }
    // The order is whatever readdir gives, so comparing the result with a list is reliable only
    // for one name or none.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        if (DIR* d = opendir(dir_.c_str())) {
            while (dirent* e = readdir(d)) {
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    names.push_back(e->d_name);
            }
            closedir(d);
        }
        return names;
    }
    // A missing file gives an empty string, the same as an empty one.
    std::string Read() const {
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next call reads it. Earlier content is replaced.
    void Write(const std::string& text) const { std::ofstream(path_) << text; }

    static TVQSimConfig MuxConfig() {
        TVQSimConfig config;
        config.multiplexer = true;
        TVQSimPanelConfig m4;
        m4.model = 4;
        // The array counts from 0 and the ports from 1: index 1 is port 2 and index 4 is port 5,
        // which the tests reach as Panel(2) and Panel(5).
        config.mux.ports[1] = m4;
        config.mux.ports[4] = TVQSimPanelConfig{};
        return config;
    }

    std::string dir_;
    std::string path_;
};

// Writes something of every kind into a multiplexer system.
void Fill(TVQSimulator& simulator) {
    // Needs a simulator set up as a multiplexer with a panel on port 2, as MuxConfig makes it.
    TVQSimMultiplexer& mux = *simulator.Multiplexer();
    // Firmware first: a download drops the multiplexer's memory.
    Ask(mux, Command(62));
    test::SendAll(mux, test::BlockTransfer(189, Bytes(60, 0x17), true));
    Ask(mux, Command(63));
    test::SendAll(mux, test::BlockTransfer(183, Bytes{0, 1, 2, 0, 5, 2, 7, 7}));
    Bytes attributes{8, 0, 1, 2, 3, 4};
    // This block carries its own checksum at the end, low byte first: six attribute bytes become
    // eight.
    const std::uint16_t crc = TVQSimFrame::Crc16(attributes.data(), attributes.size());
    attributes.push_back(static_cast<std::uint8_t>(crc));
    attributes.push_back(static_cast<std::uint8_t>(crc >> 8));
    test::SendAll(mux, test::BlockTransfer(41, attributes));
    test::SendAll(mux, test::BlockTransfer(186, Bytes(75, 0x42)));
    // From here on the commands go to the panel on port 2, until the switch to 0 below returns to
    // the multiplexer.
    Ask(mux, Command(193, {2}));
    Bytes record(43, 0x41);
    record[0] = 0;
    // Message 12 is stored as "message 12 000c...", which the test of unfit files searches for and
    // alters.
    record[1] = 12;
    Ask(mux, Command(181, record));
    Ask(mux, Command(185, Bytes(31, 3)));
    Ask(mux, Command(193, {0}));
}

TEST_F(TVQSimStoreTest, WhatWasWrittenInOneRunIsThereInTheNext) {
    TVQSimConfig config = MuxConfig();
    config.storePath = path_;
    {
        TVQSimulator first(config);
        std::string error;
        ASSERT_TRUE(first.LoadStore(error)) << error << " (a missing file is an empty store)";
        Fill(first);
        EXPECT_TRUE(first.HasUnsavedChanges());
        ASSERT_TRUE(first.SaveStore(error)) << error;
        EXPECT_FALSE(first.HasUnsavedChanges());
    }
    const std::string saved = Read();
    EXPECT_EQ(saved.rfind("vqscribon-sim store 1\n", 0), 0u);
    EXPECT_NE(saved.find("device 2 panel 4\n"), std::string::npos);

    TVQSimulator second(config);
    // The expected state comes from a simulator that never had a store, filled by the same
    // commands, so a value lost in saving cannot be missing on both sides.
    TVQSimulator reference(MuxConfig());
    Fill(reference);
    std::string error;
    ASSERT_TRUE(second.LoadStore(error)) << error;
    EXPECT_EQ(second.Device().Memory(), reference.Device().Memory());
    EXPECT_EQ(second.Device().Firmware().Image(), Bytes(60, 0x17));
    EXPECT_EQ(second.Panel(2)->Memory(), reference.Panel(2)->Memory());
    // Nothing was written to port 5, so its panel must come back empty and not with data from port
    // 2.
    EXPECT_EQ(second.Panel(5)->Memory(), TVQSimMemory{});
    EXPECT_EQ(TVQSimStore::Format(second.Device()), saved);
    EXPECT_EQ(Files(), std::vector<std::string>{"device.store"}) << "no temporary file is left behind";
}

TEST_F(TVQSimStoreTest, AFileThatDoesNotFitIsRefusedAndChangesNothing) {
    TVQSimulator source(MuxConfig());
    Fill(source);
    const std::string good = TVQSimStore::Format(source.Device());
    // Changes the first place where the text is found. If the store's wording changes and the text
    // is no longer there, replace throws, so a case cannot go on with an unaltered store.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        // A part of the expected message, so that a file is refused for the reason the case is
        // about. Cutting four characters, for instance, takes away the closing "end" and its line
        // feed.
        const char* says;
    } cases[] = {
        {"another file", "hello\n", ":1: not a simulator store"},
        {"cut short", good.substr(0, good.size() - 4), "without \"end\""},
        {"another model on a port", replaced("device 2 panel 4", "device 2 panel 3"),
         "a panel of model 3 on slot 2"},
        {"a port this setup leaves empty", replaced("device 5 panel 1", "device 4 panel 1"), "does not have"},
        {"bad hexadecimal", replaced("tags ", "tags x"), "expected \"tags HEX\""},
        {"a message of the wrong size", replaced("message 12 000c", "message 12 000c00"),
         "not a record of this panel"},
        {"a message numbered 0", replaced("message 12 ", "message 0 "), "message NUMBER HEX"},
        {"an unknown record", replaced("sysattr ", "colour "), "unknown record"},
        {"a tag table that does not hold together", replaced("tags 000102", "tags 000202"), "tag table"},
        {"text after the end", good + "device 0 multiplexer 6\n", "after \"end\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.text);
        TVQSimConfig config = MuxConfig();
        config.storePath = path_;
        TVQSimulator simulator(config);
        std::string error;
        EXPECT_FALSE(simulator.LoadStore(error));
        EXPECT_NE(error.find(path_), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // In the last case a whole valid store comes before the fault, so the file has to be
        // checked to its end before any of it is taken over.
        EXPECT_EQ(simulator.Device().Memory(), TVQSimMemory{});
        EXPECT_EQ(simulator.Panel(2)->Memory(), TVQSimMemory{});
    }
    // A single panel cannot take a multiplexer's store.
    Write(good);
    TVQSimConfig single;
    single.storePath = path_;
    TVQSimulator panel(single);
    std::string error;
    EXPECT_FALSE(panel.LoadStore(error));
    EXPECT_NE(error.find("this setup a panel of model 1"), std::string::npos) << error;
}

TEST_F(TVQSimStoreTest, AnEmptyFileIsAFreshStoreAndAFolderIsNone) {
    Write("");
    TVQSimConfig config = MuxConfig();
    config.storePath = path_;
    TVQSimulator fresh(config);
    std::string error;
    ASSERT_TRUE(fresh.LoadStore(error)) << error;
    EXPECT_EQ(fresh.Device().Memory(), TVQSimMemory{});
    // Loading is not a change in itself; only the commands that follow give something to save.
    EXPECT_FALSE(fresh.HasUnsavedChanges());
    Fill(fresh);
    ASSERT_TRUE(fresh.SaveStore(error)) << error;
    EXPECT_EQ(Read(), TVQSimStore::Format(fresh.Device()));

    // A folder read as a file would look empty too.
    config.storePath = dir_;
    TVQSimulator folder(config);
    EXPECT_FALSE(folder.LoadStore(error));
    EXPECT_EQ(error, dir_ + ": not a file");
}

// Whether a store can be kept is known before any command is taken.
TEST_F(TVQSimStoreTest, ASaveIsTriedOutWithoutLeavingAFile) {
    std::string error;
    // The trial has to clean up after itself: a leftover file would be found as a store by the
    // next load.
    EXPECT_TRUE(TVQSimStore::CanSave(path_, error)) << error;
    EXPECT_TRUE(Files().empty());
    const std::string nowhere = dir_ + "/missing-folder/device.store";
    EXPECT_FALSE(TVQSimStore::CanSave(nowhere, error));
    EXPECT_EQ(error, nowhere + ": the store cannot be kept there (No such file or directory)");
    TVQSimConfig config;
    config.storePath = nowhere;
    EXPECT_FALSE(TVQSimulator(config).CanSaveStore(error));
    EXPECT_TRUE(TVQSimulator(TVQSimConfig{}).CanSaveStore(error)) << "without a store nothing is kept";
}

TEST_F(TVQSimStoreTest, FailedSaveLeavesTheOldFileWhole) {
    Write("old\n");
    TVQSimConfig config;
    config.storePath = dir_ + "/missing-folder/device.store";
    TVQSimulator simulator(config);
    // Clearing the memory counts as a change, so there is something to save.
    Ask(simulator.Device(), Command(11));
    std::string error;
    EXPECT_FALSE(simulator.SaveStore(error));
    EXPECT_NE(error.find("missing-folder"), std::string::npos);
    // The changes stay marked as unsaved after the failure, so a later attempt still knows there
    // is something to write.
    EXPECT_TRUE(simulator.HasUnsavedChanges());
    EXPECT_EQ(Read(), "old\n");
}

TEST_F(TVQSimStoreTest, WithoutAStoreThereIsNothingLeftToSave) {
    TVQSimulator simulator{TVQSimConfig{}};
    Ask(simulator.Device(), Command(11));
    EXPECT_FALSE(simulator.HasUnsavedChanges()) << "a server waiting to save would never rest";
    std::string error;
    // With no path set, saving succeeds without doing anything, so a caller needs no special case
    // for it.
    EXPECT_TRUE(simulator.SaveStore(error));
    EXPECT_TRUE(Files().empty());
}

}  // namespace
}  // namespace vq
