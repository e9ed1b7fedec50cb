// AI Path Style Suite: the 376-byte path-style record.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "geometry_suites_fixture.h"

namespace host_tests {
namespace {

using PathStyleSuiteTest = GeometrySuitesTest;

// Zeroes the whole record before setting fields, so padding and reserved bytes are 0 and a
// byte-wise memcmp against a read-back record is meaningful. Each field set here differs from the
// default style read in NewPathsReadTheDefaultStyle (fill on, width 0.35, RGB fill, CMYK stroke,
// two dashes), so a field the suite drops would show in the round trip.
HostPathStyle SampleStyle() {
    HostPathStyle s;
    std::memset(&s, 0, sizeof s);
    s.fillPaint = 1;
    s.strokePaint = 1;
    s.fillColor.kind = kHostColorRGB;
    s.fillColor.components[0] = 0.25;
    s.fillColor.components[2] = 0.75;
    s.strokeColor.kind = kHostColorCMYK;
    s.strokeColor.components[3] = 0.5;
    s.strokeWidth = 0.35;
    s.dashCount = 2;
    s.lineCap = kHostLineCapRound;
    s.miterLimit = 3.125;  // a piece factor, kept as written
    s.evenOdd = 1;
    return s;
}

TEST_F(PathStyleSuiteTest, EveryFieldReadsBackAsWritten) {
    const HostArt path = MakePath(LayerGroup(0));
    const HostPathStyle written = SampleStyle();
    ASSERT_EQ(styles->SetPathStyle(path, &written), kHostOK);
    HostPathStyle read;
    // Filling with 0xAB means any byte GetPathStyle leaves unwritten stays 0xAB and breaks the
    // memcmp, so the getter must write every byte, reserved ones as 0.
    std::memset(&read, 0xAB, sizeof read);
    // Preset to -1 so the check below proves the getter wrote 0 for a plain path rather than
    // leaving the flag alone.
    int32_t flag = -1;
    ASSERT_EQ(styles->GetPathStyle(path, &read, &flag), kHostOK);
    EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0) << "reserved bytes read as 0";
    EXPECT_EQ(flag, 0);
    // Reads the model directly to show the stored miter limit is 3.125 itself, not a converted
    // value.
    EXPECT_EQ(Model(path).Path()->style.miterLimit, 3.125);
}

TEST_F(PathStyleSuiteTest, NewPathsReadTheDefaultStyle) {
    HostPathStyle read;
    // A nullptr flag argument is accepted; only the style record is required.
    ASSERT_EQ(styles->GetPathStyle(MakePath(LayerGroup(0)), &read, nullptr), kHostOK);
    EXPECT_EQ(read.fillPaint, 0);
    EXPECT_EQ(read.strokePaint, 1);
    EXPECT_EQ(read.strokeWidth, 1.0);
    EXPECT_EQ(read.strokeColor.kind, kHostColorGray);
    EXPECT_EQ(read.strokeColor.components[0], 1.0);
    EXPECT_EQ(read.dashCount, 0);
}

TEST_F(PathStyleSuiteTest, CompoundPathsReadTheirFirstMemberAndWriteEveryMember) {
    const HostArt compound = Make(kHostArtCompoundPath, kHostPlaceInsideLast, LayerGroup(0));
    HostPathStyle read;
    // A compound path with no members still answers, with the default style of width 1.
    ASSERT_EQ(styles->GetPathStyle(compound, &read, nullptr), kHostOK) << "empty: the default style";
    EXPECT_EQ(read.strokeWidth, 1.0);
    const HostArt first = MakePath(compound);
    const HostArt second = MakePath(compound);
    // Changing only the first member's model shows the compound reads its style from that member:
    // width 4 comes back.
    Model(first).Path()->style.strokeWidth = 4;
    ASSERT_EQ(styles->GetPathStyle(compound, &read, nullptr), kHostOK);
    EXPECT_EQ(read.strokeWidth, 4);

    // The stamp is taken before the write so the EXPECT_GT below shows the compound itself counts
    // as changed, not only its members.
    const uintptr_t stamp = Stamp(compound);
    const HostPathStyle written = SampleStyle();
    ASSERT_EQ(styles->SetPathStyle(compound, &written), kHostOK);
    EXPECT_EQ(Model(first).Path()->style.evenOdd, 1);
    EXPECT_EQ(Model(second).Path()->style.strokeWidth, 0.35);
    EXPECT_GT(Stamp(compound), stamp);
}

TEST_F(PathStyleSuiteTest, RefusesOtherArtAndNumbersADocumentCannotHold) {
    const HostArt path = MakePath(LayerGroup(0));
    HostPathStyle style = SampleStyle();
    // A group is refused as the wrong type even with a valid record.
    EXPECT_EQ(styles->GetPathStyle(MakeGroup(LayerGroup(0)), &style, nullptr), kHostErrWrongType);
    EXPECT_EQ(styles->SetPathStyle(ForeignArt(), &style), kHostErrBadHandle);
    EXPECT_EQ(styles->SetPathStyle(path, nullptr), kHostErrBadParam);
    EXPECT_EQ(styles->GetPathStyle(path, nullptr, nullptr), kHostErrBadParam);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each record differs from SampleStyle in one number: NaN width, infinite miter limit, a fill
    // component of 5e9 and a NaN stroke component.
    HostPathStyle bad[4] = {SampleStyle(), SampleStyle(), SampleStyle(), SampleStyle()};
    bad[0].strokeWidth = nan;
    bad[1].miterLimit = std::numeric_limits<double>::infinity();
    bad[2].fillColor.components[1] = 5e9;
    bad[3].strokeColor.components[3] = nan;
    for (const HostPathStyle& s : bad) EXPECT_EQ(styles->SetPathStyle(path, &s), kHostErrBadParam);
    // The path still reads the default width 1.0, so none of the refused records was partly
    // applied.
    EXPECT_EQ(Model(path).Path()->style.strokeWidth, 1.0) << "unchanged";
}

}  // namespace
}  // namespace host_tests
