/*
 * Turns document-file text into a Document. PrecheckJson screens the text against the tree bound,
 * nlohmann parses it, and Reader walks the root, its layers, sublayers and art in file order,
 * creating each art through Document and then filling it. Every rejected value throws ReadError
 * with a dotted location such as "layers[0].art[2].style.strokeWidth" and the problem.
 * ReadDocumentText turns that, bad_alloc and other std::exceptions into the error text and a null
 * result. The free Read* helpers each check one JSON value's type and range.
 */
#include "host/io/document_reader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "host/io/base64.h"
#include "host/io/document_format.h"
#include "host/io/json_precheck.h"
#include "host/io/png_codec.h"
#include "host/model/handle_values.h"
#include "host/suites/anchor_selection.h"
#include "host/text.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

using Json = nlohmann::json;

// Thrown only through Fail; it is not a std::exception, so ReadDocumentText catches it apart from
// library failures and reports its message unchanged.
struct ReadError {
    std::string message;
};

// The message reads "<where>: <what>", e.g. "version: expected an integer".
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ReadError{where + ": " + what}; }

// Field("", "format") gives "format" and Field("layers[0]", "art") gives "layers[0].art"; Item
// appends "[i]", so locations nest as the reader descends.
std::string Field(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }
std::string Item(const std::string& where, size_t index) { return where + "[" + std::to_string(index) + "]"; }

const Json& ExpectObject(const Json& value, const std::string& where) {
    if (!value.is_object()) Fail(where, "expected an object");
    return value;
}

const Json& ExpectArray(const Json& value, const std::string& where) {
    if (!value.is_array()) Fail(where, "expected an array");
    return value;
}

// A member of an object that ExpectObject accepted; null when absent.
const Json* Optional(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const Json& Required(const Json& object, const char* key, const std::string& where) {
    const Json* value = Optional(object, key);
    // A missing member is reported at its own location, e.g. "layers[0].title: missing".
    if (!value) Fail(Field(where, key), "missing");
    return *value;
}

std::string ReadString(const Json& value, const std::string& where) {
    if (!value.is_string()) Fail(where, "expected a string");
    return value.get<std::string>();
}

bool ReadBool(const Json& value, const std::string& where) {
    if (!value.is_boolean()) Fail(where, "expected true or false");
    return value.get<bool>();
}

int64_t ReadInteger(const Json& value, const std::string& where, int64_t least, int64_t most) {
    const std::string range = "expected an integer from " + std::to_string(least) + " to " + std::to_string(most);
    // nlohmann stores non-negative integers as unsigned; comparing as uint64_t keeps values above
    // INT64_MAX from wrapping, e.g. 2^63 fails against a most of 2^31-1.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(most)) Fail(where, range);
        return static_cast<int64_t>(v);
    }
    // A number written with a fraction or an exponent, even 2.0, is a float in the tree and fails
    // here.
    if (!value.is_number_integer()) Fail(where, "expected an integer");
    const auto v = value.get<int64_t>();
    if (v < least || v > most) Fail(where, range);
    return v;
}

template <class T>
T ReadIntegerOf(const Json& value, const std::string& where) {
    // The range is the whole of T: int16_t accepts -32768 to 32767, so the later static_cast
    // cannot change the value.
    return static_cast<T>(ReadInteger(value, where, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// A finite number within the format's range.
double ReadNumber(const Json& value, const std::string& where) {
    if (!value.is_number()) Fail(where, "expected a number");
    const auto v = value.get<double>();
    // Written as a negated <= so that a NaN also fails; 1.5e9 is out of range, while -1.0e9 is in.
    if (!(std::fabs(v) <= kMaxFileNumber)) Fail(where, "number out of range");
    return v;
}

Bytes ReadBase64(const Json& value, const std::string& where, size_t limit) {
    const std::string text = ReadString(value, where);
    // Checked before decoding, so an oversized text is refused without allocating its bytes.
    // Base64DecodedBound counts padding as bytes, hence the slack of 2: with limit 4, 8 characters
    // (bound 6) pass on to decoding, and the exact size is checked after it.
    if (Base64DecodedBound(text.size()) > limit + 2) Fail(where, "more than " + std::to_string(limit) + " bytes");
    std::optional<Bytes> bytes = DecodeBase64(text);
    if (!bytes) Fail(where, "not valid base64");
    if (bytes->size() > limit) Fail(where, "more than " + std::to_string(limit) + " bytes");
    return std::move(*bytes);
}

HostPoint ReadPoint(const Json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2) Fail(where, "expected an array of two numbers");
    return {ReadNumber(value[0], Item(where, 0)), ReadNumber(value[1], Item(where, 1))};
}

// Unlike ReadNumber, any double is taken, and the non-finite ones come as strings because JSON
// numbers cannot spell them; no range check applies.
double ReadReal(const Json& value, const std::string& where) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<double>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
        Fail(where, "expected a number, \"NaN\", \"Infinity\" or \"-Infinity\"");
    }
    if (!value.is_number()) Fail(where, "expected a number");
    return value.get<double>();
}

DictValue ReadEntry(const Json& entry, const std::string& where) {
    ExpectObject(entry, where);
    const std::string kind = ReadString(Required(entry, "kind", where), Field(where, "kind"));
    const Json& value = Required(entry, "value", where);
    const std::string at = Field(where, "value");
    if (kind == "boolean") return ReadBool(value, at);
    if (kind == "integer") return ReadIntegerOf<int32_t>(value, at);
    // A pointer value is read and stored as a 64-bit integer.
    if (kind == "pointer") return ReadIntegerOf<int64_t>(value, at);
    if (kind == "real") return ReadReal(value, at);
    if (kind == "string") return ReadString(value, at);
    if (kind == "binary") return ReadBase64(value, at, PluginArtData::kMaxDataSize);
    // Fail never returns, so no value is needed after the last kind.
    Fail(Field(where, "kind"), "unknown kind \"" + kind + "\"");
}

void ReadDictionary(const Json* value, const std::string& where, Dictionary& dictionary) {
    if (!value) return;
    ExpectObject(*value, where);
    // Each key both names the dictionary entry and extends the error location, so a bad kind under
    // key "k" reports at "dictionary.k.kind".
    for (auto it = value->begin(); it != value->end(); ++it)
        dictionary.Set(it.key(), ReadEntry(it.value(), Field(where, it.key().c_str())));
}

Color ReadColor(const Json& value, const std::string& where) {
    ExpectObject(value, where);
    Color color;
    color.kind = ReadIntegerOf<int32_t>(Required(value, "kind", where), Field(where, "kind"));
    const std::string at = Field(where, "components");
    const Json& components = ExpectArray(Required(value, "components", where), at);
    // Fewer components than kColorComponents leave the rest as Color starts them.
    if (components.size() > kColorComponents)
        Fail(at, "expected at most " + std::to_string(kColorComponents) + " numbers");
    for (size_t i = 0; i < components.size(); ++i) color.components[i] = ReadNumber(components[i], Item(at, i));
    return color;
}

PathStyle ReadStyle(const Json* value, const std::string& where) {
    // An absent style gives DefaultPathStyle; each member present replaces one field, and the rest
    // keep their defaults.
    PathStyle style = DefaultPathStyle();
    if (!value) return style;
    ExpectObject(*value, where);
    if (const Json* v = Optional(*value, "fillPaint"))
        style.fillPaint = ReadIntegerOf<int32_t>(*v, Field(where, "fillPaint"));
    if (const Json* v = Optional(*value, "strokePaint"))
        style.strokePaint = ReadIntegerOf<int32_t>(*v, Field(where, "strokePaint"));
    if (const Json* v = Optional(*value, "fillColor")) style.fillColor = ReadColor(*v, Field(where, "fillColor"));
    if (const Json* v = Optional(*value, "strokeColor")) style.strokeColor = ReadColor(*v, Field(where, "strokeColor"));
    if (const Json* v = Optional(*value, "strokeWidth"))
        style.strokeWidth = ReadNumber(*v, Field(where, "strokeWidth"));
    if (const Json* v = Optional(*value, "dashCount"))
        style.dashCount = ReadIntegerOf<int16_t>(*v, Field(where, "dashCount"));
    if (const Json* v = Optional(*value, "lineCap"))
        style.lineCap = ReadIntegerOf<int32_t>(*v, Field(where, "lineCap"));
    if (const Json* v = Optional(*value, "miterLimit")) style.miterLimit = ReadNumber(*v, Field(where, "miterLimit"));
    if (const Json* v = Optional(*value, "evenOdd"))
        style.evenOdd = ReadIntegerOf<int32_t>(*v, Field(where, "evenOdd"));
    return style;
}

AnchorList ReadAnchors(const Json& value, const std::string& where) {
    ExpectArray(value, where);
    // The count must fit int16_t, so at most 32767 anchors are read.
    if (value.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        Fail(where, "more anchors than a path can hold");
    AnchorList anchors;
    anchors.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const std::string at = Item(where, i);
        const Json& item = ExpectObject(value[i], at);
        Anchor anchor;
        anchor.point = ReadPoint(Required(item, "point", at), Field(at, "point"));
        anchor.in = ReadPoint(Required(item, "in", at), Field(at, "in"));
        anchor.out = ReadPoint(Required(item, "out", at), Field(at, "out"));
        if (const Json* corner = Optional(item, "corner"))
            anchor.corner = ReadIntegerOf<int32_t>(*corner, Field(at, "corner"));
        anchors.push_back(anchor);
    }
    return anchors;
}

// Absent: no width points, the uniform stroke width.
WidthProfile ReadWidthProfile(const Json* value, const std::string& where) {
    WidthProfile profile;
    if (!value) return profile;
    ExpectArray(*value, where);
    // At most kMaxWidthPoints points are read, each then checked in order against the one before
    // it.
    if (value->size() > kMaxWidthPoints) Fail(where, "more width points than a path can hold");
    profile.points.reserve(value->size());
    for (size_t i = 0; i < value->size(); ++i) {
        const std::string at = Item(where, i);
        const Json& item = (*value)[i];
        // Each point is [t, left, right]: [0.5, 2, 3] reads t 0.5, left 2 and right 3.
        if (!item.is_array() || item.size() != 3) Fail(at, "expected an array of three numbers [t, left, right]");
        WidthPoint point;
        point.t = ReadNumber(item[0], Item(at, 0));
        point.left = ReadNumber(item[1], Item(at, 1));
        point.right = ReadNumber(item[2], Item(at, 2));
        // Positions run from 0 to 1 and may repeat but never fall: 0.5 after 0.5 is accepted,
        // while 0.4 after 0.5 fails.
        if (point.t < 0 || point.t > 1) Fail(Item(at, 0), "expected a position from 0 to 1");
        if (!profile.points.empty() && point.t < profile.points.back().t)
            Fail(Item(at, 0), "width points must be in ascending order of position");
        if (point.left < 0 || point.right < 0) Fail(at, "expected widths that are not negative");
        profile.points.push_back(point);
    }
    return profile;
}

HostMatrix ReadMatrix(const Json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 6) Fail(where, "expected an array of six numbers");
    double v[6];
    for (size_t i = 0; i < 6; ++i) v[i] = ReadNumber(value[i], Item(where, i));
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

ArtType ReadArtType(const Json& value, const std::string& where) {
    const std::string name = ReadString(value, where);
    if (name == kTypeGroup) return ArtType::group;
    if (name == kTypePath) return ArtType::path;
    if (name == kTypeCompoundPath) return ArtType::compoundPath;
    if (name == kTypeRaster) return ArtType::raster;
    if (name == kTypePluginArt) return ArtType::plugin;
    Fail(where, "unknown art type \"" + name + "\"");
}

// Holds the Document being built and fills it from the root down; each art is created under its
// parent, then its type's contents are read, then its common fields.
class Reader {
public:
    explicit Reader(Document& document) : document_(document) {}

    void ReadRoot(const Json& root) {
        ExpectObject(root, "document");
        const Json* format = Optional(root, "format");
        // A missing format and a wrong one get different messages.
        if (!format) Fail("format", "missing (not a Velmar document)");
        if (!format->is_string() || format->get<std::string>() != kDocumentFormatName)
            Fail("format", "not a Velmar document (expected \"" + std::string(kDocumentFormatName) + "\")");
        const int64_t version =
            ReadInteger(Required(root, "version", ""), "version", 0, std::numeric_limits<int32_t>::max());
        if (version != kDocumentFormatVersion)
            Fail("version", "version " + std::to_string(version) + " is not supported (this host reads version " +
                                std::to_string(kDocumentFormatVersion) + ")");
        uint64_t counter = 0;
        // An absent stampCounter counts as 0.
        if (const Json* v = Optional(root, "stampCounter"))
            counter = static_cast<uint64_t>(ReadInteger(*v, "stampCounter", 0, kMaxStamp));
        if (const Json* v = Optional(root, "lastHandle"))
            ReserveHandleValuesThrough(static_cast<uint64_t>(ReadInteger(*v, "lastHandle", 0, kMaxHandleValue)));
        if (const Json* v = Optional(root, "rulerUnits")) document_.rulerUnits = ReadIntegerOf<int16_t>(*v, "rulerUnits");
        ReadDictionary(Optional(root, "dictionary"), "dictionary", document_.Dict());
        const Json& layers = ExpectArray(Required(root, "layers", ""), "layers");
        for (size_t i = 0; i < layers.size(); ++i) ReadLayer(layers[i], Item("layers", i));
        // SettleStamps runs only after every layer is built; the counter is then compared against
        // kRenumberStampsAbove, half of kMaxStamp.
        document_.SettleStamps(counter);
        if (document_.StampCounter() > kRenumberStampsAbove) document_.RenumberStamps();
    }

private:
    void ReadLayer(const Json& value, const std::string& where) {
        ExpectObject(value, where);
        const std::string title = ReadString(Required(value, "title", where), Field(where, "title"));
        // Each top-level layer is inserted at the current layer count, so layers keep their file
        // order.
        ReadLayerFields(value, where, document_.InsertLayer(document_.LayerCount(), Utf8ToUtf16(title)));
    }

    // A sublayer sits among the art of a layer's group art, nowhere else.
    void ReadSublayer(const Json& value, const std::string& where, Art& parent) {
        Layer* owner = parent.OwnerLayer();
        // Only a parent with an owner layer takes a sublayer; anywhere else the failure is
        // reported at the art's type.
        if (!owner) Fail(Field(where, "type"), "a sublayer sits only among the art of a layer");
        const std::string title = ReadString(Required(value, "title", where), Field(where, "title"));
        Layer* layer = document_.InsertSublayer(*owner, nullptr, Utf8ToUtf16(title));
        // InsertSublayer returning null is reported as nesting too deep.
        if (!layer) Fail(where, "art nested deeper than " + std::to_string(Document::kMaxDepth) + " levels");
        ReadLayerFields(value, where, *layer);
    }

    void ReadLayerFields(const Json& value, const std::string& where, Layer& layer) {
        if (const Json* v = Optional(value, "visible")) layer.visible = ReadBool(*v, Field(where, "visible"));
        if (const Json* v = Optional(value, "editable")) layer.editable = ReadBool(*v, Field(where, "editable"));
        Art& group = layer.Group();
        // Children come first and the group's name, attributes, stamp and dictionary after, in the
        // same order ReadCommon keeps.
        ReadChildren(Required(value, "art", where), Field(where, "art"), group);
        ReadName(Optional(value, "groupName"), Field(where, "groupName"), group);
        if (const Json* v = Optional(value, "groupAttributes"))
            group.SetAttributesRaw(ReadIntegerOf<int32_t>(*v, Field(where, "groupAttributes")));
        group.SetStampRaw(ReadStamp(Optional(value, "groupStamp"), Field(where, "groupStamp")));
        ReadDictionary(Optional(value, "dictionary"), Field(where, "dictionary"), group.Dict());
    }

    static uint64_t ReadStamp(const Json* value, const std::string& where) {
        // An absent stamp is 0; a present one must lie from 0 to kMaxStamp.
        return value ? static_cast<uint64_t>(ReadInteger(*value, where, 0, kMaxStamp)) : 0;
    }

    static void ReadName(const Json* value, const std::string& where, Art& art) {
        if (!value) return;
        std::u16string name = Utf8ToUtf16(ReadString(*value, where));
        // As with renaming, an empty name or the default text is no custom name.
        if (name.empty() || name == art.DefaultName()) return;
        art.SetNameRaw(std::move(name));
    }

    // Name, attributes, stamp and dictionary. Stored fields are set after the
    // art's contents are built, since building stamps the containers above it.
    void ReadCommon(const Json& value, const std::string& where, Art& art) {
        ReadName(Optional(value, "name"), Field(where, "name"), art);
        if (const Json* v = Optional(value, "attributes")) {
            int32_t attributes = ReadIntegerOf<int32_t>(*v, Field(where, "attributes"));
            // For art where InResultGroup holds, kAttrSelected is dropped from the attributes
            // read; every other bit is kept.
            if (document_.InResultGroup(art)) attributes &= ~kAttrSelected;
            art.SetAttributesRaw(attributes);
        }
        art.SetStampRaw(ReadStamp(Optional(value, "stamp"), Field(where, "stamp")));
        ReadDictionary(Optional(value, "dictionary"), Field(where, "dictionary"), art.Dict());
    }

    void ReadChildren(const Json& value, const std::string& where, Art& parent) {
        ExpectArray(value, where);
        for (size_t i = 0; i < value.size(); ++i) ReadArt(value[i], Item(where, i), parent);
    }

    void ReadArt(const Json& value, const std::string& where, Art& parent) {
        ExpectObject(value, where);
        const Json& typeName = Required(value, "type", where);
        // "layer" is checked before ReadArtType, which does not know it, and leads to ReadSublayer
        // with the same parent.
        if (typeName.is_string() && typeName.get<std::string>() == kTypeLayer) return ReadSublayer(value, where, parent);
        const ArtType type = ReadArtType(Required(value, "type", where), Field(where, "type"));
        // A compound path's children must all be paths, so a group inside one fails at its type.
        if (parent.Type() == ArtType::compoundPath && type != ArtType::path)
            Fail(Field(where, "type"), "a compound path holds paths only");
        Art* art = nullptr;
        // New art goes last inside the parent, so children keep file order; any result other than
        // kHostOK is reported as nesting too deep.
        if (document_.NewArt(type, kHostPlaceInsideLast, parent, &art) != kHostOK)
            Fail(where, "art nested deeper than " + std::to_string(Document::kMaxDepth) + " levels");
        switch (type) {
            case ArtType::group:
            case ArtType::compoundPath:
                ReadChildren(Required(value, "children", where), Field(where, "children"), *art);
                break;
            case ArtType::path:
                ReadPath(value, where, *art->Path());
                break;
            case ArtType::raster:
                ReadRaster(value, where, *art->Raster());
                break;
            case ArtType::plugin:
                ReadPlugin(value, where, *art->Plugin());
                break;
        }
        ReadCommon(value, where, *art);
        if (const Json* v = Optional(value, "excluded")) {
            // The excluded member is refused on groups, rasters and plug-in art, even when it is
            // false.
            if (type != ArtType::path && type != ArtType::compoundPath)
                Fail(Field(where, "excluded"), "only paths and compound paths are excluded from drawing");
            art->SetExcludedRaw(ReadBool(*v, Field(where, "excluded")));
        }
        // Anchor selection is read after ReadCommon, so the selected attribute from the file is
        // already set.
        if (type == ArtType::path) ReadSelectedAnchors(Optional(value, "selectedAnchors"), Field(where, "selectedAnchors"), *art);
    }

    // The single anchors chosen of a selected path; ignored for a path that is
    // not selected, which has none chosen.
    static void ReadSelectedAnchors(const Json* value, const std::string& where, Art& path) {
        if (!value) return;
        ExpectArray(*value, where);
        const size_t count = path.Path()->anchors.size();
        std::vector<bool> chosen(count, false);
        for (size_t i = 0; i < value->size(); ++i)
            chosen[static_cast<size_t>(ReadInteger((*value)[i], Item(where, i), 0, static_cast<int64_t>(count) - 1))] = true;
        // Indexes on a path that is not selected are still checked, then dropped.
        if (path.Attributes() & kAttrSelected) SetAnchorSelection(path, std::move(chosen));
    }

    static void ReadPath(const Json& value, const std::string& where, PathData& path) {
        path.closed = ReadBool(Required(value, "closed", where), Field(where, "closed"));
        path.style = ReadStyle(Optional(value, "style"), Field(where, "style"));
        path.anchors = ReadAnchors(Required(value, "anchors", where), Field(where, "anchors"));
        path.widthProfile = ReadWidthProfile(Optional(value, "widthProfile"), Field(where, "widthProfile"));
    }

    static void ReadRaster(const Json& value, const std::string& where, RasterData& raster) {
        // Each side lies from 0 to kMaxSide on its own; ValidSize then judges the pair together.
        const auto width = ReadInteger(Required(value, "width", where), Field(where, "width"), 0, RasterData::kMaxSide);
        const auto height =
            ReadInteger(Required(value, "height", where), Field(where, "height"), 0, RasterData::kMaxSide);
        if (!RasterData::ValidSize(width, height)) Fail(where, "more pixels than a raster may hold");
        raster.width = static_cast<int32_t>(width);
        raster.height = static_cast<int32_t>(height);
        if (const Json* v = Optional(value, "colorSpace"))
            raster.colorSpace = ReadIntegerOf<int16_t>(*v, Field(where, "colorSpace"));
        if (const Json* v = Optional(value, "bitsPerPixel"))
            raster.bitsPerPixel = ReadIntegerOf<int16_t>(*v, Field(where, "bitsPerPixel"));
        raster.matrix = ReadMatrix(Required(value, "matrix", where), Field(where, "matrix"));
        const std::string at = Field(where, "pixels");
        const Json& pixels = Required(value, "pixels", where);
        // A raster with either side 0 needs "" for pixels and decodes no PNG.
        if (width == 0 || height == 0) {
            if (ReadString(pixels, at) != "") Fail(at, "expected an empty string for a raster without pixels");
            return;
        }
        // The PNG may be as large as a document file; DecodeGrayPng gets the declared width and
        // height, and its error text becomes the failure at pixels.
        const Bytes png = ReadBase64(pixels, at, static_cast<size_t>(kMaxDocumentFileSize));
        std::string error;
        if (!DecodeGrayPng(png, raster.width, raster.height, &raster.pixels, &error)) Fail(at, error);
    }

    void ReadPlugin(const Json& value, const std::string& where, PluginArtData& plugin) {
        // The group name is kept as text; no registered group is looked up here.
        plugin.groupName = ReadString(Required(value, "group", where), Field(where, "group"));
        if (const Json* v = Optional(value, "data"))
            plugin.data = ReadBase64(*v, Field(where, "data"), PluginArtData::kMaxDataSize);
        ReadGroupPart(Required(value, "edit", where), Field(where, "edit"), *plugin.editGroup);
        ReadGroupPart(Required(value, "result", where), Field(where, "result"), *plugin.resultGroup);
        plugin.dirty = false;  // building the edit group marked it
        // Without a dirty member in the file, the art reads as clean.
        if (const Json* v = Optional(value, "dirty")) plugin.dirty = ReadBool(*v, Field(where, "dirty"));
    }

    void ReadGroupPart(const Json& value, const std::string& where, Art& group) {
        ExpectObject(value, where);
        ReadChildren(Required(value, "children", where), Field(where, "children"), group);
        // The part's own name, attributes, stamp and dictionary are read after its children.
        ReadCommon(value, where, group);
    }

    Document& document_;
};

}  // namespace

// bad_alloc is caught before std::exception so running out of memory gets its own message;
// ReadError is caught separately because it derives from neither.
std::unique_ptr<Document> ReadDocumentText(std::string_view text, std::string* error, uint64_t treeLimit) {
    try {
        // Syntax errors, numbers too large for a double, nesting and size are
        // found before any tree is built.
        if (PrecheckJson(text, treeLimit, error) == 0) return nullptr;
        // Parsing can still throw nlohmann exceptions; they reach the std::exception handler.
        Json root = Json::parse(text.begin(), text.end());
        auto document = std::make_unique<Document>();
        // If ReadRoot throws, the partly built document is destroyed as the unique_ptr unwinds.
        Reader(*document).ReadRoot(root);
        return document;
    } catch (const ReadError& failure) {
        *error = failure.message;
    } catch (const std::bad_alloc&) {
        *error = "not enough memory to read the document";
    } catch (const std::exception& failure) {
        *error = std::string("cannot read the document: ") + failure.what();
    }
    return nullptr;
}

}  // namespace host
