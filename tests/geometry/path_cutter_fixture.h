// Cutting shapes, stroked lines and a result group in a stand-in document, for
// the path cutter's tests.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "geometry/path_cutter.h"
#include "host/text.h"
#include "path_geometry_fixture.h"

namespace geometry_tests {

// A circle of four quarter cubics, counter-clockwise from (cx + r, cy).
inline host::AnchorList CircleAnchors(double cx, double cy, double r) {
    const double k = 0.5522847498307936 * r;
    return {Smooth({cx + r, cy}, {cx + r, cy - k}, {cx + r, cy + k}),
            Smooth({cx, cy + r}, {cx + k, cy + r}, {cx - k, cy + r}),
            Smooth({cx - r, cy}, {cx - r, cy + k}, {cx - r, cy - k}),
            Smooth({cx, cy - r}, {cx - k, cy - r}, {cx + k, cy - r})};
}

class PathCutterTest : public HostGeometryTest {
protected:
    PathCutterTest() {
        shapes = MakeGroup(LayerGroup(0));
        lines = MakeGroup(LayerGroup(0));
        result = MakeGroup(LayerGroup(1));
    }

    void Name(HostArt art, const char* utf8) { doc->Rename(Model(art), host::Utf8ToUtf16(utf8)); }
    std::string NameOf(HostArt art) { return host::Utf16ToUtf8(Model(art).Name()); }
    host::PathStyle& Style(HostArt path) { return Model(path).Path()->style; }

    // A closed circle named "M" or "X"; stroked with round caps when asked,
    // else unstroked.
    HostArt Circle(const char* name, double cx, double cy, double r, bool roundStroke = false) {
        const HostArt circle = MakePath(shapes, CircleAnchors(cx, cy, r), true);
        Name(circle, name);
        Style(circle).strokePaint = roundStroke ? 1 : 0;
        Style(circle).lineCap = 1;
        return circle;
    }
    // A stroked open path through the points, corner anchors.
    HostArt Line(std::vector<std::pair<double, double>> points, bool closed = false, const char* name = nullptr) {
        host::AnchorList anchors;
        for (const auto& [x, y] : points) anchors.push_back(Corner(x, y));
        const HostArt line = MakePath(lines, std::move(anchors), closed);
        if (name) Name(line, name);
        return line;
    }
    void Collect(std::vector<HostArt> arts) { cutter.CollectShapes(arts.data(), static_cast<int32_t>(arts.size())); }

    HostPathStyle StyleRecord(HostArt art) {
        HostPathStyle style{};
        EXPECT_EQ(suites::PathStyle->GetPathStyle(art, &style, nullptr), 0);
        return style;
    }
    // CutPath into the result group with the path's own style.
    HostErr Cut(HostArt path, int32_t& kind) {
        return cutter.CutPath(path, StyleRecord(path), kHostPlaceInsideLast, result, kind);
    }
    HostErr CutArt(HostArt art) { return cutter.CutArt(art, kHostPlaceInsideLast, result); }

    // The children of the result group, first to last.
    std::vector<HostArt> Made() {
        std::vector<HostArt> made;
        for (host::Art* a = Model(result).FirstChild(); a; a = a->Next()) made.push_back(a->Handle());
        return made;
    }

    HostArt shapes = nullptr;
    HostArt lines = nullptr;
    HostArt result = nullptr;
    PathCutter cutter{};
};

inline double DistanceTo(const HostPoint& p, double cx, double cy) { return std::hypot(p.x - cx, p.y - cy); }

}  // namespace geometry_tests
