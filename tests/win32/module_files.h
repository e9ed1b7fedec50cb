// Helpers for the stand-in's resource tests: the built module loaded for the
// length of a test, and scratch files to feed the loader.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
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

// The scratch files this process wrote; removed when it ends.
class ScratchFiles {
public:
    ~ScratchFiles() {
        for (const std::string& path : paths_) std::remove(path.c_str());
    }
    void Add(const std::string& path) {
        if (std::find(paths_.begin(), paths_.end(), path) == paths_.end()) paths_.push_back(path);
    }

private:
    std::vector<std::string> paths_;
};

// Writes a scratch file named `name` in the test's temporary folder and answers
// its path.
inline std::string WriteScratchFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    static ScratchFiles written;
    // ctest runs tests as separate processes side by side: keep their files apart.
    const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
    written.Add(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace win32_test
