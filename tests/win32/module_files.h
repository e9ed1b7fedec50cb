// Helpers for the stand-in's resource tests: the built module loaded for the
// length of a test, and scratch files to feed the loader.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "win32/standin.h"

namespace win32_test {

// The built module's resources, freed at the end of the scope.
class ScopedModule {
public:
    explicit ScopedModule(const char* path = VELMAR_MODULE_PATH) : handle_(StandInLoadModuleResources(path)) {}
    ~ScopedModule() { StandInFreeModuleResources(handle_); }
    ScopedModule(const ScopedModule&) = delete;
    ScopedModule& operator=(const ScopedModule&) = delete;

    HMODULE get() const { return handle_; }

private:
    HMODULE handle_;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes a scratch file named `name` in the test's temporary folder and answers
// its path.
inline std::string WriteScratchFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    // ctest runs tests as separate processes side by side: keep their files apart.
    const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace win32_test
