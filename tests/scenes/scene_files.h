// Files of a reference scene: its work folder, the PNGs in a folder, its tolerance.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace scenes {

// Empties (or makes) the work folder, copies the scene's files into it (its
// reference/ folder left out) and the common folder, when given, into
// work/common. `inputs` receives the names of the PNGs copied from the scene.
bool PrepareWorkFolder(const std::filesystem::path& scene, const std::filesystem::path& common,
                       const std::filesystem::path& work, std::set<std::string>* inputs, std::string* error);

// The names of the .png files directly in a folder, sorted; none when it is missing.
std::vector<std::string> PngNames(const std::filesystem::path& folder);

std::string ReadText(const std::filesystem::path& path);

// How far a preview may stray from its reference: at most maxPixels pixels may
// differ by more than 0, and none by more than maxDifference gray levels.
struct Tolerance {
    int32_t maxDifference = 0;
    int64_t maxPixels = 0;
};

// Reads a scene's tolerance file: lines `max-difference N` and `max-pixels N`,
// `#` comments. A missing file is the exact tolerance.
bool ReadTolerance(const std::filesystem::path& path, Tolerance* tolerance, std::string* error);

}  // namespace scenes
