/*
 * Carries the Think & Do serial settings from attribute bytes to a form and back. LoadAttributes
 * reads the bytes, BuildForm fills the controls from them and StoreForm gathers the answers into
 * new bytes, with TTndAttributes as the named form in between. The shared sarvel_ member
 * translates stored codes to list choices and back, so each conversion in BuildForm needs its
 * reverse in StoreForm. Controls are found again by their tnd:: ids, so both methods must use the
 * same id for a setting.
 */
#include "CTndAttributeDlg.h"

#include <utility>

#include "TTndAttributes.h"
#include "TTndIdentity.h"
#include "TTndMessages.h"
#include "platform/UiHost.h"

namespace vq {

namespace {

// The order matters: StoreForm casts the chosen position straight to the library's enums for
// RS485, RTS and CTS.
const std::vector<std::string> kNoYes{"No", "Yes"};

}  // namespace

CTndAttributeDlg::CTndAttributeDlg(std::string path, const TVQAtrFile& format,
                                   const TVQMessageSwitch& messages, int applicationType,
                                   std::string helpFile)
    : CVQAttributeDialog(std::move(path), format, messages), helpFile_(std::move(helpFile)) {
    sarvel_.SetAppType(applicationType);
}

// The defaults are the member initialisers of TTndAttributes, such as slave 1 and time-out 30, so
// a change there changes new files too.
std::vector<std::uint8_t> CTndAttributeDlg::DefaultAttributes() const { return TTndAttributes().ToBytes(); }

bool CTndAttributeDlg::LoadAttributes(std::vector<std::uint8_t>& attributes) {
    // A short file still gives what it holds; the missing settings keep their defaults.
    const auto image = TVQAtrFile::ReadPrefix(Path(), Format().FileSize());
    // On a failed read the caller's attributes stay untouched.
    if (!image) return false;
    std::vector<std::uint8_t> stored;
    // A file that ends at or before the attributes leaves stored empty, which gives all defaults;
    // without this test the start iterator could lie past the end. With attributes at offsets
    // 34-45, a 40-byte file supplies six bytes and the other six settings keep their defaults.
    if (image->size() > TVQAtrFile::kAttributesOffset) {
        stored.assign(image->begin() + TVQAtrFile::kAttributesOffset, image->end());
    }
    // The round trip through the named settings fills in what the file lacks and turns list codes
    // the dialog cannot show into 0.
    attributes = TTndAttributes::FromBytes(stored).ToBytes();
    return true;
}

void CTndAttributeDlg::BuildForm(FormDialog& form, const std::vector<std::uint8_t>& attributes) {
    const TTndAttributes a = TTndAttributes::FromBytes(attributes);
    form.title = "Think & Do Attributes";
    form.helpFile = helpFile_;
    form.helpTopic = tnd::kDialogHelpContext;

    form.AddStatic(tnd::kNote,
                   "The Think & Do serial port must be configured as a Modbus slave and the controller must "
                   "be in RUN mode for the panel to communicate with it.");
    FormControl& revision = form.AddNumber(tnd::kRevision, "PLC Editor Revision", 0, 0, 0);
    // A letter is shown in a number control by replacing its text; the control is disabled and
    // StoreForm does not read it.
    revision.text = std::string(tnd::kRevisionLetter);
    revision.enabled = false;

    form.AddStatic(tnd::kCommunicationsGroup, "Communications Parameters");
    // The baud rate is matched through the library rather than by list position, so StoreForm
    // reads it with GetBaudrateFromCombo instead of Selection.
    sarvel_.InsertAndSelectBaudrateinCombo(form.AddDropDown(tnd::kBaudRate, "Baud Rate").list,
                                           sarvel_.ConvertUnsignedChartoBaudEnum(a.baudRate));
    AddList(form, tnd::kProtocol, "Protocol", {"RTU"}, a.protocol);
    FormControl& parity = form.AddDropDown(tnd::kParity, "Parity");
    sarvel_.InsertParityinCombo(parity.list);
    // The enum value serves as the list position, so this relies on the library filling the list
    // in enum order. The same holds for the stop bits.
    parity.list.SetCurSel(sarvel_.ConvertUnsignedChartoParityEnum(a.parity));
    FormControl& stopBits = form.AddDropDown(tnd::kStopBits, "Stop Bits");
    sarvel_.InsertStopbitsinCombo(stopBits.list);
    stopBits.list.SetCurSel(sarvel_.ConvertUnsignedChartoStopEnum(a.stopBits));
    AddList(form, tnd::kRs485, "Select RS485", kNoYes, sarvel_.ConvertUnsignedChartoRS232Enum(a.rs485));
    AddList(form, tnd::kControlRts, "Control RTS", kNoYes,
            sarvel_.ConvertUnsignedChartoControlRTSEnum(a.controlRts));
    AddList(form, tnd::kRequireCts, "Require CTS", kNoYes,
            sarvel_.ConvertUnsignedChartoRequireCTSEnum(a.requireCts));
    form.AddNumber(tnd::kSlaveNumber, "Default PLC Slave No. ( 1-247 )", a.slaveNumber, 1, 247);

    form.AddStatic(tnd::kOtherGroup, "Other Parameters");
    // The stored byte is the position in the list, not the count: 0 means 4 registers and the
    // default 3 means 64. Reordering the texts would change the meaning of existing files.
    AddList(form, tnd::kRegistersPerMessage, "Registers per Message", {"4", "16", "32", "64"},
            a.registersPerMessage);
    AddList(form, tnd::kCoilsPerMessage, "Coils per Message", {"8", "16", "32", "64"}, a.coilsPerMessage);
    // The unit is a tenth of a second, so the default of 30 is three seconds.
    form.AddNumber(tnd::kTimeOut, "TimeOut time ( 1-255 ) tenths of Second.", a.timeOut, 1, 255);
    form.AddNumber(tnd::kPollTime, "Poll Time ( 0-255 ) tenths of Second.", a.pollTime, 0, 255);
}

// Starts from a fresh object and assigns all twelve settings, so nothing of the incoming
// attributes survives. A setting added to TTndAttributes must be added here as well, or saving
// resets it to its default.
bool CTndAttributeDlg::StoreForm(FormDialog& form, std::vector<std::uint8_t>& attributes, int&) {
    // The number fields have passed their range checks before this runs.
    TTndAttributes a;
    // The cast loses nothing, as the form limits the slave number to 1-247; the time-out and poll
    // time are likewise limited to 255.
    a.slaveNumber = static_cast<std::uint8_t>(form.Control(tnd::kSlaveNumber).value);
    a.baudRate = sarvel_.ConvertBaudrateEnumtoUnsignedChar(
        sarvel_.GetBaudrateFromCombo(form.Control(tnd::kBaudRate).list));
    a.parity =
        sarvel_.ConvertParityEnumtoUnsignedChar(static_cast<PARITY_ENUM>(Selection(form, tnd::kParity)));
    a.stopBits =
        sarvel_.ConvertStopEnumtoUnsignedChar(static_cast<STOP_ENUM>(Selection(form, tnd::kStopBits)));
    a.rs485 =
        sarvel_.ConvertRS232EnumtoUnsignedChar(static_cast<RS232_422_485>(Selection(form, tnd::kRs485)));
    a.controlRts = sarvel_.ConvertControlRTSEnumtoUnsignedChar(
        static_cast<CONTROL_RTS>(Selection(form, tnd::kControlRts)));
    a.requireCts = sarvel_.ConvertRequireCTSEnumtoUnsignedChar(
        static_cast<REQUIRE_CTS>(Selection(form, tnd::kRequireCts)));
    a.registersPerMessage = static_cast<std::uint8_t>(Selection(form, tnd::kRegistersPerMessage));
    a.coilsPerMessage = static_cast<std::uint8_t>(Selection(form, tnd::kCoilsPerMessage));
    a.timeOut = static_cast<std::uint8_t>(form.Control(tnd::kTimeOut).value);
    a.pollTime = static_cast<std::uint8_t>(form.Control(tnd::kPollTime).value);
    a.protocol = static_cast<std::uint8_t>(Selection(form, tnd::kProtocol));
    attributes = a.ToBytes();
    return true;
}

std::string CTndAttributeDlg::ReadFailureText() const { return tnd::kAtrNotRead; }

std::string CTndAttributeDlg::WriteFailureText() const { return tnd::kAtrNotSavedByDialog; }

void CTndAttributeDlg::ShowFileMessage(const std::string& text) { MessageBox(text); }

// The texts go in before the selection is set, because a position can only be selected once its
// entry exists.
void CTndAttributeDlg::AddList(FormDialog& form, int id, const std::string& label,
                               const std::vector<std::string>& texts, int selection) {
    FormControl& control = form.AddDropDown(id, label);
    for (const std::string& text : texts) control.list.AddString(text);
    control.list.SetCurSel(selection);
}

int CTndAttributeDlg::Selection(const FormDialog& form, int id) {
    const int selection = form.Control(id).list.GetCurSel();
    // Without this floor a "no selection" of -1 would become 255 when cast to a byte.
    return selection < 0 ? 0 : selection;
}

}  // namespace vq
