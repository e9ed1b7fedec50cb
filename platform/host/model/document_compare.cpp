/*
 * Compares two documents field by field and gives the path to the first field that differs, or an
 * empty string when every compared field matches. FirstDifference checks document-wide fields and
 * each top-level layer, then hands each layer's group to CompareChildren. CompareChildren recurses
 * through CompareArt into paths, rasters, plug-in art and nested children. Each helper returns at
 * its first difference, building the answer by appending to the `where` string passed down.
 * Numbers go through SameBits, so they must match in their stored bits.
 */
#include "host/model/document_compare.h"

#include <cstring>

namespace host {

namespace {

// Compares stored bytes, not values: 0.0 and -0.0 differ, while two NaNs with the same bits count
// as equal, which == would never give.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SamePoint(const HostPoint& a, const HostPoint& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }

bool SameMatrix(const HostMatrix& a, const HostMatrix& b) {
    return SameBits(a.a, b.a) && SameBits(a.b, b.b) && SameBits(a.c, b.c) && SameBits(a.d, b.d) &&
           SameBits(a.tx, b.tx) && SameBits(a.ty, b.ty);
}

bool SameColor(const Color& a, const Color& b) {
    // All components are compared whatever the kind, so a gray colour with leftover values in
    // unused components differs from one whose unused components are zero.
    if (a.kind != b.kind) return false;
    for (size_t i = 0; i < kColorComponents; ++i)
        if (!SameBits(a.components[i], b.components[i])) return false;
    return true;
}

bool SameStyle(const PathStyle& a, const PathStyle& b) {
    return a.fillPaint == b.fillPaint && a.strokePaint == b.strokePaint && SameColor(a.fillColor, b.fillColor) &&
           SameColor(a.strokeColor, b.strokeColor) && SameBits(a.strokeWidth, b.strokeWidth) &&
           a.dashCount == b.dashCount && a.lineCap == b.lineCap && SameBits(a.miterLimit, b.miterLimit) &&
           a.evenOdd == b.evenOdd;
}

bool SameValue(const DictValue& a, const DictValue& b) {
    if (a.index() != b.index()) return false;
    // The index check above guarantees b also holds a double here, so std::get cannot throw; the
    // other alternatives use the variant's own ==.
    if (const double* x = std::get_if<double>(&a)) return SameBits(*x, std::get<double>(b));
    return a == b;
}

std::string CompareDictionaries(const Dictionary& a, const Dictionary& b, const std::string& where) {
    // The first pass needs every key of the first dictionary in the second with the same value, so
    // the second pass only has to find keys the first lacks.
    for (const auto& [key, value] : a.All()) {
        const DictValue* other = b.Find(key);
        if (!other) return where + "." + key + " (missing from the second)";
        if (!SameValue(value, *other)) return where + "." + key;
    }
    for (const auto& [key, value] : b.All())
        if (!a.Has(key)) return where + "." + key + " (missing from the first)";
    return {};
}

bool SameWidthProfile(const WidthProfile& a, const WidthProfile& b) {
    if (a.points.size() != b.points.size()) return false;
    for (size_t i = 0; i < a.points.size(); ++i) {
        const WidthPoint& x = a.points[i];
        const WidthPoint& y = b.points[i];
        if (!SameBits(x.t, y.t) || !SameBits(x.left, y.left) || !SameBits(x.right, y.right)) return false;
    }
    return true;
}

std::string ComparePaths(const PathData& a, const PathData& b, const std::string& where) {
    if (a.closed != b.closed) return where + ".closed";
    if (!SameStyle(a.style, b.style)) return where + ".style";
    if (!SameWidthProfile(a.widthProfile, b.widthProfile)) return where + ".widthProfile";
    if (a.anchors.size() != b.anchors.size()) return where + ".anchors (count)";
    for (size_t i = 0; i < a.anchors.size(); ++i) {
        const Anchor& x = a.anchors[i];
        const Anchor& y = b.anchors[i];
        if (!SamePoint(x.point, y.point) || !SamePoint(x.in, y.in) || !SamePoint(x.out, y.out) || x.corner != y.corner)
            return where + ".anchors[" + std::to_string(i) + "]";
    }
    return {};
}

std::string CompareRasters(const RasterData& a, const RasterData& b, const std::string& where) {
    if (a.width != b.width || a.height != b.height) return where + " (size)";
    if (a.colorSpace != b.colorSpace || a.bitsPerPixel != b.bitsPerPixel) return where + " (colour space)";
    if (!SameMatrix(a.matrix, b.matrix)) return where + ".matrix";
    if (a.pixels != b.pixels) return where + ".pixels";
    return {};
}

std::string CompareArt(const Art& a, const Art& b, const std::string& where);

std::string CompareChildren(const Art& a, const Art& b, const std::string& where) {
    const Art* x = a.FirstChild();
    const Art* y = b.FirstChild();
    // Both sibling chains are walked together, and the return below fires as soon as one runs out,
    // so Next is only called while both pointers are set; three children against two report "[2]
    // (child count)".
    for (int i = 0; x || y; ++i, x = x->Next(), y = y->Next()) {
        const std::string child = where + "[" + std::to_string(i) + "]";
        if (!x || !y) return child + " (child count)";
        std::string difference = CompareArt(*x, *y, child);
        if (!difference.empty()) return difference;
    }
    return {};
}

std::string ComparePlugins(const PluginArtData& a, const PluginArtData& b, const std::string& where) {
    if (a.groupName != b.groupName) return where + ".group";
    if (a.group != b.group) return where + " (bound group)";
    if (a.data != b.data) return where + ".data";
    if (a.dirty != b.dirty) return where + ".dirty";
    // The result group is only looked at when the edit groups match.
    std::string difference = CompareArt(*a.editGroup, *b.editGroup, where + ".edit");
    if (difference.empty()) difference = CompareArt(*a.resultGroup, *b.resultGroup, where + ".result");
    return difference;
}

std::string CompareArt(const Art& a, const Art& b, const std::string& where) {
    if (a.Type() != b.Type()) return where + ".type";
    if (a.Role() != b.Role()) return where + " (role)";
    // Traced example: a layer's third art with another name gives "layers[0].art[2].name":
    // FirstDifference passes "layers[0].art", CompareChildren appends "[2]", and this check
    // appends ".name".
    if (a.HasCustomName() != b.HasCustomName() || a.CustomName() != b.CustomName()) return where + ".name";
    if (a.Attributes() != b.Attributes()) return where + ".attributes";
    if (a.Stamp() != b.Stamp()) return where + ".stamp";
    if (a.Excluded() != b.Excluded()) return where + ".excluded";
    // Layer fields are compared only when the first art is a sublayer's group, and the second must
    // then be one too.
    if (const Layer* x = a.OwnerLayer()) {
        const Layer* y = b.OwnerLayer();
        if (!y) return where + " (sublayer)";
        if (x->title != y->title) return where + ".title";
        if (x->visible != y->visible) return where + ".visible";
        if (x->editable != y->editable) return where + ".editable";
    }
    std::string difference = CompareDictionaries(a.Dict(), b.Dict(), where + ".dictionary");
    if (!difference.empty()) return difference;
    // Type equality is checked first, so the payload kind found on the first art is the one the
    // second is read as; other art falls through to its children.
    if (a.Path()) return ComparePaths(*a.Path(), *b.Path(), where);
    if (a.Raster()) return CompareRasters(*a.Raster(), *b.Raster(), where);
    if (a.Plugin()) return ComparePlugins(*a.Plugin(), *b.Plugin(), where);
    return CompareChildren(a, b, where + ".children");
}

}  // namespace

// Layer group arts are compared here rather than by CompareArt: their type, role and excluded flag
// are left out, and their children go straight to CompareChildren under ".art".
std::string FirstDifference(const Document& a, const Document& b) {
    if (a.StampCounter() != b.StampCounter()) return "stampCounter";
    if (a.rulerUnits != b.rulerUnits) return "rulerUnits";
    std::string difference = CompareDictionaries(a.Dict(), b.Dict(), "dictionary");
    if (!difference.empty()) return difference;
    if (a.LayerCount() != b.LayerCount()) return "layers (count)";
    for (int i = 0; i < a.LayerCount(); ++i) {
        const Layer& x = *a.LayerAt(i);
        const Layer& y = *b.LayerAt(i);
        const std::string where = "layers[" + std::to_string(i) + "]";
        if (x.title != y.title) return where + ".title";
        if (x.visible != y.visible) return where + ".visible";
        if (x.editable != y.editable) return where + ".editable";
        const Art& gx = x.Group();
        const Art& gy = y.Group();
        if (gx.HasCustomName() != gy.HasCustomName() || gx.CustomName() != gy.CustomName()) return where + ".groupName";
        if (gx.Attributes() != gy.Attributes()) return where + ".groupAttributes";
        if (gx.Stamp() != gy.Stamp()) return where + ".groupStamp";
        difference = CompareDictionaries(gx.Dict(), gy.Dict(), where + ".dictionary");
        if (difference.empty()) difference = CompareChildren(gx, gy, where + ".art");
        if (!difference.empty()) return difference;
    }
    return {};
}

}  // namespace host
