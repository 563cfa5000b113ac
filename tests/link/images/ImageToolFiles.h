// Produces image files with binutils' objcopy and srecord's srec_cat in a scratch folder,
// so the readers are checked against files the usual tools write.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vq::test {

// Tool paths found at configure time.
inline const std::string kObjcopy = VQ_OBJCOPY;
inline const std::string kSrecCat = VQ_SREC_CAT;
inline const std::string kCCompiler = VQ_C_COMPILER;
inline const std::string kTinyDriverSource = std::string(VQ_SOURCE_DIR) + "/tests/link/images/TinyDriver.c";

inline std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

inline std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// Bytes of every value in an irregular order, runs of 0xFF and 0x00 included.
inline std::vector<std::uint8_t> PatternBytes(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = (i % 97 < 5) ? 0xFF : (i % 89 < 3) ? 0x00 : static_cast<std::uint8_t>(state >> 16);
    }
    return bytes;
}

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vq-image-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        for (const std::string* tool : {&kObjcopy, &kSrecCat, &kCCompiler}) {
            ASSERT_TRUE(std::filesystem::exists(*tool)) << "tool missing: " << *tool;
        }
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(PathOf(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good());
    }

    std::vector<std::uint8_t> ReadBytes(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> ReadLines(const std::string& name) const {
        std::ifstream in(PathOf(name));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // Runs a shell command; its output goes to a log file shown on failure.
    void Run(const std::string& command) const {
        const std::string log = PathOf("tool.log");
        const int status = std::system((command + " >" + Quoted(log) + " 2>&1").c_str());
        std::ifstream in(log);
        const std::string output{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_EQ(status, 0) << command << "\n" << output;
    }

    // Compiles the tiny program into an object file.
    void CompileTinyDriver(const std::string& object) const {
        Run(Quoted(kCCompiler) + " -c -O2 -fno-asynchronous-unwind-tables " + Quoted(kTinyDriverSource) +
            " -o " + Quoted(PathOf(object)));
    }

    std::filesystem::path folder_;
};

}  // namespace vq::test
