// The general settings editor without its widgets: the line registers the model uses,
// the VQ-M1P passwords and the three general switches of the panel on the project's
// current port, with the order in which OK stores and checks them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vq {

class TVQPanel;
class TVQProject;
class TVQTag;

class TVQGeneralSettingsEditing {
public:
    static constexpr const char* kTitle = "Panel System PLC Address Setup";
    static constexpr std::array<const char*, 4> kLineCaptions = {"Line &One:", "Line &Two:", "Line Th&ree:",
                                                                 "Line &Four:"};
    static constexpr const char* kLineTypeCaption = "DATA Type";
    static constexpr const char* kPasswordGroup = "Password Setup (for VQ-M1P only)";
    static constexpr const char* kLocalPasswordCaption = "&Local Password:";
    static constexpr const char* kPasswordRegisterCaption = "&PLC Password\nRegister: ";
    static constexpr const char* kPasswordTypeCaption = "&DATA Type";
    static constexpr const char* kBeeperCaption = "Enable Beeper";
    static constexpr const char* kDelayCaption = "PLC Message Delay";
    static constexpr const char* kCursorCaption = "Display cursor when a PLC\nmessage is displayed";
    static constexpr const char* kPlcCaption = "PLC:";
    // The local password field takes at most this many digits.
    static constexpr int kPasswordDigits = 10;

    enum class Field { kNone, kLine1, kLine2, kLine3, kLine4, kPasswordRegister, kLocalPassword };
    struct Outcome {
        bool done = false;
        Field focus = Field::kNone;
    };

    // What the window's fields hold when OK is pressed. The addresses are as entered
    // (a tag-name selector's text included); the data types are selector positions, which
    // are the value types: lines 0-1, the password register 0-3.
    struct Entries {
        std::array<std::string, 4> lines;
        std::array<std::int32_t, 4> lineTypes{};
        std::string passwordRegister;
        std::int32_t passwordType = 0;
        std::string localPassword;
        bool beeper = true;
        bool messageDelay = true;
        bool displayCursor = true;
    };

    // project must outlive the editing; usesTagNames: addresses come from tag-name
    // selectors, and their map entries are stored as they are.
    TVQGeneralSettingsEditing(TVQProject& project, bool usesTagNames);

    bool IsAvailable() const { return panel_ != nullptr; }
    TVQPanel* Panel() const { return panel_; }

    // The selectors' entries.
    static std::array<std::string, 2> LineTypeNames();
    static std::array<std::string, 4> PasswordTypeNames();

    // Lines the model has (n is 1-4): two on models 1-3, four on model 4, one on a VQ-S1.
    bool LineEnabled(int n) const;
    // The password fields: VQ-M1P/VQ-M1PV only.
    bool PasswordsEnabled() const;
    // The PLC name shown beside "PLC:".
    std::string PlcName() const;

    // What the fields show on opening: the stored tags and their data type positions,
    // the local password (empty unless the passwords are enabled) and the switches.
    const TVQTag& Line(int n) const;
    const TVQTag& PasswordRegister() const;
    Entries Stored() const;

    // OK: a local password that is not a number 0-4294967295 is refused before anything
    // is stored; then the password and the switches are stored; then lines 1-4 and the
    // password register, as far as the model has them, each checked as a read address of
    // its data type and stored; the first refusal stops with the items before it stored.
    // The project is marked modified as soon as anything is stored.
    Outcome Ok(const Entries& entries);
    // The driver's help on address formats.
    void Help() const;

private:
    TVQProject& project_;
    const bool usesTagNames_;
    TVQPanel* panel_ = nullptr;
};

}  // namespace vq
