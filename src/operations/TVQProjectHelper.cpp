/*
 * Passes the calls of an operation to the part that does the work and hands the answer back
 * unchanged. A part is built for one call and gone after it, so whatever must last from one call
 * to the next sits in report_ or in tags_, which the write, read and multiplexer parts share. A
 * link is first wrapped in TVQLinkSteps, which ties it to report_, so the steps see the same port,
 * progress and cancellation. Nothing is checked or retried here; a false result comes straight
 * from the part.
 */
#include "TVQProjectHelper.h"

#include "TVQOperationContext.h"

namespace vq {

// From here on the context is reached only through report_; tags_ starts default-constructed.
TVQProjectHelper::TVQProjectHelper(TVQOperationContext& context) : report_(context) {}

// ---- reporting

void TVQProjectHelper::ShowStatus(unsigned stringId) { report_.ShowStatus(stringId); }

void TVQProjectHelper::PostStep(int step) { report_.PostStep(step); }

void TVQProjectHelper::PostTitle(int model, int port) { report_.PostTitle(model, port); }

// Static, so it asks the report type rather than report_ and can be used without an operation.
std::string TVQProjectHelper::PortPart(int port) { return TVQOperationReport::PortPart(port); }

// A character constant such as kEmptyFirmware lands in this overload by conversion to std::string;
// a number lands in the one below.
void TVQProjectHelper::ReportError(const std::string& text) { report_.ReportError(text); }

void TVQProjectHelper::ReportError(unsigned stringId) { report_.ReportError(stringId); }

void TVQProjectHelper::ReportText(const std::string& text) { report_.ReportText(text); }

void TVQProjectHelper::ReportReplyFailure(const TVQXResp* reply) { report_.ReportReplyFailure(reply); }

bool TVQProjectHelper::IsAcknowledged(const TVQXResp* reply) { return report_.IsAcknowledged(reply); }

bool TVQProjectHelper::IsCancelled() const { return report_.IsCancelled(); }

// ---- device checks and memory

std::string TVQProjectHelper::FirmwareFolder() const {
    // Check() is not const, so this const method calls the static function directly and passes it
    // the environment from report_.
    return TVQDeviceCheck::FirmwareFolder(report_.Environment());
}

bool TVQProjectHelper::CheckPanel(TVQXComm& link, unsigned errorId,
                                  std::unique_ptr<TVQStatusIdResp>* status) {
    TVQLinkSteps steps = On(link);
    // status goes on as it came, and is null when the caller left it out because it does not want
    // the reply.
    return Check().CheckPanel(steps, errorId, status);
}

bool TVQProjectHelper::CheckMultiplexer(TVQXComm& link, std::unique_ptr<TVQMuxStatusIdResp>* status) {
    TVQLinkSteps steps = On(link);
    return Check().CheckMultiplexer(steps, status);
}

// This and the next two methods need nothing but the link and report_, so they run on the
// temporary TVQLinkSteps, which lives until the end of the statement.
bool TVQProjectHelper::ClearMemory(TVQXComm& link) { return On(link).ClearMemory(); }

void TVQProjectHelper::CancelCleanup(TVQXComm& link) { On(link).CancelCleanup(); }

bool TVQProjectHelper::CancelledAndCleanedUp(TVQXComm& link) { return On(link).CancelledAndCleanedUp(); }

// ---- panel information

bool TVQProjectHelper::ReadInformation(TVQXComm& link, TVQPanelInfo& info) {
    TVQLinkSteps steps = On(link);
    return Check().ReadInformation(steps, info);
}

bool TVQProjectHelper::ReadPortInformation(TVQXComm& link, TVQPanelInfo& info) {
    TVQLinkSteps steps = On(link);
    return Multiplexer().ReadPortInformation(steps, info);
}

// ---- write

void TVQProjectHelper::WriteProject() { Write().WriteProject(); }

bool TVQProjectHelper::WritePanel(TVQXComm& link) {
    // The named local is needed: the write methods take TVQLinkSteps by non-const reference, which
    // a temporary cannot bind to.
    TVQLinkSteps steps = On(link);
    return Write().WritePanel(steps);
}

bool TVQProjectHelper::WriteMessages(TVQXComm& link) {
    TVQLinkSteps steps = On(link);
    return Write().WriteMessages(steps);
}

// No range check is made on i here.
bool TVQProjectHelper::WriteBlankMessages(TVQXComm& link, std::size_t i) {
    TVQLinkSteps steps = On(link);
    return Write().WriteBlankMessages(steps, i);
}

bool TVQProjectHelper::WriteSystemMessages(TVQXComm& link) {
    TVQLinkSteps steps = On(link);
    return Write().WriteSystemMessages(steps);
}

// The list is the caller's and need not be tags_.panel or tags_.mux. Nothing here matches it
// against positionForm, so the caller must pass a list and a form that belong together.
bool TVQProjectHelper::WriteTagTable(TVQXComm& link, const TVQTagList& tags, bool positionForm) {
    TVQLinkSteps steps = On(link);
    return Write().WriteTagTable(steps, tags, positionForm);
}

bool TVQProjectHelper::WriteSystemAttributes(TVQXComm& link) {
    TVQLinkSteps steps = On(link);
    return Write().WriteSystemAttributes(steps);
}

// The span only views the image bytes, so the caller must keep them alive until the call returns.
bool TVQProjectHelper::LoadDriver(TVQXComm& link, std::span<const std::uint8_t> image) {
    TVQLinkSteps steps = On(link);
    return Write().LoadDriver(steps, image);
}

bool TVQProjectHelper::WritePlcAttributes(TVQXComm& link) {
    TVQLinkSteps steps = On(link);
    return Write().WritePlcAttributes(steps);
}

// ---- read

void TVQProjectHelper::ReadProject() { Read().ReadProject(); }

bool TVQProjectHelper::ReadPanel(TVQXComm& link) {
    TVQLinkSteps steps = On(link);
    return Read().ReadPanel(steps);
}

bool TVQProjectHelper::ReadSystemAttributes(TVQXComm& link) {
    TVQLinkSteps steps = On(link);
    return Read().ReadSystemAttributes(steps);
}

bool TVQProjectHelper::ReadMessages(TVQXComm& link) {
    TVQLinkSteps steps = On(link);
    return Read().ReadMessages(steps);
}

// This and ReadPlcAttributes work on the caller's attributes object. The helper keeps none, so the
// caller carries it from one call to the other if both are to see it.
bool TVQProjectHelper::ReadTagTable(TVQXComm& link, TVQPlcAttributes& attributes, bool muxTable) {
    TVQLinkSteps steps = On(link);
    return Read().ReadTagTable(steps, attributes, muxTable);
}

bool TVQProjectHelper::ReadPlcAttributes(TVQXComm& link, TVQPlcAttributes& attributes) {
    TVQLinkSteps steps = On(link);
    return Read().ReadPlcAttributes(steps, attributes);
}

// Needs no link, because it works from a reply already received, such as the one CheckPanel hands
// back through status. The reply's type picks the overload: one from CheckMultiplexer goes to the
// next method.
bool TVQProjectHelper::SetPlcFromStatus(const TVQStatusIdResp& status) {
    return Read().SetPlcFromStatus(status);
}

bool TVQProjectHelper::SetPlcFromStatus(const TVQMuxStatusIdResp& status) {
    return Read().SetPlcFromStatus(status);
}

// ---- firmware

void TVQProjectHelper::UpgradePanelFirmware(const std::string& path) {
    Firmware().UpgradePanelFirmware(path);
}

// Gets a path and no link; neither the file nor the device is opened at this level.
void TVQProjectHelper::UpgradeMultiplexerFirmware(const std::string& path) {
    Firmware().UpgradeMultiplexerFirmware(path);
}

bool TVQProjectHelper::RestartPanel(TVQXComm& link) {
    TVQLinkSteps steps = On(link);
    return Firmware().RestartPanel(steps);
}

bool TVQProjectHelper::ExecBoot(TVQXComm& link) {
    TVQLinkSteps steps = On(link);
    return Firmware().ExecBoot(steps);
}

bool TVQProjectHelper::ExecExec(TVQXComm& link) {
    TVQLinkSteps steps = On(link);
    return Firmware().ExecExec(steps);
}

// The command is passed by non-const reference, so a caller that reuses it should not assume it
// comes back unchanged.
bool TVQProjectHelper::SendBlock(TVQXComm& link, TVQXCmd& command) {
    TVQLinkSteps steps = On(link);
    return Firmware().SendBlock(steps, command);
}

// ---- multiplexer

bool TVQProjectHelper::SwitchPort(TVQXComm& link, int port) { return On(link).SwitchPort(port); }

bool TVQProjectHelper::TestPanels(TVQXComm& link) {
    TVQLinkSteps steps = On(link);
    return Multiplexer().TestPanels(steps);
}

// Has no result to return: the multiplexer part is handed tags_, which outlives it and is what
// MultiplexerTags() reads.
void TVQProjectHelper::BuildMultiplexerTagTable() { Multiplexer().BuildTagTable(); }

bool TVQProjectHelper::WriteMultiPanelSystem(TVQXComm& link) {
    TVQLinkSteps steps = On(link);
    return Multiplexer().WriteMultiPanelSystem(steps);
}

bool TVQProjectHelper::WriteMultiplexer(TVQXComm& link) {
    TVQLinkSteps steps = On(link);
    return Multiplexer().WriteMultiplexer(steps);
}

// The multiplexer's attributes go through its own part, not through WritePlcAttributes and the
// panel writer; reading is split the same way.
bool TVQProjectHelper::WriteMuxPlcAttributes(TVQXComm& link) {
    TVQLinkSteps steps = On(link);
    return Multiplexer().WriteMuxPlcAttributes(steps);
}

bool TVQProjectHelper::ReadMultiplexer(TVQXComm& link) {
    TVQLinkSteps steps = On(link);
    return Multiplexer().ReadMultiplexer(steps);
}

bool TVQProjectHelper::ReadMuxPlcAttributes(TVQXComm& link, TVQPlcAttributes& attributes) {
    TVQLinkSteps steps = On(link);
    return Multiplexer().ReadMuxPlcAttributes(steps, attributes);
}

// Unlike ClearMemory, which uses the link steps alone, this goes through the multiplexer part.
bool TVQProjectHelper::ClearMultiplexerSystem(TVQXComm& link) {
    TVQLinkSteps steps = On(link);
    return Multiplexer().ClearMultiplexerSystem(steps);
}

}  // namespace vq
