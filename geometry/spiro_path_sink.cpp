// The sink's checked calls, and the path sink that appends anchors through the
// host's path suite.
#include "geometry/spiro_path_sink.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <initializer_list>

#include "shell/suites.h"

namespace {

bool AllFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// False once the sink has failed, or when a coordinate is not finite (which
// makes it fail).
bool Accepts(SpiroPathSink& sink, std::initializer_list<double> coordinates) {
    if (sink.error != 0) {
        return false;
    }
    // Fail keeps an earlier error, but the check above already returned, so this records the first
    // failure.
    if (!AllFinite(coordinates)) {
        sink.Fail(kErrSpiroCoordinate);
        return false;
    }
    return true;
}

HostSegment AnchorAt(double x, double y, int32_t corner) {
    return HostSegment{{x, y}, {x, y}, {x, y}, corner};
}

// The anchor count, or -1 after recording the host's failure.
int32_t AnchorCount(SpiroPathSink& sink) {
    int16_t count = 0;
    // The host reports a 16-bit count. A failure returns -1, which callers tell apart from 0, a
    // path that has not begun.
    if (HostErr err = suites::Path->GetAnchorCount(sink.path, &count)) {
        sink.error = err;
        return -1;
    }
    return count;
}

void WriteAnchor(SpiroPathSink& sink, int32_t index, const HostSegment& anchor) {
    // The host takes 16-bit anchor indices, so the index is narrowed here.
    if (HostErr err = suites::Path->SetAnchors(sink.path, static_cast<int16_t>(index), 1, &anchor)) {
        sink.error = err;
    }
}

// Sets the out handle of the last of count anchors.
void SetLastOutHandle(SpiroPathSink& sink, int32_t count, double x, double y) {
    assert(count >= 1);
    HostSegment last;
    // A read-modify-write keeps the anchor's point, in handle and corner flag, so that only the
    // out handle changes.
    if (HostErr err = suites::Path->GetAnchors(sink.path, static_cast<int16_t>(count - 1), 1, &last)) {
        sink.error = err;
        return;
    }
    last.out = {x, y};
    WriteAnchor(sink, count - 1, last);
}

void AppendCubic(SpiroPathSink& sink, double x1, double y1, double x2, double y2, double x3, double y3) {
    const int32_t count = AnchorCount(sink);
    // A count of 0 means BeginPath never wrote the start anchor. A negative count means the host
    // failure is already recorded.
    if (count < 1) {
        // A cubic needs the anchor it starts from.
        assert(count < 0);
        return;
    }
    SetLastOutHandle(sink, count, x1, y1);
    // Nothing is appended once the handle update has failed, so writing stops at the first
    // failure.
    if (sink.error == 0) {
        // The new anchor's out handle sits on its point until the next cubic sets it.
        WriteAnchor(sink, count, HostSegment{{x3, y3}, {x2, y2}, {x3, y3}, 0});
    }
    sink.lastX = x3;
    sink.lastY = y3;
}

int32_t MapLimit(const SpiroPathSink& sink) {
    // For example, 300 map entries are cut to 256, and 10 stay 10.
    return std::min(sink.mapEntries, kSpiroMaxMapEntries);
}

const SpiroKnot& CountedKnot(const SpiroPathSink& sink) {
    assert(sink.knots != nullptr && sink.knotCount >= 1);
    // For example, with 4 knots, counter 4 reads knot 0, the knot that closes a closed curve.
    return sink.knots[sink.knotCounter % sink.knotCount];
}

void MakeCorner(SpiroPathSink& sink, int32_t index) {
    HostSegment anchor;
    if (HostErr err = suites::Path->GetAnchors(sink.path, static_cast<int16_t>(index), 1, &anchor)) {
        sink.error = err;
        return;
    }
    // The host is written only when the flag actually changes.
    if (anchor.corner != 1) {
        anchor.corner = 1;
        WriteAnchor(sink, index, anchor);
    }
}

}  // namespace

void SpiroPathSink::BeginPath(double x, double y) {
    // A failed sink or a coordinate that is not finite never reaches the callback, so callbacks
    // see only finite values.
    if (Accepts(*this, {x, y})) {
        begin(*this, x, y);
    }
}

void SpiroPathSink::AddLine(double x, double y) {
    if (Accepts(*this, {x, y})) {
        line(*this, x, y);
    }
}

void SpiroPathSink::AddQuadratic(double x1, double y1, double x2, double y2) {
    if (Accepts(*this, {x1, y1, x2, y2})) {
        quadratic(*this, x1, y1, x2, y2);
    }
}

void SpiroPathSink::AddCubic(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (Accepts(*this, {x1, y1, x2, y2, x3, y3})) {
        cubic(*this, x1, y1, x2, y2, x3, y3);
    }
}

void SpiroPathSink::NoteKnot() {
    // Unlike the other callbacks, knot may be null, and then knots are simply not tracked.
    if (knot != nullptr && error == 0) {
        knot(*this);
    }
}

void SpiroPathSink::Fail(HostErr err) {
    if (error == 0) {
        error = err;
    }
}

SpiroPathSink CreatePathSink(HostArt path, const SpiroKnot* knots, int32_t knotCount, int16_t* map,
                             int32_t mapEntries) {
    assert(knots != nullptr && knotCount >= 1);
    assert(map != nullptr || mapEntries == 0);
    SpiroPathSink sink;
    sink.begin = PathSinkBegin;
    sink.line = PathSinkAddLine;
    sink.quadratic = PathSinkAddQuadratic;
    sink.cubic = PathSinkAddCubic;
    sink.knot = PathSinkNoteKnot;
    sink.path = path;
    sink.knots = knots;
    sink.knotCount = knotCount;
    sink.map = map;
    sink.mapEntries = mapEntries;
    return sink;
}

void PathSinkBegin(SpiroPathSink& sink, double x, double y) {
    // On a path that already has anchors, or when the count fails, nothing is written and the knot
    // counter stays as it was.
    if (AnchorCount(sink) != 0) {
        return;
    }
    WriteAnchor(sink, 0, AnchorAt(x, y, IsSpiroCorner(sink.knots[0]) ? 1 : 0));
    if (sink.error != 0) {
        return;
    }
    sink.lastX = x;
    sink.lastY = y;
    // Map entry 0 is written only when the map has room. The counter becomes 1 either way, since
    // knot 0 has been reached.
    if (MapLimit(sink) >= 1) {
        sink.map[0] = 0;
    }
    sink.knotCounter = 1;
}

void PathSinkAddLine(SpiroPathSink& sink, double x, double y) {
    const int32_t count = AnchorCount(sink);
    if (count < 0) {
        return;
    }
    // With its handles on its point, the anchor makes the segment straight on its side. The
    // previous anchor's out handle is left as it is.
    WriteAnchor(sink, count, AnchorAt(x, y, 0));
    sink.lastX = x;
    sink.lastY = y;
}

void PathSinkAddQuadratic(SpiroPathSink& sink, double x1, double y1, double x2, double y2) {
    // Degree elevation puts each handle at two thirds from its end toward the control point. For
    // example, last (0,0), control (3,3) and end (6,0) give handles (2,2) and (4,2).
    const double startX = x1 + (sink.lastX - x1) / 3;
    const double startY = y1 + (sink.lastY - y1) / 3;
    const double endX = x1 + (x2 - x1) / 3;
    const double endY = y1 + (y2 - y1) / 3;
    AppendCubic(sink, startX, startY, endX, endY, x2, y2);
}

void PathSinkAddCubic(SpiroPathSink& sink, double x1, double y1, double x2, double y2, double x3, double y3) {
    AppendCubic(sink, x1, y1, x2, y2, x3, y3);
}

void PathSinkNoteKnot(SpiroPathSink& sink) {
    // Once the counter reaches the limit, later knots get no entry and the map is left as the
    // caller set it.
    if (sink.knotCounter >= MapLimit(sink)) {
        return;
    }
    const int32_t count = AnchorCount(sink);
    if (count < 1) {
        // Knots are noted after the start anchor is written.
        assert(count < 0);
        return;
    }
    // The knot just reached ends the last segment, so it lies on the last anchor.
    const int32_t last = count - 1;
    if (IsSpiroCorner(CountedKnot(sink))) {
        MakeCorner(sink, last);
        if (sink.error != 0) {
            return;
        }
    }
    // The index came from a 16-bit host count, so it fits the map's entries.
    sink.map[sink.knotCounter] = static_cast<int16_t>(last);
    ++sink.knotCounter;
}
