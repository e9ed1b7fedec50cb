// What a triangulation gives its users, kept as digests from the mesh as it was
// first built: the answer of every insertion, the triangles (as vertex triples)
// and the label records in order, over random points, shuffled lattices (many
// points on one circle), and guides sampled as the streamline effect samples
// them. Any change in how points are located or edges flipped that changed what
// the mesh holds shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "geometry/delaunay_mesh.h"

namespace {

struct Digest {
    uint64_t hash = 1469598103934665603ull;
    void Add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash ^= static_cast<uint8_t>(v >> (8 * i));
            hash *= 1099511628211ull;
        }
    }
    void Add(double v) {
        uint64_t bits = 0;
        static_assert(sizeof bits == sizeof v);
        std::memcpy(&bits, &v, sizeof v);
        Add(bits);
    }
};

struct Sample {
    Vec2 p;
    int32_t labelA, labelB;
};

// Inserts the samples (value = index) and digests the answers, the sorted
// triangles with counter-clockwise corners, and the label records.
uint64_t Triangulate(const std::vector<Sample>& samples) {
    Rect bounds;
    Rect::SetEmpty(bounds);
    for (const Sample& s : samples) Rect::AddPoint(bounds, s.p, bounds);
    DelaunayMesh mesh;
    EXPECT_TRUE(mesh.InitSuperTriangle(bounds));
    Digest digest;
    for (size_t i = 0; i < samples.size(); ++i)
        digest.Add(static_cast<uint64_t>(
            mesh.InsertPoint(samples[i].p, static_cast<double>(i), samples[i].labelA, samples[i].labelB)));

    std::vector<std::array<int32_t, 3>> triangles;
    const DynArray<HalfEdge>& he = mesh.HalfEdges();
    for (int32_t e = 0; e < he.count; ++e) {
        const int32_t o = he[e].origin, d = he[e].destination, t = mesh.ThirdVertex(e);
        if (o > d || o > t) continue;  // each triangle once, from its least corner
        const Vec2 a = mesh.Point(o), b = mesh.Point(d), c = mesh.Point(t);
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) continue;  // the outer face
        triangles.push_back({o, d, t});
    }
    std::sort(triangles.begin(), triangles.end());
    digest.Add(static_cast<uint64_t>(triangles.size()));
    for (const auto& t : triangles)
        for (int32_t v : t) digest.Add(static_cast<uint64_t>(v));

    DynArray<LabelEdge> records;
    mesh.CollectLabelEdges(records);
    digest.Add(static_cast<uint64_t>(records.count));
    for (int32_t k = 0; k < records.count; ++k) {
        const LabelEdge& r = records[k];
        digest.Add(r.originValue);
        digest.Add(r.destinationValue);
        for (int32_t v : {r.originLabelA, r.destinationLabelA, r.originLabelB, r.destinationLabelB})
            digest.Add(static_cast<uint64_t>(static_cast<uint32_t>(v)));
    }
    return digest.hash;
}

std::vector<Sample> RandomSamples(int n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 500.0);
    std::uniform_int_distribution<int> label(0, 3);
    std::vector<Sample> s(static_cast<size_t>(n));
    for (Sample& x : s) x = {{u(rng), u(rng)}, label(rng), label(rng) == 0 ? 1 : 0};
    return s;
}

// A side x side lattice of step `step` in shuffled order, labels by column band.
std::vector<Sample> Lattice(int side, double step, uint32_t seed) {
    std::vector<Sample> s;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) s.push_back({{i * step, j * step}, i / 4, i % 4 == 0 ? 1 : 0});
    std::shuffle(s.begin(), s.end(), std::mt19937(seed));
    return s;
}

// Guides as the streamline effect samples them: wavy curves one after the
// other, points along each in order, label A the guide, label B at its ends.
std::vector<Sample> Guides(int guides, int points, double spacing, double wave) {
    std::vector<Sample> s;
    for (int g = 0; g < guides; ++g)
        for (int i = 0; i < points; ++i) {
            const double x = 3.0 * i;
            const double y = g * spacing + wave * std::sin(0.07 * x + g);
            s.push_back({{x, y}, g, i == 0 || i == points - 1 ? 1 : 0});
        }
    return s;
}

TEST(DelaunayOutput, StaysAsItWasFirstBuilt) {
    struct Case {
        const char* name;
        std::vector<Sample> samples;
        uint64_t digest;
    };
    const Case cases[] = {
        {"random points", RandomSamples(3000, 1), 0xaaa1a33cc89bb2cfull},
        {"random points again", RandomSamples(800, 2), 0xd4da95cea0b8c62full},
        {"shuffled lattice", Lattice(40, 1.0, 3), 0xe66cb8416ab2370aull},
        {"shuffled half-step lattice", Lattice(25, 0.5, 4), 0x16ad2a003ca88a3bull},
        {"straight guides", Guides(12, 60, 5.0, 0.0), 0x72aa231e1bfd16d6ull},
        {"wavy guides", Guides(10, 80, 6.0, 4.0), 0xca551650967f727cull},
    };
    for (const Case& c : cases) {
        const uint64_t digest = Triangulate(c.samples);
        EXPECT_EQ(digest, c.digest) << c.name;
    }
}

}  // namespace
