// vqscribon-cli: configures VQSeries Scribon panels and multiplexers from the command line.
#include <iostream>

#include "TVQCliApp.h"

int main(int argc, char** argv) {
    vq::TVQCliApp app(std::cout);
    return app.Run(argc, argv);
}
