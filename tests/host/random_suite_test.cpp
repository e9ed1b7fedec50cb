// The host's random sequence through the AI Random Suite table: one sequence
// per host, values in [0, 1), restarted only by a seed, the same for a seed on
// every run.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "document_fixture.h"

namespace host_tests {
namespace {

std::vector<double> Draw(const HostRandomSuite* random, int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) values.push_back(random->NextRandom());
    return values;
}

TEST(RandomSuite, ASeedGivesTheSameValuesInEveryHost) {
    std::vector<double> first;
    for (int run = 0; run < 2; ++run) {
        host::Host host;
        const auto* random = AcquireTable<HostRandomSuite>(host, kHostRandomSuite, kHostRandomSuiteVersion);
        ASSERT_EQ(random->SeedRandom(-123456), kHostOK);
        const std::vector<double> values = Draw(random, 64);
        if (run == 0)
            first = values;
        else
            EXPECT_EQ(values, first);
    }
}

TEST(RandomSuite, ValuesLieInTheUnitIntervalAndSpreadOverIt) {
    host::Host host;
    const auto* random = AcquireTable<HostRandomSuite>(host, kHostRandomSuite, kHostRandomSuiteVersion);
    int buckets[10] = {};
    for (int32_t seed : {0, 1, INT32_MIN, INT32_MAX}) {
        random->SeedRandom(seed);
        for (double v : Draw(random, 2000)) {
            ASSERT_GE(v, 0.0);
            ASSERT_LT(v, 1.0);
            ++buckets[static_cast<int>(v * 10)];
        }
    }
    for (int count : buckets) EXPECT_GT(count, 600);  // 800 expected in each
}

TEST(RandomSuite, TheSequenceGoesOnUntilSeededAndNeighbouringSeedsDiffer) {
    host::Host host;
    const auto* random = AcquireTable<HostRandomSuite>(host, kHostRandomSuite, kHostRandomSuiteVersion);
    random->SeedRandom(7);
    const std::vector<double> seven = Draw(random, 8);
    EXPECT_NE(Draw(random, 8), seven);  // not restarted by drawing
    random->SeedRandom(7);
    EXPECT_EQ(Draw(random, 8), seven);
    std::set<double> firsts;
    for (int32_t seed = 0; seed < 100; ++seed) {
        random->SeedRandom(seed);
        firsts.insert(random->NextRandom());
    }
    EXPECT_EQ(firsts.size(), 100u);
}

}  // namespace
}  // namespace host_tests
