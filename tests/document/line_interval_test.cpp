// The document's line interval in the document dictionary.
#include "document/line_interval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "conventions_fixture.h"

namespace document_tests {
namespace {

using LineInterval = ConventionsTest;

// When the entry is absent, or holds a string instead of a double, the reader answers 1.0. The
// output starts at 0 to prove that the reader overwrites it.
TEST_F(LineInterval, AbsentOrOfAnotherKindReadsAsOnePoint) {
    double interval = 0;
    ReadStrokeInterval(interval);
    EXPECT_EQ(interval, 1.0);
    Doc().Dict().Set(kStrokeIntervalKey, std::string("2.5"));
    interval = 0;
    ReadStrokeInterval(interval);
    EXPECT_EQ(interval, 1.0);
}

TEST_F(LineInterval, IsReadAsStoredAndSurvivesSavingAndOpening) {
    ASSERT_EQ(WriteStrokeInterval(0.75), kHostOK);
    // The interval is stored as a double in the document dictionary itself, not in a layer's
    // dictionary.
    EXPECT_EQ(*Doc().Dict().Get<double>(kStrokeIntervalKey), 0.75);
    SaveAndReopen();
    double interval = 0;
    ReadStrokeInterval(interval);
    EXPECT_EQ(interval, 0.75);

}

// A stored value the dialog could not have set (a damaged or foreign document)
// reads as the default, and the entry is left as it is stored.
TEST_F(LineInterval, ValuesOutsideTheDialogsRangeReadAsTheDefault) {
    // Both bounds, 0.01 and 400, are inclusive. Anything just outside them, and zero, negatives,
    // infinities, NaN or the smallest denormal, reads as 1.0. The stored entry is never corrected.
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double stored;
        double read;
    } cases[] = {
        {0.01, 0.01},   {400, 400},   {0.5, 0.5},   {0.00999, 1.0},
        {400.001, 1.0}, {0, 1.0},     {-2, 1.0},    {1e308, 1.0},
        {inf, 1.0},     {-inf, 1.0},  {std::numeric_limits<double>::quiet_NaN(), 1.0},
        {std::numeric_limits<double>::denorm_min(), 1.0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(WriteStrokeInterval(c.stored), kHostOK);
        double interval = 0;
        ReadStrokeInterval(interval);
        EXPECT_EQ(interval, c.read) << c.stored;
        const double* kept = Doc().Dict().Get<double>(kStrokeIntervalKey);
        ASSERT_NE(kept, nullptr);
        // NaN never compares equal to itself, so a kept NaN is checked with isnan instead.
        if (std::isnan(c.stored))
            EXPECT_TRUE(std::isnan(*kept));
        else
            EXPECT_EQ(*kept, c.stored);
    }
}

// With no document open, reading answers 1.0 and writing fails. The document is put back
// afterwards so the fixture still owns one.
TEST_F(LineInterval, WithoutADocumentReadsOneAndWritingFails) {
    auto taken = host.TakeDocument();
    double interval = 0;
    ReadStrokeInterval(interval);
    EXPECT_EQ(interval, 1.0);
    EXPECT_NE(WriteStrokeInterval(2.0), kHostOK);
    host.SetDocument(std::move(taken));
}

}  // namespace
}  // namespace document_tests
