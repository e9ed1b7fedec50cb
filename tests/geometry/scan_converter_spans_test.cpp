// The scan converter's spans, one by one and in order, over many random rings
// under every fill rule: a digest of them all is kept from the converter as it
// was first built, so that any change in the spans (their order, where a ring
// touches itself, how crossings of equal x are taken) shows here. Small integer
// coordinates make many crossings meet at the same x.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "geometry/scan_converter.h"

namespace geometry_tests {
namespace {

struct SpanDigest {
    uint64_t hash = 1469598103934665603ull;
    int64_t spans = 0;
    void Add(int32_t v) {
        for (int i = 0; i < 4; ++i) {
            hash ^= static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
            hash *= 1099511628211ull;
        }
    }
};

void RecordSpan(void* record, int32_t row, int32_t start, int32_t end) {
    SpanDigest& digest = *static_cast<SpanDigest*>(record);
    digest.Add(row);
    digest.Add(start);
    digest.Add(end);
    ++digest.spans;
}

// `cases` fills of 1 to 3 rings of 3 to `corners` points each, coordinates drawn
// by `coordinate`, under rules 0, 1, 2 and 5 in turn.
template <typename Coordinate>
SpanDigest FillRandomRings(uint32_t seed, int cases, int corners, Coordinate coordinate) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> ringCount(1, 3), cornerCount(3, corners);
    const int32_t rules[] = {0, 1, 2, 5};
    ScanConverter converter;
    SpanDigest digest;
    for (int c = 0; c < cases; ++c) {
        Vec2Array points;
        IntArray ends;
        for (int ring = ringCount(rng); ring > 0; --ring) {
            const int32_t first = points.count;
            for (int k = cornerCount(rng); k > 0; --k) points.Append({coordinate(rng), coordinate(rng)});
            const Vec2 start = points[first];  // a copy: the array may move as it grows
            points.Append(start);
            ends.Append(points.count);
        }
        const IntRect clip{-2 + c % 5, -1 + c % 3, 30 - c % 7, 28 - c % 4};
        EXPECT_EQ(converter.FillPolygonSpans(points, &ends, clip, rules[c % 4], &RecordSpan, &digest), 0);
    }
    return digest;
}

TEST(ScanConverterSpans, StayAsTheyWereFirstWritten) {
    struct Case {
        const char* name;
        SpanDigest digest;
        uint64_t hash;
        int64_t spans;
    };
    std::uniform_int_distribution<int> small(-3, 32);
    std::uniform_int_distribution<int> halves(-6, 64);
    std::uniform_real_distribution<double> real(-4.0, 34.0);
    auto integer = [&](std::mt19937& g) { return static_cast<double>(small(g)); };
    auto half = [&](std::mt19937& g) { return 0.5 * halves(g); };
    auto any = [&](std::mt19937& g) { return real(g); };
    const Case cases[] = {
        {"integer corners", FillRandomRings(1, 4000, 8, integer), 0x477863c553606c0bull, 181684},
        {"half-pixel corners", FillRandomRings(2, 4000, 8, half), 0x13b239679e44659full, 175891},
        {"many integer corners", FillRandomRings(3, 500, 60, integer), 0x9ea5d98d7d41580cull, 65928},
        {"real corners", FillRandomRings(4, 2000, 40, any), 0x0e85aa5e202f5d85ull, 190435},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.digest.hash, c.hash) << c.name;
        EXPECT_EQ(c.digest.spans, c.spans) << c.name;
    }
}

}  // namespace
}  // namespace geometry_tests
