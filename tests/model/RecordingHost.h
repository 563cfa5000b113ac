// The scripted host as the project file, tag map and document tests read it: the records
// as references that stay valid until something new is recorded, and Unexpected(), which
// is every failure, every help request and every answer nobody asked for.
#pragma once

#include <string>
#include <vector>

#include "platform/ScriptedHost.h"

namespace vq::test {

class RecordingHost : public ScriptedHost {
public:
    const std::vector<Box>& Boxes() const { return Keep(boxes_, ScriptedHost::Boxes()); }
    const std::vector<FileDialogRequest>& FileRequests() const {
        return Keep(requests_, ScriptedHost::FileRequests());
    }
    std::vector<std::string> Unexpected() const {
        std::vector<std::string> all = Failures();
        for (const Help& help : Helps()) all.push_back("help: " + help.file);
        if (PendingAnswers() != 0) all.push_back(std::to_string(PendingAnswers()) + " unused answers");
        return all;
    }
    int WaitDepth() const { return WaitCursorDepth(); }

private:
    // Copies into kept's storage, so a reference into it survives while nothing is added.
    template <typename T>
    static const std::vector<T>& Keep(std::vector<T>& kept, const std::vector<T>& now) {
        kept = now;
        return kept;
    }

    mutable std::vector<Box> boxes_;
    mutable std::vector<FileDialogRequest> requests_;
};

}  // namespace vq::test
