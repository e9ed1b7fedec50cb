// Width profiles set up from host paths: the host's symmetric and per-side
// profiles, the tapers of the caps, points put in by the fusing of line ends,
// and host answers that cannot be used.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/stroke_width_profile.h"
#include "host/host.h"
#include "host/model/document.h"
#include "host/plugin_module.h"
#include "host/suites/host_arrays.h"
#include "sdk/result_codes.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"

namespace {

// Builds a one-layer document and loads the suites, then records the live arrays and dictionaries
// so the destructor can check that each read released what it obtained.
class StrokeWidthProfileReadTest : public ::testing::Test {
protected:
    StrokeWidthProfileReadTest() {
        auto document = std::make_unique<host::Document>();
        document->InsertLayer(0, u"Lines");
        doc = document.get();
        host.SetDocument(std::move(document));
        suites::basic = host::BasicSuite();
        loader = std::make_unique<SuiteLoader>();
        // 0 means every suite loaded.
        EXPECT_EQ(loader->FirstError(), 0);
        arraysBefore = host::LiveArrays();
        dictionariesBefore = host.dictionaries.Count();
    }
    // The counts are compared before the loader is released, so a leak in the code under test
    // fails that test.
    ~StrokeWidthProfileReadTest() override {
        EXPECT_EQ(host::LiveArrays(), arraysBefore) << "every array is released";
        EXPECT_EQ(host.dictionaries.Count(), dictionariesBefore) << "the stroke parameters are released";
        loader.reset();
        suites::basic = nullptr;
    }

    // A path from (0, 0) to (100, 0) of the stroke width with the profile.
    HostArt Path(double strokeWidth, std::vector<host::WidthPoint> points, bool closed = false) {
        host::Art* made = nullptr;
        EXPECT_EQ(doc->NewArt(host::ArtType::path, kHostPlaceInsideLast, doc->LayerAt(0)->Group(), &made), kHostOK);
        host::PathData& path = *made->Path();
        // Two anchors with their handles on themselves, at (0, 0) and (100, 0).
        path.anchors = {{{0, 0}, {0, 0}, {0, 0}, 1}, {{100, 0}, {100, 0}, {100, 0}, 1}};
        path.closed = closed;
        path.style.strokeWidth = strokeWidth;
        path.widthProfile.points = std::move(points);
        return made->Handle();
    }

    // Compares the count, then t, left and right of each point.
    static void ExpectPoints(const StrokeWidthProfile& p, std::vector<WidthPoint> expected) {
        ASSERT_EQ(p.m_points.count, static_cast<int32_t>(expected.size()));
        for (int32_t i = 0; i < p.m_points.count; ++i) {
            EXPECT_DOUBLE_EQ(p.m_points[i].t, expected[i].t) << i;
            EXPECT_DOUBLE_EQ(p.m_points[i].left, expected[i].left) << i;
            EXPECT_DOUBLE_EQ(p.m_points[i].right, expected[i].right) << i;
        }
    }

    host::Host host;
    host::Document* doc = nullptr;
    std::unique_ptr<SuiteLoader> loader;
    size_t arraysBefore = 0, dictionariesBefore = 0;
    // A cap end of none with length 0, for tests that want no taper there.
    const CapEnd none{kCapNone, 0};
};

TEST_F(StrokeWidthProfileReadTest, APathWithoutProfileGetsNoPoints) {
    StrokeWidthProfile p;
    // No profile: no points, and the default half-width is the stroke width 2 / 2 = 1.
    StrokeWidthProfile::InitFromArt(p, Path(2, {}), 2, 100, none, none);
    EXPECT_EQ(p.m_points.count, 0);
    EXPECT_EQ(p.m_defaultHalfWidth, 1);
    EXPECT_EQ(p.m_pathLength, 100);
    EXPECT_EQ(p.m_startTaper, 0);
    EXPECT_EQ(p.m_endTaper, 0);
}

TEST_F(StrokeWidthProfileReadTest, SymmetricAndSidedProfilesBecomeHalfWidths) {
    StrokeWidthProfile symmetric, sided;
    // Relative side widths 0.25 .. 1 on a 2-point stroke.
    StrokeWidthProfile::ReadFromArt(Path(2, {{0, 0.25, 0.25}, {0.5, 1, 1}, {1, 0.5, 0.5}}), symmetric);
    // Relative widths are scaled by the stroke width 2: 0.25 becomes 0.5 and 1 becomes 2.
    ExpectPoints(symmetric, {{0, 0.5, 0.5}, {0.5, 2, 2}, {1, 1, 1}});
    StrokeWidthProfile::ReadFromArt(Path(2, {{0, 0.25, 0.5}, {1, 1, 0}}), sided);
    // Each side is scaled separately: left 0.25 becomes 0.5, right 0.5 becomes 1.
    ExpectPoints(sided, {{0, 0.5, 1}, {1, 2, 0}});
    // Reading appends.
    StrokeWidthProfile::ReadFromArt(Path(2, {{0, 0.25, 0.5}, {1, 1, 0}}), sided);
    // A second read adds two more points rather than replacing the two.
    EXPECT_EQ(sided.m_points.count, 4);
}

TEST_F(StrokeWidthProfileReadTest, CapsTaperTwoAndAHalfEndWidthsPerUnitOfLength) {
    StrokeWidthProfile p;
    // Round cap of 1 on a 1-wide stroke: taper 2.5 × 1 × 1 = 2.5.
    StrokeWidthProfile::InitFromArt(p, Path(1, {}), 1, 10, {kCapRound, 1}, none);
    EXPECT_DOUBLE_EQ(p.m_startTaper, 2.5);
    EXPECT_EQ(p.TaperFactor(0), 0);
    // Round means a quarter circle: halfway in, 1 - 0.5 = 0.5, and sqrt(1 - 0.25) = sqrt(0.75).
    EXPECT_DOUBLE_EQ(p.TaperFactor(1.25), std::sqrt(0.75));
    EXPECT_EQ(p.TaperFactor(2.5), 1);
    // 3 + 3 units on a 2-wide stroke: 15 + 15 > 20, both become 10.
    StrokeWidthProfile::InitFromArt(p, Path(2, {}), 2, 20, {kCapRound, 3}, {kCapSharp, 3});
    EXPECT_DOUBLE_EQ(p.m_startTaper, 10);
    EXPECT_DOUBLE_EQ(p.m_endTaper, 10);
    // The sharp end taper of 10 starts at 10; at 15, 5 is left of 10, giving 0.5.
    EXPECT_DOUBLE_EQ(p.TaperFactor(15), 0.5);  // sharp: straight down to 0 at the end
    EXPECT_EQ(p.TaperFactor(20), 0);
    // The profile's end widths set the tapers: 0.5 + 1 at the start, 0 at the end.
    StrokeWidthProfile::InitFromArt(p, Path(2, {{0, 0.25, 0.5}, {1, 0, 0}}), 2, 100, {kCapRound, 2}, {kCapRound, 2});
    EXPECT_DOUBLE_EQ(p.m_startTaper, 1.5 * 10 * 0.25 * 2);
    // The end widths are 0 there, so the end taper is 0.
    EXPECT_EQ(p.m_endTaper, 0);
}

TEST_F(StrokeWidthProfileReadTest, AClosedPathKeepsTheCapLengthsItIsGiven) {
    StrokeWidthProfile p;
    // On a closed path the cap lengths become the tapers unchanged, with no scaling by width and
    // no shortening.
    StrokeWidthProfile::InitFromArt(p, Path(2, {}, true), 2, 100, {kCapRound, 3}, {kCapSharp, 1});
    EXPECT_EQ(p.m_startTaper, 3);
    EXPECT_EQ(p.m_endTaper, 1);
    StrokeWidthProfile::InitFromArt(p, Path(2, {}, true), 2, 100, none, none);
    EXPECT_EQ(p.m_startTaper, 0);
}

TEST_F(StrokeWidthProfileReadTest, LengthsAndWidthsThatAreNotPositiveCountAsZero) {
    StrokeWidthProfile p;
    // A NaN width and a length of -5 both become 0, so the tapers are 0 and the factor at 0 is 1.
    StrokeWidthProfile::InitFromArt(p, Path(2, {}), std::nan(""), -5, {kCapRound, 3}, {kCapRound, 3});
    EXPECT_EQ(p.m_pathLength, 0);
    EXPECT_EQ(p.m_defaultHalfWidth, 0);
    EXPECT_EQ(p.m_startTaper, 0);
    EXPECT_EQ(p.m_endTaper, 0);
    EXPECT_EQ(p.TaperFactor(0), 1);
    double l = -1, r = -1;
    p.HalfWidthsAtLength(3, l, r);
    EXPECT_EQ(l, 0);
}

TEST_F(StrokeWidthProfileReadTest, InsertedPointsReplaceNeighboursWithinAHundredth) {
    const HostArt art = Path(2, {});
    StrokeWidthProfile p;
    StrokeWidthProfile::InitFromArt(p, art, 2, 100, none, none);
    // The inserted values are kept as given, unscaled; uniform points at 0 and 1 with the default
    // half-width 1 surround it.
    StrokeWidthProfile::InsertPoint(p, art, {0.5, 0.2, 1});  // an empty profile starts uniform
    ExpectPoints(p, {{0, 1, 1}, {0.5, 0.2, 1}, {1, 1, 1}});
    // 0.505 lies within 0.01 of 0.5, so it takes that point's place.
    StrokeWidthProfile::InsertPoint(p, art, {0.505, 0.3, 1});  // replaces the point at 0.5
    ExpectPoints(p, {{0, 1, 1}, {0.505, 0.3, 1}, {1, 1, 1}});
    // 0.992 lies within 0.01 of 1; the point at 1 is replaced although it lies above.
    StrokeWidthProfile::InsertPoint(p, art, {0.992, 0.4, 1});  // replaces the point at 1 above it
    ExpectPoints(p, {{0, 1, 1}, {0.505, 0.3, 1}, {0.992, 0.4, 1}});
    StrokeWidthProfile::InsertPoint(p, art, {0.25, 0.5, 0.5});
    StrokeWidthProfile::InsertPoint(p, art, {1.5, 0.6, 0.6});  // beyond the last point: appended
    ExpectPoints(p, {{0, 1, 1}, {0.25, 0.5, 0.5}, {0.505, 0.3, 1}, {0.992, 0.4, 1}, {1.5, 0.6, 0.6}});
    // A NaN position is ignored.
    StrokeWidthProfile::InsertPoint(p, art, {std::nan(""), 0, 0});  // ignored
    EXPECT_EQ(p.m_points.count, 5);
}

// Answers of a host profile that cannot be used: the path keeps no points and
// every array obtained is released.
class UnusableProfileTest : public StrokeWidthProfileReadTest {
protected:
    // Points the global suite at a writable copy so a test can swap GetSidedProfile; the
    // destructor restores the saved pointer.
    UnusableProfileTest() : saved(suites::BeautifulStrokes), copy(*saved) { suites::BeautifulStrokes = &copy; }
    ~UnusableProfileTest() override { suites::BeautifulStrokes = saved; }

    // Static because Sided is a plain function pointer with no context to carry the answer.
    static inline std::vector<std::vector<double>> sidedArrays;
    // Hands out t, l and r from sidedArrays, null for any past its size, and reports success.
    static int32_t Sided(HostDictionary, HostArray* t, HostArray* l, HostArray* r) {
        HostArray* outs[] = {t, l, r};
        for (size_t i = 0; i < 3; ++i)
            *outs[i] = i < sidedArrays.size() ? host::MakeRealArray(sidedArrays[i]) : nullptr;
        return 0;
    }

    const HostBeautifulStrokesSuite* saved;
    HostBeautifulStrokesSuite copy;
};

TEST_F(UnusableProfileTest, ArraysOfDifferentCountsOrWithoutNumbersAddNothing) {
    copy.GetSidedProfile = &Sided;
    const HostArt art = Path(2, {{0, 0.25, 0.5}, {1, 1, 0}});
    const std::vector<std::vector<std::vector<double>>> answers = {
        {{0, 1}, {1, 1}, {1}},                // counts differ
        {{}, {}, {}},                         // empty
        {{0, 1}, {1, std::nan("")}, {1, 1}},  // not a number
        {{0, 1}, {1, 1}},                     // a missing array
    };
    for (const auto& answer : answers) {
        sidedArrays = answer;
        StrokeWidthProfile p;
        StrokeWidthProfile::ReadFromArt(art, p);
        // Each bad answer leaves no points, and the fixture's destructor checks that the arrays
        // were released.
        EXPECT_EQ(p.m_points.count, 0);
    }
    // A usable answer replaces the path's own profile: left 1 and right 0.5, scaled by 2, give (2,
    // 1) at t 0 and 1.
    sidedArrays = {{0, 1}, {1, 1}, {0.5, 0.5}};
    StrokeWidthProfile p;
    StrokeWidthProfile::ReadFromArt(art, p);
    ExpectPoints(p, {{0, 2, 1}, {1, 2, 1}});
}

}  // namespace
