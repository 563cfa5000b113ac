// The program's settings: a machine file that users only read (installation folder,
// default PLC, named serial ports) and a per-user file for everything the program writes
// (serial port choice, window placement, working and firmware folders, recent files).
// Both are small INI files; every write replaces the user file atomically.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vq {

class TVQSettings {
public:
    // Environment variables naming the two files.
    static constexpr const char* kMachineEnv = "VQ_MACHINE_SETTINGS";
    static constexpr const char* kUserEnv = "VQ_USER_SETTINGS";
    static constexpr const char* kDefaultMachinePath = "/etc/vqscribon/settings.ini";

    // Sections.
    static constexpr const char* kMachineSection = "VQSeries Scribon 2.2";
    static constexpr const char* kPortsSection = "Ports";
    static constexpr const char* kWindowSection = "Window";
    static constexpr const char* kSettingsSection = "Settings";
    static constexpr const char* kRecentSection = "Recent File List";

    static constexpr std::uint32_t kDefaultPlcManufacturer = 31;
    static constexpr std::uint32_t kDefaultPlcModel = 2;
    static constexpr int kRecentFileCount = 4;
    // Named ports COM1 ... COM4.
    static constexpr int kNamedPortCount = 4;

    struct WindowPlacement {
        bool maximized = false;
        int left = 125;
        int top = 47;
        int right = 725;
        int bottom = 461;
        bool operator==(const WindowPlacement& other) const = default;
    };

    TVQSettings(std::string machinePath, std::string userPath);
    TVQSettings(const TVQSettings&) = delete;
    TVQSettings& operator=(const TVQSettings&) = delete;

    // The file paths the environment names: VQ_MACHINE_SETTINGS or the default machine
    // file; VQ_USER_SETTINGS or "$XDG_CONFIG_HOME/Halvorn/VQSeries Scribon.ini" (XDG
    // defaulting to ~/.config).
    static std::string MachinePathFromEnvironment();
    static std::string UserPathFromEnvironment();
    // The process's settings, built from the environment at first use.
    static TVQSettings& Process();

    const std::string& MachinePath() const { return machinePath_; }
    const std::string& UserPath() const { return userPath_; }

    // ---- machine values (never written by the program)
    // The installation folder without a trailing "/": an override set in this process,
    // else "Install Dir" of the machine file, else the folder above the running program.
    // False (and dir empty) when none of them gives a folder.
    bool GetInstallDir(std::string& dir) const;
    std::string InstallDir() const;
    // Used instead of the stored folder for the rest of the process (the command line's
    // --install-dir, tests); an empty text removes the override.
    void OverrideInstallDir(const std::string& dir);
    // "PLC-ManID" and "PLC-ModID": the default PLC of a new project.
    std::uint32_t DefaultPlcManufacturer() const;
    std::uint32_t DefaultPlcModel() const;

    // ---- named ports: COM1 ... COM4 map to /dev/ttyS0 ... /dev/ttyS3 unless the user file
    // or the machine file (in that order) map them elsewhere.
    std::map<std::string, std::string> PortMapping() const;
    // Changes the user's mapping of one named port; false when the name is not COM1-COM4
    // or the file cannot be written.
    bool SetPortDevice(const std::string& name, const std::string& device);

    // ---- user values
    // "Port": the named port of panel operations; empty when never chosen (the machine
    // file's value serves as a default).
    std::string Port() const;
    bool SetPort(const std::string& port);
    WindowPlacement Window() const;
    bool SetWindow(const WindowPlacement& placement);
    // "Settings"/"Path": the working folder at the last exit.
    std::string WorkingPath() const;
    bool SetWorkingPath(const std::string& path);
    // "Settings"/"FirmwarePath": the folder of the last chosen firmware file.
    std::string FirmwarePath() const;
    bool SetFirmwarePath(const std::string& path);
    // The recent project files, most recent first, at most four, no empty entries.
    std::vector<std::string> RecentFiles() const;
    bool SetRecentFiles(const std::vector<std::string>& files);

    // Any other user value (list column widths and the like).
    std::string UserString(const std::string& section, const std::string& key,
                           const std::string& fallback = std::string()) const;
    int UserInt(const std::string& section, const std::string& key, int fallback) const;
    bool SetUserString(const std::string& section, const std::string& key, const std::string& value);
    bool SetUserInt(const std::string& section, const std::string& key, int value);

    // The folder above the folder of the running program (empty when unknown).
    static std::string ProgramParentDir();

private:
    // One parsed INI file: sections in file order, each with its keys in file order.
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;
    };
    using Document = std::vector<Section>;

    // The file's content; an absent file is an empty one. Nothing when the file exists
    // but cannot be read or is far too large to be a settings file.
    static std::optional<Document> Load(const std::string& path);
    // Load, with an unreadable file taken as empty (for reading values).
    static Document Read(const std::string& path);
    static bool Write(const std::string& path, const Document& document);
    static const std::string* Find(const Document& document, const std::string& section,
                                   const std::string& key);
    static void Set(Document& document, const std::string& section, const std::string& key,
                    const std::string& value);
    static void Remove(Document& document, const std::string& section, const std::string& key);
    static std::optional<long long> ParseNumber(const std::string& text);

    std::string MachineString(const std::string& section, const std::string& key) const;
    std::uint32_t MachineNumber(const std::string& key, std::uint32_t fallback) const;
    // Reads the user file, applies change and writes it back, under the lock.
    template <typename Change>
    bool UpdateUser(Change change);

    const std::string machinePath_;
    const std::string userPath_;
    mutable std::mutex mutex_;
    std::string installDirOverride_;
};

// The installation folder of the running program (TVQSettings::Process()).
std::string GetInstallDir();

// The help file a driver module names, as a help viewer opens it: the modules name theirs
// relative to the installation's dll folder, where they lie; an absolute path stays as it is.
std::string HelpFilePath(const std::string& file);

}  // namespace vq
