// What a program may write over. Only a regular file, or a name not taken yet, receives
// an output: a device node, a FIFO, a socket or a folder stays what it is, so an output
// path that names one (a typing slip, /dev/full as root) never replaces or feeds it.
#pragma once

#include <sys/types.h>

#include <string>

namespace vq {

class OutputTarget {
public:
    // Empty for a regular file's mode; otherwise why an output must not go there
    // ("it is a FIFO, not a regular file").
    static std::string RefusalFor(mode_t mode);
    // The same for what path names, its symbolic links followed; empty when nothing is
    // there yet or it cannot be looked at (the write itself then says why).
    static std::string Refusal(const std::string& path);

    // For an output written where it stands (a trace, an attribute file): path opened
    // for writing and emptied, created with mode when missing; -1 when it cannot be, with
    // errno set, or refusal set when it is not a regular file. It is looked at before it
    // is emptied, and a FIFO without a reader is never waited for.
    static int OpenEmptied(const std::string& path, mode_t mode, std::string& refusal);
};

}  // namespace vq
