/*
 * Turns a Document into ordered JSON and then into file text, refusing anything the format cannot
 * keep. A Writer walks the layers, sublayers and art depth first and carries a dotted place such
 * as "layers[1].art[0].anchors". Each checking helper puts that place in front of its complaint
 * and throws WriteError through Fail. WriteDocumentText catches the throw and turns it into the
 * error text. Once the whole tree is built, its reading cost and its dumped size are each checked
 * against a limit, so no text is handed back that reading would refuse.
 */
#include "host/io/document_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "host/io/base64.h"
#include "host/io/document_format.h"
#include "host/io/json_precheck.h"
#include "host/io/png_codec.h"
#include "host/model/handle_values.h"
#include "host/suites/anchor_selection.h"
#include "host/text.h"

namespace host {

namespace {

using Json = nlohmann::ordered_json;

// Not derived from std::exception, so the first catch in WriteDocumentText takes it, and the
// second catch takes library exceptions.
struct WriteError {
    std::string message;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw WriteError{where + ": " + what}; }

// Every coordinate and measure passes through here. NaN fails first. The negated <= comparison
// then also fails both infinities and any magnitude above kMaxFileNumber.
Json Number(double value, const std::string& where) {
    if (std::isnan(value)) Fail(where, "not a number");
    if (!(std::fabs(value) <= kMaxFileNumber)) Fail(where, "number out of range");
    return value;
}

Json PointJson(const HostPoint& point, const std::string& where) {
    return Json::array({Number(point.x, where + "[0]"), Number(point.y, where + "[1]")});
}

// Dictionary reals, unlike coordinates, may be non-finite. NaN and the infinities go out as the
// strings "NaN", "Infinity" and "-Infinity", because a JSON number cannot hold them. Finite values
// are not range-checked here.
Json RealJson(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

// Each entry becomes {"kind": name, "value": ...}. The kind names which alternative holds the
// value, so the same type can be read back. Binary values go out as base64 text.
Json DictionaryJson(const Dictionary& dictionary, const std::string& where) {
    Json object = Json::object();
    for (const auto& [key, value] : dictionary.All()) {
        const Bytes* bytes = std::get_if<Bytes>(&value);
        // A binary entry may hold at most PluginArtData::kMaxDataSize bytes, and a failure is
        // placed at the dictionary plus the key, as "dictionary.key".
        if (bytes && bytes->size() > static_cast<size_t>(PluginArtData::kMaxDataSize))
            Fail(where + "." + key, "more bytes than a binary entry may hold");
        Json entry = Json::object();
        entry["kind"] = KindName(KindOf(value));
        switch (KindOf(value)) {
            case DictKind::boolean:
                entry["value"] = std::get<bool>(value);
                break;
            case DictKind::integer:
                entry["value"] = std::get<int32_t>(value);
                break;
            case DictKind::pointer:
                entry["value"] = std::get<int64_t>(value);
                break;
            case DictKind::real:
                entry["value"] = RealJson(std::get<double>(value));
                break;
            case DictKind::string:
                entry["value"] = std::get<std::string>(value);
                break;
            case DictKind::binary:
                entry["value"] = EncodeBase64(std::get<Bytes>(value));
                break;
        }
        object[key] = std::move(entry);
    }
    return object;
}

// Every one of the kColorComponents slots is written whatever the color kind, each checked and
// placed as ".components[i]".
Json ColorJson(const Color& color, const std::string& where) {
    Json components = Json::array();
    for (size_t i = 0; i < kColorComponents; ++i)
        components.push_back(Number(color.components[i], where + ".components[" + std::to_string(i) + "]"));
    return Json{{"kind", color.kind}, {"components", std::move(components)}};
}

Json StyleJson(const PathStyle& style, const std::string& where) {
    return Json{{"fillPaint", style.fillPaint},
                {"strokePaint", style.strokePaint},
                {"fillColor", ColorJson(style.fillColor, where + ".fillColor")},
                {"strokeColor", ColorJson(style.strokeColor, where + ".strokeColor")},
                {"strokeWidth", Number(style.strokeWidth, where + ".strokeWidth")},
                {"dashCount", style.dashCount},
                {"lineCap", style.lineCap},
                {"miterLimit", Number(style.miterLimit, where + ".miterLimit")},
                {"evenOdd", style.evenOdd}};
}

// A stamp is unsigned and so is always finite; only the upper bound kMaxStamp is checked.
Json StampJson(uint64_t stamp, const std::string& where) {
    if (stamp > kMaxStamp) Fail(where, "stamp out of range");
    return stamp;
}

Json AnchorsJson(const AnchorList& anchors, const std::string& where) {
    // The anchor count must fit INT16_MAX, so 32767 anchors pass and 32768 fail before any anchor
    // is written.
    if (anchors.size() > static_cast<size_t>(INT16_MAX)) Fail(where, "more anchors than a path can hold");
    Json array = Json::array();
    for (size_t i = 0; i < anchors.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const Anchor& anchor = anchors[i];
        // A bad coordinate is named down to its component, as "anchors[2].in[1]".
        array.push_back(Json{{"point", PointJson(anchor.point, at + ".point")},
                             {"in", PointJson(anchor.in, at + ".in")},
                             {"out", PointJson(anchor.out, at + ".out")},
                             {"corner", anchor.corner}});
    }
    return array;
}

// [[t, left, right], ...], written only for a path that has width points.
Json WidthProfileJson(const WidthProfile& profile, const std::string& where) {
    // The profile is first checked as a whole. Number then still checks each t and width against
    // the file range.
    if (!IsValidWidthProfile(profile))
        Fail(where, "not a width profile a document can keep (t 0..1 ascending, widths finite and not negative)");
    Json array = Json::array();
    for (size_t i = 0; i < profile.points.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const WidthPoint& p = profile.points[i];
        array.push_back(
            Json::array({Number(p.t, at + "[0]"), Number(p.left, at + "[1]"), Number(p.right, at + "[2]")}));
    }
    return array;
}

Json MatrixJson(const HostMatrix& m, const std::string& where) {
    // The six affine terms go out in the order a, b, c, d, tx, ty.
    const double values[] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    Json array = Json::array();
    for (size_t i = 0; i < 6; ++i) array.push_back(Number(values[i], where + "[" + std::to_string(i) + "]"));
    return array;
}

std::string PixelsText(const RasterData& raster, const std::string& where) {
    // The size check comes before the empty case, so an oversized raster fails even though it is
    // never encoded.
    if (!RasterData::ValidSize(raster.width, raster.height)) Fail(where, "more pixels than a raster may hold");
    // A raster with zero width or height has no pixels and is written as an empty string, not as a
    // PNG.
    if (raster.width == 0 || raster.height == 0) return {};
    std::vector<uint8_t> png;
    std::string error;
    // The encoder's own error is reported at the raster's ".pixels" place.
    if (!EncodeGrayPng(raster.pixels, raster.width, raster.height, &png, &error)) Fail(where, error);
    return EncodeBase64(png);
}

// Holds no fields, so each DocumentJson call builds its tree from scratch.
class Writer {
public:
    Json DocumentJson(const Document& document) {
        Json root = Json::object();
        root["format"] = kDocumentFormatName;
        root["version"] = kDocumentFormatVersion;
        // lastHandle is clamped to kMaxHandleValue and never fails. An out-of-range stampCounter,
        // by contrast, fails the whole write.
        root["lastHandle"] = std::min(document.FileLastHandle(), kMaxHandleValue);
        root["stampCounter"] = StampJson(document.FileStampCounter(), "stampCounter");
        // rulerUnits is left out when it is the default, kRulerPoints.
        if (document.rulerUnits != Document::kRulerPoints) root["rulerUnits"] = document.rulerUnits;
        root["dictionary"] = DictionaryJson(document.Dict(), "dictionary");
        Json layers = Json::array();
        for (int i = 0; i < document.LayerCount(); ++i)
            layers.push_back(LayerJson(*document.LayerAt(i), "layers[" + std::to_string(i) + "]"));
        root["layers"] = std::move(layers);
        return root;
    }

private:
    // Top-level layers and sublayers share this shape. Only a layer with a parent gets "type",
    // which tells it apart from art inside an art array. The layer's own fields sit beside those
    // of its group art.
    Json LayerJson(const Layer& layer, const std::string& where, int depth = 1) {
        const Art& group = layer.Group();
        Json object = Json::object();
        if (layer.Parent()) object["type"] = kTypeLayer;
        object["title"] = Utf16ToUtf8(layer.title);
        object["visible"] = layer.visible;
        object["editable"] = layer.editable;
        object["groupAttributes"] = group.Attributes();
        object["groupStamp"] = StampJson(group.Stamp(), where + ".groupStamp");
        object["dictionary"] = DictionaryJson(group.Dict(), where + ".dictionary");
        object["art"] = ChildrenJson(group, where + ".art", depth);
        return object;
    }

    Json ChildrenJson(const Art& parent, const std::string& where, int depth) {
        // depth counts nesting. A top-level layer's art is at 1, and each sublayer, group or
        // compound path adds one. A plug-in's edit and result children add two. For example, a
        // group's children inside a top-level layer are checked at 2. Anything beyond
        // Document::kMaxDepth fails, placed at the array.
        if (depth > Document::kMaxDepth) Fail(where, "art nested deeper than the format allows");
        Json array = Json::array();
        int i = 0;
        // i advances with the sibling walk, so places read "art[0]", "art[1]" and so on in sibling
        // order.
        for (const Art* child = parent.FirstChild(); child; child = child->Next(), ++i)
            array.push_back(ArtJson(*child, where + "[" + std::to_string(i) + "]", depth));
        return array;
    }

    static void CommonFields(const Art& art, const std::string& where, Json& object) {
        // The name field appears only for art with a custom name.
        if (art.HasCustomName()) object["name"] = Utf16ToUtf8(art.CustomName());
        object["attributes"] = art.Attributes();
        object["stamp"] = StampJson(art.Stamp(), where + ".stamp");
        object["dictionary"] = DictionaryJson(art.Dict(), where + ".dictionary");
    }

    // A plug-in's edit and result groups are written as bare groups without "type"; their children
    // sit one level below the part.
    Json GroupPartJson(const Art& group, const std::string& where, int depth) {
        Json object = Json::object();
        CommonFields(group, where, object);
        object["children"] = ChildrenJson(group, where + ".children", depth + 1);
        return object;
    }

    Json ArtJson(const Art& art, const std::string& where, int depth) {
        // Art that owns a layer is a sublayer and is written as a layer, whatever its art type.
        if (const Layer* sublayer = art.OwnerLayer()) return LayerJson(*sublayer, where, depth + 1);
        Json object = Json::object();
        switch (art.Type()) {
            case ArtType::group:
                object["type"] = kTypeGroup;
                break;
            case ArtType::path:
                object["type"] = kTypePath;
                break;
            case ArtType::compoundPath:
                object["type"] = kTypeCompoundPath;
                break;
            case ArtType::raster:
                object["type"] = kTypeRaster;
                break;
            case ArtType::plugin:
                object["type"] = kTypePluginArt;
                break;
        }
        CommonFields(art, where, object);
        // The excluded field is present only when it is true.
        if (art.Excluded()) object["excluded"] = true;
        // The payload follows the common fields: path data, raster data or plug-in data, or else
        // the art's children.
        if (const PathData* path = art.Path()) {
            object["closed"] = path->closed;
            object["style"] = StyleJson(path->style, where + ".style");
            object["anchors"] = AnchorsJson(path->anchors, where + ".anchors");
            // The selection is written as anchor indices in order, so flags true, false, true give
            // [0, 2]. The field is absent when HasAnchorSelection is false.
            if (HasAnchorSelection(art)) {
                Json chosen = Json::array();
                for (size_t i = 0; i < path->anchors.size(); ++i)
                    if (path->anchorSelection[i]) chosen.push_back(i);
                object["selectedAnchors"] = std::move(chosen);
            }
            // An empty width profile writes no field at all.
            if (!path->widthProfile.Empty())
                object["widthProfile"] = WidthProfileJson(path->widthProfile, where + ".widthProfile");
        } else if (const RasterData* raster = art.Raster()) {
            object["width"] = raster->width;
            object["height"] = raster->height;
            object["colorSpace"] = raster->colorSpace;
            object["bitsPerPixel"] = raster->bitsPerPixel;
            object["matrix"] = MatrixJson(raster->matrix, where + ".matrix");
            object["pixels"] = PixelsText(*raster, where + ".pixels");
        } else if (const PluginArtData* plugin = art.Plugin()) {
            object["group"] = plugin->groupName;
            object["dirty"] = plugin->dirty;
            object["data"] = EncodeBase64(plugin->data);
            // editGroup and resultGroup are dereferenced without a check, so plug-in art must have
            // both.
            object["edit"] = GroupPartJson(*plugin->editGroup, where + ".edit", depth + 1);
            object["result"] = GroupPartJson(*plugin->resultGroup, where + ".result", depth + 1);
        } else {
            object["children"] = ChildrenJson(art, where + ".children", depth + 1);
        }
        return object;
    }
};

}  // namespace

// Both limits are checked only after the whole tree is built. `text` is assigned only when every
// check passes.
bool WriteDocumentText(const Document& document, std::string* text, std::string* error, uint64_t treeLimit) {
    try {
        Json root = Writer().DocumentJson(document);
        // The limit is reported in whole MiB rounded down by the shift, so a limit of 100663296
        // bytes reads as 96 MiB.
        if (JsonTreeBytes(root) > treeLimit) {
            *error = "cannot save the document: reading it back would take more than " +
                     std::to_string(treeLimit >> 20) + " MiB of memory";
            return false;
        }
        // The text is indented one space per level. The replace handler swaps invalid UTF-8 in
        // strings for the replacement character instead of throwing, and a trailing newline ends
        // the file.
        std::string written = root.dump(1, ' ', false, Json::error_handler_t::replace);
        written.push_back('\n');
        if (written.size() > kMaxDocumentFileSize) {
            *error = "cannot save the document: its file would take " + std::to_string(written.size() >> 20) +
                     " MiB, more than the " + std::to_string(kMaxDocumentFileSize >> 20) + " MiB a document file may";
            return false;
        }
        *text = std::move(written);
        return true;
    } catch (const WriteError& failure) {
        *error = failure.message;
    } catch (const std::exception& failure) {
        *error = std::string("cannot write the document: ") + failure.what();
    }
    // Reached after either catch, with `error` already set.
    return false;
}

}  // namespace host
