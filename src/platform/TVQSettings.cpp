/*
 * Keeps settings in two text files of sections and name=value lines: a machine file that is read
 * here and a user file that is also written. Load parses a file into a Document, Find, Set and
 * Remove work on that Document, and Write puts it back whole. File contents are not cached, so
 * each getter parses its file again. Changes to the user file go through UpdateUser, which holds
 * mutex_ from load to write; getters of user values take the same mutex, while machine reads go
 * without it. For ports, the user's value beats the machine's.
 */
#include "TVQSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace vq {

namespace {

// Settings files are a few hundred bytes; anything far larger is not ours.
constexpr std::uintmax_t kMaxFileSize = 1024 * 1024;

// Only spaces and tabs count as blanks. For "  a b " first is 2 and last is 4, so three
// characters, "a b", are kept. Once first is found, last exists too.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Section and key names match without regard to case. The sizes are compared first because
// std::equal would otherwise read past the end of a shorter b.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char above 127 may be,
               // hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// A name the file form can hold: one line, no "=", no "]".
bool IsStorableName(const std::string& name) {
    return !name.empty() && !HasLineBreak(name) && name.find_first_of("=[]") == std::string::npos &&
           Trim(name) == name;
}

// The size test keeps the root directory "/" from becoming an empty path.
std::string WithoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string NamedPort(int n) { return "COM" + std::to_string(n); }

}  // namespace

TVQSettings::TVQSettings(std::string machinePath, std::string userPath)
    : machinePath_(std::move(machinePath)), userPath_(std::move(userPath)) {}

// A variable that is set but empty counts as unset, here and for the user path.
std::string TVQSettings::MachinePathFromEnvironment() {
    const char* path = std::getenv(kMachineEnv);
    return path != nullptr && *path != '\0' ? std::string(path) : std::string(kDefaultMachinePath);
}

// The first usable source wins: the variable named by kUserEnv as a complete file path, then
// XDG_CONFIG_HOME, then .config under HOME, and last a .config relative to the working directory.
std::string TVQSettings::UserPathFromEnvironment() {
    if (const char* path = std::getenv(kUserEnv); path != nullptr && *path != '\0') return path;
    std::string config;
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask, and HOME is
    // tried instead.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        config = std::string(home) + "/.config";
    } else {
        config = ".config";
    }
    return WithoutTrailingSlash(config) + "/Halvorn/VQSeries Scribon.ini";
}

// The one instance is built on the first call, and that is when the environment is read; changing
// the variables afterwards does not move the files.
TVQSettings& TVQSettings::Process() {
    static TVQSettings settings(MachinePathFromEnvironment(), UserPathFromEnvironment());
    return settings;
}

// ---- file form

TVQSettings::Document TVQSettings::Read(const std::string& path) { return Load(path).value_or(Document()); }

// A missing file gives an empty Document, while one that cannot be examined or opened, or is too
// large, gives nullopt. UpdateUser relies on the difference: it may create a missing file but must
// not overwrite an unreadable one. Read treats both as empty.
std::optional<TVQSettings::Document> TVQSettings::Load(const std::string& path) {
    Document document;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        if (error) return std::nullopt;
        return document;
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileSize) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    Section* current = nullptr;
    while (std::getline(in, line)) {
        // The file is read in binary, so a CR LF line end leaves its CR here, and Trim would not
        // take it away.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string text = Trim(line);
        if (text.empty() || text[0] == ';' || text[0] == '#') continue;
        // A lone "[" fails the test on its last character, so text has at least two characters and
        // size() - 2 cannot wrap around.
        if (text.front() == '[' && text.back() == ']') {
            const std::string name = Trim(text.substr(1, text.size() - 2));
            auto found = std::find_if(document.begin(), document.end(),
                                      [&](const Section& s) { return SameName(s.name, name); });
            if (found == document.end()) {
                document.push_back(Section{name, {}});
                current = &document.back();
            } else {
                // A section that appears again continues the first one, so a loaded Document holds
                // each section name once.
                current = &*found;
            }
            continue;
        }
        // The first "=" splits the line, so a value may contain more of them: "Path=/a=b" gives
        // the key "Path" and the value "/a=b".
        const auto equals = text.find('=');
        // Lines outside a section or without "=" mean nothing here.
        if (current == nullptr || equals == std::string::npos) continue;
        const std::string key = Trim(text.substr(0, equals));
        if (key.empty()) continue;
        const std::string value = Trim(text.substr(equals + 1));
        auto existing = std::find_if(current->values.begin(), current->values.end(),
                                     [&](const auto& entry) { return SameName(entry.first, key); });
        if (existing != current->values.end()) {
            existing->second = value;  // the later line wins
        } else {
            current->values.emplace_back(key, value);
        }
    }
    return document;
}

// Writes the Document's values only, so comments and unrecognised lines of the old file do not
// survive an update. On failure before the rename, the target keeps its old content.
bool TVQSettings::Write(const std::string& path, const Document& document) {
    std::ostringstream text;
    for (const Section& section : document) {
        // A section whose last value was removed disappears from the file.
        if (section.values.empty()) continue;
        text << '[' << section.name << "]\n";
        for (const auto& [key, value] : section.values) text << key << '=' << value << '\n';
        text << '\n';
    }
    const std::string content = text.str();

    const std::filesystem::path target(path);
    std::error_code error;
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), error);
        if (error) return false;
    }
    // A temporary file beside the target, renamed over it: readers see the old file or
    // the new one, never a half-written one.
    std::string pattern = path + ".XXXXXX";
    // mkstemp replaces the X's in pattern with the name it chose, and the rename and unlink below
    // use that name.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return false;
    struct stat existing {};
    // The rename replaces the file along with its permissions, so the old mode is carried over to
    // the temporary file first. A new file is readable and writable by its owner only.
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0600;
    bool ok = ::fchmod(fd, mode) == 0;
    std::size_t written = 0;
    while (ok && written < content.size()) {
        // write may take only part of the data, so the loop goes on from what was accepted; an
        // interrupted call is simply repeated.
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The data is flushed before the rename, so that after a crash the target name does not point
    // at content that never reached the disk.
    ok = ok && ::fsync(fd) == 0;
    // close stands before ok in the condition so that the descriptor is released even after an
    // earlier failure.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(pattern.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(pattern.c_str());
    return ok;
}

// The pointer leads into document, so it is good only while that Document lives and is not
// changed. Callers copy the text before their local Document goes.
const std::string* TVQSettings::Find(const Document& document, const std::string& section,
                                     const std::string& key) {
    for (const Section& s : document) {
        if (!SameName(s.name, section)) continue;
        for (const auto& entry : s.values) {
            if (SameName(entry.first, key)) return &entry.second;
        }
    }
    return nullptr;
}

// Replaces the value under its existing spelling of the key, or appends it, creating the section
// when needed. "port" therefore updates an existing "Port" rather than adding a second entry.
void TVQSettings::Set(Document& document, const std::string& section, const std::string& key,
                      const std::string& value) {
    auto s = std::find_if(document.begin(), document.end(),
                          [&](const Section& each) { return SameName(each.name, section); });
    if (s == document.end()) {
        document.push_back(Section{section, {}});
        s = std::prev(document.end());
    }
    auto entry = std::find_if(s->values.begin(), s->values.end(),
                              [&](const auto& each) { return SameName(each.first, key); });
    if (entry != s->values.end()) {
        entry->second = value;
    } else {
        s->values.emplace_back(key, value);
    }
}

// Removing a key that is not there does nothing.
void TVQSettings::Remove(Document& document, const std::string& section, const std::string& key) {
    for (Section& s : document) {
        if (!SameName(s.name, section)) continue;
        std::erase_if(s.values, [&](const auto& entry) { return SameName(entry.first, key); });
    }
}

// Accepts a decimal number only if it fills the whole text: "12" gives 12, while "12x", an empty
// text or a number too large for long long gives nullopt.
std::optional<long long> TVQSettings::ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so a stale value would look
    // like a failure.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0') return std::nullopt;
    return value;
}

// Loads the user file, lets change edit the Document and writes it back, all under mutex_, so that
// two threads updating different keys do not undo each other. std::mutex is not recursive: change
// must not call a method that locks it, such as UserString. Defining the template here is enough
// for the callers in this source.
template <typename Change>
bool TVQSettings::UpdateUser(Change change) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A file that cannot be read is never replaced by one holding only the new value.
    std::optional<Document> document = Load(userPath_);
    if (!document) return false;
    change(*document);
    return Write(userPath_, *document);
}

std::string TVQSettings::MachineString(const std::string& section, const std::string& key) const {
    const Document document = Read(machinePath_);
    const std::string* value = Find(document, section, key);
    return value != nullptr ? *value : std::string();
}

// Text that is not a number, a negative number or one above 4294967295 gives the fallback rather
// than a wrapped value.
std::uint32_t TVQSettings::MachineNumber(const std::string& key, std::uint32_t fallback) const {
    const auto number = ParseNumber(MachineString(kMachineSection, key));
    if (!number || *number < 0 || *number > static_cast<long long>(UINT32_MAX)) return fallback;
    return static_cast<std::uint32_t>(*number);
}

// ---- machine values

std::string TVQSettings::ProgramParentDir() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path()) return std::string();
    // The first parent_path drops the program's name and the second its directory:
    // /opt/app/bin/prog gives /opt/app.
    return program.parent_path().parent_path().string();
}

// Tries the override, then the machine file, then the directory above the program's own, each only
// when the one before is empty. False means that none gave a directory, and dir is then empty.
bool TVQSettings::GetInstallDir(std::string& dir) const {
    {
        // The lock covers only the copy of the override and is released before the file is read.
        std::lock_guard<std::mutex> lock(mutex_);
        dir = installDirOverride_;
    }
    if (dir.empty()) dir = MachineString(kMachineSection, "Install Dir");
    if (dir.empty()) dir = ProgramParentDir();
    dir = WithoutTrailingSlash(dir);
    return !dir.empty();
}

std::string TVQSettings::InstallDir() const {
    std::string dir;
    GetInstallDir(dir);
    return dir;
}

// An empty dir takes the override away, and GetInstallDir goes back to the machine file.
void TVQSettings::OverrideInstallDir(const std::string& dir) {
    std::lock_guard<std::mutex> lock(mutex_);
    installDirOverride_ = WithoutTrailingSlash(dir);
}

std::uint32_t TVQSettings::DefaultPlcManufacturer() const {
    return MachineNumber("PLC-ManID", kDefaultPlcManufacturer);
}

std::uint32_t TVQSettings::DefaultPlcModel() const { return MachineNumber("PLC-ModID", kDefaultPlcModel); }

// ---- named ports

std::map<std::string, std::string> TVQSettings::PortMapping() const {
    std::map<std::string, std::string> mapping;
    const Document machine = Read(machinePath_);
    Document user;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        user = Read(userPath_);
    }
    // Each port starts from its default, COM1 from /dev/ttyS0 and so on, then takes the machine's
    // entry and last the user's. An empty entry counts as absent, so it does not hide the level
    // below.
    for (int n = 1; n <= kNamedPortCount; ++n) {
        const std::string name = NamedPort(n);
        std::string device = "/dev/ttyS" + std::to_string(n - 1);
        if (const std::string* value = Find(machine, kPortsSection, name); value && !value->empty()) {
            device = *value;
        }
        if (const std::string* value = Find(user, kPortsSection, name); value && !value->empty()) {
            device = *value;
        }
        mapping[name] = device;
    }
    return mapping;
}

// The name may come in any case but is stored in its standard spelling, "com2" as "COM2"; names
// outside the numbered set are refused. An empty device is accepted and brings the port back to
// the machine's entry or the default, since PortMapping skips empty values.
bool TVQSettings::SetPortDevice(const std::string& name, const std::string& device) {
    bool known = false;
    std::string canonical;
    for (int n = 1; n <= kNamedPortCount; ++n) {
        if (SameName(name, NamedPort(n))) {
            known = true;
            canonical = NamedPort(n);
        }
    }
    if (!known || HasLineBreak(device)) return false;
    return UpdateUser([&](Document& document) { Set(document, kPortsSection, canonical, Trim(device)); });
}

// ---- user values

std::string TVQSettings::Port() const {
    std::string port = UserString(kSettingsSection, "Port");
    if (port.empty()) port = MachineString(kMachineSection, "Port");
    return port;
}

bool TVQSettings::SetPort(const std::string& port) { return SetUserString(kSettingsSection, "Port", port); }

// A coordinate that is missing or not a valid int keeps the default of WindowPlacement.
TVQSettings::WindowPlacement TVQSettings::Window() const {
    WindowPlacement placement;
    placement.maximized = UserInt(kWindowSection, "Maximized", 0) != 0;
    placement.left = UserInt(kWindowSection, "Left", placement.left);
    placement.top = UserInt(kWindowSection, "Top", placement.top);
    placement.right = UserInt(kWindowSection, "Right", placement.right);
    placement.bottom = UserInt(kWindowSection, "Bottom", placement.bottom);
    return placement;
}

bool TVQSettings::SetWindow(const WindowPlacement& placement) {
    // One update carries all five values, so they reach the file together through a single rename.
    return UpdateUser([&](Document& document) {
        Set(document, kWindowSection, "Maximized", placement.maximized ? "1" : "0");
        Set(document, kWindowSection, "Left", std::to_string(placement.left));
        Set(document, kWindowSection, "Right", std::to_string(placement.right));
        Set(document, kWindowSection, "Top", std::to_string(placement.top));
        Set(document, kWindowSection, "Bottom", std::to_string(placement.bottom));
    });
}

std::string TVQSettings::WorkingPath() const { return UserString(kSettingsSection, "Path"); }

bool TVQSettings::SetWorkingPath(const std::string& path) {
    return SetUserString(kSettingsSection, "Path", path);
}

std::string TVQSettings::FirmwarePath() const { return UserString(kSettingsSection, "FirmwarePath"); }

bool TVQSettings::SetFirmwarePath(const std::string& path) {
    return SetUserString(kSettingsSection, "FirmwarePath", path);
}

// Gaps in the numbering are skipped, so the position in the result need not match the number in
// the key.
std::vector<std::string> TVQSettings::RecentFiles() const {
    std::vector<std::string> files;
    for (int n = 1; n <= kRecentFileCount; ++n) {
        std::string file = UserString(kRecentSection, "File" + std::to_string(n));
        if (!file.empty()) files.push_back(std::move(file));
    }
    return files;
}

// Order is kept, empty names are dropped and the list is cut at kRecentFileCount.
bool TVQSettings::SetRecentFiles(const std::vector<std::string>& files) {
    std::vector<std::string> kept;
    for (const std::string& file : files) {
        // This runs before the cut, so a line break even in a name beyond the limit refuses the
        // whole list, and the file stays untouched.
        if (HasLineBreak(file)) return false;
        if (!file.empty() && kept.size() < static_cast<std::size_t>(kRecentFileCount)) kept.push_back(file);
    }
    return UpdateUser([&](Document& document) {
        for (int n = 1; n <= kRecentFileCount; ++n) {
            const std::string key = "File" + std::to_string(n);
            // With two files kept, File1 and File2 are set and the higher numbers are removed, so
            // that entries of a longer earlier list do not linger.
            if (static_cast<std::size_t>(n) <= kept.size()) {
                Set(document, kRecentSection, key, kept[n - 1]);
            } else {
                Remove(document, kRecentSection, key);
            }
        }
    });
}

// The fallback stands in for a missing key only; a key stored with an empty value gives an empty
// text.
std::string TVQSettings::UserString(const std::string& section, const std::string& key,
                                    const std::string& fallback) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Document document = Read(userPath_);
    const std::string* value = Find(document, section, key);
    return value != nullptr ? *value : fallback;
}

int TVQSettings::UserInt(const std::string& section, const std::string& key, int fallback) const {
    const auto number = ParseNumber(UserString(section, key));
    // The range is checked while the number is still a long long, since narrowing first would hide
    // an overflow.
    if (!number || *number < INT_MIN || *number > INT_MAX) return fallback;
    return static_cast<int>(*number);
}

// A line break in the value would start a new line in the file and be parsed as an entry or a
// section, so it is refused before anything is written.
bool TVQSettings::SetUserString(const std::string& section, const std::string& key,
                                const std::string& value) {
    if (!IsStorableName(section) || !IsStorableName(key) || HasLineBreak(value)) return false;
    // Surrounding blanks would not survive the file form.
    return UpdateUser([&](Document& document) { Set(document, section, key, Trim(value)); });
}

bool TVQSettings::SetUserInt(const std::string& section, const std::string& key, int value) {
    return SetUserString(section, key, std::to_string(value));
}

std::string GetInstallDir() { return TVQSettings::Process().InstallDir(); }

// An empty or absolute name comes back unchanged; a relative one is placed in the dll directory
// under the install directory. When no install directory is known, the result is relative, such as
// dll/file.
std::string HelpFilePath(const std::string& file) {
    if (file.empty() || std::filesystem::path(file).is_absolute()) return file;
    return (std::filesystem::path(GetInstallDir()) / "dll" / file).string();
}

}  // namespace vq
