// The exit codes of vqscribon-cli; scripts on production lines rely on them.
#pragma once

namespace vq {

enum TVQExitCode : int {
    kExitSuccess = 0,
    kExitFailed = 1,     // the command failed; its message was printed
    kExitUsage = 2,      // the command line could not be understood
    kExitDifferent = 3,  // verify: the device holds another project
};

}  // namespace vq
