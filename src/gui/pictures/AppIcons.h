// The program's icons, drawn by the program so they are sharp at every size: the
// program's own (a text panel with its green display and function keys, as the
// installed icon shows it) for the main window, and the project's (that panel on a sheet
// with a folded corner, a project file) for each project window.
#pragma once

#include <QIcon>

namespace vq {

class AppIcons {
public:
    static QIcon Program();
    static QIcon Project();
};

}  // namespace vq
