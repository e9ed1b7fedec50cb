// One dash-patterned path laid out as dash pieces and solid pieces: sampling,
// smoothing of the sample states, runs, divider cuts, ink lengths, emission.
#include <cmath>

#include "document/cap_token.h"
#include "effects/dash_plugin_group.h"
#include "effects/dash_sample_math.h"
#include "shell/suites.h"

namespace {

constexpr double kPointsPerMillimetre = 2.83464566929;

// The ends of the maximal stretch of samples of the state starting at c.
int32_t StretchEnd(const DashSampleArray& samples, int32_t c) {
    int32_t d = c;
    while (d < samples.count && samples[d].state == samples[c].state) ++d;
    return d;
}

int32_t StateBefore(const DashSampleArray& samples, int32_t c) { return c == 0 ? kDashBlank : samples[c - 1].state; }
int32_t StateAfter(const DashSampleArray& samples, int32_t d) {
    return d == samples.count ? kDashBlank : samples[d].state;
}

}  // namespace

// A dashed stretch beside solid ones and shorter than one dash period turns
// solid; then a solid stretch beside dashed ones whose span, from the sample
// before it to the sample after it, is shorter than a period turns dashed with
// those two samples.
void DashPluginGroup::SmoothDashStates() {
    DashSampleArray& s = m_samples;
    const double period = static_cast<float>(m_darkInk + m_darkGap);
    for (int32_t c = 0; c < s.count;) {
        const int32_t d = StretchEnd(s, c);
        if (s[c].state == kDashDashed &&
            (StateBefore(s, c) == kDashSolid || StateAfter(s, d) == kDashSolid) && period > s[d - 1].arc - s[c].arc)
            for (int32_t i = c; i < d; ++i) s[i].state = kDashSolid;
        c = d;
    }
    for (int32_t c = 0; c < s.count;) {
        const int32_t d = StretchEnd(s, c);
        if (s[c].state != kDashSolid) {
            c = d;
            continue;
        }
        const int32_t lo = c == 0 ? 0 : c - 1;
        const int32_t hi = d == s.count ? d - 1 : d;
        if ((StateBefore(s, c) == kDashDashed || StateAfter(s, d) == kDashDashed) && period > s[hi].arc - s[lo].arc) {
            for (int32_t i = lo; i <= hi; ++i) s[i].state = kDashDashed;
            c = hi + 1;
        } else {
            c = d;
        }
    }
}

// Dashed runs are cut where they cross the divider's paths. A part shorter than
// half a dash size joins the piece before it (at a run's start) or the run
// after it (at a run's end), or is dropped.
void DashPluginGroup::CutDashedRuns() {
    m_pieces.count = 0;
    DoubleArray crossings;
    const double shortest = m_dashSetting.size * kPointsPerMillimetre * 0.5;
    for (int32_t r = 0; r < m_runs.count; ++r) {
        const DashRun run = m_runs[r];
        if (!m_dividerArt || run.kind != kDashRunDashed || run.first >= run.last) {
            m_pieces.Append(run);
            continue;
        }
        const DashSample& first = m_samples[run.first];
        const DashSample& last = m_samples[run.last];
        if (FindDividerCrossings(m_path, first.segment, first.t, last.segment, last.t, crossings) != 0 ||
            crossings.count <= 2) {
            m_pieces.Append(run);
            continue;
        }
        const int32_t n = crossings.count;
        int32_t g = run.first;
        for (int32_t h = 1; h < n; ++h) {
            const int32_t l =
                h < n - 1 ? SplitAtPosition(m_samples, run.first + 1, run.last, crossings[h]) : run.last;
            if (shortest > m_samples[l].arc - m_samples[g].arc) {
                if (h == 1 && r > 0 && m_pieces.count > 0)
                    m_pieces[m_pieces.count - 1].last = l;
                else if (h == n - 1 && r + 1 < m_runs.count)
                    m_runs[r + 1].first = g;
            } else {
                m_pieces.Append(DashRun{g, l, kDashRunCut});
            }
            g = l;
        }
    }
}

// Ink and gap lengths of every dashed sample from its darkness: a cell of one
// dash size whose ink share rises from 33 % at the lower threshold to 90 % at
// the upper one.
void DashPluginGroup::SetDashLengths() {
    const double lower = m_lowerThreshold, upper = m_upperThreshold;
    for (int32_t i = 0; i < m_samples.count; ++i) {
        DashSample& sample = m_samples[i];
        if (sample.state != kDashDashed) continue;
        double ink = m_darkInk, gap = m_darkGap;
        if (sample.value <= lower) {
            ink = m_lightInk;
            gap = m_lightGap;
        } else if (sample.value <= upper) {
            const double s = (sample.value - lower) / (upper - lower);
            ink = m_lightInk * (1 - s) + m_darkInk * s;
            gap = m_lightGap * (1 - s) + m_darkGap * s;
        }
        sample.value = ink;
        sample.gap = gap;
    }
}

HostErr DashPluginGroup::DashPath(HostArt path) {
    m_path = path;
    int16_t anchors = 0;
    int32_t closed = 0;
    if (HostErr err = suites::Path->GetAnchorCount(path, &anchors)) return err;
    if (HostErr err = suites::Path->GetClosed(path, &closed)) return err;
    const int32_t segments = closed ? anchors : anchors - 1;
    if (segments <= 0) return 0;
    m_samples.count = 0;
    for (int32_t k = 0; k < segments; ++k)
        if (HostErr err = SampleDashSegment(k)) return err;
    if (m_samples.count < 2) return 0;

    SmoothDashStates();
    BuildDashRuns();
    CutDashedRuns();
    SetDashLengths();

    const double total = m_samples[m_samples.count - 1].arc;
    if (!(total > 0) || !std::isfinite(total)) return 0;
    StrokeWidthProfile::InitFromArt(m_profile, path, m_pathStyle.strokeWidth, total, CapEnd{kCapRound, 0},
                                    CapEnd{kCapRound, 0});
    ReadCapToken(path, m_headCap, m_tailCap);
    return EmitDashPieces(total);
}
