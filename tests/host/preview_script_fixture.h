// Runs short scripts through the command-line host in one scratch folder per
// test suite and reads back the previews they write.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gray_png_file.h"
#include "host_program.h"
#include "scratch_folder.h"

namespace host_tests {

class PreviewScriptTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = MakeScratchFolder("velmar-preview");
        ASSERT_FALSE(folder_.empty());
    }
    static void TearDownTestSuite() {
        RemoveScratchFolder(folder_);
    }

    // A shared document of the reference scenes (tests/scenes/common), copied
    // into the folder under `as`.
    static void CopySceneDocument(const char* name, const char* as) {
        std::filesystem::copy_file(std::filesystem::path(VELMAR_SOURCE_DIR) / "tests" / "scenes" / "common" / name,
                                   folder_ / as, std::filesystem::copy_options::overwrite_existing);
    }

    // Runs the script as NAME.script in the folder; false when the host
    // failed. `output` takes what the host printed. `environment` (say
    // "OMP_NUM_THREADS=2 ") goes before the host's command.
    static bool RunScript(const std::string& name, const std::string& script, std::string* output,
                          const std::string& environment = "") {
        std::ofstream(folder_ / (name + ".script")) << script;
        const std::string command =
            "cd '" + folder_.string() + "' && " + environment + HostCommand(name + ".script > " + name + ".log 2>&1");
        const int status = std::system(command.c_str());
        *output = ReadWholeFile(folder_ / (name + ".log"));
        return status == 0;
    }

    // The preview the host wrote to NAME.png in the folder.
    static GrayImage ReadPreview(const std::string& name) {
        GrayImage image;
        std::string error;
        EXPECT_TRUE(ReadGrayPng(folder_ / (name + ".png"), &image, &error)) << name << ": " << error;
        return image;
    }

    // Runs the script, then Show Engrave, in the folder and reads the preview
    // it wrote to NAME.png.
    static GrayImage Preview(const std::string& name, const std::string& script, const std::string& environment = "") {
        std::string output;
        EXPECT_TRUE(RunScript(name, script + "flyout 138\npreview " + name + ".png\nshutdown\n", &output, environment))
            << output;
        return ReadPreview(name);
    }

    // Every update solves the whole grid under this environment, so a preview
    // an update left equals, byte for byte, a full render of the same document.
    static constexpr char kSolveWholeGrid[] = "VELMAR_PREVIEW_SOLVE_WHOLE_GRID=1 ";

    // After a session (run with kSolveWholeGrid) that wrote NAME-live.png and
    // saved NAME.json: a fresh host opens the document, runs `view`, shows it
    // and must show the same preview.
    static void ExpectAsAFreshHostRenders(const std::string& name, const std::string& view) {
        std::string output;
        ASSERT_TRUE(RunScript(name + "-fresh",
                              "open " + name + ".json\nstart\n" + view + "flyout 138\nflyout 138\npreview " + name +
                                  "-fresh.png\n",
                              &output, kSolveWholeGrid))
            << output;
        const GrayImage live = ReadPreview(name + "-live"), fresh = ReadPreview(name + "-fresh");
        ASSERT_GT(live.width, 100);
        ASSERT_EQ(live.pixels.size(), fresh.pixels.size());
        EXPECT_EQ(live.pixels, fresh.pixels) << live.Distance(fresh);
    }

    static inline std::filesystem::path folder_;
};

}  // namespace host_tests
