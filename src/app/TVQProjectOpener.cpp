/*
 * Loads a project document and, as a separate step, gets its project ready for address work: the
 * driver is bound first, then its details are read, then the addresses are checked.
 */
#include "TVQProjectOpener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "TVQDocument.h"
#include "model/TVQProject.h"
#include "model/TVQProjectReader.h"
#include "platform/UiHost.h"
#include "plchost/TVQPlcManager.h"

namespace vq {

std::unique_ptr<TVQDocument> TVQProjectOpener::Open(const std::string& path) {
    auto document = std::make_unique<TVQDocument>(lookup_);
    // Set before Open, so that the chosen tag map is known while the project loads.
    document->SetTagMapFile(tagMapFile_);
    if (!document->Open(path)) return nullptr;
    return document;
}

bool TVQProjectOpener::PrepareForWork(TVQProject& project, std::vector<TVQAddressCheck::Rejected>* rejected) {
    // The binding has shown why it failed; checking without a module would only repeat it.
    if (!project.BindDriver()) return false;
    const TVQPlcManager module = TVQPlcManager::ForProject(project);
    // Has to be set before CheckAll checks the addresses.
    project.Attributes().SetEncodedAddressLength(module.GetPlcDetails().addressLength);
    std::vector<TVQAddressCheck::Rejected> refused = TVQAddressCheck::CheckAll(project);
    // Refused addresses do not make the result false; with a null rejected the list is dropped.
    if (rejected != nullptr) *rejected = std::move(refused);
    return true;
}

}  // namespace vq
