// Writes the bytes of a demonstration image: a PLC driver image or a firmware image that
// starts with the identity mark a device reads ("VQPLC" with the PLC's ids and driver
// revision, "VQFW" with the model code and firmware revision), followed by deterministic
// filler. The build turns the bytes into Intel HEX and S-record files with objcopy.
//
//   vqdemoimage driver   OUT SIZE NAME MANUFACTURER MODEL REVISION
//   vqdemoimage firmware OUT SIZE NAME MODEL LETTER NUMBER
//   vqdemoimage plain    OUT SIZE NAME
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: vqdemoimage driver OUT SIZE NAME MANUFACTURER MODEL REVISION\n"
                 "       vqdemoimage firmware OUT SIZE NAME MODEL LETTER NUMBER\n"
                 "       vqdemoimage plain OUT SIZE NAME\n");
    return 2;
}

bool Number(const char* text, unsigned long max, unsigned long& value) {
    char* end = nullptr;
    value = std::strtoul(text, &end, 10);
    return end != text && *end == '\0' && value <= max;
}

// The same name always gives the same filler.
std::vector<std::uint8_t> Filler(const std::string& name, std::size_t size) {
    std::uint32_t state = 2166136261u;
    for (const char c : name) state = (state ^ static_cast<std::uint8_t>(c)) * 16777619u;
    std::vector<std::uint8_t> bytes(size);
    for (std::uint8_t& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return Usage();
    const std::string kind = argv[1];
    unsigned long size = 0;
    if (!Number(argv[3], 1u << 20, size)) return Usage();
    std::vector<std::uint8_t> mark;
    if (kind == "driver" && argc == 8) {
        unsigned long manufacturer = 0;
        unsigned long model = 0;
        if (!Number(argv[5], 255, manufacturer) || !Number(argv[6], 255, model) || argv[7][0] == '\0')
            return Usage();
        mark = {'V',
                'Q',
                'P',
                'L',
                'C',
                static_cast<std::uint8_t>(manufacturer),
                static_cast<std::uint8_t>(model),
                static_cast<std::uint8_t>(argv[7][0])};
    } else if (kind == "firmware" && argc == 8) {
        unsigned long model = 0;
        unsigned long number = 0;
        if (!Number(argv[5], 255, model) || argv[6][0] == '\0' || !Number(argv[7], 255, number))
            return Usage();
        mark = {'V',
                'Q',
                'F',
                'W',
                static_cast<std::uint8_t>(model),
                static_cast<std::uint8_t>(argv[6][0]),
                static_cast<std::uint8_t>(number)};
    } else if (kind != "plain" || argc != 5) {
        return Usage();
    }
    if (size < mark.size()) return Usage();
    std::vector<std::uint8_t> bytes = Filler(argv[4], size);
    std::copy(mark.begin(), mark.end(), bytes.begin());
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "vqdemoimage: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
