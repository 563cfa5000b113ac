// Writes the seed corpora of the fuzz targets: one folder per target under the folder
// given, each seed also cut to half its length. The seeds are what the program meets:
// files of every kind the readers take, frames the simulated devices and the program's
// own command layouts give, addresses of every form the driver tests use.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzImageWriter.h"
#include "TVQSimulator.h"
#include "link/Crc16.h"
#include "link/TVQClrMemCmd.h"
#include "link/TVQStatusIdCmd.h"
#include "link/TVQWriteMsgCmd.h"
#include "link/TVQWritePlcAttrCmd.h"
#include "link/TVQWriteSysAttrCmd.h"
#include "link/TVQWrtMltPnlPlcAttrCmd.h"
#include "link/TVQXComm.h"
#include "model/TVQLineWriter.h"
#include "model/TVQProject.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The corpus folder of one target, created with its parents on construction. Add truncates a file
// of the same name, so a second run replaces the seeds instead of appending to them.
class SeedFolder {
public:
    SeedFolder(const fs::path& root, const std::string& target) : path_(root / target) {
        fs::create_directories(path_);
    }
    // The seed and its first half.
    void Add(const std::string& name, const Bytes& bytes) {
        Write(name, bytes);
        // The half is rounded down: a 5-byte seed gets a 2-byte cut. Seeds of one byte or none get
        // no cut, as it would be empty.
        if (bytes.size() > 1) Write(name + "-cut", Bytes(bytes.begin(), bytes.begin() + bytes.size() / 2));
    }
    // The characters are copied unchanged and written in binary mode, so line ends and bytes above
    // 0x7F reach the file as given.
    void Add(const std::string& name, const std::string& text) { Add(name, Bytes(text.begin(), text.end())); }

private:
    void Write(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path path_;
};

// Repeatable filler: the same size and seed give the same bytes, so the corpus does not change
// between runs. The state wraps modulo 2^32 and bits 16 to 23 become the byte. With seed 1 the
// first state is 0x41C67EA6 and the first byte 0xC6.
Bytes Pattern(std::size_t size, std::uint32_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<std::uint8_t>(seed >> 16);
    }
    return bytes;
}

// Copies the frame into a vector of its own, so it no longer depends on the command. The result
// can be empty, which ReplyFrames tests for messages.
Bytes Framed(vq::TVQXCmd& command) {
    const auto frame = command.BuildFrame();
    return Bytes(frame.begin(), frame.end());
}

// Builds a reply frame around a payload. The length byte counts what follows the start byte,
// itself included: a 2-byte payload makes a 9-byte frame with length 8. A payload over 249 bytes
// would not fit that one byte.
Bytes Reply(std::uint8_t opcode, const Bytes& payload) {
    Bytes frame = {0xAA, static_cast<std::uint8_t>(payload.size() + 6), 0x10, 0x01, opcode};
    frame.insert(frame.end(), payload.begin(), payload.end());
    // The checksum runs from the length byte to the end of the payload, so it has to be computed
    // before its own two bytes are appended, low byte first.
    const std::uint16_t crc = vq::Crc16(frame.data() + 1, frame.size() - 1);
    frame.push_back(static_cast<std::uint8_t>(crc));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

// Turns a write command into the reply that would carry the same data: the 5 header bytes and 2
// checksum bytes are dropped, `shift` zeros go in front, and Reply adds a new header and checksum.
// The command must hold at least 7 bytes. A 12-byte command with shift 2 gives a 7-byte payload
// and a 14-byte reply.
Bytes EchoAsReply(const Bytes& command, std::uint8_t opcode, std::size_t shift) {
    Bytes payload(shift, 0);
    payload.insert(payload.end(), command.begin() + 5, command.end() - 2);
    return Reply(opcode, payload);
}

// ---- image files

void ImageSeeds(const fs::path& root) {
    using vq::fuzz::FuzzImageWriter;
    SeedFolder hex(root, "intel_hex");
    hex.Add("driver.hex", FuzzImageWriter::IntelHex(Pattern(300, 1), 0x8000));
    hex.Add("firmware.hex", FuzzImageWriter::IntelHex(Pattern(200, 2), 0x0000, 32));
    // The first block ends before 0x8024 and the second starts at 0x8030, which leaves a 12-byte
    // hole for the reader to deal with.
    hex.Add("gap.hex", FuzzImageWriter::IntelHex(Pattern(20, 3), 0x8010) +
                           FuzzImageWriter::IntelHex(Pattern(8, 4), 0x8030));
    // An extended linear address record with upper half 0 comes first, so the data addresses after
    // it keep their value.
    hex.Add("extended.hex", ":020000040000FA\r\n" + FuzzImageWriter::IntelHex(Pattern(16, 5), 0x8000));
    hex.Add("lower-case.hex", ":048000000a0b0c0dc6\n:00000001ff\n");
    hex.Add("no-end.hex", ":0480000001020304F2\n");

    SeedFolder srec(root, "srecord");
    srec.Add("mux-firmware.s28", FuzzImageWriter::SRecords(Pattern(300, 6), 0x10000, 3));
    srec.Add("mux-driver.s28", FuzzImageWriter::SRecords(Pattern(200, 7), 0x210000, 3));
    // S1 records carry 16-bit addresses, so this seed lies at 0x1000 and not at 0x210000 like the
    // S3 one.
    srec.Add("s1.s19", FuzzImageWriter::SRecords(Pattern(64, 8), 0x1000, 2, 16));
    srec.Add("s3.s37", FuzzImageWriter::SRecords(Pattern(64, 9), 0x210000, 4, 16));
    // The blocks cover 0x210000 to 0x210013 and 0x210040 to 0x210053, with 44 bytes between them
    // unset.
    srec.Add("gap.s28", FuzzImageWriter::SRecords(Pattern(20, 10), 0x210000) +
                            FuzzImageWriter::SRecords(Pattern(20, 11), 0x210040));
    srec.Add("crlf.s28", "S00600004844521B\r\nS20821000001020304C6\r\nS5030001FB\r\nS804000000FB\r\n");
}

// ---- projects and frames

void Tag(vq::TVQTag& tag, const std::string& address, std::int32_t valueType) {
    tag.SetAddress(address);
    tag.SetValueType(valueType);
}

// Fills a panel with messages and settings that vary with the loop index, so that one panel covers
// many field values. The seed shifts the message numbers, the first local number and the beeper
// flag, which makes panels of one project differ. Set-point panels take a shorter path, without
// data items 2 and 3, folder, LEDs and buttons.
void FillPanel(vq::TVQPanel& panel, int seed) {
    const bool setPoint = panel.IsSetPointPanel();
    for (int i = 0; i < 4; ++i) {
        vq::TVQMessage& message = panel.AddMessage();
        message.SetNumber(i + 1 + seed);
        message.SetPlcMessage(1);
        vq::TVQReadWriteTag& data1 = message.Data1();
        if (setPoint) {
            message.SetText("Row " + std::to_string(i));
            message.SetSetPointEnabled(true);
            data1.SetFixedDecimalPoint(static_cast<std::uint16_t>(i));
        } else {
            std::string text = "T=\xFF\xFF\xFF";
            // The 0xFC byte goes into messages 0 and 2 only, the same ones that turn on
            // PlcDecimalPoint and get the D400 register below.
            if (i % 2 == 0) text += "\xFC";
            text += " \xFE\xFE \xFD";
            message.SetText(text);
            Tag(message.Data2(), "D" + std::to_string(300 + i), i % 4);
            Tag(message.Data3(), "D" + std::to_string(310 + i), 1);
            data1.SetPasswordProtected(i == 1);
            data1.SetLocalPassword(true);
            data1.SetPlcDecimalPoint(i % 2 == 0);
            if (data1.PlcDecimalPoint()) Tag(data1.DecimalPointRegister(), "D400", 0);
        }
        // Message 1 has the limits flag off but still gets a maximum of 10000 and a minimum of -1,
        // so stored limits without the flag occur too.
        data1.SetLimitsPresent(i != 1);
        data1.SetMaximum(9999 + i);
        data1.SetMinimum(-i);
        // Access types run 0, 1, 2, 0 while the value types below run 0 to 3, so no two of the
        // four messages share the same pair.
        data1.SetAccessType(i % 3);
        Tag(data1, "D" + std::to_string(200 + i), i % 4);
        message.SetLeadingZeroes(1 + i % 3, true);
    }
    if (!setPoint) {
        vq::TVQMessage& folder = panel.AddMessage();
        // Numbers 256 and 255 stay clear of the four messages above, which reach 9 at most with
        // the seeds 1 to 5 used here.
        folder.SetNumber(256);
        folder.SetText("Setup");
        folder.SetFolder(1);
        vq::TVQMessage& local = panel.AddMessage();
        local.SetNumber(255);
        local.SetText("Item \xFF\xFF");
        local.SetLevel(1);
        Tag(local.Data1(), "D210", 1);
        for (int n = 1; n <= 5; ++n) {
            // Over n = 1 to 5 the LED modes are 1, 2, 0, 1, 2 and the button actions 2, 0, 1, 2,
            // 0: each of the three values occurs in both, and the two never agree for the same n.
            panel.LedButtons().SetLedMode(n, n % 3);
            panel.LedButtons().SetButtonAction(n, (n + 1) % 3);
        }
        Tag(panel.LedButtons().LedWord(), "D500", 1);
        Tag(panel.LedButtons().ButtonWord(), "D501", 1);
    }
    // This lies just above the four numbered messages: with seed 1 they are 2 to 5 and the first
    // local number is 6.
    panel.SetFirstLocalNumber(5 + seed);
    panel.SetEnableBeeper(seed % 2 == 0);
    for (int n = 1; n <= panel.DisplayLineCount(); ++n)
        Tag(panel.LineRegister(n), "D" + std::to_string(600 + n), 1);
    if (panel.Model() == 3) {
        Tag(panel.Annunciator(), "D700", 1);
        Tag(panel.PlcPasswordRegister(), "D701", 3);
        panel.SetLocalPassword(0x12345678);
    }
}

// Gives a project a small attribute set: 32 leading bytes that are zero but for the first two,
// then an 11-byte block, 43 bytes together. The manufacturers passed in, 39, 34 and 35, each have
// an entry for model 1 in FuzzPlcLookup.
void GiveAttributes(vq::TVQProject& project, std::uint8_t manufacturer) {
    project.Attributes().SetPlcName("PLC");
    project.Attributes().SetModulePath("/opt/vqscribon/dll/module.dll");
    project.Attributes().SetEncodedAddressLength(5);
    Bytes bytes(32, 0);
    bytes[0] = manufacturer;
    bytes[1] = 1;
    // The leading 11 equals the size of the whole block, itself included; keep the two in step
    // when bytes are added.
    const Bytes block = {11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    bytes.insert(bytes.end(), block.begin(), block.end());
    project.Attributes().SetBytes(bytes);
}

std::string FileText(const vq::TVQProject& project) {
    vq::TVQLineWriter out;
    project.Write(out);
    return out.Text();
}

// Writes one project per panel model, one in the older format, a multi-panel project and one in
// tag-name mode.
void ProjectSeeds(const fs::path& root) {
    SeedFolder seeds(root, "project_file");
    const std::uint8_t manufacturers[] = {39, 34, 35};
    for (int model = 1; model <= 5; ++model) {
        vq::TVQProject project;
        FillPanel(project.AddPanel(model), model);
        // Models 1 to 5 get manufacturers 34, 35, 39, 34 and 35, so each of the three is used.
        GiveAttributes(project, manufacturers[model % 3]);
        const std::string text = FileText(project);
        seeds.Add("single-model" + std::to_string(model) + ".vqx", text);
        if (model == 1) {
            // The previous format's signature in front of the same lines.
            std::string old = text;
            // Relies on the written text starting with kSignature; the replacement may differ in
            // length, and the lines behind it stay as they are.
            old.replace(0, vq::TVQProject::kSignature.size(), vq::TVQProject::kSignatureVersion0);
            seeds.Add("version0.vqx", old);
        }
    }
    vq::TVQProject multi;
    multi.SetSystemType(vq::TVQProject::kMultiPanel);
    for (int port = 1; port <= 5; ++port) {
        // Ports 1 to 5 get models 2, 3, 4, 5 and 1, so the project holds each model once.
        vq::TVQPanel& panel = multi.AddPanel(1 + port % 5);
        panel.SetPort(port);
        FillPanel(panel, port);
        // SetEntry receives nothing but the panel, so the port has to be set on it beforehand.
        multi.PortTable().SetEntry(panel);
    }
    GiveAttributes(multi, 34);
    seeds.Add("multi-five-panels.vqx", FileText(multi));
    vq::TVQProject tagNames;
    FillPanel(tagNames.AddPanel(2), 1);
    GiveAttributes(tagNames, 34);
    tagNames.SetTagNameMode(true);
    // The map need not exist for the project file target, whose loader callback returns true
    // without opening it.
    tagNames.SetTagMapPath("/nonexistent/plc.map");
    seeds.Add("tag-name-mode.vqx", FileText(tagNames));
}

// Collects reply frames from two sources: simulated devices answering a status request, and
// payloads wrapped here by Reply or EchoAsReply. FrameSeeds names its files by position in this
// list, so a frame inserted in the middle renames the seeds after it.
std::vector<Bytes> ReplyFrames() {
    std::vector<Bytes> frames;
    vq::TVQStatusIdCmd status;
    const Bytes request = Framed(status);
    for (int model = 1; model <= 5; ++model) {
        vq::TVQSimConfig config;
        config.panel.model = model;
        config.panel.memoryKB = static_cast<std::uint8_t>(16 * model);
        vq::TVQSimulator simulator(config);
        frames.push_back(simulator.Device().Handle(request).frame);
    }
    vq::TVQSimConfig mux;
    mux.multiplexer = true;
    vq::TVQSimulator multiplexer(mux);
    frames.push_back(multiplexer.Device().Handle(request).frame);

    // For code 7 the frame is AA 08 10 01 00 00 07 followed by the checksum.
    for (int code : {0, 1, 7, 15}) frames.push_back(Reply(0, {0, static_cast<std::uint8_t>(code)}));
    for (int model : {1, 3, 5}) {
        vq::TVQProject project;
        vq::TVQPanel& panel = project.AddPanel(model);
        FillPanel(panel, 1);
        for (const vq::TVQMessage& message : panel.Messages()) {
            vq::TVQWriteMsgCmd write(message, panel.FirstLocalNumber(), panel.IsSetPointPanel(), false);
            const Bytes frame = Framed(write);
            // An empty frame must be skipped, since EchoAsReply cuts seven bytes off the command.
            // The shift of 2 is the one the reply decoder target uses for messages; attribute
            // replies use 0.
            if (!frame.empty()) frames.push_back(EchoAsReply(frame, 180, 2));
        }
        vq::TVQWriteMsgCmd blank(panel.Messages().front(), -1, panel.IsSetPointPanel(), true);
        frames.push_back(EchoAsReply(Framed(blank), 180, 2));
        vq::TVQWriteSysAttrCmd system(panel);
        frames.push_back(EchoAsReply(Framed(system), 184, 0));
    }
    vq::TVQProject project;
    GiveAttributes(project, 39);
    vq::TVQWritePlcAttrCmd single(project.Attributes());
    frames.push_back(EchoAsReply(Framed(single), 187, 0));
    vq::TVQWrtMltPnlPlcAttrCmd multi(project.Attributes());
    frames.push_back(EchoAsReply(Framed(multi), 187, 0));
    for (std::uint8_t opcode : {std::uint8_t{182}, std::uint8_t{42}}) {
        // The third byte, 20, equals the number of data bytes that follow, and the frame comes to
        // 5 + 23 + 2 = 30 bytes. The second frame per opcode has 0 there and no data.
        Bytes block = {0, 0, 20};
        const Bytes data = Pattern(20, opcode);
        block.insert(block.end(), data.begin(), data.end());
        frames.push_back(Reply(opcode, block));
        frames.push_back(Reply(opcode, {0, 2, 0}));
    }
    return frames;
}

// Feeds the same replies to two targets: the frame receiver gets them plain, behind noise and
// joined into one stream, the reply decoder one by one behind a configuration byte. The tag table
// seeds are built by hand at the end.
void FrameSeeds(const fs::path& root) {
    SeedFolder receiver(root, "frame_receiver");
    SeedFolder decoder(root, "reply_decoder");
    const std::vector<Bytes> frames = ReplyFrames();
    Bytes stream;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::string name = "reply" + std::to_string(i);
        receiver.Add(name, frames[i]);
        // Zero to six noise bytes, none for replies 0, 7, 14 and so on. ReplyFrames gives at most
        // 40 frames, so the noise value stays at or below 0x7C and cannot be taken for the start
        // byte 0xAA.
        Bytes noisy(i % 7, static_cast<std::uint8_t>(0x55 + i));
        noisy.insert(noisy.end(), frames[i].begin(), frames[i].end());
        receiver.Add(name + "-noise", noisy);
        stream.insert(stream.end(), noisy.begin(), noisy.end());
        // Decoder seeds: the configuration byte (single panel of model 1-5, or the
        // multi-panel variant), then the frame.
        for (std::uint8_t config :
             {std::uint8_t{0x00}, std::uint8_t{0x02}, std::uint8_t{0x04}, std::uint8_t{0x44}}) {
            // The decoder target reads 0x00, 0x02 and 0x04 as models 1, 3 and 5, and 0x44 as model
            // 5 in a multi-panel project. Bit 7 is clear in these four, so the target sets the
            // start byte, length and checksum anew.
            Bytes seed = {config};
            seed.insert(seed.end(), frames[i].begin(), frames[i].end());
            // The number in the name is decimal: 0x44 gives "-config68".
            decoder.Add(name + "-config" + std::to_string(config), seed);
        }
    }
    receiver.Add("all-replies", stream);
    Bytes oversized = {0xAA, 70};
    // Reply 0 follows the length byte directly. It is there in each run, because ReplyFrames adds
    // the simulator replies without a condition.
    oversized.insert(oversized.end(), frames[0].begin(), frames[0].end());
    receiver.Add("oversized-then-reply", oversized);

    SeedFolder table(root, "tag_table");
    // In both headers the second byte is the number of entries, 3, and the third the bytes each
    // entry has after its first three: 5 for addresses, 2 for positions. The tables come to 3 + 3
    // * 8 = 27 and 3 + 3 * 5 = 18 bytes; the loop count and the headers must change together.
    Bytes addresses = {0, 3, 5};
    Bytes positions = {0, 3, 2};
    for (std::uint8_t i = 0; i < 3; ++i) {
        const std::uint8_t type = static_cast<std::uint8_t>(5 + i);
        addresses.insert(addresses.end(), {0, type, 2, 1, 3, 0, static_cast<std::uint8_t>(100 + i), 255});
        positions.insert(positions.end(), {0, type, 2, i, 0});
    }
    table.Add("address-form", addresses);
    table.Add("position-form", positions);
}

void TagMapSeeds(const fs::path& root) {
    SeedFolder seeds(root, "tag_map");
    // The third field is the table code, and the tag map target demands that only 5 and 7 are
    // kept, so Input (1) and Float (19) have to be dropped. Valve and ValveAgain are two names for
    // one address.
    seeds.Add("plant.map",
              "Think & Do map\r\nversion 7\r\n"
              "TankLevel,A,7,10,0,\r\nPump,x,5,1,\r\nValve,x,5,2,\r\nValveAgain,x,5,2,\r\n"
              "Flow,x,7,3,\r\nInput,x,1,4,\r\nFloat,x,19,4,\r\n");
    // Covers a name used twice with different codes, empty fields, a blank line, lines that stop
    // early, blanks and a plus sign around a code, an empty name, and mixed line ends.
    seeds.Add("edge-cases.map",
              "h1\nh2\nA,x,5,1,\nA,x,7,2,\nC1,,5,7,\n\nNoComma\nD,x\nE,x, +7 ,3,\r\n,x,5,9,\nF,x,5\n");
    seeds.Add("headers-only.map", "Think & Do map\r\nversion 7\r\n");
}

// ---- byte traces

// A short session against a simulated VQ-M1P, traced by the link itself: status, clear,
// a message and the system attributes (whose password the trace masks).
std::string LinkTrace(const fs::path& path) {
    vq::TVQProject project;
    vq::TVQPanel& panel = project.AddPanel(3);
    FillPanel(panel, 1);
    vq::TVQSimConfig config;
    config.panel.model = 3;
    vq::TVQSimulator simulator(config);
    vq::TVQXComm::OpenCommTrace(path.string());
    {
        vq::TVQXComm link(simulator.MakeTransport(), &project);
        vq::TVQXComm::CommTraceNote("Status ID");
        vq::TVQStatusIdCmd status;
        (void)link.Transact(status);
        vq::TVQClrMemCmd clear;
        (void)link.Transact(clear);
        vq::TVQWriteMsgCmd message(panel.Messages().front(), panel.FirstLocalNumber(), false, false);
        (void)link.Transact(message);
        vq::TVQWriteSysAttrCmd system(panel);
        (void)link.Transact(system);
    }
    vq::TVQXComm::CloseCommTrace();
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(path);
    return text;
}

void ReplaySeeds(const fs::path& root) {
    SeedFolder seeds(root, "replay_script");
    const std::string traced = LinkTrace(root / "link-trace.tmp");
    seeds.Add("session.trace", traced);
    std::string crlf;
    for (char c : traced) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    seeds.Add("session-crlf.trace", crlf);
    seeds.Add("lost-then-noisy.trace",
              "-- Status ID\nI said:\naa 06 10 01 12 b8 65\nPanel said:\nI said:\naa 06 10 01 12 b8 65\n"
              "Panel said:\n55 55 aa 11 10 01 12 33 01 00 00 42 03 20 00 00 30 00 5f 1d\n");
    seeds.Add("masked.trace",
              "I said:\naa 0c 10 01 b9 ** ** ** ** 05 06 ** **\nPanel said:\naa 06 10 01 00 ** **\n");
    seeds.Add("reply-first.trace", "Panel said:\n00 01\n--\nI said:\nAA 06 10 01 0B A0 E6\n");
    seeds.Add("not-a-trace.trace", "I said:\naa 06 1\n");
}

// ---- driver addresses

void AddressSeeds(const fs::path& root, const std::string& target, const std::vector<std::string>& texts) {
    SeedFolder seeds(root, target);
    // Data type (discrete, unsigned 16, BCD 16, unsigned 32), access 0, flags 0 (messages
    // shown) and 4 (quiet).
    const std::uint8_t types[] = {0, 5, 8, 6};
    int n = 0;
    for (const std::string& text : texts) {
        for (std::uint8_t type : types) {
            // The counter runs on across texts and there are four types, so the flag follows the
            // type: types 0 and 8 get 4, types 5 and 6 get 0. An odd number of types would make it
            // alternate from text to text.
            Bytes seed = {type, 0, static_cast<std::uint8_t>(n % 2 == 0 ? 4 : 0)};
            seed.insert(seed.end(), text.begin(), text.end());
            // The cut halves the whole seed, leading bytes included: for "I17" it keeps those
            // three bytes and no address.
            seeds.Add("address" + std::to_string(n++), seed);
        }
    }
}

// One folder per driver target. Each text yields four seeds and their cuts, so the 12 texts of
// driver_ctansi become 96 files.
void DriverSeeds(const fs::path& root) {
    AddressSeeds(root, "driver_idec",
                 {"D100",  "d100",   "D0100",  "D1299",    "D2000", "5-D2000", "D8199", "31-D100", "0-D0",
                  " 5-D7", "D100/5", "D10/15", "2-d10/07", "I17",   "i0",      "Q307",  "M1277",   "M8157",
                  "TP99",  "tc5",    "CP0",    "Cc99",     "32-D1", "D65636",  "X1"});
    AddressSeeds(root, "driver_thinkdo",
                 {"1-N5",      "01-N5",  "0-c12",     "1-C2047", "1-N1024", "1-S191",  "1-fp0",
                  "1-FP1023",  "1-O0",   "1-O4096",   "1-F4095", "247-I0",  "1-I6143", "  2-N5",
                  "C,5,12,x,", ",7,10,", "A,7,10,0,", "x,1,3,",  "1-N5/3",  "248-N5",  "1-I9999"});
    AddressSeeds(root, "driver_ctansi",
                 {"1-0105", "12-0105", "0105", "02-0105", "12-0199", "12-9900", "90-9900", "99-9999",
                  "22-0000", "12-0105-7", "12-A105", "200254-255254"});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    ImageSeeds(root);
    ProjectSeeds(root);
    FrameSeeds(root);
    DriverSeeds(root);
    TagMapSeeds(root);
    ReplaySeeds(root);
    return 0;
}
