// Which editor window a command of the project view opens: the message, set-point, LED
// and button, annunciator and general settings editors in their address or Think & Do
// variant, and the address overview. Also ties the windows that open one another: the
// message editor's address database and the address overview's edit button.
#pragma once

#include "editors/TVQProjectView.h"

class QWidget;

namespace vq {

class TVQProject;

class CEditorWindows {
public:
    // Runs the editor modally on the project's current panel; true when it ended with OK.
    static bool Run(TVQProjectView::Editor editor, bool tagNames, TVQProject& project, QWidget* parent);
    // Lets the windows that open other windows open them; once is enough.
    static void Connect();
};

}  // namespace vq
