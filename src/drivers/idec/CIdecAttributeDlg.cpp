/*
 * Translates the IDEC attribute bytes into form controls and back again. BuildForm and AddLists
 * pick a list position for each stored byte, and StoreForm turns the chosen positions back into
 * bytes, so both directions must agree on the order of the list texts and on the fallbacks.
 * CSarvel converts data length, parity and stop bits. The load and write hooks pass the PLC model
 * byte on to the module, which keeps it in step with the file.
 */
#include "CIdecAttributeDlg.h"

#include "TVQIdecAttributes.h"
#include "TVQIdecMessages.h"
#include "TVQIdecModule.h"
#include "plcutil/CSarvel.h"

namespace vq {

namespace {

using A = TVQIdecAttributes;

// Fills a list with texts and selects position, or fallback when position is not in it.
void FillList(FormControl& control, std::initializer_list<const char*> texts, int position, int fallback) {
    // Emptied first because the range check below counts whatever the list holds.
    control.list.ResetContent();
    for (const char* text : texts) {
        control.list.AddString(text);
    }
    // With the five baud rates, a stored byte of 7 is out of range and selects fallback 3, "9600".
    if (position < 0 || position >= control.list.GetCount()) {
        position = fallback;
    }
    control.list.SetCurSel(position);
}

// The selected position, or fallback when nothing is selected.
int Selected(const FormControl& control, int fallback) {
    const int position = control.list.GetCurSel();
    // A list without a selection gives a negative position, and -1 cast to a byte would be stored
    // as 255.
    return position < 0 ? fallback : position;
}

}  // namespace

// The base class gets the format and message switch from the parameter because module_ is not yet
// bound when it is constructed. The module is held by reference and must outlive the dialog.
CIdecAttributeDlg::CIdecAttributeDlg(std::string path, TVQIdecModule& module)
    : CVQAttributeDialog(std::move(path), module.AtrFormat(), module.Messages()), module_(module) {}

std::vector<std::uint8_t> CIdecAttributeDlg::DefaultAttributes() const { return A::Defaults(); }

// Goes through the same module call as the CreateAtrFileWithDefaultAttributes export, so both ways
// of making a default file agree.
bool CIdecAttributeDlg::WriteDefaultFile() { return module_.CreateDefaultFile(Path().c_str()); }

void CIdecAttributeDlg::OnLoaded(const std::vector<std::uint8_t>& attributes) {
    // Indexed without a size check, so the vector must reach kPlcModel.
    module_.SetPlcModel(attributes[A::kPlcModel]);
}

void CIdecAttributeDlg::BuildForm(FormDialog& form, const std::vector<std::uint8_t>& attributes) {
    form.title = kTitle;
    form.helpFile = TVQIdecModule::kHelpFile;
    form.helpTopic = TVQIdecModule::kDialogHelpContext;
    form.AddStatic(kRevisionLabel, "Revision");
    form.AddStatic(kRevision, TVQIdecModule::kRevisionLetter);
    form.AddNumber(kStation, "Default Station Number", attributes[A::kStation], 0, 31);
    AddLists(form, attributes);
    form.AddNumber(kTimeOut, "Time Out (1 - 255)", attributes[A::kTimeOut], 1, 255);
    form.AddStatic(kTimeOutUnit, "(in tenths of a second)");
    form.AddNumber(kPollTime, "Poll Time (0 - 255)", attributes[A::kPollTime], 0, 255);
    form.AddStatic(kPollTimeUnit, "(in tenths of a second)");
    // Any byte other than kMicroSmart shows as Micro3/3C. StoreForm saves the position itself as
    // the model byte, so the order of these two texts is part of the stored format.
    FillList(form.AddDropDown(kPlcModel, "PLC Model"), {"Micro3/3C", "MicroSmart"},
             attributes[A::kPlcModel] == A::kMicroSmart ? 1 : 0, 0);
}

void CIdecAttributeDlg::AddLists(FormDialog& form, const std::vector<std::uint8_t>& attributes) {
    CSarvel sarvel;
    sarvel.SetAppType(module_.ApplicationType());
    // The module offers its own five rates whatever the application type, stored by position.
    FillList(form.AddDropDown(kBaudRate, "Baud Rate"), {"1200", "2400", "4800", "9600", "19200"},
             attributes[A::kBaudRate], 3);
    // Any byte other than kWiringRs232 shows as RS 485, and OK then stores it as kWiringRs485.
    FillList(form.AddDropDown(kWiring, "Wiring"), {"RS 232C", "RS 485"},
             attributes[A::kWiring] == A::kWiringRs232 ? 0 : 1, 1);
    // The enum value serves as the list position, so the texts must stay in enum order.
    FillList(form.AddDropDown(kDataLength, "Data Length"), {"7 Bit", "8 Bit"},
             sarvel.ConvertUnsignedChartoDataEnum(attributes[A::kDataLength]), 0);
    // CSarvel fills the parity and stop bit lists itself, and their enum values are used directly
    // as positions in what it inserted.
    FormControl& parity = form.AddDropDown(kParity, "Parity");
    sarvel.InsertParityinCombo(parity.list);
    parity.list.SetCurSel(sarvel.ConvertUnsignedChartoParityEnum(attributes[A::kParity]));
    FormControl& stopBits = form.AddDropDown(kStopBits, "Stop Bits");
    sarvel.InsertStopbitsinCombo(stopBits.list);
    stopBits.list.SetCurSel(sarvel.ConvertUnsignedChartoStopEnum(attributes[A::kStopBits]));
}

// Overwrites only the bytes that have a control, and other bytes keep their values. The casts of
// the number fields rely on the limits given to AddNumber, at most 31 and 255, which fit a byte.
bool CIdecAttributeDlg::StoreForm(FormDialog& form, std::vector<std::uint8_t>& attributes, int&) {
    CSarvel sarvel;
    attributes[A::kStation] = static_cast<std::uint8_t>(form.Control(kStation).value);
    // Fallback 3 is "9600", the same one AddLists uses.
    attributes[A::kBaudRate] = static_cast<std::uint8_t>(Selected(form.Control(kBaudRate), 3));
    attributes[A::kWiring] = Selected(form.Control(kWiring), 1) == 0 ? A::kWiringRs232 : A::kWiringRs485;
    attributes[A::kDataLength] =
        sarvel.ConvertDataEnumtoUnsignedChar(static_cast<DATA_ENUM>(Selected(form.Control(kDataLength), 0)));
    attributes[A::kParity] =
        sarvel.ConvertParityEnumtoUnsignedChar(static_cast<PARITY_ENUM>(Selected(form.Control(kParity), 0)));
    attributes[A::kStopBits] =
        sarvel.ConvertStopEnumtoUnsignedChar(static_cast<STOP_ENUM>(Selected(form.Control(kStopBits), 0)));
    attributes[A::kTimeOut] = static_cast<std::uint8_t>(form.Control(kTimeOut).value);
    attributes[A::kPollTime] = static_cast<std::uint8_t>(form.Control(kPollTime).value);
    attributes[A::kPlcModel] = static_cast<std::uint8_t>(Selected(form.Control(kPlcModel), 0));
    return true;
}

// StoreForm may have changed the model since OnLoaded, so the module is told again from the
// written bytes.
void CIdecAttributeDlg::OnWritten(const std::vector<std::uint8_t>& attributes) {
    module_.SetPlcModel(attributes[A::kPlcModel]);
}

std::string CIdecAttributeDlg::ReadFailureText() const { return TVQIdecMessages::kAttributesNotOpened; }

std::string CIdecAttributeDlg::WriteFailureText() const { return TVQIdecMessages::kAttributesNotSaved; }

}  // namespace vq
