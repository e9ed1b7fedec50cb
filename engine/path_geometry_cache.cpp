// The checksum pass's per-path results, kept while the path's geometry reads
// the same.
#include "engine/path_geometry_cache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/change_tracking.h"
#include "engine/stroke_sampling.h"
#include "geometry/host_records.h"
#include "geometry/path_geometry.h"
#include "shell/suites.h"

namespace {

// The bytes of an anchor that hold its geometry and corner flag (not the
// padding after the flag).
constexpr size_t kAnchorBytes = offsetof(HostSegment, corner) + sizeof(int32_t);

// Only the first kAnchorBytes of each anchor are compared, so padding cannot make equal anchors
// differ. The byte comparison also sees -0.0 and 0.0 as different.
bool SameAnchors(const std::vector<HostSegment>& a, const std::vector<HostSegment>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], kAnchorBytes) != 0) return false;
    return true;
}

}  // namespace

PathGeometryCache::Entry* PathGeometryCache::Read(HostArt path) {
    int16_t count = 0;
    int32_t closed = 0;
    // A negative count from the host is treated as a failed read.
    if (suites::Path->GetAnchorCount(path, &count) != 0 || count < 0 ||
        suites::Path->GetClosed(path, &closed) != 0)
        return nullptr;
    // m_read is reused from call to call, so its storage carries over.
    m_read.resize(static_cast<size_t>(count));
    if (count > 0 && suites::Path->GetAnchors(path, 0, count, m_read.data()) != 0) return nullptr;
    auto found = m_entries.find(path);
    const size_t keptBefore = found == m_entries.end() ? 0 : found->second.m_anchors.size();
    // The total kept is counted with this path's old anchors replaced by the new ones. With a
    // bound of 100, 90 kept (10 of them this path's) and 15 read: 90 - 10 + 15 = 95, so the entry
    // is kept. With 25 read the total is 105, so the old entry is dropped and the count falls to
    // 80.
    if (m_keptAnchors - keptBefore + m_read.size() > m_maxKeptAnchors) {
        if (found != m_entries.end()) {
            m_keptAnchors -= keptBefore;
            m_entries.erase(found);
        }
        return nullptr;
    }
    // A new entry has no anchors and a closed flag of 0; its results are all unset, so matching an
    // empty open path is harmless.
    Entry& entry = found == m_entries.end() ? m_entries[path] : found->second;
    // The stamp keeps the entry through the next EndPass.
    entry.m_pass = m_pass;
    if (entry.m_closed != closed || !SameAnchors(entry.m_anchors, m_read)) {
        // The swap hands the old anchors to m_read, to be overwritten by the next read.
        entry.m_anchors.swap(m_read);
        m_keptAnchors = m_keptAnchors - keptBefore + entry.m_anchors.size();
        entry.m_closed = closed;
        // Every result worked out from the old anchors is dropped.
        entry.m_hasBounds = entry.m_hasCorners = entry.m_hasLength = entry.m_hasControlBox = false;
    }
    return &entry;
}

void PathGeometryCache::EndPass() {
    // Entries not stamped in this pass are erased and their anchors taken off the kept count.
    std::erase_if(m_entries, [this](const auto& kept) {
        if (kept.second.m_pass == m_pass) return false;
        m_keptAnchors -= kept.second.m_anchors.size();
        return true;
    });
    // Entries read from now on carry the new pass number.
    ++m_pass;
}

void PathGeometryCache::Entry::Bounds(HostArt path, Rect& out) {
    if (!m_hasBounds) {
        GetPathBounds(path, m_bounds, nullptr);
        m_hasBounds = true;
    }
    out = m_bounds;
}

void PathGeometryCache::Entry::CornerBounds(HostArt path, double margin, Rect& out) {
    // Margins are compared bit for bit, so -0.0 after 0.0 counts as a new margin and works the
    // corners out again.
    const uint64_t marginBits = std::bit_cast<uint64_t>(margin);
    if (!m_hasCorners || m_cornerMarginBits != marginBits) {
        PathCornerBounds(path, margin, m_corners);
        m_cornerMarginBits = marginBits;
        m_hasCorners = true;
    }
    out = m_corners;
}

HostErr PathGeometryCache::Entry::Length(HostArt path, double& length) {
    if (!m_hasLength) {
        double measured = 0;
        // A failure leaves m_hasLength false and `length` untouched, so the next call asks the
        // host again.
        if (HostErr err = suites::Path->GetPathLength(path, &measured, 1.0)) return err;
        m_length = measured;
        m_hasLength = true;
    }
    length = m_length;
    return 0;
}

bool PathGeometryCache::Entry::ControlBoxNear(const Matrix& M, const IntRect& R) {
    if (!m_hasControlBox) {
        // The box of the anchors and both handles holds every segment, since a Bézier lies within
        // the hull of its control points.
        Rect::SetEmpty(m_controlBox);
        bool finite = true;
        for (const HostSegment& a : m_anchors)
            for (const HostPoint& p : {a.p, a.in, a.out}) {
                finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
                Rect::AddPoint(m_controlBox, FromHost(p), m_controlBox);
            }
        // With no anchors or any non-finite coordinate the box is not trusted, and the test below
        // answers "near" so the segments decide.
        m_controlBoxFinite = finite && !m_anchors.empty();
        m_hasControlBox = true;
    }
    if (!m_controlBoxFinite) return true;
    const Rect& box = m_controlBox;
    // M is affine, so the transformed box's extent is the extent of its four transformed corners.
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (Vec2 corner : {Vec2{box.left, box.bottom}, Vec2{box.left, box.top}, Vec2{box.right, box.bottom},
                        Vec2{box.right, box.top}}) {
        Vec2::Transform(corner, M);
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    // Far more than the rounding of any point's transform or of the corners'.
    const double X = std::max(std::fabs(box.left), std::fabs(box.right));
    const double Y = std::max(std::fabs(box.top), std::fabs(box.bottom));
    // The slack scales with the coordinates' size. For the identity matrix, with |x| up to 1000
    // and |y| up to 500: 1 + 1e-9 * 1500 = 1.0000015 pixels.
    const double slack = 1 + 1e-9 * ((std::fabs(M.a) + std::fabs(M.b)) * X + (std::fabs(M.c) + std::fabs(M.d)) * Y +
                                     std::fabs(M.tx) + std::fabs(M.ty));
    // An overflow in the bounds counts as near, never as a miss.
    if (!std::isfinite(slack) || !std::isfinite(minX + maxX + minY + maxY)) return true;
    // This is an overlap test against R, each side widened by the slack.
    return maxX + slack >= R.left && minX - slack <= R.right && maxY + slack >= R.top && minY - slack <= R.bottom;
}

bool PathGeometryCache::Entry::TouchesRect(const Matrix& M, const IntRect& R) {
    if (!ControlBoxNear(M, R)) return false;
    // Segment i runs from anchor i to the next, the last of a closed path back
    // to the first, as the host's segment reads answer them.
    const size_t n = m_anchors.size();
    // Three anchors give segments 0→1 and 1→2 when open, and 2→0 as well when closed. With no
    // anchors there are no segments, so the modulo by n is never reached.
    const size_t segments = m_closed ? n : (n > 0 ? n - 1 : 0);
    for (size_t i = 0; i < segments; ++i) {
        const HostSegment& from = m_anchors[i];
        const HostSegment& to = m_anchors[(i + 1) % n];
        Bezier b = FromHost(HostBezier{from.p, from.out, to.in, to.p});
        Bezier::Transform(b, M);
        // The first transformed segment whose control box touches R answers true.
        if (ControlBoxTouchesRect(b, R)) return true;
    }
    return false;
}
