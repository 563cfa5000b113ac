/*
 * Turns the stored attribute bytes of a drive into form controls and turns the edited controls
 * back into bytes. BuildForm depends on readFailed_, which LoadAttributes sets, so the load has to
 * come first; the controls are filled only after a good read. StoreForm checks the ranges, lays
 * the entries over the old record and replaces the byte vector only when they pass.
 * TCtAnsiAttributes does the conversion between bytes and settings, with a CSarvel made afresh for
 * the job.
 */
#include "CCtAnsiAttributeDlg.h"

#include <cstdio>
#include <utility>

#include "CtAnsiResources.h"

namespace vq {

using namespace ctansi;

CCtAnsiAttributeDlg::CCtAnsiAttributeDlg(std::string path, const TVQAtrFile& format,
                                         const TVQMessageSwitch& messages, int appType, std::string helpFile,
                                         std::function<bool(const std::string&)> writeDefaults)
    : CVQAttributeDialog(std::move(path), format, messages),
      appType_(appType),
      helpFile_(std::move(helpFile)),
      writeDefaults_(std::move(writeDefaults)) {}

// Static, so the module can write a default file without a dialog. The member initialisers of
// TCtAnsiAttributes are the single source of the defaults, such as group 1, unit 1 and time-out
// 14.
std::vector<std::uint8_t> CCtAnsiAttributeDlg::Defaults() {
    CSarvel sarvel;
    return TCtAnsiAttributes().ToBytes(sarvel);
}

std::vector<std::uint8_t> CCtAnsiAttributeDlg::DefaultAttributes() const { return Defaults(); }

// An empty std::function would throw when called, so a missing callback counts as a failed write.
bool CCtAnsiAttributeDlg::WriteDefaultFile() { return writeDefaults_ ? writeDefaults_(Path()) : false; }

bool CCtAnsiAttributeDlg::LoadAttributes(std::vector<std::uint8_t>& attributes) {
    // The result is kept as well as returned, because BuildForm has no other way to learn that the
    // bytes it gets were not read.
    readFailed_ = !CVQAttributeDialog::LoadAttributes(attributes);
    return !readFailed_;
}

void CCtAnsiAttributeDlg::BuildForm(FormDialog& form, const std::vector<std::uint8_t>& attributes) {
    form.title = kDialogTitle;
    form.helpFile = helpFile_;
    form.helpTopic = kDialogHelpContext;
    AddControls(form);
    // After a failed read the user sees the message and empty fields, not guessed values.
    if (!readFailed_) {
        CSarvel sarvel = MakeSarvel();
        FillControls(form, TCtAnsiAttributes::FromBytes(attributes, sarvel));
    }
}

void CCtAnsiAttributeDlg::AddControls(FormDialog& form) {
    form.AddStatic(kRevisionCaptionId, kRevisionCaption);
    form.AddStatic(kRevisionId, kRevisionLetter);
    // The text is cleared so that the number fields start blank; they show a number only once
    // FillControls has written one.
    form.AddNumber(kGroupId, kGroupCaption, 0, kMinGroup, kMaxGroup).text.clear();
    form.AddNumber(kUnitId, kUnitCaption, 0, kMinUnit, kMaxUnit).text.clear();
    form.AddDropDown(kBaudRateId, kBaudRateCaption);
    form.AddNumber(kTimeOutId, kTimeOutCaption, 0, kMinTimeOut, kMaxTimeOut).text.clear();
    form.AddCheckBox(kRs485Id, kRs485Caption, false);
    // Kept only so the stored parity survives the dialog.
    FormControl& parity = form.AddDropDown(kParityId, kParityCaption);
    parity.visible = false;
    parity.enabled = false;
}

void CCtAnsiAttributeDlg::FillControls(FormDialog& form, const TCtAnsiAttributes& record) {
    // Sets value and text together: CheckRanges and StoreForm read value, while text was blanked
    // in AddControls. The stored number is not checked here, so one outside the limits is shown as
    // it is and refused on storing.
    const auto setNumber = [&form](int id, long value) {
        FormControl& control = form.Control(id);
        control.value = value;
        // Not std::to_string: its digit table is a unique symbol that would pin the module.
        char text[24];
        std::snprintf(text, sizeof text, "%ld", value);
        control.text = text;
    };
    setNumber(kGroupId, record.group);
    setNumber(kUnitId, record.unit);
    setNumber(kTimeOutId, record.timeOut);
    CSarvel sarvel = MakeSarvel();
    sarvel.InsertAndSelectBaudrateinCombo(form.Control(kBaudRateId).list, record.baudRate);
    ComboBox& parity = form.Control(kParityId).list;
    // The list must be filled before an entry can be selected. The enum value serves directly as
    // the list index, and StoreForm casts the index back.
    sarvel.InsertParityinCombo(parity);
    parity.SetCurSel(record.parity);
    form.Control(kRs485Id).checked = record.rs485;
}

bool CCtAnsiAttributeDlg::CheckRanges(const FormDialog& form, int& focusId) {
    const long group = form.Control(kGroupId).value;
    const long unit = form.Control(kUnitId).value;
    const long timeOut = form.Control(kTimeOutId).value;
    // Later tests overwrite focusId, so the unit wins over the group and the group over the
    // time-out. With group 0 and unit 12 the focus goes to the unit.
    if (timeOut < kMinTimeOut || timeOut > kLabelMaxTimeOut) {
        focusId = kTimeOutId;
    }
    if (group < kMinGroup || group > kMaxGroup) {
        focusId = kGroupId;
    }
    if (unit < kMinUnit || unit > kMaxUnit) {
        focusId = kUnitId;
    }
    // The verdict uses the tighter time-out limit: 28 is accepted and 29 is refused, though the
    // focus test above reacts only past 40.
    return timeOut >= kMinTimeOut && timeOut <= kMaxTimeOut && group >= kMinGroup && group <= kMaxGroup &&
           unit >= kMinUnit && unit <= kMaxUnit;
}

bool CCtAnsiAttributeDlg::StoreForm(FormDialog& form, std::vector<std::uint8_t>& attributes, int& focusId) {
    if (!CheckRanges(form, focusId)) {
        return false;
    }
    CSarvel sarvel = MakeSarvel();
    // Starting from the old bytes keeps settings that have no control here, namely the stop bits
    // and the CTS requirement.
    TCtAnsiAttributes record = TCtAnsiAttributes::FromBytes(attributes, sarvel);
    // The cast loses nothing, since CheckRanges has already limited the value to 1-9.
    record.group = static_cast<std::uint8_t>(form.Control(kGroupId).value);
    record.unit = static_cast<std::uint8_t>(form.Control(kUnitId).value);
    record.baudRate = sarvel.GetBaudrateFromCombo(form.Control(kBaudRateId).list);
    // An unfilled parity list (the file could not be read) keeps the record's parity
    // instead of turning it into "None".
    const int parity = form.Control(kParityId).list.GetCurSel();
    if (parity != ComboBox::CB_ERR) {
        record.parity = static_cast<PARITY_ENUM>(parity);
    }
    record.timeOut = static_cast<std::uint8_t>(form.Control(kTimeOutId).value);
    record.rs485 = form.Control(kRs485Id).checked;
    // RTS control has no control of its own; it follows the two-wire choice and overrides what was
    // stored.
    record.controlRts = record.rs485 ? CONTROL_RTS_YES : CONTROL_RTS_NO;
    attributes = record.ToBytes(sarvel);
    return true;
}

std::string CCtAnsiAttributeDlg::ReadFailureText() const { return kAtrNotRead; }

std::string CCtAnsiAttributeDlg::WriteFailureText() const { return kAtrNotSaved; }

// Built for each use, so it carries the message setting of that moment, while the application type
// is the one given when the dialog was constructed.
CSarvel CCtAnsiAttributeDlg::MakeSarvel() const {
    CSarvel sarvel;
    sarvel.SetAppType(appType_);
    sarvel.messageSwitch = Messages().IsOn();
    return sarvel;
}

}  // namespace vq
