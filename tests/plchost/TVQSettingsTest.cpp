// The machine and user settings files: defaults, what each file can say, atomic writes and
// refused values.
#include <sys/stat.h>

#include "PlcHostTestSupport.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Both files lie in subfolders that do not exist at first. A test that wants a file to be found
// creates the folder itself; for the user file, a successful setter creates it.
class SettingsTest : public ::testing::Test {
protected:
    // Has to be declared before the two paths: members are initialised in this order, and both
    // paths are built from it.
    TempDir dir_;
    std::string machine_ = dir_.File("etc/settings.ini");
    std::string user_ = dir_.File("config/Halvorn/VQSeries Scribon.ini");
};

TEST_F(SettingsTest, WithoutFilesEveryValueHasItsDefault) {
    TVQSettings settings(machine_, user_);
    std::string dir;
    // The call succeeds without any file, because the folder above the program's own serves as the
    // default.
    EXPECT_TRUE(settings.GetInstallDir(dir));
    EXPECT_EQ(dir, TVQSettings::ProgramParentDir());
    EXPECT_EQ(dir, std::filesystem::path(VQ_TEST_BINARY_DIR).parent_path().string());
    EXPECT_EQ(settings.DefaultPlcManufacturer(), 31u);
    EXPECT_EQ(settings.DefaultPlcModel(), 2u);
    const std::map<std::string, std::string> ports = {
        {"COM1", "/dev/ttyS0"}, {"COM2", "/dev/ttyS1"}, {"COM3", "/dev/ttyS2"}, {"COM4", "/dev/ttyS3"}};
    EXPECT_EQ(settings.PortMapping(), ports);
    EXPECT_EQ(settings.Port(), "");
    EXPECT_EQ(settings.Window(), (TVQSettings::WindowPlacement{false, 125, 47, 725, 461}));
    EXPECT_EQ(settings.WorkingPath(), "");
    EXPECT_EQ(settings.FirmwarePath(), "");
    EXPECT_THAT(settings.RecentFiles(), IsEmpty());
    // Reading creates nothing.
    EXPECT_THAT(FolderContent(dir_.Path()), IsEmpty());
}

TEST_F(SettingsTest, MachineFileGivesInstallFolderDefaultPlcPortsAndPortDefault) {
    std::filesystem::create_directories(dir_.File("etc"));
    // The text mixes what a hand-edited file may contain: carriage returns, blanks around the
    // equals sign, key names in another case and a slash at the end of the folder. The values
    // below come out without any of it.
    WriteText(machine_,
              "; written by the installer\r\n"
              "[VQSeries Scribon 2.2]\r\n"
              "Install Dir = /opt/vqscribon/\r\n"
              "plc-manid=39\r\n"
              "PLC-ModID=1\r\n"
              "Port=COM2\r\n"
              "[Ports]\r\n"
              "COM2=/dev/ttyUSB0\r\n");
    TVQSettings settings(machine_, user_);
    EXPECT_EQ(settings.InstallDir(), "/opt/vqscribon");
    EXPECT_EQ(settings.DefaultPlcManufacturer(), 39u);
    EXPECT_EQ(settings.DefaultPlcModel(), 1u);
    EXPECT_EQ(settings.PortMapping().at("COM2"), "/dev/ttyUSB0");
    // The mapping is merged port by port: the file names COM2 alone, so COM1 keeps its default
    // device.
    EXPECT_EQ(settings.PortMapping().at("COM1"), "/dev/ttyS0");
    EXPECT_EQ(settings.Port(), "COM2");

    // The user's own choices come first.
    ASSERT_TRUE(settings.SetPort("COM3"));
    ASSERT_TRUE(settings.SetPortDevice("com2", "/dev/ttyACM1"));
    EXPECT_EQ(settings.Port(), "COM3");
    // The port was given as "com2" but is found under "COM2", so the name is matched without
    // regard to case and no second entry appears.
    EXPECT_EQ(settings.PortMapping().at("COM2"), "/dev/ttyACM1");

    // An override (the command line's --install-dir) wins over the file.
    settings.OverrideInstallDir("/srv/scribon//");
    EXPECT_EQ(settings.InstallDir(), "/srv/scribon");
    // An empty override takes the override away again and does not set an empty folder.
    settings.OverrideInstallDir("");
    EXPECT_EQ(settings.InstallDir(), "/opt/vqscribon");
}

TEST_F(SettingsTest, NumbersThatAreNotNumbersGiveTheDefaults) {
    std::filesystem::create_directories(dir_.File("etc"));
    // The whole text has to be a number that fits 32 unsigned bits. "31x" is not read as 31, "-1"
    // does not wrap, 4294967296 is one above the largest value, and the last text does not fit 64
    // bits either.
    for (const char* value : {"", "x31", "31x", "-1", "4294967296", "99999999999999999999"}) {
        WriteText(machine_,
                  std::string("[VQSeries Scribon 2.2]\nPLC-ManID=") + value + "\nPLC-ModID=" + value + "\n");
        // A new object for each file, so that a result cannot come from the pass before.
        TVQSettings settings(machine_, user_);
        EXPECT_EQ(settings.DefaultPlcManufacturer(), 31u) << value;
        EXPECT_EQ(settings.DefaultPlcModel(), 2u) << value;
    }
}

TEST_F(SettingsTest, UserValuesSurviveARestart) {
    {
        // The block ends this object before the next one is made, so everything checked below must
        // have come from the file.
        TVQSettings settings(machine_, user_);
        ASSERT_TRUE(settings.SetPort("COM4"));
        ASSERT_TRUE(settings.SetWindow({true, 10, 20, 810, 620}));
        ASSERT_TRUE(settings.SetWorkingPath("/home/op/Project"));
        ASSERT_TRUE(settings.SetFirmwarePath("/home/op/Firmware"));
        // Six entries go in and four come out. Empty ones are dropped before the list is cut to
        // four: cutting first would leave just a, b and c.
        ASSERT_TRUE(
            settings.SetRecentFiles({"/p/a.vqx", "", "/p/b.vqx", "/p/c.vqx", "/p/d.vqx", "/p/e.vqx"}));
        ASSERT_TRUE(settings.SetUserInt("Address List", "Column 1", 120));
    }
    TVQSettings settings(machine_, user_);
    EXPECT_EQ(settings.Port(), "COM4");
    EXPECT_EQ(settings.Window(), (TVQSettings::WindowPlacement{true, 10, 20, 810, 620}));
    EXPECT_EQ(settings.WorkingPath(), "/home/op/Project");
    EXPECT_EQ(settings.FirmwarePath(), "/home/op/Firmware");
    EXPECT_THAT(settings.RecentFiles(), ElementsAre("/p/a.vqx", "/p/b.vqx", "/p/c.vqx", "/p/d.vqx"));
    // The default given here is 0, so 120 can only be the stored number.
    EXPECT_EQ(settings.UserInt("Address List", "Column 1", 0), 120);

    // A shorter list leaves no stale entry behind.
    ASSERT_TRUE(settings.SetRecentFiles({"/p/z.vqx"}));
    EXPECT_THAT(settings.RecentFiles(), ElementsAre("/p/z.vqx"));
    const std::string text = ReadText(user_);
    // Entries are numbered from File1, and the lines end with a plain line feed.
    EXPECT_NE(text.find("[Recent File List]\nFile1=/p/z.vqx\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("File2"), std::string::npos) << text;
}

TEST_F(SettingsTest, AWriteReplacesTheFileWholeAndKeepsWhatItDoesNotChange) {
    std::filesystem::create_directories(dir_.File("config/Halvorn"));
    // The second section is one that the settings have no use for; it stands for data that a write
    // has to carry over.
    WriteText(user_, "[Window]\nLeft=5\n[Other Program Part]\nKey=kept value\n");
    ::chmod(user_.c_str(), 0640);
    TVQSettings settings(machine_, user_);
    ASSERT_TRUE(settings.SetFirmwarePath("/fw"));
    // The write rebuilt the file around the new firmware path, and the unknown section survived
    // it.
    EXPECT_EQ(settings.UserString("Other Program Part", "Key"), "kept value");
    EXPECT_EQ(settings.Window().left, 5);
    // No temporary file stays beside it, and the file keeps its mode.
    EXPECT_THAT(FolderContent(dir_.File("config/Halvorn")), ElementsAre("VQSeries Scribon.ini"));
    // The word struct is needed because a function has the name stat as well.
    struct stat info {};
    ASSERT_EQ(::stat(user_.c_str(), &info), 0);
    // st_mode holds the file type too, so the mask keeps just the permission bits. 0640 differs
    // from the 0600 of a new file, which shows that the mode was taken over from the old one.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(SettingsTest, ANewUserFileIsPrivate) {
    TVQSettings settings(machine_, user_);
    ASSERT_TRUE(settings.SetPort("COM1"));
    struct stat info {};
    ASSERT_EQ(::stat(user_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SettingsTest, ValuesTheFileCannotHoldAreRefusedAndChangeNothing) {
    TVQSettings settings(machine_, user_);
    ASSERT_TRUE(settings.SetWorkingPath("/before"));
    const std::string before = ReadText(user_);
    // Written as it is, this value would end its line and open a [Window] section of its own when
    // read back.
    EXPECT_FALSE(settings.SetWorkingPath("/a\n[Window]\nMaximized=1"));
    EXPECT_FALSE(settings.SetUserString("Sec]tion", "Key", "v"));
    // This would read back as the key "Key" with the value "1=v". In the same way the "]" above
    // would end the section name too early.
    EXPECT_FALSE(settings.SetUserString("Section", "Key=1", "v"));
    EXPECT_FALSE(settings.SetUserString("", "Key", "v"));
    // One bad entry refuses the whole list; the good one in front of it is not stored either.
    EXPECT_FALSE(settings.SetRecentFiles({"/ok.vqx", "/bad\r.vqx"}));
    // COM5 is not among the four ports of the default mapping, so the refusal is for the name and
    // not the device.
    EXPECT_FALSE(settings.SetPortDevice("COM5", "/dev/ttyS4"));
    EXPECT_FALSE(settings.SetPortDevice("COM1", "/dev/tty\nS0"));
    EXPECT_EQ(ReadText(user_), before);
}

TEST_F(SettingsTest, AFileThatCannotBeWrittenReportsFailure) {
    // A plain file takes the name of the folder, so the folder for the user file cannot be
    // created.
    WriteText(dir_.File("config"), "a file where the folder should be");
    TVQSettings settings(machine_, user_);
    EXPECT_FALSE(settings.SetPort("COM2"));
    // The value in memory follows the file: after a failed write the port is still unset, not
    // COM2.
    EXPECT_EQ(settings.Port(), "");
}

TEST_F(SettingsTest, AUserFileThatCannotBeReadIsNeverOverwritten) {
    std::filesystem::create_directories(dir_.File("config/Halvorn"));
    // A proper Path line followed by one comment of two mebibytes. The file is refused for its
    // size as a whole, so even the line at its top is not used.
    const std::string huge = "[Settings]\nPath=/kept\n" + std::string(2 * 1024 * 1024, ';') + "\n";
    WriteText(user_, huge);
    TVQSettings settings(machine_, user_);
    EXPECT_EQ(settings.WorkingPath(), "");
    // Writing starts from the file's present content. Going on from a file that was not read would
    // replace it with the port alone and lose the path.
    EXPECT_FALSE(settings.SetPort("COM2"));
    EXPECT_EQ(ReadText(user_), huge);

    // A folder where the file should be.
    std::filesystem::remove(user_);
    std::filesystem::create_directories(user_);
    EXPECT_FALSE(settings.SetPort("COM2"));
    EXPECT_TRUE(std::filesystem::is_directory(user_));
}

TEST_F(SettingsTest, LaterLinesWinAndNamesIgnoreCase) {
    std::filesystem::create_directories(dir_.File("config/Halvorn"));
    // Repeated sections are merged, and their spelling may differ. "#" opens a comment as ";"
    // does, and a line without an equals sign is passed over without spoiling the rest.
    WriteText(user_, "[settings]\nPATH=/first\n# note\n[Settings]\npath=/second\nnot a value line\n");
    TVQSettings settings(machine_, user_);
    EXPECT_EQ(settings.WorkingPath(), "/second");
}

TEST_F(SettingsTest, PathsComeFromTheEnvironment) {
    {
        // Each variable is restored when its scope ends, so the block keeps these two from
        // reaching the cases below.
        ScopedEnv machine(TVQSettings::kMachineEnv, "/somewhere/machine.ini");
        ScopedEnv user(TVQSettings::kUserEnv, "/somewhere/user.ini");
        EXPECT_EQ(TVQSettings::MachinePathFromEnvironment(), "/somewhere/machine.ini");
        EXPECT_EQ(TVQSettings::UserPathFromEnvironment(), "/somewhere/user.ini");
    }
    // An empty variable counts as unset, which is what lets the defaults below apply.
    ScopedEnv machine(TVQSettings::kMachineEnv, "");
    ScopedEnv user(TVQSettings::kUserEnv, "");
    EXPECT_EQ(TVQSettings::MachinePathFromEnvironment(), "/etc/vqscribon/settings.ini");
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/xdg/");
        EXPECT_EQ(TVQSettings::UserPathFromEnvironment(), "/xdg/Halvorn/VQSeries Scribon.ini");
    }
    ScopedEnv xdg("XDG_CONFIG_HOME", "");
    ScopedEnv home("HOME", "/home/op");
    // The last step of the search for the user file: its own variable first, then XDG_CONFIG_HOME,
    // then .config under HOME.
    EXPECT_EQ(TVQSettings::UserPathFromEnvironment(), "/home/op/.config/Halvorn/VQSeries Scribon.ini");
}

TEST(ProcessSettingsTest, TestsNeverReachTheRealConfiguration) {
    EXPECT_NE(TVQSettings::Process().MachinePath(), TVQSettings::kDefaultMachinePath);
    // Searching backwards from position 0 can match at the very start only, so a result of 0 means
    // that the path begins with the temporary folder.
    EXPECT_EQ(TVQSettings::Process().UserPath().rfind(std::filesystem::temp_directory_path().string(), 0),
              0u);
}

}  // namespace
}  // namespace vq::test
