/*
 * Edits the LED and button record of the current panel. Mode and action changes go straight into
 * the panel's record, while the two words wait for Ok, which checks both before storing either.
 * The constructor keeps a copy of the record, and Cancel assigns it back. If there is no panel, or
 * its model has no LED/button set, panel_ stays null and the changing methods do nothing.
 */
#include "TVQLedButtonEditing.h"

#include "TVQAddressEditing.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"
#include "plchost/TVQPlcManager.h"

namespace vq {

TVQLedButtonEditing::TVQLedButtonEditing(TVQProject& project, bool usesTagNames)
    : project_(project), usesTagNames_(usesTagNames), saved_(&project) {
    TVQPanel* panel = project.CurrentPanel();
    // Both tests come before panel_ is set, so a non-null panel_ also means that the model has the
    // record.
    if (panel == nullptr || !TVQPanelModel::HasLedButtonSet(panel->Model())) return;
    panel_ = panel;
    saved_ = panel->LedButtons();
}

// Without a usable panel this returns the set built from the project alone, so the caller still
// gets a valid reference.
const TVQLedButtonSet& TVQLedButtonEditing::Record() const { return panel_ != nullptr ? panel_->LedButtons() : saved_; }

std::array<std::string, 3> TVQLedButtonEditing::LedModeNames() {
    return {TVQLedButtonSet::LedModeName(TVQLedButtonSet::kByButton),
            TVQLedButtonSet::LedModeName(TVQLedButtonSet::kByButtonFlash),
            TVQLedButtonSet::LedModeName(TVQLedButtonSet::kByPlc)};
}

std::array<std::string, 3> TVQLedButtonEditing::ButtonActionNames() {
    return {TVQLedButtonSet::ButtonActionName(TVQLedButtonSet::kMomentary),
            TVQLedButtonSet::ButtonActionName(TVQLedButtonSet::kAlternate),
            TVQLedButtonSet::ButtonActionName(TVQLedButtonSet::kPanelSetPlcRelease)};
}

void TVQLedButtonEditing::SetLedMode(int n, std::int32_t mode) {
    if (panel_ != nullptr) panel_->LedButtons().SetLedMode(n, mode);
}

void TVQLedButtonEditing::SetButtonAction(int n, std::int32_t action) {
    if (panel_ != nullptr) panel_->LedButtons().SetButtonAction(n, action);
}

TVQLedButtonEditing::Outcome TVQLedButtonEditing::Ok(const std::string& ledWord, const std::string& buttonWord) {
    if (panel_ == nullptr) return {};
    TVQLedButtonSet& record = panel_->LedButtons();
    // Checked into copies: a refused button word leaves the LED word as it was, too.
    TVQTag led = record.LedWord();
    if (!TVQAddressEditing::Take(project_, ledWord, TVQPlcManager::kAccessRead, TVQTag::kBinary16, usesTagNames_,
                                 led))
        return {false, Field::kLedWord};
    TVQTag button = record.ButtonWord();
    if (!TVQAddressEditing::Take(project_, buttonWord, TVQPlcManager::kAccessReadWrite, TVQTag::kBinary16,
                                 usesTagNames_, button))
        return {false, Field::kButtonWord};
    // Both words have passed by now, so they are stored together.
    record.LedWord() = led;
    record.ButtonWord() = button;
    project_.SetModified(1);
    return {true, Field::kNone};
}

void TVQLedButtonEditing::Cancel() {
    // The whole record is assigned back, which undoes the mode and action changes made since
    // construction.
    if (panel_ != nullptr) panel_->LedButtons() = saved_;
}

void TVQLedButtonEditing::Help() const { TVQPlcManager::ForProject(project_).ShowPlcHelp(); }

}  // namespace vq
