// The streamline art's update over guides drawn by hand: the interval of art
// without data or with short data, 'void' without a visible guide, identical
// lines from two updates, the cut by "X", the fixed guide, and stored values
// that would give no grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "document/line_interval.h"
#include "effects/streamline_dialog.h"
#include "effects/streamline_compute.h"
#include "effects/streamline_field.h"
#include "effects/streamline_params.h"
#include "effects_fixture.h"
#include "shell/art_matcher.h"
#include "shell/module_objects.h"
#include "shell/result_codes.h"

namespace {

using effects_tests::EffectsTest;
using host::Art;

class StreamlineUpdate : public EffectsTest {
protected:
    StreamlineUpdate() {
        // The document interval of 2 is what art without stored data falls back to; the first test
        // counts about 20 lines over the 40 points between the two guides.
        doc->Dict().Set(kStrokeIntervalKey, 2.0);
        // The edit group holds the guides and the result group receives the lines; both pointers
        // stay valid for the whole test.
        art = &Add(host::ArtType::plugin, LayerGroup());
        edit = art->Plugin()->editGroup;
        result = art->Plugin()->resultGroup;
    }

    // A straight open guide from a to b in the edit group, stroked.
    Art& Guide(HostPoint a, HostPoint b) {
        Art& path = Add(host::ArtType::path, *edit);
        // Both handles of each anchor sit on its point, so the guide is one straight segment from
        // a to b.
        path.Path()->anchors = {host::Anchor{a, a, a, 1}, host::Anchor{b, b, b, 1}};
        path.Path()->style.strokePaint = 1;
        path.Path()->style.strokeWidth = 0.2;
        return path;
    }
    // The two guides most cases use: y = 0 and y = 40, x from 0 to 100.
    void TwoGuides() {
        Guide({0, 0}, {100, 0});
        Guide({0, 40}, {100, 40});
    }
    // The data is resized to exactly `bytes`, so a call with 8 leaves only the leading interval
    // stored and the update must fill the later fields itself.
    void Store(const StreamlineParams& p, size_t bytes = sizeof(StreamlineParams)) {
        art->Plugin()->data.resize(bytes);
        std::memcpy(art->Plugin()->data.data(), &p, bytes);
    }
    // Runs the streamline group's update on this art and returns its error code, 0 on success.
    HostErr Update() { return gStreamLineGroup.Update(art->Handle()); }

    // Dx and Dy measure only the end-to-end span of a line, so a line that wanders and comes back
    // scores small on both.
    struct Line {
        std::vector<HostPoint> points;
        double Dx() const { return std::fabs(points.back().x - points.front().x); }
        double Dy() const { return std::fabs(points.back().y - points.front().y); }
    };
    // The result group's children are read in order, and the tests that compare runs do so index
    // by index, so the order of the lines matters as much as their points.
    std::vector<Line> Lines() {
        std::vector<Line> lines;
        for (Art* a : Children(*result)) {
            Line line;
            for (const host::Anchor& anchor : a->Path()->anchors) line.points.push_back(anchor.point);
            lines.push_back(line);
        }
        return lines;
    }
    // Lines running across most of the region in x.
    int32_t LongHorizontalLines() {
        int32_t n = 0;
        for (const Line& l : Lines()) n += l.Dx() > 60 && l.Dy() < 5;
        return n;
    }

    Art* art = nullptr;
    Art* edit = nullptr;
    Art* result = nullptr;
};

TEST_F(StreamlineUpdate, TheIntervalOfArtWithoutDataIsTheDocumentsAndShortDataKeepsTheDefaults) {
    TwoGuides();
    ASSERT_EQ(Update(), 0);
    const int32_t atDocumentInterval = LongHorizontalLines();
    EXPECT_GE(atDocumentInterval, 18) << "40 points at 2 points a line";
    EXPECT_LE(atDocumentInterval, 23);

    // 8 bytes: the interval; the rest keeps Rotation 0, so the lines stay level.
    StreamlineParams p = kDefaultStreamlineParams;
    p.interval = 4;
    p.rotation = 90;
    Store(p, 8);
    ASSERT_EQ(Update(), 0);
    // At interval 4 the 40 points between the guides give about 10 lines, hence the bounds 8 to
    // 12.
    const int32_t atFour = LongHorizontalLines();
    EXPECT_GE(atFour, 8);
    EXPECT_LE(atFour, 12);
    // Every line must also be long and level, so none is left over to count as short or turned.
    EXPECT_EQ(static_cast<int32_t>(Lines().size()) - atFour, 0) << "every line runs along the guides";

    // All 40 bytes: Rotation 90 turns the lines across the guides.
    Store(p);
    ASSERT_EQ(Update(), 0);
    ASSERT_FALSE(Lines().empty());
    int32_t across = 0;
    // A line counts as across when it spans more than 30 in y and less than 5 in x; 100 points of
    // guide length at interval 4 give about 25.
    for (const Line& l : Lines()) across += l.Dy() > 30 && l.Dx() < 5;
    EXPECT_GE(across, 20) << "100 points at 4 points a line";
}

// Each kind clears the edit group and adds a stray path to the result group, so an empty result
// afterwards shows that a void update still removes the lines of an earlier one.
TEST_F(StreamlineUpdate, WithoutAVisibleGuideTheAnswerIsVoidAndNoLinesShow) {
    const char* const cases[] = {"an empty edit group", "a hidden guide", "only a shape named X",
                                 "a guide smaller than half a point"};
    for (int kind = 0; kind < 4; ++kind) {
        const char* label = cases[kind];
        for (Art* a : Children(*edit)) doc->DisposeArt(*a);
        Add(host::ArtType::path, *result);  // a line of an earlier update
        if (kind == 1) doc->SetAttributes(Guide({0, 0}, {100, 0}), kHostArtHidden, kHostArtHidden);
        // A path named X is taken as a cut shape and not as a guide, so nothing is left to follow.
        if (kind == 2) doc->Rename(Guide({0, 0}, {100, 50}), u"X");
        // This guide is sqrt(0.3² + 0.1²), about 0.32 points long, below the half-point limit.
        if (kind == 3) Guide({0, 0}, {0.3, 0.1});
        EXPECT_EQ(Update(), kErrVoid) << label;
        EXPECT_TRUE(Children(*result).empty()) << label;
    }
}

// The points are compared exactly and not within a tolerance, so anything random in the update
// must come out the same for the same art and data.
TEST_F(StreamlineUpdate, TwoUpdatesGiveTheSameLines) {
    Guide({0, 0}, {100, 10});
    Guide({0, 40}, {100, 30});
    StreamlineParams p = kDefaultStreamlineParams;
    p.interval = 1.5;
    p.rotation = 12;
    Store(p);
    ASSERT_EQ(Update(), 0);
    const std::vector<Line> first = Lines();
    ASSERT_GT(first.size(), 10u);
    ASSERT_EQ(Update(), 0);
    const std::vector<Line> second = Lines();
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(second[i].points.size(), first[i].points.size()) << i;
        for (size_t k = 0; k < first[i].points.size(); ++k) {
            EXPECT_EQ(second[i].points[k].x, first[i].points[k].x);
            EXPECT_EQ(second[i].points[k].y, first[i].points[k].y);
        }
    }
}

// The square spans x 40 to 60 and y 10 to 30; no point may lie inside it shrunk by half a point,
// and lines must survive on both sides of it.
TEST_F(StreamlineUpdate, AShapeNamedXKeepsWhatLiesOutsideIt) {
    TwoGuides();
    // A closed square "X" in the middle of the region.
    Art& square = Add(host::ArtType::path, *edit);
    for (HostPoint q : {HostPoint{40, 10}, HostPoint{60, 10}, HostPoint{60, 30}, HostPoint{40, 30}})
        square.Path()->anchors.push_back(host::Anchor{q, q, q, 1});
    square.Path()->closed = true;
    doc->Rename(square, u"X");
    ASSERT_EQ(Update(), 0);
    int32_t left = 0, right = 0;
    for (const Line& l : Lines()) {
        for (const HostPoint& q : l.points)
            EXPECT_FALSE(q.x > 40.5 && q.x < 59.5 && q.y > 10.5 && q.y < 29.5) << q.x << ", " << q.y;
        // A line may run either way, so the right side counts a line whose first or last end lies
        // past x = 60.
        left += l.points.front().x < 40;
        right += l.points.back().x > 60 || l.points.front().x > 60;
    }
    EXPECT_GT(left, 5);
    EXPECT_GT(right, 5);
}

// Each y lies off the multiples of the interval 2; the 0.1 tolerance is 5 % of that interval.
TEST_F(StreamlineUpdate, AFixedGuideCarriesALineWhileNothingTurnsTheLines) {
    // Wherever the fixed guide lies, a line runs along it (within 5 % of the
    // interval); the random start phases alone would put it anywhere.
    for (const double y : {0.7, 1.3, 1.9}) {
        for (Art* a : Children(*edit)) doc->DisposeArt(*a);
        doc->Rename(Guide({0, y}, {100, y}), u"--");
        Guide({0, 40}, {100, 40});
        ASSERT_EQ(Update(), 0);
        bool along = false;
        for (const Line& l : Lines()) {
            bool close = l.Dx() > 60;
            // A line passes only if it spans more than 60 in x and every one of its points lies
            // within 0.1 of the fixed guide.
            for (const HostPoint& q : l.points) close = close && std::fabs(q.y - y) < 0.1;
            along = along || close;
        }
        EXPECT_TRUE(along) << "guide at y = " << y;
    }
}

// Each case must give its expected answer and finite points only; the data stays at its full size,
// so the update does not rewrite the stored values.
TEST_F(StreamlineUpdate, StoredValuesWithoutAGridGiveAClearAnswer) {
    TwoGuides();
    const double nan = std::nan("");
    const struct {
        const char* label;
        StreamlineParams params;
        HostErr expected;
    } cases[] = {
        {"interval 0 (the document's)", {0, 0, 10, 0, 1, 0}, 0},
        {"interval NaN", {nan, 0, 10, 0, 1, 0}, 0},
        {"negative interval", {-3, 0, 10, 0, 1, 0}, 0},
        {"rotation and amplitude NaN", {2, nan, nan, nan, 1, 0}, 0},
        {"a grid of 36 million cells", {0.011, 0, 10, 0, 1, 0}, kErrNoMemory},
        {"an interval larger than the guides", {1e300, 0, 10, 0, 1, 0}, 0},
    };
    for (const auto& c : cases) {
        Store(c.params);
        EXPECT_EQ(Update(), c.expected) << c.label;
        for (const Line& l : Lines())
            for (const HostPoint& q : l.points) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y)) << c.label;
        EXPECT_EQ(art->Plugin()->data.size(), sizeof(StreamlineParams)) << c.label << ": the data is left as stored";
    }
}

}  // namespace

namespace {

// The destructor clears both globals, so neither the art handle nor a pointer to a selection local
// to a test outlives that test.
class StreamlineApply : public StreamlineUpdate {
protected:
    ~StreamlineApply() override {
        gStreamlineArt = nullptr;
        gStreamlineSelection = nullptr;
    }
};

// The test expects values that differ from the stored ones only in reserved to count as equal and
// leave the data alone.
TEST_F(StreamlineApply, UnchangedValuesAreNotWrittenAgainChangedOnesAre) {
    TwoGuides();
    // The stored reserved word is not one the dialog writes: it shows whether
    // the data was written.
    StreamlineParams stored = kDefaultStreamlineParams;
    stored.interval = 3;
    stored.reserved = 7;
    Store(stored);
    gStreamlineArt = art->Handle();
    StreamlineParams values = stored;
    values.reserved = 0;
    ASSERT_EQ(ApplyStreamlineValues(values), 0);
    ASSERT_EQ(ApplyStreamlineValues(values), 0);
    StreamlineParams now{};
    std::memcpy(&now, art->Plugin()->data.data(), sizeof now);
    EXPECT_EQ(now.reserved, 7) << "equal values: nothing written";
    // Even without a write, the apply marks the art dirty so that it is updated again.
    EXPECT_TRUE(art->Plugin()->dirty) << "but the art is updated again";

    values.longLines = 0;
    ASSERT_EQ(ApplyStreamlineValues(values), 0);
    std::memcpy(&now, art->Plugin()->data.data(), sizeof now);
    EXPECT_EQ(now.reserved, 0);
    EXPECT_EQ(now.longLines, 0);
    // A change in longLines writes the whole value set, so reserved drops to 0 while the interval
    // of 3, copied into values, is kept.
    EXPECT_EQ(now.interval, 3);
}

TEST_F(StreamlineApply, AFailedCreationIsAnsweredNotTheRedraw) {
    // With no selection the apply answers kErrNoSelection before making any art.
    EXPECT_EQ(ApplyStreamlineValues(kDefaultStreamlineParams), kErrNoSelection) << "nothing selected";
    // The streamline group is not registered here: attaching it fails after
    // the art was made, and that failure is the answer.
    Select(AddLine({{0, 0}, {50, 0}}));
    ArtMatcher selection;
    // Collects the selected paths so that exactly the one line just added is what the apply works
    // from.
    selection.AddSpec(kHostArtPath, 0x801, kHostArtSelected);
    ASSERT_EQ(selection.CollectFromDocument(), 0);
    ASSERT_EQ(selection.Count(), 1);
    gStreamlineSelection = &selection;
    const HostErr answer = ApplyStreamlineValues(kDefaultStreamlineParams);
    EXPECT_NE(answer, 0);
    // The art is made and handed to the dialog even though attaching the group then fails.
    EXPECT_NE(gStreamlineArt, nullptr) << "the art made so far is the one the dialog works on";
}

}  // namespace

namespace {

using StreamlineField = StreamlineUpdate;

// The guide's direction (100, 50) normalises to (sqrt 0.8, sqrt 0.2), about (0.894, 0.447), and
// every sample, including ones far outside the grid or with a NaN coordinate, must return it.
TEST_F(StreamlineField, SamplesAtAndBeyondTheGridsLastCellStayInsideIt) {
    // A guide along x: its tangent (1, 0) everywhere, read at the far corner
    // of the grid (exactly cell N - 1) and beyond it.
    Art& guide = Guide({0, 0}, {100, 50});
    StreamlineDirectionField field;
    const HostArt guides[] = {guide.Handle()};
    ASSERT_EQ(BuildDirectionField(field, guides, 1), 0);
    EXPECT_EQ(field.side, 512);
    Vec2 corner{field.side - 1.0, field.side - 1.0};
    Vec2::Transform(corner, field.toDocument);
    const double d = std::sqrt(0.8), e = std::sqrt(0.2);
    for (const Vec2 p : {corner, Vec2{1e9, 1e9}, Vec2{-1e9, -1e9}, Vec2{std::nan(""), 0}}) {
        const Vec2 t = SampleDirectionField(field, p);
        EXPECT_NEAR(t.x, d, 1e-3) << p.x;
        EXPECT_NEAR(t.y, e, 1e-3) << p.x;
    }
}

}  // namespace

namespace {

TEST_F(StreamlineUpdate, TheLinesDoNotDependOnTheThreads) {
    Guide({0, 0}, {150, 10});
    Guide({0, 50}, {150, 45});
    StreamlineParams p = kDefaultStreamlineParams;
    p.interval = 1;
    p.rotation = 5;
    Store(p);
    std::vector<std::vector<Line>> runs;
    // Runs with 1, 3 and 0 threads; each run's lines must match the first run's exactly, point by
    // point in the same order.
    for (const int32_t threads : {1, 3, 0}) {
        gStreamlineThreads = threads;
        ASSERT_EQ(Update(), 0);
        runs.push_back(Lines());
    }
    // Resets the global so that later tests run with 0 threads.
    gStreamlineThreads = 0;
    ASSERT_GT(runs[0].size(), 40u);
    for (size_t r = 1; r < runs.size(); ++r) {
        ASSERT_EQ(runs[r].size(), runs[0].size()) << r;
        for (size_t i = 0; i < runs[0].size(); ++i) {
            ASSERT_EQ(runs[r][i].points.size(), runs[0][i].points.size()) << r << " line " << i;
            for (size_t k = 0; k < runs[0][i].points.size(); ++k) {
                ASSERT_EQ(runs[r][i].points[k].x, runs[0][i].points[k].x) << r << " line " << i << " point " << k;
                ASSERT_EQ(runs[r][i].points[k].y, runs[0][i].points[k].y) << r << " line " << i << " point " << k;
            }
        }
    }
}

}  // namespace

namespace {

// Refuses every request for new art with the code 'TEST', which the update must pass back
// unchanged.
HostErr RefuseNewArt(int16_t, int16_t, HostArt, HostArt*) { return HostFourCC('T', 'E', 'S', 'T'); }

TEST_F(StreamlineUpdate, AFailureToWriteTheLinesIsTheUpdatesAnswer) {
    TwoGuides();
    // A copy of the art suite with only NewArt replaced is installed for one update, and the real
    // suite is restored before anything is checked.
    const HostArtSuite* held = suites::Art;
    HostArtSuite refusing = *held;
    refusing.NewArt = &RefuseNewArt;
    suites::Art = &refusing;
    const HostErr answer = Update();
    suites::Art = held;
    EXPECT_EQ(answer, HostFourCC('T', 'E', 'S', 'T'));
    // The refused write leaves no partial lines in the result group, and the next update with the
    // real suite writes them.
    EXPECT_TRUE(Children(*result).empty());
    EXPECT_EQ(Update(), 0) << "and the next update writes them";
    EXPECT_FALSE(Children(*result).empty());
}

}  // namespace
