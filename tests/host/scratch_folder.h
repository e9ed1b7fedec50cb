// A test's own folder under the test framework's temporary folder, for the
// documents and scripts it hands the command-line host.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace host_tests {

// A fresh folder named STEM-XXXXXX; empty when none could be made.
inline std::filesystem::path MakeScratchFolder(const std::string& stem) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / (stem + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// Removes the folder and everything in it; a folder already gone is fine.
inline void RemoveScratchFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace host_tests
