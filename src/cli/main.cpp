// vqscribon-cli: configures VQSeries Scribon panels and multiplexers from the command line.
#include "TVQCliApp.h"
#include "TVQStandardOutput.h"

int main(int argc, char** argv) {
    vq::TVQStandardOutput output;
    int code = 0;
    {
        vq::TVQCliApp app(output.Stream());
        code = app.Run(argc, argv);
    }
    return output.Close(code);
}
