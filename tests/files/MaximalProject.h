// A project at every limit a panel has: VQ-M2 panels with 256 messages of full-length
// text and 300 PLC addresses each, in the IDEC notation, one panel alone or five on the
// multiplexer. The large files of the file tests and of the benchmarks.
#pragma once

#include <memory>
#include <string>

#include "model/TVQPlcAttributes.h"
#include "model/TVQProject.h"

namespace vq::test {

class MaximalProject {
public:
    static constexpr int kModel = 4;  // VQ-M2: four line registers, the most fixed addresses

    // The PLC block of the IDEC module at modulePath: its name, path, address length and
    // default attribute bytes. Empty bytes when the module does not load.
    static TVQPlcAttributes IdecPlc(const std::string& modulePath);

    // panelCount 1: a single-panel project; 2-5: a multiplexer with panels on ports 1...
    static std::unique_ptr<TVQProject> Build(int panelCount, const TVQPlcAttributes& plc);

    // The project file's bytes.
    static std::string FileText(const TVQProject& project);

private:
    static void FillPanel(TVQPanel& panel, int firstAddress);
    static std::string Address(int n);
};

}  // namespace vq::test
