// scene_check: runs one reference scene through the command-line host and
// compares the PNGs it writes with the scene's reference images.
//
//   scene_check --host velmar-host --scene tests/scenes/NAME --common tests/scenes/common
//               --work build/.../NAME [--update]
//
// The scene folder's files (its reference/ folder left out) and the shared
// common/ folder are copied into a fresh work folder; the host runs
// scene.script there. Every PNG in reference/ must be written again and match
// (exactly, unless the scene's `tolerance` file allows more); a PNG the script
// writes that has no reference fails too. With --update the written PNGs
// replace the references instead.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "scenes/scene_compare.h"
#include "scenes/scene_files.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string host, scene, common, work;
    bool update = false;
};

bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--host" && hasValue) options->host = argv[++i];
        else if (arg == "--scene" && hasValue) options->scene = argv[++i];
        else if (arg == "--common" && hasValue) options->common = argv[++i];
        else if (arg == "--work" && hasValue) options->work = argv[++i];
        else if (arg == "--update") options->update = true;
        else return false;
    }
    return !options->host.empty() && !options->scene.empty() && !options->work.empty();
}

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the host on scene.script inside the work folder; its output goes to host.log.
bool RunHost(const Options& options, std::string* error) {
    const fs::path log = fs::path(options.work) / "host.log";
    const std::string command = "cd " + Quoted(options.work) + " && " + Quoted(fs::absolute(options.host).string()) +
                                " scene.script > host.log 2>&1";
    const int status = std::system(command.c_str());
    if (status == 0) return true;
    *error = "the host failed on scene.script (status " + std::to_string(status) + "):\n" + scenes::ReadText(log);
    return false;
}

int Update(const Options& options, const std::set<std::string>& inputs) {
    const fs::path references = fs::path(options.scene) / "reference";
    fs::create_directories(references);
    for (const auto& entry : fs::directory_iterator(references))
        if (entry.path().extension() == ".png") fs::remove(entry.path());
    int written = 0;
    for (const std::string& name : scenes::PngNames(options.work)) {
        if (inputs.count(name)) continue;
        fs::copy_file(fs::path(options.work) / name, references / name, fs::copy_options::overwrite_existing);
        std::cout << "reference " << (references / name).string() << "\n";
        ++written;
    }
    if (written == 0) {
        std::cerr << "scene " << options.scene << " wrote no PNG (scene.script needs a `preview NAME.png`)\n";
        return 1;
    }
    return 0;
}

int Check(const Options& options, const std::set<std::string>& inputs) {
    const fs::path references = fs::path(options.scene) / "reference";
    scenes::Tolerance tolerance;
    std::string error;
    if (!scenes::ReadTolerance(fs::path(options.scene) / "tolerance", &tolerance, &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    int failures = 0;
    std::set<std::string> compared;
    for (const std::string& name : scenes::PngNames(references)) {
        compared.insert(name);
        const fs::path written = fs::path(options.work) / name;
        const fs::path diff = fs::path(options.work) / (fs::path(name).stem().string() + ".diff.png");
        scenes::Comparison result;
        if (!scenes::ComparePngFiles(references / name, written, diff, tolerance, &result, &error)) {
            std::cerr << name << ": " << error << "\n";
            ++failures;
            continue;
        }
        std::cout << name << ": " << result.differing << " pixels differ, by at most " << result.largest << "\n";
        if (!result.passed) {
            std::cerr << name << ": differs from its reference beyond the tolerance (" << tolerance.maxDifference
                      << " levels on at most " << tolerance.maxPixels << " pixels); differences: " << diff.string()
                      << "\n";
            ++failures;
        }
    }
    for (const std::string& name : scenes::PngNames(options.work))
        if (!inputs.count(name) && !compared.count(name) && name.find(".diff.png") == std::string::npos) {
            std::cerr << name << ": written by the scene but it has no reference\n";
            ++failures;
        }
    if (compared.empty()) {
        std::cerr << "scene " << options.scene << " has no reference images\n";
        ++failures;
    }
    if (failures)
        std::cerr << "work folder: " << options.work << "\nafter a deliberate change: scripts/update-scenes.sh "
                  << fs::path(options.scene).filename().string() << "\n";
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::cerr << "usage: scene_check --host PATH --scene DIR [--common DIR] --work DIR [--update]\n";
        return 2;
    }
    std::string error;
    std::set<std::string> inputs;
    if (!scenes::PrepareWorkFolder(options.scene, options.common, options.work, &inputs, &error) ||
        !RunHost(options, &error)) {
        std::cerr << "scene " << options.scene << ": " << error << "\n";
        return 1;
    }
    return options.update ? Update(options, inputs) : Check(options, inputs);
}
