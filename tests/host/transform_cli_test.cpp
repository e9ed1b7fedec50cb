// Transforms through the command-line host (turned, scaled with and without
// the stroke widths, reflected, sheared about the art's centre) on the bundled
// examples as their scripts leave them: live art follows its own transform
// and its source's at once, as a refresh and a reopened document draw it; the
// shown preview follows a transformed original image as a whole render does.
#include <gtest/gtest.h>

#include <string>

#include "example_sessions.h"

namespace host_tests {
namespace {

using TransformCli = ExampleSessions;

constexpr const char* kMatrices[] = {"0 1 -1 0", "1.5 0 0 1.5 strokes", "-1 0 0 1", "1 0 0.5 1"};

TEST_F(TransformCli, LiveArtFollowsItsOwnAndItsSourcesTransformAtOnce) {
    struct Case {
        const char* example;
        const char* art;
        const char* layer;
    };
    const Case cases[] = {
        {"stipple", "Stipple/0", "Stipple"},         {"stipple", "Stipple/0/edit/0", "Stipple"},
        {"crop", "Shape/0", "Shape"},                {"crop", "Shape/0/edit/0", "Shape"},
        {"crop", "Hatch/0", "Hatch"},                {"streamlines", "Streamlines/0/edit/2", "Streamlines"},
        {"spiro-blend", "Blend/0/edit/1", "Blend"},  {"dash", "Lines/3", "Lines"},
    };
    int row = 0;
    for (const Case& c : cases) {
        const std::string name = c.example;
        MakeExample(name);
        // Each art two of the transforms, every transform four arts.
        const int i = row / 2;
        for (const char* m : {kMatrices[i % 4], kMatrices[(i + 1) % 4]}) {
            const std::string out = "t" + std::to_string(row++);
            const std::string refresh = std::string("select ") + c.layer + "; flyout 140";
            Session("open out/" + name + ".json; start; transform " + c.art + " " + m + "; svg " + out +
                        ".svg; save " + out + ".json; " + refresh + "; svg " + out + "-refreshed.svg; open " + out +
                        ".json; " + refresh + "; svg " + out + "-reopened.svg",
                    out);
            EXPECT_TRUE(File(out + ".svg") == File(out + "-refreshed.svg")) << c.art << " " << m;
            EXPECT_TRUE(File(out + ".svg") == File(out + "-reopened.svg")) << c.art << " " << m;
        }
    }
}

TEST_F(TransformCli, ThePreviewFollowsTheOriginalImageScaledOrReflected) {
    MakeExample("dash");
    int row = 0;
    for (const char* m : {"1.5 0 0 1.5", "0.5 0 0 0.5", "-1 0 0 1", "1 0 0 -1"}) {
        const std::string out = "o" + std::to_string(row++);
        Session("open out/dash.json; start; transform [*]/0 " + std::string(m) + "; preview " + out +
                    ".png; flyout 138; flyout 138; preview " + out + "-whole.png",
                out);
        EXPECT_TRUE(File(out + ".png") == File(out + "-whole.png")) << m;
        EXPECT_FALSE(File(out + ".png") == File("out/dash-preview.png")) << m;
    }
}

}  // namespace
}  // namespace host_tests
