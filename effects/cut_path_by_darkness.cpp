/*
 * Cuts a path into pieces that lie over dark parts of the gray image. CutPathByDarkness reads the
 * path's style and caps once into a PieceLook. It then samples each segment at evenly spaced t
 * values while tracking one open DarkRun. CopyRun turns each finished run into a new path carrying
 * that look. Compound paths are handled member by member through CutMembersByDarkness. On a closed
 * path, the piece that starts at the start point is held back and joined with the run that reaches
 * the end.
 */
#include "effects/cut_path_by_darkness.h"

#include <algorithm>

#include "document/cap_token.h"
#include "engine/gray_image.h"
#include "geometry/bezier.h"
#include "geometry/host_records.h"
#include "geometry/path_cutter_sub_path.h"
#include "geometry/path_geometry.h"
#include "shell/suites.h"

namespace {

// Spacing passed to Bezier::StepCount to set how many samples each segment gets.
constexpr double kSampleStep = 0.2;

// What a cut keeps of its source for every piece.
struct PieceLook {
    HostPathStyle style{};
    CapEnd head{};
    CapEnd tail{};
};

// An open run of dark samples.
struct DarkRun {
    int16_t segment = -1;  // -1: no run
    // Segment-relative t where the run's first dark sample lies. The length sums distances between
    // consecutive dark samples only.
    float t = 0;
    float length = 0;
};

// Copies the run up to (segment, t) into a new path with the source's look.
HostErr CopyRun(HostArt path, const DarkRun& run, int16_t segment, double t, const PieceLook& look, int16_t order,
                HostArt target, HostArt& piece) {
    // On a failed copy the new path is disposed of, so no empty path stays in the target.
    if (HostErr err = suites::Art->NewArt(kHostArtPath, order, target, &piece)) return err;
    if (HostErr err = CopySubPath(path, run.segment, run.t, segment, t, piece, 0)) {
        suites::Art->DisposeArt(piece);
        piece = nullptr;
        return err;
    }
    suites::PathStyle->SetPathStyle(piece, &look.style);
    WriteCapToken(piece, &look.head, &look.tail);
    return 0;
}

// The samples cutting the path takes, counted up to just past the bound.
int64_t SampleCount(HostArt path, int32_t segments) {
    // The count starts at 1 for the path's first sample. For example, two segments with step
    // counts 3 and 5 give 1+3+5 = 9, which matches the samples the main loop takes.
    int64_t count = 1;
    // Counting stops once the bound is passed, so a very long path is not measured to its end.
    for (int16_t i = 0; i < segments && count <= kMostDarknessSamples; ++i) {
        HostBezier hb{};
        // A failing segment read only stops the count; the sampling loop meets the same read and
        // answers its error.
        if (suites::Path->GetSegmentBezier(path, i, &hb) != 0) break;
        count += std::max(Bezier::StepCount(FromHost(hb), kSampleStep), 1);
    }
    return count;
}

// Each member path of a compound path is cut as a path of its own; the pieces
// are open paths, so they do not form a compound path again.
HostErr CutMembersByDarkness(HostArt compound, const CGrayImage& image, float threshold, float minimumLength,
                             int16_t order, HostArt target) {
    HostArt member = nullptr;
    if (HostErr err = suites::Art->GetArtFirstChild(compound, &member)) return err;
    while (member) {
        // The members share order and target. The first failure stops the remaining members.
        if (HostErr err = CutPathByDarkness(member, image, threshold, minimumLength, order, target)) return err;
        if (HostErr err = suites::Art->GetArtSibling(member, &member)) return err;
    }
    return 0;
}

}  // namespace

HostErr CutPathByDarkness(HostArt path, const CGrayImage& image, float threshold, float minimumLength, int16_t order,
                          HostArt target) {
    int16_t type = 0;
    if (HostErr err = suites::Art->GetArtType(path, &type)) return err;
    if (type == kHostArtCompoundPath) return CutMembersByDarkness(path, image, threshold, minimumLength, order, target);
    PieceLook look;
    int32_t flag = 0;
    suites::PathStyle->GetPathStyle(path, &look.style, &flag);
    ReadCapToken(path, look.head, look.tail);
    int16_t anchors = 0;
    int32_t closed = 0;
    if (HostErr err = suites::Path->GetAnchorCount(path, &anchors)) return err;
    if (HostErr err = suites::Path->GetClosed(path, &closed)) return err;
    // An open path of n anchors has n-1 segments and a closed one has n. A single open anchor
    // gives 0 segments, so nothing is made.
    const int32_t segments = anchors - (closed ? 0 : 1);
    if (segments < 1) return 0;
    // Too many samples: the path goes to the target uncut.
    if (SampleCount(path, segments) > kMostDarknessSamples)
        return suites::Art->DuplicateArt(path, order, target, nullptr);

    DarkRun run;
    HostPoint previous{};
    HostArt firstPiece = nullptr;
    for (int16_t i = 0; i < segments; ++i) {
        HostBezier hb{};
        if (HostErr err = suites::Path->GetSegmentBezier(path, i, &hb)) return err;
        // A segment of one point still gives its end sample.
        const int32_t n = std::max(Bezier::StepCount(FromHost(hb), kSampleStep), 1);
        // Distances are measured from the segment's start point for the first sample.
        if (i == 0) previous = hb.p0;
        // After the first segment, j starts at 1, because t = 0 is the previous segment's end
        // sample at t = 1.
        for (int32_t j = i == 0 ? 0 : 1; j <= n; ++j) {
            // With n = 4 the samples are at t = 0 (first segment only), 0.25, 0.5, 0.75 and 1.
            const double t = static_cast<double>(j) / n;
            HostPoint p{};
            suites::RealBezier->PointAt(&hb, t, &p);
            double d = 0;
            image.SampleDarkness(p.x, p.y, nullptr, d);
            const bool dark = d >= threshold;
            // The first dark sample opens the run at (i, t) with length 0.
            if (dark && run.segment < 0) {
                run.segment = i;
                run.t = static_cast<float>(t);
            } else if (dark) {
                run.length += static_cast<float>(suites::RealMath->PointDistance(&previous, &p));
            }
            // True only at the last segment's t = 1, since j = n gives exactly 1.0.
            const bool atEnd = i + t == segments;
            // A run is copied up to and including the light sample that ends it, or up to the
            // path's end. It must be strictly longer than the minimum.
            if ((!dark || atEnd) && run.segment >= 0 && run.length > minimumLength) {
                HostArt piece = nullptr;
                if (HostErr err = CopyRun(path, run, i, t, look, order, target, piece)) return err;
                // On a closed path, a run that begins at the very start is remembered, so a run
                // that later reaches the end can be joined with it.
                if (closed && run.segment == 0 && run.t == 0) {
                    firstPiece = piece;
                } else if (atEnd && firstPiece) {
                    if (HostErr err = AppendPathSegments(piece, firstPiece)) return err;
                    firstPiece = nullptr;
                }
            }
            previous = p;
            // A light sample ends the run, whether it was copied or too short.
            if (!dark) run = DarkRun{};
        }
    }
    return 0;
}
