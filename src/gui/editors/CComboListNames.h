// The drop-down list of a selector is a view of its own, which assistive technology
// announces when it opens: each list of an editor window carries the name of its selector
// (the text of its buddy label, or the selector's accessible name).
#pragma once

class QWidget;

namespace vq {

class CComboListNames {
public:
    // Names the list of every selector in window.
    static void Apply(QWidget* window);
};

}  // namespace vq
