/*
 * Runs the option parser on made-up command lines and checks the return value, the filled options
 * and the text it gives back. Parsing returns kContinue when the simulator should go on, 0 after
 * the help text and 2 for a usage error, whose message lands in output. The arguments describe
 * either a single panel or, once ports are given, a multiplexer with panels on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TVQSimOptions.h"

namespace vq {
namespace {

// The program name goes in front, where argv[0] is expected, so the tests list only real options.
// args is a copy, which keeps the insertion away from the caller's vector.
int Parse(std::vector<const char*> args, TVQSimOptions& options, std::string& output) {
    args.insert(args.begin(), "vqscribon-sim");
    return TVQSimOptions::Parse(static_cast<int>(args.size()), args.data(), options, output);
}

TEST(TVQSimOptionsTest, DefaultsAreAVqM1PanelWithFirmwareB3AndNoDriver) {
    TVQSimOptions options;
    std::string output;
    ASSERT_EQ(Parse({}, options, output), TVQSimOptions::kContinue) << output;
    const TVQSimConfig& c = options.config;
    EXPECT_FALSE(c.multiplexer);
    EXPECT_EQ(c.panel.model, 1);
    EXPECT_EQ(c.panel.revisionLetter, 'B');
    EXPECT_EQ(c.panel.revisionNumber, 3);
    EXPECT_EQ(c.panel.driver, TVQSimDriverId{});
    EXPECT_EQ(c.faults.noiseBytes, 0);
    EXPECT_FALSE(c.faults.wireSpeed);
    EXPECT_TRUE(options.linkPath.empty());
}

TEST(TVQSimOptionsTest, EveryOptionReachesTheConfiguration) {
    TVQSimOptions options;
    std::string output;
    // Three options stand alone, --wire-speed, --wrong-model and --log-frames; the others take the
    // next argument as their value.
    ASSERT_EQ(Parse({"--model",         "4",      "--revision",   "A.1",
                     "--driver",        "3:1:B",  "--memory",     "64",
                     "--store",         "/tmp/s", "--noise",      "7",
                     "--corrupt-every", "3",      "--drop-every", "5",
                     "--delay-ms",      "30",     "--wire-speed", "--wrong-model",
                     "--restart-polls", "9",      "--link",       "/dev/pts/9",
                     "--log-frames"},
                    options, output),
              TVQSimOptions::kContinue)
        << output;
    const TVQSimConfig& c = options.config;
    EXPECT_EQ(c.panel.model, 4);
    EXPECT_EQ(c.panel.revisionLetter, 'A');
    EXPECT_EQ(c.panel.revisionNumber, 1);
    EXPECT_EQ(c.panel.driver, (TVQSimDriverId{3, 1, 'B'}));
    EXPECT_EQ(c.panel.memoryKB, 64);
    EXPECT_TRUE(c.panel.wrongModel);
    EXPECT_EQ(c.panel.restartSilentPolls, 9);
    EXPECT_EQ(c.storePath, "/tmp/s");
    EXPECT_EQ(c.faults.noiseBytes, 7);
    EXPECT_EQ(c.faults.corruptEvery, 3);
    EXPECT_EQ(c.faults.dropEvery, 5);
    EXPECT_EQ(c.faults.delayMs, 30);
    EXPECT_TRUE(c.faults.wireSpeed);
    EXPECT_EQ(options.linkPath, "/dev/pts/9");
    EXPECT_TRUE(options.logFrames);
}

TEST(TVQSimOptionsTest, MuxReplacesTheModelAndPutsPanelsOnItsPorts) {
    TVQSimOptions options;
    std::string output;
    // Each pair is port=model with ports from 1, so 1=4,3=1 fills entries 0 and 2, and the 3 from
    // --model appears on neither.
    ASSERT_EQ(Parse({"--model", "3", "--mux", "1=4,3=1", "--revision", "C.2", "--driver", "7:2:A",
                     "--wrong-model-port", "3", "--mux-memory", "65536"},
                    options, output),
              TVQSimOptions::kContinue)
        << output;
    const TVQSimMuxConfig& mux = options.config.mux;
    EXPECT_TRUE(options.config.multiplexer);
    // The test has to stop here if an entry is empty, because the lines below dereference both.
    ASSERT_TRUE(mux.ports[0] && mux.ports[2]);
    EXPECT_FALSE(mux.ports[1] || mux.ports[3] || mux.ports[4]);
    EXPECT_EQ(mux.ports[0]->model, 4);
    EXPECT_EQ(mux.ports[2]->model, 1);
    EXPECT_EQ(mux.ports[2]->revisionLetter, 'C');
    EXPECT_TRUE(mux.ports[2]->wrongModel);
    EXPECT_FALSE(mux.ports[0]->wrongModel);
    EXPECT_EQ(mux.driver, (TVQSimDriverId{7, 2, 'A'})) << "the multiplexer holds the PLC driver";
    // --mux-memory counts bytes, unlike the panel's --memory, which is in KB.
    EXPECT_EQ(mux.memoryBytes, 65536u);
}

TEST(TVQSimOptionsTest, BadValuesAreUsageErrorsWithAMessage) {
    // Among the rules broken are a number over 255, a missing part, a port above 5, a model
    // outside 1 to 5, a port listed twice and an empty entry after a comma. The text in says must
    // occur in the message.
    struct Case {
        std::vector<const char*> args;
        const char* says;
    } cases[] = {
        {{"--model", "6"}, "--model"},
        {{"--revision", "B3"}, "--revision"},
        {{"--revision", "B.256"}, "--revision"},
        {{"--driver", "3:1"}, "--driver"},
        {{"--driver", "300:1:A"}, "--driver"},
        {{"--mux", "6=1"}, "--mux"},
        {{"--mux", "1=4,1=2"}, "port 1 is given twice"},
        {{"--mux", "1=0"}, "--mux"},
        {{"--mux", "1=4,"}, "--mux"},
        {{"--mux", "1=4", "--wrong-model-port", "2"}, "no panel on port 2"},
        {{"--wrong-model-port", "2"}, "--mux"},
        {{"--noise", "-1"}, "--noise"},
        {{"--drop-every", "0"}, "--drop-every"},
        {{"--bogus"}, "--bogus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        TVQSimOptions options;
        std::string output;
        EXPECT_EQ(Parse(c.args, options, output), 2);
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
    }
    TVQSimOptions options;
    std::string output;
    EXPECT_EQ(Parse({"--help"}, options, output), 0);
    EXPECT_NE(output.find("--wire-speed"), std::string::npos);
}

TEST(TVQSimOptionsTest, RevisionLetterMayBeAnyCharacterSoBadFirmwareCanBeShown) {
    char letter = 0;
    std::uint8_t number = 0;
    // A digit or a lower-case letter passes and 0 is a valid number, but a dot or a space as the
    // letter is refused.
    EXPECT_TRUE(TVQSimOptions::ParseRevision("5.1", letter, number));
    EXPECT_EQ(letter, '5');
    EXPECT_TRUE(TVQSimOptions::ParseRevision("a.0", letter, number));
    EXPECT_FALSE(TVQSimOptions::ParseRevision("..1", letter, number));
    EXPECT_FALSE(TVQSimOptions::ParseRevision(" .1", letter, number));
}

}  // namespace
}  // namespace vq
