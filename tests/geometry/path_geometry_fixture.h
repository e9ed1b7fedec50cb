// A stand-in host with an open document of two layers and the suites held as
// the plug-in holds them, for the geometry that reads and writes host art.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/bezier.h"
#include "geometry/rect.h"
#include "host/host.h"
#include "host/model/document.h"
#include "host/plugin_module.h"
#include "sdk/result_codes.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"

namespace geometry_tests {

// The code a slot answers once a test makes it fail.
constexpr HostErr kInjectedFailure = HostFourCC('T', 'E', 'S', 'T');

template <auto Member>
struct FailingSlot;

// Passes the first callsLeft calls on to the host's function, then fails.
template <class Table, class... Args, HostErr (*Table::*Member)(Args...)>
struct FailingSlot<Member> {
    static inline HostErr (*real)(Args...) = nullptr;
    static inline int callsLeft = 0;
    static inline int calls = 0;
    static HostErr Call(Args... args) {
        ++calls;
        if (callsLeft-- <= 0) return kInjectedFailure;
        return real(args...);
    }
};

template <class M>
struct MemberOf;
template <class Table, class F>
struct MemberOf<F Table::*> {
    using type = Table;
};

// For its lifetime, the held suite is a copy whose one function fails from its
// (n + 1)-th call on.
template <auto Member>
class InjectFailure {
public:
    using Table = typename MemberOf<decltype(Member)>::type;
    InjectFailure(const Table*& held, int callsBeforeFailure) : held_(held), saved_(held), copy_(*held) {
        using Slot = FailingSlot<Member>;
        Slot::real = saved_->*Member;
        Slot::callsLeft = callsBeforeFailure;
        Slot::calls = 0;
        copy_.*Member = &Slot::Call;
        held_ = &copy_;
    }
    ~InjectFailure() { held_ = saved_; }
    InjectFailure(const InjectFailure&) = delete;
    InjectFailure& operator=(const InjectFailure&) = delete;
    int Calls() const { return FailingSlot<Member>::calls; }

private:
    const Table*& held_;
    const Table* saved_;
    Table copy_;
};

inline host::Anchor Corner(double x, double y) { return host::Anchor{{x, y}, {x, y}, {x, y}, 1}; }
inline host::Anchor Smooth(HostPoint p, HostPoint in, HostPoint out) { return host::Anchor{p, in, out, 0}; }

class HostGeometryTest : public ::testing::Test {
protected:
    HostGeometryTest() {
        auto document = std::make_unique<host::Document>();
        document->InsertLayer(0, u"Top");
        document->InsertLayer(1, u"Bottom");
        doc = document.get();
        host.SetDocument(std::move(document));
        suites::basic = host::BasicSuite();
        loader = std::make_unique<SuiteLoader>();
        EXPECT_EQ(loader->FirstError(), 0);
    }
    ~HostGeometryTest() override {
        loader.reset();
        suites::basic = nullptr;
    }

    HostArt LayerGroup(int index) { return doc->LayerAt(index)->Group().Handle(); }
    host::Art& Model(HostArt art) { return *doc->FindArt(art); }

    HostArt Make(host::ArtType type, HostArt parent) {
        host::Art* made = nullptr;
        EXPECT_EQ(doc->NewArt(type, kHostPlaceInsideLast, Model(parent), &made), kHostOK);
        return made->Handle();
    }
    HostArt MakeGroup(HostArt parent) { return Make(host::ArtType::group, parent); }
    HostArt MakePath(HostArt parent, host::AnchorList anchors, bool closed = false) {
        const HostArt path = Make(host::ArtType::path, parent);
        Model(path).Path()->anchors = std::move(anchors);
        Model(path).Path()->closed = closed;
        return path;
    }
    const host::AnchorList& Anchors(HostArt path) { return Model(path).Path()->anchors; }

    host::Host host;
    host::Document* doc = nullptr;
    std::unique_ptr<SuiteLoader> loader;
};

// Dense samples of a cubic: the rectangle of 20001 points.
inline Rect SampledBounds(const Bezier& b) {
    Rect r;
    Rect::SetEmpty(r);
    constexpr int kSamples = 20000;
    for (int k = 0; k <= kSamples; ++k) {
        Vec2 p;
        Bezier::PointAt(b, static_cast<double>(k) / kSamples, p);
        Rect::AddPoint(r, p, r);
    }
    return r;
}

// Expects the exact bounds to hold the sampled ones and to exceed them by at most
// tolerance on every side.
inline void ExpectBoundsNear(const Rect& exact, const Rect& sampled, double tolerance) {
    EXPECT_LE(exact.left, sampled.left + 1e-9);
    EXPECT_GE(exact.top, sampled.top - 1e-9);
    EXPECT_GE(exact.right, sampled.right - 1e-9);
    EXPECT_LE(exact.bottom, sampled.bottom + 1e-9);
    EXPECT_NEAR(exact.left, sampled.left, tolerance);
    EXPECT_NEAR(exact.top, sampled.top, tolerance);
    EXPECT_NEAR(exact.right, sampled.right, tolerance);
    EXPECT_NEAR(exact.bottom, sampled.bottom, tolerance);
}

inline void ExpectSameRect(const Rect& a, const Rect& b) {
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.right, b.right);
    EXPECT_EQ(a.bottom, b.bottom);
}

}  // namespace geometry_tests
