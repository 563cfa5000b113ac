// Checks every window test makes: what assistive technology (and the black-box tests
// that drive the program through it) needs of the window's controls.
#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace vq::test {

// The window has a title; every input field and selector is named (by its buddy label
// where the screen shows one, else by an accessible name); lists and tables carry an
// accessible name; no label hides its text behind an accessible name; the Tab key goes
// through the controls as the eye does (ExpectTabOrderFollowsTheScreen).
void ExpectAccessible(QWidget* window);

// The controls the Tab key reaches, in that order from the one at the top left: those that
// take the focus by Tab, shown and enabled.
std::vector<QWidget*> TabChain(QWidget* window);

// Inside a group box the Tab key goes down the rows and, within a row, to the right; it
// takes the controls of a group box one after the other, without leaving it and coming
// back.
void ExpectTabOrderFollowsTheScreen(QWidget* window);

// What the user reads for a control: its text, else its accessible name, else its class.
QString ControlName(QWidget* control);

}  // namespace vq::test
