// AI Beautiful Strokes Suite: a path's width profile as stroke parameters, one
// symmetric array or left and right arrays, absolute widths at a length
// fraction, and width points added in points.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry_suites_fixture.h"
#include "host/suites/host_arrays.h"

namespace host_tests {
namespace {

// The fixture acquires the strokes, array and dictionary tables and records how many arrays are
// alive. The destructor expects that same count, so every test must release each array it
// receives, as Take does.
class BeautifulStrokesSuiteTest : public GeometrySuitesTest {
protected:
    BeautifulStrokesSuiteTest() {
        strokes = AcquireTable<HostBeautifulStrokesSuite>(host, kHostBeautifulStrokesSuite,
                                                          kHostBeautifulStrokesSuiteVersion);
        arrays = AcquireTable<HostArraySuite>(host, kHostArraySuite, kHostArraySuiteVersion);
        dictionaries = AcquireTable<HostDictionarySuite>(host, kHostDictionarySuite, kHostDictionarySuiteVersion);
        arraysBefore = host::LiveArrays();
    }
    ~BeautifulStrokesSuiteTest() override { EXPECT_EQ(host::LiveArrays(), arraysBefore) << "arrays left alive"; }

    // A path of stroke width 2 with the profile's points.
    HostArt ProfiledPath(std::vector<host::WidthPoint> points) {
        // A straight path 100 long whose stroke width of 2 is the W that the tests' comments scale
        // by.
        const HostArt path =
            MakePathWith({host::Anchor{{0, 0}, {0, 0}, {0, 0}, 1}, host::Anchor{{100, 0}, {100, 0}, {100, 0}, 1}});
        Model(path).Path()->style.strokeWidth = 2;
        Model(path).Path()->widthProfile.points = std::move(points);
        return path;
    }
    // `params` starts as a non-null value, so a nullptr result proves GetStrokeParams wrote it.
    // The four trailing nulls are outputs this helper does not ask for.
    HostDictionary Params(HostArt path) {
        HostDictionary params = reinterpret_cast<HostDictionary>(uintptr_t{1});
        EXPECT_EQ(strokes->GetStrokeParams(path, &params, nullptr, nullptr, nullptr, nullptr), kHostOK);
        return params;
    }
    // The array's elements; the array is released.
    std::vector<double> Take(HostArray array) {
        // Reads the count and then each real by index, then releases the array. Callers must not
        // use the array after passing it here.
        std::vector<double> values;
        int32_t count = -1;
        EXPECT_EQ(arrays->GetCount(array, &count), kHostOK);
        for (int32_t i = 0; i < count; ++i) {
            double v = 0;
            EXPECT_EQ(arrays->GetReal(array, i, &v), kHostOK);
            values.push_back(v);
        }
        EXPECT_EQ(arrays->ReleaseArray(array), kHostOK);
        return values;
    }

    const HostBeautifulStrokesSuite* strokes = nullptr;
    const HostArraySuite* arrays = nullptr;
    const HostDictionarySuite* dictionaries = nullptr;
    size_t arraysBefore = 0;
};

// A path with no width points answers OK but gives no parameter dictionary.
TEST_F(BeautifulStrokesSuiteTest, APathWithoutWidthPointsHasNoStrokeParameters) {
    EXPECT_EQ(Params(ProfiledPath({})), nullptr);
}

// Left equals right at every point, so the profile counts as symmetric. GetSidedProfile then
// answers nonzero and leaves t null. Worked numbers: a stored 0.5 on a stroke of width 2 comes
// back as 1, so 1.0 gives 2 and 0.25 gives 0.5.
TEST_F(BeautifulStrokesSuiteTest, ASymmetricProfileComesAsOneArrayOfTotalWidths) {
    const HostArt path = ProfiledPath({{0, 0.5, 0.5}, {0.5, 1.0, 1.0}, {1, 0.25, 0.25}});
    const HostDictionary params = Params(path);
    ASSERT_NE(params, nullptr);
    HostArray t = nullptr, l = nullptr, r = nullptr;
    EXPECT_NE(strokes->GetSidedProfile(params, &t, &l, &r), 0);
    EXPECT_EQ(t, nullptr);
    HostArray positions = nullptr, widths = nullptr;
    ASSERT_EQ(strokes->GetSymmetricProfile(params, &positions, &widths), kHostOK);
    EXPECT_EQ(Take(positions), (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(Take(widths), (std::vector<double>{1, 2, 0.5}));  // half-width w x W / 2
    EXPECT_EQ(dictionaries->ReleaseDictionary(params), kHostOK);
}

// Right differs from left at t 0.4, so GetSidedProfile answers 0 and fills all three arrays. Here
// the left and right arrays hold the stored values unchanged.
TEST_F(BeautifulStrokesSuiteTest, ASidedProfileComesAsLeftAndRightArrays) {
    const HostArt path = ProfiledPath({{0, 0.5, 0.5}, {0.4, 0.25, 1.5}, {1, 0.5, 0.5}});
    const HostDictionary params = Params(path);
    HostArray t = nullptr, l = nullptr, r = nullptr;
    ASSERT_EQ(strokes->GetSidedProfile(params, &t, &l, &r), 0);
    EXPECT_EQ(Take(t), (std::vector<double>{0, 0.4, 1}));
    EXPECT_EQ(Take(l), (std::vector<double>{0.5, 0.25, 0.5}));  // half-width l x W
    EXPECT_EQ(Take(r), (std::vector<double>{0.5, 1.5, 0.5}));
    EXPECT_EQ(dictionaries->ReleaseDictionary(params), kHostOK);
}

// Asking twice for the same path's parameters gives the same handle with two references, so one
// release still leaves it usable. After the second release the dictionary count is back where it
// started, and both profile calls refuse the handle.
TEST_F(BeautifulStrokesSuiteTest, StrokeParametersAreACountedReference) {
    const HostArt path = ProfiledPath({{0, 0.5, 0.5}, {1, 1, 1}});
    const size_t before = host.dictionaries.Count();
    const HostDictionary a = Params(path), b = Params(path);
    EXPECT_EQ(a, b);
    EXPECT_EQ(dictionaries->ReleaseDictionary(a), kHostOK);
    HostArray t = nullptr, w = nullptr;
    EXPECT_EQ(strokes->GetSymmetricProfile(b, &t, &w), kHostOK) << "still held once";
    Take(t);
    Take(w);
    EXPECT_EQ(dictionaries->ReleaseDictionary(b), kHostOK);
    EXPECT_EQ(host.dictionaries.Count(), before);
    EXPECT_EQ(strokes->GetSymmetricProfile(b, &t, &w), kHostErrBadHandle) << "released";
    HostArray l = nullptr, r = nullptr;
    EXPECT_NE(strokes->GetSidedProfile(b, &t, &l, &r), 0);
}

// Worked case at fraction 0.25, halfway between t 0 and t 0.5: left goes from 0.5 to 0.25, giving
// 0.375, times W=2 is 0.75; right goes from 0.5 to 1.5, giving 1, times 2 is 2. Fractions below 0
// or above 1 answer the end values. A path with no points answers half the stroke width on each
// side.
TEST_F(BeautifulStrokesSuiteTest, WidthsAtAFractionArePerSideInPoints) {
    const HostArt sided = ProfiledPath({{0, 0.5, 0.5}, {0.5, 0.25, 1.5}, {1, 0.5, 0.5}});
    const HostArt uniform = ProfiledPath({});
    const struct {
        HostArt path;
        double fraction, left, right;
    } cases[] = {
        {sided, 0, 1, 1},  {sided, 0.25, 0.75, 2}, {sided, 0.5, 0.5, 3}, {sided, 1, 1, 1},
        {sided, -2, 1, 1}, {sided, 7, 1, 1},       {uniform, 0.3, 1, 1},
    };
    for (const auto& c : cases) {
        double left = -1, right = -1;
        ASSERT_EQ(strokes->GetWidthsAtFraction(c.path, c.fraction, 0.0, 0, &left, &right, nullptr, nullptr, nullptr),
                  kHostOK);
        EXPECT_DOUBLE_EQ(left, c.left) << c.fraction;
        EXPECT_DOUBLE_EQ(right, c.right) << c.fraction;
    }
    double left = 0, right = 0;
    // A NaN fraction is refused rather than clamped.
    EXPECT_EQ(strokes->GetWidthsAtFraction(sided, std::nan(""), 0, 0, &left, &right, nullptr, nullptr, nullptr),
              kHostErrBadParam);
}

// The profile starts empty. The first add also creates end points {0, 0.5, 0.5} and {1, 0.5, 0.5},
// which is why there are four points. A total width of 1 on a 2 pt stroke stores 0.25 per side.
// Sided widths 0.5 and 2 store 0.25 and 1, each divided by W. The second add at 0.5 replaces the
// earlier point instead of adding one, and the stamp rises.
TEST_F(BeautifulStrokesSuiteTest, AddedWidthPointsGoInOrderAndReplaceOneAtTheSamePlace) {
    const HostArt path = ProfiledPath({});
    const uintptr_t before = Stamp(path);
    ASSERT_EQ(strokes->AddWidthPoint(path, 0.5, 3, 0), kHostOK);  // total 3 pt on a 2 pt stroke
    ASSERT_EQ(strokes->AddSidedWidthPoint(path, 0.25, 0.5, 2, 0), kHostOK);
    ASSERT_EQ(strokes->AddWidthPoint(path, 0.5, 1, 0), kHostOK);  // replaces the one at 0.5
    const std::vector<host::WidthPoint>& points = Model(path).Path()->widthProfile.points;
    ASSERT_EQ(points.size(), 4u);
    const double expected[4][3] = {{0, 0.5, 0.5}, {0.25, 0.25, 1}, {0.5, 0.25, 0.25}, {1, 0.5, 0.5}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(points[i].t, expected[i][0]) << i;
        EXPECT_EQ(points[i].left, expected[i][1]) << i;
        EXPECT_EQ(points[i].right, expected[i][2]) << i;
    }
    EXPECT_GT(Stamp(path), before);
}

// Each bad call answers its own code: an unknown handle, a group that is not a path, a null out
// pointer, a fraction outside [0, 1] or NaN, a negative or infinite width, and a stroke width of
// 0. The profile stays empty afterwards. A null dictionary, or one not made by GetStrokeParams, is
// refused as a bad handle.
TEST_F(BeautifulStrokesSuiteTest, BadCallsAnswerCodesAndChangeNothing) {
    const HostArt path = ProfiledPath({});
    const HostArt group = MakeGroup(LayerGroup(0));
    HostDictionary params = nullptr;
    EXPECT_EQ(strokes->GetStrokeParams(ForeignArt(), &params, nullptr, nullptr, nullptr, nullptr), kHostErrBadHandle);
    EXPECT_EQ(strokes->GetStrokeParams(group, &params, nullptr, nullptr, nullptr, nullptr), kHostErrWrongType);
    EXPECT_EQ(strokes->GetStrokeParams(path, nullptr, nullptr, nullptr, nullptr, nullptr), kHostErrBadParam);
    EXPECT_EQ(strokes->AddWidthPoint(path, 1.5, 1, 0), kHostErrBadParam);
    EXPECT_EQ(strokes->AddWidthPoint(path, std::nan(""), 1, 0), kHostErrBadParam);
    EXPECT_EQ(strokes->AddSidedWidthPoint(path, 0.5, -1, 1, 0), kHostErrBadParam);
    EXPECT_EQ(strokes->AddSidedWidthPoint(path, 0.5, 1, HUGE_VAL, 0), kHostErrBadParam);
    Model(path).Path()->style.strokeWidth = 0;  // no width to be relative to
    EXPECT_EQ(strokes->AddWidthPoint(path, 0.5, 1, 0), kHostErrBadParam);
    EXPECT_TRUE(Model(path).Path()->widthProfile.Empty());
    HostArray t = nullptr, w = nullptr;
    EXPECT_EQ(strokes->GetSymmetricProfile(nullptr, &t, &w), kHostErrBadHandle);
    EXPECT_EQ(strokes->GetSymmetricProfile(host::DocumentDictionaryHandle(), &t, &w), kHostErrBadHandle);
}

// DuplicateArt copies the width profile with its points, including the sided right value of the
// last point.
TEST_F(BeautifulStrokesSuiteTest, DuplicatesCarryTheProfile) {
    const HostArt path = ProfiledPath({{0, 0.5, 0.5}, {1, 1, 0.25}});
    HostArt copy = nullptr;
    ASSERT_EQ(art->DuplicateArt(path, kHostPlaceAbove, path, &copy), kHostOK);
    EXPECT_EQ(Model(copy).Path()->widthProfile.points.size(), 2u);
    EXPECT_EQ(Model(copy).Path()->widthProfile.points[1].right, 0.25);
}

}  // namespace
}  // namespace host_tests
