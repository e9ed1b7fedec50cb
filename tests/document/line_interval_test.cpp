// The document's line interval in the document dictionary.
#include "document/line_interval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "conventions_fixture.h"

namespace document_tests {
namespace {

using LineInterval = ConventionsTest;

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
    EXPECT_EQ(*Doc().Dict().Get<double>(kStrokeIntervalKey), 0.75);
    SaveAndReopen();
    double interval = 0;
    ReadStrokeInterval(interval);
    EXPECT_EQ(interval, 0.75);

    // Stored values are not checked here: the dialog bounds what it writes.
    ASSERT_EQ(WriteStrokeInterval(-2.0), kHostOK);
    ReadStrokeInterval(interval);
    EXPECT_EQ(interval, -2.0);
    ASSERT_EQ(WriteStrokeInterval(std::numeric_limits<double>::quiet_NaN()), kHostOK);
    ReadStrokeInterval(interval);
    EXPECT_TRUE(std::isnan(interval));
}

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
