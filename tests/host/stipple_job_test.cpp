// The stipple example end to end: the command-line host replays
// examples/stipple.script, and the stipple art it leaves in the saved
// document, the preview and the line art are read back; further sessions
// release, expand and refresh the art.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "address_sanitizer.h"
#include "gray_png_file.h"
#include "host/io/document_file.h"
#include "host/model/document.h"
#include "host_files.h"
#include "host_program.h"
#include "sdk/result_codes.h"
#include "scratch_folder.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;

// The standard deviation of the gray in a box given as fractions of the image.
double Spread(const GrayImage& image, double left, double top, double right, double bottom) {
    double sum = 0, sum2 = 0, n = 0;
    for (int row = static_cast<int>(top * image.height); row < static_cast<int>(bottom * image.height); ++row)
        for (int c = static_cast<int>(left * image.width); c < static_cast<int>(right * image.width); ++c) {
            const double v = image.pixels[static_cast<size_t>(row) * image.width + c];
            sum += v;
            sum2 += v * v;
            ++n;
        }
    return n > 0 ? std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n))) : 0;
}

struct Place {
    double x, y;
    bool operator==(const Place&) const = default;
};

// A box in document points, y up.
struct Box {
    double left, top, right, bottom;
};

// The dots come within a pitch of each edge of the box, and as near to each.
void ExpectNearEveryEdgeAlike(const std::vector<Place>& dots, const Box& box, double pitch) {
    double left = INFINITY, right = INFINITY, bottom = INFINITY, top = INFINITY;
    for (const Place& d : dots) {
        left = std::min(left, d.x - box.left);
        right = std::min(right, box.right - d.x);
        bottom = std::min(bottom, d.y - box.bottom);
        top = std::min(top, box.top - d.y);
    }
    for (const double gap : {left, right, bottom, top}) EXPECT_LT(gap, pitch);
    EXPECT_LT(std::max({left, right, bottom, top}) - std::min({left, right, bottom, top}), pitch / 2)
        << "left " << left << ", right " << right << ", bottom " << bottom << ", top " << top;
}

class StippleJob : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = MakeScratchFolder("velmar-stipple-job");
        ASSERT_FALSE(folder_.empty());
        const fs::path examples = fs::path(VELMAR_SOURCE_DIR) / "examples";
        fs::create_directories(folder_ / "examples");
        fs::create_directories(folder_ / "out");
        fs::copy_file(examples / "stipple.json", folder_ / "examples" / "stipple.json");
        fs::copy_file(examples / "stipple.script", folder_ / "examples" / "stipple.script");
        status_ = Run("examples/stipple.script", "host.log");
    }
    static void TearDownTestSuite() {
        RemoveScratchFolder(folder_);
    }
    void SetUp() override { ASSERT_EQ(status_, 0) << ReadWholeFile(folder_ / "host.log"); }

    // The host with the arguments; `before` goes in front of it in the shell
    // (a variable's setting, a limit).
    static int Run(const std::string& arguments, const char* log, const std::string& before = "") {
        const std::string command =
            "cd '" + folder_.string() + "' && " + before + HostCommand(arguments + " > " + log + " 2>&1");
        return std::system(command.c_str());
    }
    static std::unique_ptr<host::Document> Load(const std::string& name) {
        std::string error;
        auto document = host::LoadDocumentFile((folder_ / "out" / (name + ".json")).string(), &error);
        EXPECT_TRUE(document) << error;
        return document;
    }
    // A session on the example's saved document, then that session's saved document.
    static std::unique_ptr<host::Document> Session(const std::string& actions, const std::string& name) {
        return SessionOn("stipple", actions, name);
    }
    static std::unique_ptr<host::Document> SessionOn(const std::string& opened, const std::string& actions,
                                                     const std::string& name, const std::string& before = "") {
        const std::string script =
            "open out/" + opened + ".json; start; " + actions + "; save out/" + name + ".json; shutdown";
        const std::string log = name + ".log";
        EXPECT_EQ(Run("-c \"" + script + "\"", log.c_str(), before), 0) << ReadWholeFile(folder_ / log);
        return Load(name);
    }
    // The example's document with its source changed, saved as out/NAME.json.
    static void SaveExampleWith(const std::string& name, const std::function<void(host::PathData&)>& change) {
        std::string error;
        auto document =
            host::LoadDocumentFile((fs::path(VELMAR_SOURCE_DIR) / "examples" / "stipple.json").string(), &error);
        ASSERT_TRUE(document) << error;
        host::Art* source = document->FindLayerTitled(u"Stipple")->Group().FirstChild();
        ASSERT_TRUE(source && source->Path());
        change(*source->Path());
        ASSERT_TRUE(host::SaveDocumentFile(*document, (folder_ / "out" / (name + ".json")).string(), &error)) << error;
    }
    // The actions that assign the original, set the line interval and make the
    // stipple art, then the session's saved document.
    static std::unique_ptr<host::Document> MakeStippleOn(const std::string& opened, const std::string& interval,
                                                         const std::string& name, const std::string& first = "") {
        return SessionOn(opened,
                         first + "select Original/0; flyout 101; dialog \\\"type 4 " + interval +
                             ", ok\\\"; flyout 102; select Stipple/0; flyout-command 134",
                         name);
    }
    static const host::Art* StippleArt(const host::Document& document) {
        for (const host::Art* a : ChildrenOf(LayerTitled(document, u"Stipple")->Group()))
            if (a->Plugin() && a->Plugin()->groupName == "Ostrand Stipple") return a;
        return nullptr;
    }
    static std::vector<Place> Dots(const host::Art& group) {
        std::vector<Place> dots;
        for (const host::Art* dot : ChildrenOf(group))
            if (dot->Path() && dot->Name() == u"[.]") dots.push_back({dot->Path()->anchors[0].point.x, dot->Path()->anchors[0].point.y});
        return dots;
    }

    static inline fs::path folder_;
    static inline int status_ = -1;
};

TEST_F(StippleJob, TheCircleFillsWithDotsThatKeepOffTheFilledSpot) {
    const auto document = Load("stipple");
    ASSERT_TRUE(document);
    const host::Art* art = StippleArt(*document);
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->Plugin()->data.size(), 16u);
    const std::vector<const host::Art*> sources = ChildrenOf(*art->Plugin()->editGroup);
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0]->Name(), u"source");
    EXPECT_EQ(art->Plugin()->resultGroup->Name(), u"[..]");
    const std::vector<Place> dots = Dots(*art->Plugin()->resultGroup);
    EXPECT_GT(dots.size(), 1000u);
    // The spot of layer "Lines": a filled circle of radius 8 points.
    const host::Art* spot = nullptr;
    for (const host::Art* a : ChildrenOf(LayerTitled(*document, u"Lines")->Group()))
        if (a->Name() == u"spot") spot = a;
    ASSERT_NE(spot, nullptr);
    const HostPoint right = spot->Path()->anchors[0].point, left = spot->Path()->anchors[2].point;
    const Place centre{(right.x + left.x) / 2, (right.y + left.y) / 2};
    int inside = 0;
    for (const Place& d : dots) inside += std::hypot(d.x - centre.x, d.y - centre.y) < 6;
    EXPECT_EQ(inside, 0);
}

TEST_F(StippleJob, ThePreviewAndTheLineArtShowTheDots) {
    const std::string svg = ReadWholeFile(folder_ / "out" / "stipple-lines.svg");
    size_t paths = 0;
    for (size_t at = svg.find("<path "); at != std::string::npos; at = svg.find("<path ", at + 1)) ++paths;
    EXPECT_GT(paths, 1000u);
    const auto released = Session("select Stipple; flyout-command 135; preview out/released.png", "released");
    ASSERT_TRUE(released);
    GrayImage with, without;
    std::string error;
    ASSERT_TRUE(ReadGrayPng(folder_ / "out" / "stipple-preview.png", &with, &error)) << error;
    ASSERT_TRUE(ReadGrayPng(folder_ / "out" / "released.png", &without, &error)) << error;
    ASSERT_EQ(with.width, without.width);
    // Inside the circle the dots make a grain of dark and light pixels; the
    // image's smooth tone shows there once they are gone.
    const double grain = Spread(with, 0.3, 0.22, 0.5, 0.28), smooth = Spread(without, 0.3, 0.22, 0.5, 0.28);
    EXPECT_GT(grain, 40);
    EXPECT_GT(grain, 3 * smooth);
}

TEST_F(StippleJob, ReleaseGivesTheSourceBackAndExpandKeepsTheDots) {
    const auto released = Session("select Stipple; flyout-command 135", "release");
    ASSERT_TRUE(released);
    EXPECT_EQ(StippleArt(*released), nullptr);
    const std::vector<const host::Art*> left = ChildrenOf(LayerTitled(*released, u"Stipple")->Group());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->Name(), u"source");

    const auto before = Load("stipple");
    const auto expanded = Session("select Stipple; flyout-command 136", "expand");
    ASSERT_TRUE(before && expanded);
    EXPECT_EQ(StippleArt(*expanded), nullptr);
    const std::vector<const host::Art*> groups = ChildrenOf(LayerTitled(*expanded, u"Stipple")->Group());
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(Dots(*groups[0]), Dots(*StippleArt(*before)->Plugin()->resultGroup));
}

TEST_F(StippleJob, RefreshingTheArtGivesTheSameDots) {
    const auto before = Load("stipple");
    const auto refreshed = Session("select Stipple; flyout 140", "refreshed");
    ASSERT_TRUE(before && refreshed);
    const std::vector<Place> dots = Dots(*StippleArt(*refreshed)->Plugin()->resultGroup);
    EXPECT_GT(dots.size(), 1000u);
    EXPECT_EQ(dots, Dots(*StippleArt(*before)->Plugin()->resultGroup));
}

// The relaxation shares its work among the threads the host allows: the saved
// document is the same, byte for byte, whatever their number.
TEST_F(StippleJob, TheSavedDotsAreTheSameForOneTwoAndEightThreads) {
    std::vector<std::string> saved;
    for (const char* threads : {"1", "2", "8"}) {
        const std::string name = std::string("threads-") + threads;
        ASSERT_TRUE(SessionOn("stipple", "select Stipple; flyout 140", name,
                              std::string("OMP_NUM_THREADS=") + threads + " "));
        saved.push_back(ReadWholeFile(folder_ / "out" / (name + ".json")));
    }
    ASSERT_NE(saved[0].find("\"[.]\""), std::string::npos);
    EXPECT_TRUE(saved[1] == saved[0]) << "2 threads";
    EXPECT_TRUE(saved[2] == saved[0]) << "8 threads";
}

// The art of layer "Lines" moved into a sublayer of it: a hidden sublayer is
// not drawn, so it must keep no dot away, as a hidden layer keeps none.
TEST_F(StippleJob, HiddenSublayersKeepNoDotsAwayVisibleOnesDo) {
    const auto example = Load("stipple");
    const auto hiddenLayer = Session("hide-layer Lines; select Stipple; flyout 140", "hidden-layer");
    ASSERT_TRUE(example && hiddenLayer);
    const std::vector<Place> masked = Dots(*StippleArt(*example)->Plugin()->resultGroup);
    const std::vector<Place> unmasked = Dots(*StippleArt(*hiddenLayer)->Plugin()->resultGroup);
    ASSERT_GT(unmasked.size(), masked.size() + 100) << "the lines and the spot keep dots away";
    struct Case {
        const char* name;
        bool visible;
        const std::vector<Place>& dots;
    };
    for (const Case c : {Case{"sublayer-hidden", false, unmasked}, Case{"sublayer-visible", true, masked}}) {
        auto document = Load("stipple");
        ASSERT_TRUE(document);
        host::Layer* lines = document->FindLayerTitled(u"Lines");
        ASSERT_NE(lines, nullptr);
        host::Layer* sublayer = document->InsertSublayer(*lines, lines->Group().FirstChild(), u"Sub");
        ASSERT_NE(sublayer, nullptr);
        sublayer->visible = c.visible;
        while (host::Art* art = sublayer->Group().Next())
            ASSERT_EQ(document->MoveArt(*art, kHostPlaceInsideLast, sublayer->Group()), kHostOK);
        std::string error;
        ASSERT_TRUE(host::SaveDocumentFile(*document, (folder_ / "out" / (std::string(c.name) + ".json")).string(),
                                           &error))
            << error;
        const auto refreshed = SessionOn(c.name, "select Stipple; flyout 140", std::string(c.name) + "-refreshed");
        ASSERT_TRUE(refreshed) << c.name;
        EXPECT_EQ(Dots(*StippleArt(*refreshed)->Plugin()->resultGroup), c.dots) << c.name;
    }
}

// The dots keep off the line art below them and take their pitch from the line
// interval: after a change of either the art holds at once the dots a refresh
// makes, and an undo gives the example's dots back.
TEST_F(StippleJob, DotsFollowTheLinesBelowThemAndTheLineInterval) {
    const auto example = Load("stipple");
    ASSERT_TRUE(example);
    const std::vector<Place> made = Dots(*StippleArt(*example)->Plugin()->resultGroup);
    struct Case {
        const char* name;
        const char* actions;
        bool changesDots;
    };
    const Case cases[] = {
        {"lines-moved", "move Lines 10 0", true},
        {"spot-moved", "move Lines/0 0 12", true},
        {"lines-hidden", "hide-layer Lines", true},
        {"lines-shown-again", "hide-layer Lines; show-layer Lines", false},
        {"line-widened", "stroke-width Lines/3 1.5", true},
        {"interval-widened", "dialog \\\"type 4 5, ok\\\"; flyout 102", true},
        {"move-undone", "move Lines 10 0; undo", false},
    };
    for (const Case& c : cases) {
        const std::string name = c.name;
        // The preview shows the dots as a fresh render of the document does.
        const std::string previews = std::string(c.actions) + "; preview out/" + name + "-live.png; flyout 138; " +
                                     "flyout 138; preview out/" + name + "-fresh.png";
        const auto followed = Session(previews, name);
        const auto refreshed = Session(std::string(c.actions) + "; select Stipple; flyout 140", name + "-refreshed");
        ASSERT_TRUE(followed && refreshed) << c.name;
        const std::vector<Place> dots = Dots(*StippleArt(*followed)->Plugin()->resultGroup);
        const std::vector<Place> redone = Dots(*StippleArt(*refreshed)->Plugin()->resultGroup);
        EXPECT_TRUE(dots == redone) << c.name << ": " << dots.size() << " dots, " << redone.size() << " refreshed";
        EXPECT_EQ(dots != made, c.changesDots) << c.name;
        EXPECT_TRUE(ReadWholeFile(folder_ / "out" / (name + "-live.png")) ==
                    ReadWholeFile(folder_ / "out" / (name + "-fresh.png")))
            << c.name << ": the preview differs from a fresh render";
    }
}

// A crop art holding the stipple art draws its result from the dots: the
// dots keep off the art below the crop art, not off their own copies, so that
// after a move of the lines below both are brought up to date once and none is
// left waiting for an update.
TEST_F(StippleJob, StippleArtInsideACropArtFollowsTheLinesOnce) {
    {
        const auto made = Load("stipple");
        ASSERT_TRUE(made);
        host::Art* stipple = const_cast<host::Art*>(StippleArt(*made));
        ASSERT_NE(stipple, nullptr);
        host::Art* crop = nullptr;
        ASSERT_EQ(made->NewArt(host::ArtType::plugin, kHostPlaceAbove, *stipple, &crop), kHostOK);
        crop->Plugin()->groupName = "Ostrand Crop";
        crop->Plugin()->dirty = true;
        ASSERT_EQ(made->MoveArt(*stipple, kHostPlaceInsideLast, *crop->Plugin()->editGroup), kHostOK);
        std::string error;
        ASSERT_TRUE(host::SaveDocumentFile(*made, (folder_ / "out" / "nested.json").string(), &error)) << error;
    }
    const auto moved = SessionOn("nested", "move Lines 10 0", "nested-moved");
    ASSERT_TRUE(moved);
    const host::Art* crop = LayerTitled(*moved, u"Stipple")->Group().FirstChild();
    ASSERT_TRUE(crop && crop->Plugin());
    const host::Art* stipple = crop->Plugin()->editGroup->FirstChild();
    ASSERT_TRUE(stipple && stipple->Plugin());
    EXPECT_FALSE(crop->Plugin()->dirty) << "the crop art waits for an update";
    EXPECT_FALSE(stipple->Plugin()->dirty) << "the stipple art waits for an update";
    const std::vector<Place> dots = Dots(*stipple->Plugin()->resultGroup);
    EXPECT_GT(dots.size(), 1000u);
    EXPECT_EQ(ChildrenOf(*crop->Plugin()->resultGroup).size(), dots.size());
}

// At the finest line interval the example's circle would ask for a window of
// some two billion pixels: the update the move brings refuses it, the host
// shows the alert and the answer, and the dots the art had stay.
TEST_F(StippleJob, AnIntervalTooFineForTheArtIsRefusedAndSaid) {
    const auto before = Load("stipple");
    const auto refused =
        Session("dialog \\\"type 4 0.01, ok\\\"; flyout 102; move Stipple/0 1 0", "too-fine");
    ASSERT_TRUE(before && refused);
    EXPECT_EQ(Dots(*StippleArt(*refused)->Plugin()->resultGroup), Dots(*StippleArt(*before)->Plugin()->resultGroup));
    const std::string log = ReadWholeFile(folder_ / "too-fine.log");
    EXPECT_NE(log.find("alert: The stipple cannot be made at a line interval of 0.01 pt over 117 x 117 pt: it needs "),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("update of \"Ostrand Stipple\" art answered 558712141 '!MEM'"), std::string::npos) << log;
}

// The example's circle grown to 2,340 points, stippled at a line interval of
// 2, then refreshed at 0.05: the window would be the whole image at 60 pixels
// a point, about 10^8 pixels, gigabytes of work and dots. Held to the memory
// the preview may take, the refresh is refused before any work with an alert
// that names the interval and the size, and the dots stay; the same under an
// address space of 3 GB (a quarter of it is set aside).
TEST_F(StippleJob, AStippleBeyondTheMemoryBoundIsRefusedAtOnceAndKeepsItsDots) {
    SaveExampleWith("big", [](host::PathData& path) {
        constexpr HostPoint kCentre{0, 17.5};
        for (host::Anchor& anchor : path.anchors)
            for (HostPoint* p : {&anchor.point, &anchor.in, &anchor.out})
                *p = HostPoint{kCentre.x + (p->x - kCentre.x) * 20, kCentre.y + (p->y - kCentre.y) * 20};
    });
    const auto made = MakeStippleOn("big", "2", "big-made");
    ASSERT_TRUE(made);
    const std::vector<Place> dots = Dots(*StippleArt(*made)->Plugin()->resultGroup);
    ASSERT_GT(dots.size(), 1000u);
    const std::string refresh = "dialog \\\"type 4 0.05, ok\\\"; flyout 102; select Stipple; flyout 140";
    struct Case {
        const char* name;
        const char* before;
        const char* bound;
    };
    std::vector<Case> cases = {{"budget", "VELMAR_PREVIEW_MEMORY_MB=500 ", "more than the 500 MB set aside"}};
#if !defined(VELMAR_ADDRESS_SANITIZER)
    cases.push_back({"address-space", "ulimit -v 3000000 && ", "more than the 732 MB set aside"});
#endif
    for (const Case& c : cases) {
        const auto refused = SessionOn("big-made", refresh, std::string("big-") + c.name, c.before);
        ASSERT_TRUE(refused) << c.name;
        EXPECT_EQ(Dots(*StippleArt(*refused)->Plugin()->resultGroup), dots) << c.name;
        const std::string log = ReadWholeFile(folder_ / (std::string("big-") + c.name + ".log"));
        EXPECT_NE(log.find("alert: The stipple cannot be made at a line interval of 0.05 pt over 2340 x 2340 pt"),
                  std::string::npos)
            << c.name << "\n" << log;
        EXPECT_NE(log.find(c.bound), std::string::npos) << c.name << "\n" << log;
    }
}

// A square over the sphere's dark lower right, its edges on image pixel
// boundaries, stippled 0.1 points apart (line interval 0.05): an image pixel
// (half a point) is five dot pitches. The dots come as close to each of the
// four edges: none leaves a strip of an image pixel bare at the right or the
// bottom.
TEST_F(StippleJob, DotsReachAllFourEdgesOfTheSourceAlike) {
    constexpr double kLeft = 30, kRight = 36, kBottom = -14, kTop = -8;
    SaveExampleWith("square", [&](host::PathData& path) {
        path.anchors.clear();
        for (const HostPoint p : {HostPoint{kLeft, kBottom}, HostPoint{kRight, kBottom}, HostPoint{kRight, kTop},
                                  HostPoint{kLeft, kTop}})
            path.anchors.push_back(host::Anchor{p, p, p, 1});
    });
    const auto made = MakeStippleOn("square", "0.05", "square-made", "hide-layer Lines; ");
    ASSERT_TRUE(made);
    const std::vector<Place> dots = Dots(*StippleArt(*made)->Plugin()->resultGroup);
    ASSERT_GT(dots.size(), 1000u);
    ExpectNearEveryEdgeAlike(dots, Box{kLeft, kTop, kRight, kBottom}, 0.1);
}

// Over a coarse original (12 x 8 pixels of 10 points, one dark gray) the dots
// fill the image to its far edges: each pixel covers its square, the last
// column and row included, and the dots keep as near to each edge.
TEST_F(StippleJob, DotsReachAllFourEdgesOfACoarseImageAlike) {
    constexpr double kLeft = -60, kTop = 40, kRight = 60, kBottom = -40;
    SaveExampleWith("coarse", [&](host::PathData& path) {
        path.anchors.clear();
        for (const HostPoint p : {HostPoint{-80, -60}, HostPoint{80, -60}, HostPoint{80, 60}, HostPoint{-80, 60}})
            path.anchors.push_back(host::Anchor{p, p, p, 1});
    });
    {
        std::string error;
        auto document = host::LoadDocumentFile((folder_ / "out" / "coarse.json").string(), &error);
        ASSERT_TRUE(document) << error;
        host::RasterData* image = document->FindLayerTitled(u"Original")->Group().FirstChild()->Raster();
        ASSERT_TRUE(image);
        image->Resize(12, 8);
        std::fill(image->pixels.begin(), image->pixels.end(), uint8_t{70});
        image->matrix = HostMatrix{10, 0, 0, 10, kLeft, kTop};
        ASSERT_TRUE(host::SaveDocumentFile(*document, (folder_ / "out" / "coarse.json").string(), &error)) << error;
    }
    const auto made = MakeStippleOn("coarse", "2", "coarse-made", "hide-layer Lines; ");
    ASSERT_TRUE(made);
    const std::vector<Place> dots = Dots(*StippleArt(*made)->Plugin()->resultGroup);
    ASSERT_GT(dots.size(), 500u);
    ExpectNearEveryEdgeAlike(dots, Box{kLeft, kTop, kRight, kBottom}, 2);
}

TEST_F(StippleJob, FlyoutCommandRefusesWhatItCannotSend) {
    struct Case {
        const char* script;
        const char* says;
    };
    for (const Case c : {Case{"open out/stipple.json; start; flyout-command 138", "is chosen with 'flyout'"},
                         Case{"open out/stipple.json; start; flyout-command x", "not a command id"},
                         Case{"open out/stipple.json; flyout-command 134", "is the plug-in started?"}}) {
        EXPECT_NE(Run(std::string("-c \"") + c.script + "\"", "refused.log"), 0) << c.script;
        EXPECT_NE(ReadWholeFile(folder_ / "refused.log").find(c.says), std::string::npos)
            << ReadWholeFile(folder_ / "refused.log");
    }
}

}  // namespace
}  // namespace host_tests
