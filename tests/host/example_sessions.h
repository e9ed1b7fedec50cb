// A test fixture that drives the command-line host over the bundled examples
// as their own scripts leave them (live art drawn, preview shown, saved as
// out/NAME.json), in a scratch folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "host_files.h"
#include "host_program.h"
#include "scratch_folder.h"

namespace host_tests {

class ExampleSessions : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = MakeScratchFolder("velmar-examples");
        ASSERT_FALSE(folder_.empty());
        std::filesystem::create_directory(folder_ / "out");
        std::filesystem::create_directory_symlink(std::filesystem::path(VELMAR_SOURCE_DIR) / "examples",
                                                  folder_ / "examples");
    }
    void TearDown() override { RemoveScratchFolder(folder_); }

    // Runs the example's own script once: out/NAME.json holds its art and preview.
    void MakeExample(const std::string& name) {
        if (std::filesystem::exists(folder_ / "out" / (name + ".json"))) return;
        Run("examples/" + name + ".script", name + "-made");
    }
    // Runs the actions (separated by ';') in the folder; the output goes to LOG.log.
    void Session(const std::string& actions, const std::string& log) { Run("-c \"" + actions + "\"", log); }
    void Run(const std::string& arguments, const std::string& log) {
        const std::string command =
            "cd '" + folder_.string() + "' && " + HostCommand(arguments + " > '" + log + ".log' 2>&1");
        ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(folder_ / (log + ".log"));
    }
    std::string File(const std::string& file) { return ReadAll(folder_ / file); }
    // A saved document without the largest handle value the run handed out
    // (documents opened beside it take handle values too).
    std::string Saved(const std::string& file) {
        std::istringstream text(File(file));
        std::string kept;
        for (std::string line; std::getline(text, line);)
            if (line.find("\"lastHandle\"") == std::string::npos) kept += line + "\n";
        return kept;
    }
    // How many paths an SVG the host wrote holds.
    size_t SvgPaths(const std::string& file) {
        const std::string text = File(file);
        size_t count = 0;
        for (size_t at = text.find("<path"); at != std::string::npos; at = text.find("<path", at + 1)) ++count;
        return count;
    }

    std::filesystem::path folder_;
};

}  // namespace host_tests
