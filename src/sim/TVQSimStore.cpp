/*
 * Keeps a simulated installation in a text file: a header line, a "device" line for each occupied
 * slot followed by that device's records, and "end". Saving formats the devices and replaces the
 * file through a temporary one. Loading passes the lines one by one to a Reader, which checks them
 * against the devices already set up and collects their contents aside; Finish then hands these
 * over, so a file refused at any line changes no device. ReadShape needs no devices and takes just
 * the layout from the "device" lines.
 */
#include "TVQSimStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "TVQSimCommand.h"
#include "TVQSimFrame.h"
#include "TVQSimMultiplexer.h"
#include "TVQSimPanel.h"

namespace vq {

namespace {
// The Reader compares the whole first line with this, number included, so a store headed with
// another number is refused.
constexpr const char* kHeader = "vqscribon-sim store 1";
constexpr std::size_t kSystemAttributeSize = 31;
constexpr std::size_t kFirmwareLimit = 1u << 20;

// Slot 0 is the front device itself, slots 1-5 are the ports of a multiplexer. Null means that the
// port is empty or that the front device has no ports.
TVQSimDevice* Slot(TVQSimDevice& front, int slot) {
    if (slot == 0) {
        return &front;
    }
    auto* mux = dynamic_cast<TVQSimMultiplexer*>(&front);
    return mux ? mux->Panel(slot) : nullptr;
}

// The cast only lets the lookup above be shared; the device found is handed out as const again.
const TVQSimDevice* Slot(const TVQSimDevice& front, int slot) {
    return Slot(const_cast<TVQSimDevice&>(front), slot);
}

std::string Kind(const TVQSimDevice& device) {
    return dynamic_cast<const TVQSimPanel*>(&device) ? "panel" : "multiplexer";
}

std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two digits make a byte, the high one first: "0a1f" gives 0x0a and 0x1f. After a false return,
// bytes may hold the part read before the bad digit and must not be used.
bool FromHex(const std::string& text, std::vector<std::uint8_t>& bytes) {
    if (text.size() % 2 != 0) {
        return false;
    }
    bytes.clear();
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return true;
}

// Takes plain decimal digits only, so a sign or a space is refused. Nine digits are at most
// 999999999, which fits even a 32-bit long, so strtol cannot overflow. The value is set even when
// it lies outside low to high; only the return value tells.
bool ToNumber(const std::string& text, long low, long high, long& value) {
    if (text.empty() || text.size() > 9) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    value = std::strtol(text.c_str(), nullptr, 10);
    return value >= low && value <= high;
}

// A device's memory and firmware read from the file, applied only when the whole file is good.
struct Loaded {
    // Points at a device of the setup and does not own it.
    TVQSimDevice* device = nullptr;
    TVQSimMemory memory;
    // Unset when the store has no firmware record; Finish then leaves the device's firmware alone.
    std::optional<std::vector<std::uint8_t>> firmware;
};

// Line must be called for each line in order and Finish once after the last, and no further after
// either returns false. Until Finish, everything read stays in slots_.
class Reader {
public:
    Reader(const std::string& origin, TVQSimDevice& front) : origin_(origin), front_(front) {}

    bool Line(int number, const std::string& line, std::string& error);
    bool Finish(std::string& error);

private:
    bool Fail(const std::string& text, std::string& error) const {
        error = origin_ + ":" + std::to_string(line_) + ": " + text;
        return false;
    }
    bool Device(const std::vector<std::string>& words, std::string& error);
    bool Record(const std::vector<std::string>& words, std::string& error);
    bool Message(const std::vector<std::string>& words, std::string& error);
    bool Bytes(const std::string& keyword, std::vector<std::uint8_t> bytes, std::string& error);

    std::string origin_;
    TVQSimDevice& front_;
    // The line that Fail names; in Finish it is still the last line read.
    int line_ = 0;
    bool header_ = false;
    bool end_ = false;
    std::map<int, Loaded> slots_;
    // The device that records go to, null before the first "device" line. It points into slots_,
    // which is sound because a std::map does not move its entries when others are added.
    Loaded* current_ = nullptr;
};

bool Reader::Line(int number, const std::string& raw, std::string& error) {
    line_ = number;
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    // The header has to be the very first line; not even a blank line may come before it.
    if (!header_) {
        if (line != kHeader) {
            return Fail("not a simulator store (expected \"" + std::string(kHeader) + "\")", error);
        }
        header_ = true;
        return true;
    }
    // Checked before blank lines are skipped, so an empty line after "end" is refused too.
    if (end_) {
        return Fail("text after \"end\"", error);
    }
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    if (words.empty()) {
        return true;
    }
    // An "end" with more words behind it falls through to Record and is refused there.
    if (words[0] == "end" && words.size() == 1) {
        end_ = true;
        return true;
    }
    if (words[0] == "device") {
        return Device(words, error);
    }
    return Record(words, error);
}

bool Reader::Device(const std::vector<std::string>& words, std::string& error) {
    long slot = 0;
    long model = 0;
    // Models 1-5 are panels and 6 is the multiplexer; whether the model suits the slot is checked
    // below against the device itself.
    if (words.size() != 4 || !ToNumber(words[1], 0, 5, slot) || !ToNumber(words[3], 1, 6, model)) {
        return Fail("expected \"device SLOT KIND MODEL\"", error);
    }
    TVQSimDevice* device = Slot(front_, static_cast<int>(slot));
    if (!device) {
        return Fail(
            "the store holds a device on slot " + std::to_string(slot) + ", which this setup does not have",
            error);
    }
    // The store has to fit the setup exactly, since record sizes and the permitted records depend
    // on kind and model.
    if (words[2] != Kind(*device) || model != device->Model()) {
        return Fail("the store holds a " + words[2] + " of model " + words[3] + " on slot " +
                        std::to_string(slot) + ", this setup a " + Kind(*device) + " of model " +
                        std::to_string(device->Model()),
                    error);
    }
    if (slots_.count(static_cast<int>(slot)) != 0) {
        return Fail("slot " + std::to_string(slot) + " appears twice", error);
    }
    current_ = &slots_[static_cast<int>(slot)];
    current_->device = device;
    return true;
}

bool Reader::Record(const std::vector<std::string>& words, std::string& error) {
    if (!current_) {
        return Fail("a record before the first \"device\" line", error);
    }
    if (words[0] == "message") {
        return Message(words, error);
    }
    if (words[0] == "driver-id") {
        long manufacturer = 0, model = 0, revision = 0;
        if (words.size() != 4 || !ToNumber(words[1], 0, 255, manufacturer) ||
            !ToNumber(words[2], 0, 255, model) || !ToNumber(words[3], 0, 255, revision)) {
            return Fail("expected \"driver-id MFG MODEL REVCODE\"", error);
        }
        // The revision is stored as its character code, 66 for 'B', so that a space or an
        // unprintable character survives the splitting into words.
        current_->memory.driver = {static_cast<std::uint8_t>(manufacturer), static_cast<std::uint8_t>(model),
                                   static_cast<char>(revision)};
        return true;
    }
    // Any other record is a keyword and a single word of hex; Bytes decides whether the keyword is
    // known for this device.
    std::vector<std::uint8_t> bytes;
    if (words.size() != 2 || !FromHex(words[1], bytes)) {
        return Fail("expected \"" + words[0] + " HEX\"", error);
    }
    return Bytes(words[0], std::move(bytes), error);
}

bool Reader::Message(const std::vector<std::string>& words, std::string& error) {
    const auto* panel = dynamic_cast<const TVQSimPanel*>(current_->device);
    long number = 0;
    std::vector<std::uint8_t> bytes;
    if (!panel) {
        return Fail("a multiplexer holds no messages", error);
    }
    if (words.size() != 3 || !ToNumber(words[1], 1, TVQSimPanel::kLastMessageNumber, number) ||
        !FromHex(words[2], bytes)) {
        return Fail("expected \"message NUMBER HEX\"", error);
    }
    // The size is checked first, so the two number bytes are there to read. The number stands high
    // byte first: 01 07 is 1 * 256 + 7 = 263. It must agree with the number in the text, or the
    // map key and the record would name different messages. If a number comes twice, the later
    // record wins.
    if (bytes.size() != panel->RecordSize() || (bytes[0] << 8 | bytes[1]) != number) {
        return Fail("message " + words[1] + " is not a record of this panel", error);
    }
    current_->memory.messages[static_cast<int>(number)] = std::move(bytes);
    return true;
}

bool Reader::Bytes(const std::string& keyword, std::vector<std::uint8_t> bytes, std::string& error) {
    const bool isPanel = dynamic_cast<const TVQSimPanel*>(current_->device) != nullptr;
    TVQSimMemory& memory = current_->memory;
    if (keyword == "tags") {
        // The limit depends on the device: 300 tags for a panel, 1500 for a multiplexer.
        if (TVQSimCommand::CheckTagTable(
                bytes, isPanel ? TVQSimPanel::kMaxTags : TVQSimMultiplexer::kMaxTags) != TVQSimCommand::kOk) {
            return Fail("the tag table does not hold together", error);
        }
        memory.tagTable = std::move(bytes);
    } else if (keyword == "sysattr" && isPanel) {
        if (bytes.size() != kSystemAttributeSize) {
            return Fail("system attributes are 31 bytes", error);
        }
        memory.systemAttributes = std::move(bytes);
    } else if ((keyword == "plcattr" && isPanel) || (keyword == "muxattr" && !isPanel)) {
        // The length stands low byte first, unlike a message number, and counts the whole block
        // with its own two bytes: a block of 20 bytes starts 14 00. The minimum of 4 also makes
        // sure that both length bytes exist.
        if (bytes.size() < 4 || bytes.size() > TVQSimFrame::kMaxPayload ||
            static_cast<std::size_t>(bytes[0] | bytes[1] << 8) != bytes.size()) {
            return Fail("the PLC attributes do not match their length", error);
        }
        (isPanel ? memory.plcAttributes : memory.muxPlcAttributes) = std::move(bytes);
    } else if (keyword == "driver") {
        memory.driverImage = std::move(bytes);
    } else if (keyword == "firmware") {
        if (bytes.size() > kFirmwareLimit) {
            return Fail("the firmware image is too large", error);
        }
        current_->firmware = std::move(bytes);
    } else {
        // A known keyword on the wrong kind of device ends here too, such as "sysattr" for a
        // multiplexer.
        return Fail("unknown record \"" + keyword + "\" for a " + Kind(*current_->device), error);
    }
    return true;
}

// The one place where loading changes the devices. Requiring "end" keeps a store that was cut
// short from being applied. A device named in the store has its whole memory replaced, so anything
// the store leaves out becomes empty; a device it does not name keeps its contents.
bool Reader::Finish(std::string& error) {
    if (!end_) {
        return Fail("the store ends without \"end\" (cut short?)", error);
    }
    for (auto& [slot, loaded] : slots_) {
        loaded.device->Memory() = std::move(loaded.memory);
        if (loaded.firmware) {
            loaded.device->Firmware().Install(std::move(*loaded.firmware));
        }
    }
    return true;
}

// A new file beside path, where Save writes before it renames; -1 with errno set.
int MakeTemporary(const std::string& path, std::string& temp) {
    // Made in the same folder because rename cannot move a file across file systems. mkstemp
    // replaces the six X in place, so temp then holds the real name.
    temp = path + ".XXXXXX";
    return mkstemp(temp.data());
}

void FormatDevice(std::ostringstream& out, int slot, const TVQSimDevice& device) {
    const TVQSimMemory& memory = device.Memory();
    out << "device " << slot << ' ' << Kind(device) << ' ' << device.Model() << '\n';
    // Sent as int because a stream would write an 8-bit value as a character. The revision goes
    // through uint8_t first: as a signed char, code 200 would print as -56, which ToNumber
    // refuses.
    out << "driver-id " << int{memory.driver.manufacturer} << ' ' << int{memory.driver.model} << ' '
        << int{static_cast<std::uint8_t>(memory.driver.revision)} << '\n';
    for (const auto& [number, record] : memory.messages) {
        out << "message " << number << ' ' << ToHex(record) << '\n';
    }
    const std::pair<const char*, const std::vector<std::uint8_t>*> records[] = {
        {"tags", &memory.tagTable},         {"sysattr", &memory.systemAttributes},
        {"plcattr", &memory.plcAttributes}, {"muxattr", &memory.muxPlcAttributes},
        {"driver", &memory.driverImage},    {"firmware", &device.Firmware().Image()},
    };
    for (const auto& [keyword, bytes] : records) {
        // Empty records are left out, as the Reader refuses a keyword without hex; loading gives
        // an empty vector again for those in the memory.
        if (!bytes->empty()) {
            out << keyword << ' ' << ToHex(*bytes) << '\n';
        }
    }
}
}  // namespace

// The front device comes first, then the ports in ascending order, with empty ones skipped. For a
// panel in front only slot 0 yields a device.
std::string TVQSimStore::Format(const TVQSimDevice& device) {
    std::ostringstream out;
    out << kHeader << '\n';
    for (int slot = 0; slot <= TVQSimMultiplexer::kPorts; ++slot) {
        if (const TVQSimDevice* d = Slot(device, slot)) {
            FormatDevice(out, slot, *d);
        }
    }
    out << "end\n";
    return out.str();
}

bool TVQSimStore::Parse(const std::string& text, const std::string& origin, TVQSimDevice& device,
                        std::string& error) {
    // A file just created to hold a store (touch, mktemp) is a device with nothing in it.
    if (text.empty()) {
        return true;
    }
    Reader reader(origin, device);
    std::istringstream in(text);
    int number = 0;
    // Stops at the first bad line, so error tells of that one.
    for (std::string line; std::getline(in, line);) {
        if (!reader.Line(++number, line, error)) {
            return false;
        }
    }
    return reader.Finish(error);
}

namespace {

// The store file's text; a missing file is an empty text.
bool ReadText(const std::string& path, std::string& text, std::string& error) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        // No store yet is not an error: through the empty text, Load succeeds and leaves the
        // device as it is.
        if (errno == ENOENT) {
            text.clear();
            return true;
        }
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // Checked before opening, since opening a FIFO would wait for a writer.
    if (!S_ISREG(info.st_mode)) {
        error = path + ": not a file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be opened";
        return false;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    // Copying an empty file sets the fail state on contents, not on file, so it does not count as
    // a read error.
    if (file.bad()) {
        error = path + ": read error";
        return false;
    }
    text = contents.str();
    return true;
}

}  // namespace

bool TVQSimStore::Load(const std::string& path, TVQSimDevice& device, std::string& error) {
    std::string text;
    return ReadText(path, text, error) && Parse(text, path, device, error);
}

// Reads the "device" lines alone and checks neither header, records nor "end"; that is left to
// Parse. It returns false for a missing or empty store, where no device is found, and shape is
// changed only on success.
bool TVQSimStore::ReadShape(const std::string& path, TVQSimConfig& shape) {
    std::string text;
    std::string error;
    if (!ReadText(path, text, error)) {
        return false;
    }
    TVQSimConfig found;
    bool any = false;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string keyword, kind;
        long slot = -1, model = 0;
        // Records and blank lines are passed over, and so is a "device" line whose slot or model
        // does not read as a number.
        if (!(words >> keyword) || keyword != "device" || !(words >> slot >> kind >> model)) {
            continue;
        }
        if (slot == 0 && kind == "multiplexer") {
            found.multiplexer = true;
        } else if (slot == 0 && kind == "panel" && model >= 1 && model <= 5) {
            found.panel.model = static_cast<int>(model);
        } else if (slot >= 1 && slot <= 5 && kind == "panel" && model >= 1 && model <= 5) {
            found.mux.ports[static_cast<std::size_t>(slot - 1)] = TVQSimPanelConfig{};
            found.mux.ports[static_cast<std::size_t>(slot - 1)]->model = static_cast<int>(model);
        } else {
            // A line that reads well but names an impossible device, such as panel model 6 or slot
            // 7, rejects the whole shape instead of being skipped.
            return false;
        }
        any = true;
    }
    if (!any) {
        return false;
    }
    // Of the multiplexer's settings only the ports are taken over; its revision, memory size and
    // driver in shape stay. Each panel found gets default settings apart from its model.
    shape.multiplexer = found.multiplexer;
    shape.panel = found.panel;
    shape.mux.ports = found.mux.ports;
    return true;
}

// Tries the first step of Save, creating a file beside the store, and removes it again. The store
// itself is not touched.
bool TVQSimStore::CanSave(const std::string& path, std::string& error) {
    std::string temp;
    const int fd = MakeTemporary(path, temp);
    if (fd < 0) {
        error = path + ": the store cannot be kept there (" + std::strerror(errno) + ")";
        return false;
    }
    close(fd);
    unlink(temp.c_str());
    return true;
}

// The store's name refers to the old contents until the rename, so a failure before that leaves
// the previous store whole.
bool TVQSimStore::Save(const std::string& path, const TVQSimDevice& device, std::string& error) {
    const std::string text = Format(device);
    std::string temp;
    const int fd = MakeTemporary(path, temp);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = true;
    std::size_t done = 0;
    // write may take only part of the text, so the loop goes on from done. An interrupted call is
    // repeated; any other result that is not above zero ends the loop as a failure.
    while (ok && done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    // The data has to reach the disk before the rename; otherwise a crash could leave the store's
    // name on an incomplete file.
    ok = ok && fsync(fd) == 0;
    const int savedErrno = errno;
    // close stands first in the expression so that it also runs when an earlier step failed; the
    // other way round, && would skip it and leak the descriptor.
    ok = (close(fd) == 0) && ok;
    // rename replaces an existing store in one step, so a reader finds either the old text or the
    // new one, never a mixture.
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
    }
    if (!ok) {
        error = path + ": " + std::strerror(errno != 0 ? errno : savedErrno);
        unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace vq
