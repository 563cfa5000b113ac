// Faults the line between the program and the device can show.
#pragma once

namespace vq {

struct TVQSimFaults {
    int noiseBytes = 0;      // stray bytes (never a start byte) before each reply
    int corruptEvery = 0;    // every K-th reply goes out with a wrong checksum (0 = never)
    int dropEvery = 0;       // every K-th reply is lost (0 = never)
    int delayMs = 0;         // each reply starts this late
    bool wireSpeed = false;  // command and reply bytes take as long as on a real line, 10 bits a byte

    // Replies then arrive at real times, and a read with nothing to come waits its time-out.
    bool RealTime() const { return wireSpeed || delayMs > 0; }
};

}  // namespace vq
