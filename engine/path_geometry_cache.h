// What the checksum pass and the rasterizer's walk work out from a path's
// geometry alone, kept from render to render: its exact bounds, its corner
// bounds and the host's length of it. Moving one line of a page of hundreds
// leaves every other path's results to be taken again.
//
// An entry is used only while the path's anchors and closed flag read the same,
// bit for bit, as when its results were worked out, so an edit of any kind is
// seen whatever the host's time stamps do (writes to an art's dictionary, where
// the width profile lives, do not move them) and whatever art a handle names
// now. The width profile, style and layer settings are read on every pass; the
// corner bounds are kept together with the margin they were worked out for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "geometry/matrix.h"
#include "geometry/rect.h"
#include "sdk/host_types.h"

class PathGeometryCache {
public:
    class Entry;

    // The anchors kept at most, all paths together (56 bytes each): beyond
    // them a path's results are worked out on every pass.
    static constexpr size_t kMaxKeptAnchors = size_t{1} << 20;
    explicit PathGeometryCache(size_t maxKeptAnchors = kMaxKeptAnchors) : m_maxKeptAnchors(maxKeptAnchors) {}

    // The path's entry after reading its anchors and closed flag; what it kept
    // is dropped when they differ from those it was worked out from. Null when
    // the host does not answer them, or when keeping them would pass the
    // bound on kept anchors: then work the results out directly.
    Entry* Read(HostArt path);
    // Forgets the paths not read since the last call: art deleted or no longer
    // drawn.
    void EndPass();
    void Clear() {
        m_entries.clear();
        m_keptAnchors = 0;
    }
    size_t Count() const { return m_entries.size(); }

    class Entry {
    public:

        // As GetPathBounds(path, out, nullptr).
        void Bounds(HostArt path, Rect& out);
        // As PathCornerBounds(path, margin, out).
        void CornerBounds(HostArt path, double margin, Rect& out);
        // As the host's GetPathLength(path, &length, 1): 0 or the host's code
        // (a failure is not kept).
        HostErr Length(HostArt path, double& length);
        // As PathTouchesRect(path, M, R), from the anchors read: at once false
        // when the box of all the anchors and handles, through M, misses R by
        // more than any rounding.
        bool TouchesRect(const Matrix& M, const IntRect& R);

    private:
        friend class PathGeometryCache;
        bool ControlBoxNear(const Matrix& M, const IntRect& R);
        std::vector<HostSegment> m_anchors;
        int32_t m_closed = 0;
        uint32_t m_pass = 0;
        bool m_hasBounds = false;
        bool m_hasCorners = false;
        bool m_hasLength = false;
        bool m_hasControlBox = false;
        bool m_controlBoxFinite = false;
        uint64_t m_cornerMarginBits = 0;
        Rect m_bounds{};
        Rect m_corners{};
        double m_length = 0;
        Rect m_controlBox{};  // every anchor and handle; left/bottom the least x/y
    };

private:
    std::unordered_map<HostArt, Entry> m_entries;
    std::vector<HostSegment> m_read;  // the anchors just read
    size_t m_maxKeptAnchors;
    size_t m_keptAnchors = 0;
    uint32_t m_pass = 1;
};
