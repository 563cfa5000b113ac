// The message switch of a driver module: while it is off the module shows no message
// box. The quiet exports turn it off for one call.
#pragma once

#include <atomic>
#include <string>

namespace vq {

class TVQMessageSwitch {
public:
    bool IsOn() const { return on_.load(); }
    void Set(bool on) { on_.store(on); }

    // Shows a message box through the installed host while the switch is on; returns
    // the button pressed, or IDOK without showing anything while it is off.
    int Show(const std::string& text, unsigned flags) const;

    // Shows the text of a number conversion error code with the stop icon.
    void ShowConversionError(int code) const;

    // The text a module shows for a conversion error code of the utility library
    // (1-8); empty for any other code.
    static std::string ConversionErrorText(int code);

    // Turns the switch off for a scope and on again when the scope ends.
    class Quiet {
    public:
        explicit Quiet(TVQMessageSwitch& messages) : messages_(messages) { messages_.Set(false); }
        ~Quiet() { messages_.Set(true); }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        TVQMessageSwitch& messages_;
    };

private:
    // A module may be called from the catalogue scan thread as well.
    std::atomic<bool> on_{true};
};

}  // namespace vq
