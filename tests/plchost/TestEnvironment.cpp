// Keeps every test away from the machine's and the user's real settings: before any test
// runs, both settings files of the process point into a private folder.
#include <stdlib.h>

#include "PlcHostTestSupport.h"

namespace vq::test {
namespace {

struct IsolatedSettings {
    TempDir folder;
    IsolatedSettings() {
        ::setenv(TVQSettings::kMachineEnv, folder.File("machine.ini").c_str(), 1);
        ::setenv(TVQSettings::kUserEnv, folder.File("user.ini").c_str(), 1);
    }
};

const IsolatedSettings isolated;

}  // namespace
}  // namespace vq::test
