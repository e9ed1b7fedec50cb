// Black/white line fusing driven through the command line: ticking the panel's
// fusing box keeps every line of the layer in the preview.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/io/png_codec.h"
#include "host_program.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Gray {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
    double Mean() const {
        double sum = 0;
        for (uint8_t p : pixels) sum += p;
        return pixels.empty() ? -1 : sum / static_cast<double>(pixels.size());
    }
};

Gray ReadPng(const fs::path& path) {
    const std::string text = ReadText(path);
    const std::vector<uint8_t> png(text.begin(), text.end());
    Gray gray;
    if (png.size() < 24) return gray;
    auto be32 = [&](size_t at) {
        return static_cast<int32_t>(uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 |
                                    uint32_t{png[at + 2]} << 8 | png[at + 3]);
    };
    gray.width = be32(16);
    gray.height = be32(20);
    std::string error;
    EXPECT_TRUE(host::DecodeGrayPng(png, gray.width, gray.height, &gray.pixels, &error)) << error;
    return gray;
}

// A scratch folder holding a copy of the bundled examples.
class FusingScript : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "velmar-fusing-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fs::copy(fs::path(VELMAR_SOURCE_DIR) / "examples", folder_ / "examples", fs::copy_options::recursive);
        fs::create_directories(folder_ / "out");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // Runs the actions; answers the host's exit status, the log in `log`.
    int Run(const std::string& actions, std::string& log) {
        const std::string command =
            "cd '" + folder_.string() + "' && " + host_tests::HostCommand("-c \"" + actions + "\" > host.log 2>&1");
        const int status = std::system(command.c_str());
        log = ReadText(folder_ / "host.log");
        return status;
    }
    fs::path folder_;
};

// The main job's lines are all black: fusing finds no partners, and the layer
// must look exactly as it does without fusing.
TEST_F(FusingScript, TickingTheFusingBoxKeepsEveryLineOfTheLayer) {
    const std::string start = "open examples/engrave.json; start; select Original/0; flyout 101; ";
    std::string log;
    ASSERT_EQ(Run(start + "flyout 138; preview out/plain.png; shutdown", log), 0) << log;
    ASSERT_EQ(Run(start + "layer Lines; panel-click 23; flyout 138; preview out/fused.png; shutdown", log), 0)
        << log;
    const Gray plain = ReadPng(folder_ / "out" / "plain.png");
    const Gray fused = ReadPng(folder_ / "out" / "fused.png");
    ASSERT_GT(plain.width, 100);
    ASSERT_EQ(fused.width, plain.width);
    ASSERT_EQ(fused.height, plain.height);
    EXPECT_LT(plain.Mean(), 240) << "the lines darken the plain preview";
    EXPECT_EQ(fused.pixels, plain.pixels) << "plain mean " << plain.Mean() << ", fused mean " << fused.Mean();
}

}  // namespace
