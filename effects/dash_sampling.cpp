// Samples along the path being dashed, about every 0.3 points, each with the
// original image's darkness under it, and the runs of equal state they form.
#include <cmath>
#include <cstdint>

#include "effects/dash_plugin_group.h"
#include "effects/dash_seed.h"
#include "shell/module_objects.h"
#include "shell/suites.h"

namespace {

constexpr double kSampleStep = 0.3;
constexpr int32_t kBoundaryProbes = 9;

HostErr PointAt(const Bezier& b, double t, Vec2& point) {
    return suites::RealBezier->PointAt(reinterpret_cast<const HostBezier*>(&b), t,
                                       reinterpret_cast<HostPoint*>(&point));
}

double Darkness(const Vec2& p) {
    double darkness = 0;
    gOriginalImage.SampleDarkness(p.x, p.y, nullptr, darkness);
    return darkness;
}

}  // namespace

int32_t DashSegmentSeed(double x) {
    const double v = std::trunc(x * 123456.0);
    if (!std::isfinite(v)) return 0;
    if (v >= -2147483648.0 && v < 2147483648.0) return static_cast<int32_t>(v);
    // Beyond the 32-bit range: the low 32 bits of the integer, as a wrapping
    // conversion would give them.
    const double low = std::fmod(v, 4294967296.0);
    const double wrapped = low < 0 ? low + 4294967296.0 : low;
    return static_cast<int32_t>(static_cast<uint32_t>(wrapped));
}

int64_t DashSampleCount(HostArt path) {
    int16_t anchors = 0;
    int32_t closed = 0;
    if (suites::Path->GetAnchorCount(path, &anchors) != 0 || suites::Path->GetClosed(path, &closed) != 0) return 0;
    const int32_t segments = closed ? anchors : anchors - 1;
    int64_t count = 1;
    for (int32_t k = 0; k < segments && count <= kMostDashSamples; ++k) {
        Bezier b{};
        if (suites::Path->GetSegmentBezier(path, static_cast<int16_t>(k), reinterpret_cast<HostBezier*>(&b)) != 0)
            return 0;
        if (Bezier::IsStraight(b)) Bezier::MakeStraight(b);
        count += Bezier::StepCount(b, kSampleStep);
    }
    return count;
}

// The state and arc of a sample against the last one appended, then appended.
void DashPluginGroup::InsertBoundarySample(DashSample sample) {
    if (m_samples.count == 0) {
        sample.arc = 0;
    } else {
        const DashSample& last = m_samples[m_samples.count - 1];
        const double dx = sample.x - last.x, dy = sample.y - last.y;
        sample.arc = last.arc + suites::RealMath->SquareRoot(dx * dx + dy * dy);
    }
    if (sample.value == 0)
        sample.state = kDashBlank;
    else if (sample.value > static_cast<double>(m_upperThreshold))
        sample.state = kDashSolid;
    else
        sample.state = kDashDashed;
    m_samples.Append(sample);
}

HostErr DashPluginGroup::SampleDashSegment(int32_t k) {
    Bezier segment{};
    if (HostErr err =
            suites::Path->GetSegmentBezier(m_path, static_cast<int16_t>(k), reinterpret_cast<HostBezier*>(&segment)))
        return err;
    // A straight segment is sampled evenly along its chord; each sample keeps
    // the segment's own t at its point.
    Bezier b = segment;
    const bool straight = Bezier::IsStraight(b);
    if (straight) Bezier::MakeStraight(b);
    auto ownT = [&](double t) { return straight ? Bezier::ParameterAtChordFraction(segment, t) : t; };
    const int32_t n = Bezier::StepCount(b, kSampleStep);
    suites::Random->SeedRandom(DashSegmentSeed(b.p0.x));
    const int32_t i0 = m_samples.count > 0 ? 1 : 0;
    // A segment of no length adds the path's first sample when it starts the
    // path, and nothing otherwise: its end is where the last sample lies.
    const int32_t end = n > 0 ? n : 0;
    for (int32_t i = i0; i <= end; ++i) {
        double t = n > 0 ? static_cast<double>(i) / n : 0.0;
        if (i > 0 && i < n) t += (suites::Random->NextRandom() - 0.5) * 0.3 / n;
        DashSample sample{};
        Vec2 p{};
        if (HostErr err = PointAt(b, t, p)) return err;
        sample.x = p.x;
        sample.y = p.y;
        sample.value = m_inverse ? 1.0 - Darkness(p) : Darkness(p);
        sample.t = ownT(t);
        sample.segment = k;
        // Where ink begins after white, probes step back from this sample
        // towards the previous one and the last one still on ink goes first,
        // so the stretch starts close to where the image stops being white.
        if (m_samples.count > 0 && m_samples[m_samples.count - 1].value == 0 && sample.value != 0 && n > 0) {
            const double u = (t - (i - 1.0) / n) * 0.1;
            DashSample probe{};
            bool found = false;
            for (int32_t j = 1; j <= kBoundaryProbes && u > 0; ++j) {
                const double tj = t - j * u;
                Vec2 q{};
                if (PointAt(b, tj, q) != 0) break;
                const double value = m_inverse ? 1.0 - Darkness(q) : Darkness(q);
                if (value == 0) break;
                probe = DashSample{q.x, q.y, value, 0, 0, ownT(tj), k, 0};
                found = true;
            }
            if (found) InsertBoundarySample(probe);
        }
        InsertBoundarySample(sample);
    }
    return 0;
}

void DashPluginGroup::BuildDashRuns() {
    m_runs.count = 0;
    const int32_t count = m_samples.count;
    int32_t i = 0;
    while (i < count) {
        const int32_t state = m_samples[i].state;
        if (state == kDashBlank) {
            ++i;
            continue;
        }
        int32_t last = i;
        while (last + 1 < count && m_samples[last + 1].state == state) ++last;
        DashRun run{i, last, state};
        if (state == kDashSolid) {
            if (i > 0) run.first = i - 1;
            if (last + 1 < count && m_samples[last + 1].state != kDashBlank) run.last = last + 1;
        }
        m_runs.Append(run);
        i = last + 1;
    }
}
