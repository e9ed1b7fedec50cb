// The width of an engraved line along its path: the half-widths of each side at
// positions along the path, read once from the host's variable-width profile,
// and the taper factor of the line's two ends.
//
// Positions t run from 0 (path start) to 1 (path end) as fractions of the path's
// length; arc lengths and half-widths are in document points. A profile without
// width points answers its default half-width (half the stroke width) everywhere.
//
// The engine keeps one profile for the stroke being rendered; effects use local
// ones. An all-zero profile is a valid empty one.
#pragma once

#include <cstdint>

#include "document/cap_token.h"
#include "document/dyn_array.h"
#include "sdk/host_types.h"

// One width point: position t (0..1) and the two half-widths there.
struct WidthPoint {
    double t;
    double left;
    double right;
};

using WidthPointArray = DynArray<WidthPoint>;

// The two end tapers of a line: how much of the full width is left at an arc
// length.
struct StrokeTaper {
    double pathLength = 0;
    double startTaper = 0;
    double endTaper = 0;
    int32_t startCapShape = 0;
    int32_t endCapShape = 0;

    // 1 between the tapers, falling to 0 at the ends, as a quarter circle under
    // a round cap and straight under any other. Arc lengths are clamped to the
    // path; one that is not a number counts as 0.
    double Factor(double arcLength) const;

    bool operator==(const StrokeTaper&) const = default;
};

struct StrokeWidthProfile {
    WidthPointArray m_points;     // ascending t, as the host gives them
    double m_startTaper = 0;      // length of the start taper along the path
    double m_endTaper = 0;        // length of the end taper
    double m_pathLength = 0;
    double m_defaultHalfWidth = 0;  // used when there are no points
    int32_t m_startCapShape = 0;  // CapEnd shapes: 0 round, 1 sharp, 2 none
    int32_t m_endCapShape = 0;
    // The host's profile of the path has a width point inside the path (0 < t
    // < 1): its width does not run straight from one end to the other, so a
    // straight segment must be sampled along its length, not at its ends alone.
    bool m_pointsInside = false;

    // Sets the profile up for a path of the given stroke width and length with
    // the two cap ends: the host's width points, then tapers of 2.5 end widths
    // per unit of cap length, scaled down together when they would overlap. A
    // closed path keeps the cap lengths as its taper lengths. A length or width
    // that is not a positive number counts as 0.
    static void InitFromArt(StrokeWidthProfile& profile, HostArt art, double strokeWidth, double pathLength,
                            CapEnd start, CapEnd end);
    // Appends the host profile's width points, when the path has one, and notes
    // whether one lies inside the path. A profile whose arrays cannot be read
    // whole, or hold a value that is not finite, adds nothing.
    static void ReadFromArt(HostArt art, StrokeWidthProfile& profile);

    // How much of the full width is left at an arc length: 1 between the tapers,
    // falling to 0 at the ends, as a quarter circle under a round cap and
    // straight under any other. Arc lengths are clamped to the path; one that is
    // not a number counts as 0.
    double TaperFactor(double arcLength) const { return Taper().Factor(arcLength); }
    StrokeTaper Taper() const {
        return StrokeTaper{m_pathLength, m_startTaper, m_endTaper, m_startCapShape, m_endCapShape};
    }

    void HalfWidthsAtLength(double arcLength, double& left, double& right) const;
    // The half-widths at t: held at the first and the last point beyond them,
    // interpolated linearly between points, each side on its own.
    void HalfWidthsAt(double t, double& left, double& right) const;
    void LastHalfWidths(double& left, double& right) const;
    // The largest half-width of each side over the points.
    void MaxHalfWidths(double& left, double& right) const;

    // Puts a width point into the profile: a point within 0.01 of q.t (the one
    // below first) is replaced, else q is inserted in t order. An empty profile
    // first gets the art's uniform width at t = 0 and t = 1.
    static void InsertPoint(StrokeWidthProfile& profile, HostArt art, const WidthPoint& q);
    // Makes `to` the same profile as `from`: its width points and numbers.
    static void Copy(const StrokeWidthProfile& from, StrokeWidthProfile& to);
    // A non-zero flag removes that end's taper.
    static void DisableTapers(StrokeWidthProfile& profile, int32_t start, int32_t end);
};
