/*
 * Turns a file into the bytes of an image for a given load address. Both public methods end in
 * Load, which parses either Intel HEX or S-records and has separate reports for a folder, a file
 * that does not open and a damaged one. For a driver image the path comes first from the PLC
 * module, and the kind then decides format and address.
 */
#include "TVQImageLoader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "TVQOperationReport.h"
#include "TVQOperationStrings.h"
#include "link/TVQExec.h"
#include "link/TVQMuxExec.h"
#include "model/TVQProject.h"
#include "plchost/TVQPlcManager.h"

namespace vq {

using S = TVQOperationStrings;

bool TVQImageLoader::LoadFirmware(const std::string& path, Format format, std::uint32_t loadAddress,
                                  std::vector<std::uint8_t>& image) {
    return Load(path, format, loadAddress, image, false);
}

bool TVQImageLoader::LoadDriverImage(const std::string& kind, std::vector<std::uint8_t>& image) {
    const bool multiplexer = kind != TVQPlcManager::kHexImage;
    std::string path;
    bool found = false;
    TVQProject& project = report_.Project();
    // The module names the image: asked on the window thread.
    if (!report_.RunOnWindowThread([&] {
            const TVQPlcManager manager = TVQPlcManager::ForProject(project);
            found = project.IsMultiPanel() && !multiplexer ? manager.GetMultiplexerImagePath(path)
                                                           : manager.GetDriverImagePath(path, kind);
        })) {
        // The question was not answered, so found and path mean nothing and no missing driver file
        // is reported.
        return false;
    }
    if (!found) {
        report_.ReportError(S::kNoDriverFile);
        return false;
    }
    if (multiplexer) return Load(path, Format::kSRecords, TVQMuxExec::kMuxDriverAddress, image, true);
    return Load(path, Format::kIntelHex, TVQExec::kPanelDriverAddress, image, true);
}

bool TVQImageLoader::Load(const std::string& path, Format format, std::uint32_t loadAddress,
                          std::vector<std::uint8_t>& image, bool driverFile) {
    // A folder opens like a file here but reads as nothing: it is a file error, not a
    // damaged image.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        const std::string cause = std::strerror(EISDIR);
        if (driverFile) {
            report_.ReportError(S::Text(S::kDriverFileError) + " (" + cause + ")");
        } else {
            report_.ReportText(std::string(kFileNotOpened) + ": " + cause);
        }
        return false;
    }
    // Cleared so that an errno left by an earlier call is not taken for the cause, and saved right
    // after the open, before another call can change it.
    errno = 0;
    std::ifstream file(path);
    const int cause = errno;
    if (!file.is_open()) {
        // ENOENT stands in when the open failed without setting errno.
        report_.ReportText(path + ": " + std::strerror(cause != 0 ? cause : ENOENT));
        return false;
    }
    bool valid = false;
    if (format == Format::kIntelHex) {
        TVQExec exec(file, loadAddress);
        valid = exec.IsValid();
        // Copied before the validity is looked at, so image is replaced even when Load then
        // returns false.
        image = exec.Image();
    } else {
        TVQMuxExec exec(file, loadAddress);
        valid = exec.IsValid();
        image = exec.Image();
    }
    if (!valid) {
        report_.ReportError(S::kCorruptFile);
        return false;
    }
    return true;
}

}  // namespace vq
