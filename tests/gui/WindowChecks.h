// Checks every window test makes: what assistive technology (and the black-box tests
// that drive the program through it) needs of the window's controls.
#pragma once

class QWidget;

namespace vq::test {

// The window has a title; every input field and selector is named (by its buddy label
// where the screen shows one, else by an accessible name); lists and tables carry an
// accessible name; no label hides its text behind an accessible name.
void ExpectAccessible(QWidget* window);

}  // namespace vq::test
