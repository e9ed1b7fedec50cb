// Scratch files of the engine tests, kept apart per test process (ctest runs the
// tests as processes side by side).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine_test {

inline std::string ScratchPath(const std::string& name) {
    return ::testing::TempDir() + "velmar_engine_" + std::to_string(getpid()) + "_" + name;
}

inline std::string WriteScratchFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = ScratchPath(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

inline std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace engine_test
