/*
 * Builds the help file's path from the installation folder and opens it.
 */
#include "AppHelp.h"

#include "platform/TVQSettings.h"
#include "platform/UiHost.h"

namespace vq {

std::string AppHelp::File() { return GetInstallDir() + "/" + kFileName; }

void AppHelp::Show() { ShowHelp(File(), 0); }

}  // namespace vq
