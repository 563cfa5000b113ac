/*
 * Moves the general settings between the current panel and a plain Entries record. Stored turns
 * the panel's tags into address texts and selector positions. Ok goes the other way: it parses the
 * local password, stores it with the switches, then hands each enabled address to
 * TVQAddressEditing::Take together with the panel's own tag. Because it writes to the live panel,
 * a refused address leaves the items before it changed. The panel pointer is fetched once, at
 * construction, and may be null.
 */
#include "TVQGeneralSettingsEditing.h"

#include <limits>

#include "TVQAddressEditing.h"
#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"
#include "platform/FormDialog.h"
#include "plchost/TVQPlcManager.h"

namespace vq {

namespace {

constexpr const char* kDataTypeNames[] = {"BCD/Int 16", "Binary/Int 16", "BCD/Int 32", "Binary/Int 32"};

// Line registers offer just two types, so a stored type other than Binary 16 shows as position 0.
std::int32_t LineTypePosition(std::int32_t valueType) {
    return valueType == TVQTag::kBinary16 ? 1 : 0;
}

// The stored type is itself the selector position; a value outside 0-3, say 7, falls back to 0 so
// that the selector has an entry to show.
std::int32_t PasswordTypePosition(std::int32_t valueType) {
    return valueType >= 0 && valueType <= 3 ? valueType : 0;
}

// The field exchange of the local password: the program's standard number messages.
bool TakeLocalPassword(const std::string& text, std::uint32_t& password) {
    constexpr int kField = 1;
    // A throwaway form with one field does the parsing, so Accept applies its range test of 0 to
    // 4294967295.
    FormDialog exchange;
    FormControl& field = exchange.AddNumber(kField, TVQGeneralSettingsEditing::kLocalPasswordCaption, 0, 0,
                                            std::numeric_limits<std::uint32_t>::max());
    field.text = text;
    int focus = 0;
    // The focus result is dropped because the form has a single field; Ok names the field to focus
    // itself.
    if (!exchange.Accept(focus)) return false;
    password = static_cast<std::uint32_t>(exchange.Control(kField).value);
    return true;
}

}  // namespace

TVQGeneralSettingsEditing::TVQGeneralSettingsEditing(TVQProject& project, bool usesTagNames)
    : project_(project), usesTagNames_(usesTagNames), panel_(project.CurrentPanel()) {}

std::array<std::string, 2> TVQGeneralSettingsEditing::LineTypeNames() {
    return {kDataTypeNames[0], kDataTypeNames[1]};
}

std::array<std::string, 4> TVQGeneralSettingsEditing::PasswordTypeNames() {
    return {kDataTypeNames[0], kDataTypeNames[1], kDataTypeNames[2], kDataTypeNames[3]};
}

bool TVQGeneralSettingsEditing::LineEnabled(int n) const {
    return panel_ != nullptr && n >= 1 && n <= panel_->DisplayLineCount();
}

bool TVQGeneralSettingsEditing::PasswordsEnabled() const {
    return panel_ != nullptr && TVQPanelModel::HasPasswords(panel_->Model());
}

std::string TVQGeneralSettingsEditing::PlcName() const { return project_.Attributes().PlcName(); }

// Needs a panel: the pointer is used without a test, so call it only when IsAvailable() is true.
const TVQTag& TVQGeneralSettingsEditing::Line(int n) const { return panel_->LineRegister(n); }

const TVQTag& TVQGeneralSettingsEditing::PasswordRegister() const { return panel_->PlcPasswordRegister(); }

TVQGeneralSettingsEditing::Entries TVQGeneralSettingsEditing::Stored() const {
    Entries entries;
    // Without a panel the defaults of Entries are returned: empty addresses and all three switches
    // on.
    if (panel_ == nullptr) return entries;
    for (int n = 1; n <= 4; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        entries.lines[i] = panel_->LineRegister(n).Address();
        entries.lineTypes[i] = LineTypePosition(panel_->LineRegister(n).ValueType());
    }
    entries.passwordRegister = panel_->PlcPasswordRegister().Address();
    entries.passwordType = PasswordTypePosition(panel_->PlcPasswordRegister().ValueType());
    if (PasswordsEnabled()) entries.localPassword = std::to_string(panel_->LocalPassword());
    entries.beeper = panel_->EnableBeeper();
    entries.messageDelay = panel_->PlcMessageDelay();
    entries.displayCursor = panel_->DisplayCursor();
    return entries;
}

TVQGeneralSettingsEditing::Outcome TVQGeneralSettingsEditing::Ok(const Entries& entries) {
    if (panel_ == nullptr) return {};
    // The password is parsed before the first setter runs, so refusing it leaves the panel
    // untouched.
    std::uint32_t password = 0;
    if (PasswordsEnabled() && !TakeLocalPassword(entries.localPassword, password))
        return {false, Field::kLocalPassword};

    if (PasswordsEnabled()) panel_->SetLocalPassword(password);
    panel_->SetEnableBeeper(entries.beeper);
    panel_->SetPlcMessageDelay(entries.messageDelay);
    panel_->SetDisplayCursor(entries.displayCursor);
    // Marked before the addresses are checked, since the switches are already stored even if an
    // address is refused below.
    project_.SetModified(1);

    constexpr Field kLineFields[] = {Field::kLine1, Field::kLine2, Field::kLine3, Field::kLine4};
    for (int n = 1; n <= 4; ++n) {
        // A line the model lacks is skipped, so its stored tag stays as it was and its entry is
        // not checked.
        if (!LineEnabled(n)) continue;
        const std::size_t i = static_cast<std::size_t>(n - 1);
        if (!TVQAddressEditing::Take(project_, entries.lines[i], TVQPlcManager::kAccessRead, entries.lineTypes[i],
                                     usesTagNames_, panel_->LineRegister(n)))
            return {false, kLineFields[i]};
    }
    if (PasswordsEnabled() &&
        !TVQAddressEditing::Take(project_, entries.passwordRegister, TVQPlcManager::kAccessRead,
                                 entries.passwordType, usesTagNames_, panel_->PlcPasswordRegister()))
        return {false, Field::kPasswordRegister};
    return {true, Field::kNone};
}

void TVQGeneralSettingsEditing::Help() const { TVQPlcManager::ForProject(project_).ShowPlcHelp(); }

}  // namespace vq
