// The scan converter's host side: paths and art trees read through the AI Path,
// Path Style and Art suites, and the fills that take them.
#include <cassert>

#include "geometry/host_records.h"
#include "geometry/scan_converter.h"
#include "sdk/result_codes.h"
#include "shell/suites.h"

HostErr ReadFillRule(HostArt art, int32_t& rule) {
    assert(suites::PathStyle);
    HostPathStyle style{};
    const HostErr err = suites::PathStyle->GetPathStyle(art, &style, nullptr);
    if (err != kHostOK) return err;
    rule = FillRuleOf(style);
    return kHostOK;
}

// One ring of the path's segments (n anchors: n segments when closed, n - 1 when
// open), an open path closed back to anchor 0. A path without segments adds no
// ring; one that cannot be read completely adds none either.
HostErr ScanConverter::AddPath(HostArt path) {
    assert(suites::Path);
    int16_t anchors = 0;
    int32_t closed = 0;
    HostErr err = suites::Path->GetAnchorCount(path, &anchors);
    if (err == kHostOK) err = suites::Path->GetClosed(path, &closed);
    if (err != kHostOK) return err;
    const int32_t segments = closed ? anchors : anchors - 1;
    if (segments <= 0) return kHostOK;

    const int32_t ringStart = m_points.count;
    for (int32_t i = 0; err == kHostOK && i < segments; ++i) {
        HostBezier segment{};
        err = suites::Path->GetSegmentBezier(path, static_cast<int16_t>(i), &segment);
        if (err != kHostOK) break;
        const Bezier b = FromHost(segment);
        if (i == 0) err = AddPoint(b.p0, false);
        if (err == kHostOK) err = AddBezier(b);
    }
    if (err == kHostOK && !closed) {
        HostSegment anchor0{};
        err = suites::Path->GetAnchors(path, 0, 1, &anchor0);
        if (err == kHostOK) err = AddPoint(FromHost(anchor0.p), true);
    }
    if (err != kHostOK) {
        m_points.count = ringStart;
        return err;
    }
    EndRing(ringStart);
    return kHostOK;
}

// Every path under the container, first child to last, entering groups; other
// art is skipped. Stops at the first failure and answers it.
HostErr ScanConverter::AddArtTree(HostArt container) {
    assert(suites::Art);
    m_pendingArt.count = 0;
    HostArt child = nullptr;
    HostErr err = suites::Art->GetArtFirstChild(container, &child);
    if (err != kHostOK) return err;
    m_pendingArt.Push(child);
    while (m_pendingArt.count > 0) {
        HostArt& next = m_pendingArt[m_pendingArt.count - 1];
        const HostArt art = next;
        if (!art) {
            m_pendingArt.Pop();
            continue;
        }
        int16_t type = 0;
        err = suites::Art->GetArtType(art, &type);
        if (err == kHostOK && type == kHostArtPath) err = AddPath(art);
        if (err == kHostOK) err = suites::Art->GetArtSibling(art, &next);
        if (err == kHostOK && type == kHostArtGroup) {
            err = suites::Art->GetArtFirstChild(art, &child);
            if (err == kHostOK) m_pendingArt.Push(child);
        }
        if (err != kHostOK) return err;
    }
    return kHostOK;
}

HostErr ScanConverter::LoadArt(HostArt art, int16_t type, const Matrix& matrix, IntRect clip, bool narrow) {
    HostErr err = Reset(matrix, clip);
    if (err != kHostOK) return err;
    err = type == kHostArtPath ? AddPath(art) : AddArtTree(art);
    if (narrow) ClipRowsToChains();
    return err;
}

HostErr ScanConverter::FillArtValueTag(HostArt art, int16_t type, const Matrix& matrix, float* values, uint16_t* tags,
                                       int32_t stride, IntRect clip, int32_t rule, float value, uint16_t tag) {
    if (!values || !tags) return kHostErrBadParam;
    ValueTagSpanTarget target{values, tags, stride, value, tag};
    return FillArtSpans(art, type, matrix, clip, rule, &WriteValueTagSpan, &target);
}

HostErr ScanConverter::FillArtSpans(HostArt art, int16_t type, const Matrix& matrix, IntRect clip, int32_t rule,
                                    SpanWriter writer, void* record) {
    if (!writer) return kHostErrBadParam;
    const HostErr err = LoadArt(art, type, matrix, clip, rule != kFillOutside);
    Scan(record, rule, writer);
    return err;
}

HostErr ScanConverter::FillArtBytes(HostArt art, int16_t type, const Matrix& matrix, uint8_t* pixels, int32_t stride,
                                    IntRect clip, int32_t rule, uint8_t value) {
    if (!pixels) return kHostErrBadParam;
    const HostErr err = LoadArt(art, type, matrix, clip, rule != kFillOutside);
    if (err != kHostOK) return err;
    ByteSpanTarget target{pixels, stride, value};
    Scan(&target, rule, &WriteByteSpan);
    return kHostOK;
}
