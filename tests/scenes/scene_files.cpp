/*
 * Sets up and reads the files of a reference scene on disk. PrepareWorkFolder rebuilds a work
 * folder from a scene folder and an optional common folder, and records which PNGs came from the
 * scene. PngNames lists the PNGs in a folder in a fixed order. ReadTolerance parses a scene's
 * tolerance file, which it reads whole through ReadText. Failures come back as false with a
 * message in the error string, not as exceptions from these functions.
 */
#include "scenes/scene_files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace scenes {

bool PrepareWorkFolder(const fs::path& scene, const fs::path& common, const fs::path& work,
                       std::set<std::string>* inputs, std::string* error) {
    std::error_code code;
    if (!fs::is_regular_file(scene / "scene.script")) {
        *error = "no scene.script in " + scene.string();
        return false;
    }
    // Clearing first keeps files from an earlier run out of this one; only code as left by
    // create_directories is tested, because that call reassigns it.
    fs::remove_all(work, code);
    fs::create_directories(work, code);
    if (code) {
        *error = "cannot make " + work.string() + ": " + code.message();
        return false;
    }
    for (const auto& entry : fs::directory_iterator(scene)) {
        const std::string name = entry.path().filename().string();
        // Leaving reference out keeps the expected images out of the folder the run works in.
        if (name == "reference") continue;
        // copy without overwrite options would fail on an existing name, which cannot happen here
        // because work was just emptied.
        fs::copy(entry.path(), work / name, fs::copy_options::recursive, code);
        if (code) {
            *error = "cannot copy " + entry.path().string() + ": " + code.message();
            return false;
        }
        // inputs holds bare file names such as "in.png", and only for entries directly in the
        // scene folder.
        if (entry.path().extension() == ".png") inputs->insert(name);
    }
    // An empty path or a missing common folder is skipped without error.
    if (!common.empty() && fs::is_directory(common)) {
        fs::copy(common, work / "common", fs::copy_options::recursive, code);
        if (code) {
            *error = "cannot copy " + common.string() + ": " + code.message();
            return false;
        }
    }
    return true;
}

std::vector<std::string> PngNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code code;
    // The error_code overload means a missing or unreadable folder gives an empty list rather than
    // an exception.
    if (!fs::is_directory(folder, code)) return names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            names.push_back(entry.path().filename().string());
    // Sorting makes the order independent of the directory iterator, whose order the standard
    // leaves unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadText(const fs::path& path) {
    // Binary mode keeps the bytes as they are; a file that cannot be opened yields an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Resetting first means a missing file, or a file that leaves a key out, gives 0 for that key; a
// later line for the same key overrides an earlier one.
bool ReadTolerance(const fs::path& path, Tolerance* tolerance, std::string* error) {
    *tolerance = Tolerance{};
    if (!fs::exists(path)) return true;
    std::istringstream lines(ReadText(path));
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Everything from # on is dropped, so "max-pixels 40 # noise" reads as key max-pixels with
        // value 40.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string key;
        long long value = -1;
        // Blank and comment-only lines have no key and are skipped without error.
        if (!(words >> key)) continue;
        // A line fails on a missing or non-numeric value, a negative value, an unknown key, or
        // max-difference above 255; "max-difference 300" reports path:line. Words after the value
        // are ignored.
        if (!(words >> value) || value < 0 || (key != "max-difference" && key != "max-pixels") ||
            (key == "max-difference" && value > 255)) {
            *error = path.string() + ":" + std::to_string(number) +
                     ": expected `max-difference 0..255` or `max-pixels N`";
            return false;
        }
        // The cast keeps the value because the check above caps max-difference at 255.
        if (key == "max-difference") tolerance->maxDifference = static_cast<int32_t>(value);
        else tolerance->maxPixels = value;
    }
    return true;
}

}  // namespace scenes
