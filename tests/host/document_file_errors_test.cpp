// Damaged and foreign document files: each gives an error naming what is wrong
// and where, and never a document.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>

#include "host/io/base64.h"
#include "host/io/document_reader.h"
#include "host/io/png_codec.h"

namespace host_tests {
namespace {

using nlohmann::json;

// Makes `width` x `height` gray pixels, all 200, and encodes them as a PNG in base64, the way a
// raster's pixels are written in a document.
std::string GrayPngBase64(int32_t width, int32_t height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height), 200), png;
    std::string error;
    EXPECT_TRUE(host::EncodeGrayPng(pixels, width, height, &png, &error)) << error;
    return host::EncodeBase64(png);
}

// Writes a 2 x 1 RGB PNG with libpng's simplified API, a colour format the reader must reject for
// a gray raster.
std::string RgbPngBase64() {
    png_image image;
    // The simplified API needs the struct zeroed and `version` set before use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_RGB;
    const uint8_t pixels[6] = {1, 2, 3, 4, 5, 6};
    // `size` goes in as the buffer's capacity (1024) and comes back as the bytes written, which
    // the resize keeps.
    png_alloc_size_t size = 1024;
    std::vector<uint8_t> png(size);
    // A row stride of 0 lets libpng derive it from width and format (2 pixels x 3 bytes).
    EXPECT_NE(png_image_write_to_memory(&image, png.data(), &size, 0, pixels, 0, nullptr), 0);
    png.resize(size);
    return host::EncodeBase64(png);
}

// A small valid document: a path, a 2 x 1 raster and plug-in art in one layer.
json ValidDocument() {
    // The raster's pixels start empty and are filled at the next step with a real 2 x 1 PNG, so
    // the base document reads cleanly.
    json document = json::parse(R"({
      "format": "velmar-document", "version": 1,
      "layers": [{"title": "L", "art": [
        {"type": "path", "closed": false, "anchors": [{"point": [0, 0], "in": [0, 0], "out": [0, 0]}]},
        {"type": "raster", "width": 2, "height": 1, "matrix": [1, 0, 0, 1, 0, 0], "pixels": ""},
        {"type": "pluginArt", "group": "Ostrand Crop", "edit": {"children": []}, "result": {"children": []}}
      ]}]})");
    document["layers"][0]["art"][1]["pixels"] = GrayPngBase64(2, 1);
    return document;
}

// These accessors rely on the fixed order of the base layer's art: path at 0, raster at 1, plug-in
// art at 2.
json& Path0(json& d) { return d["layers"][0]["art"][0]; }
json& Raster(json& d) { return d["layers"][0]["art"][1]; }
json& Plugin(json& d) { return d["layers"][0]["art"][2]; }

// Decodes, drops the last 20 bytes and re-encodes, so the base64 stays valid but the PNG ends
// early; the input must decode and be longer than 20 bytes.
std::string Truncated(const std::string& base64) {
    std::vector<uint8_t> bytes = *host::DecodeBase64(base64);
    bytes.resize(bytes.size() - 20);
    return host::EncodeBase64(bytes);
}

// Wraps an empty path in `depth` groups; 300 groups is beyond the reader's 256-level limit.
json Nested(int depth) {
    json art = {{"type", "path"}, {"closed", false}, {"anchors", json::array()}};
    for (int i = 0; i < depth; ++i) art = {{"type", "group"}, {"children", json::array({art})}};
    return art;
}

// The base reads cleanly, so each failure below comes from its one damage alone.
TEST(DocumentFileErrors, TheValidBaseDocumentReads) {
    std::string error;
    EXPECT_NE(host::ReadDocumentText(ValidDocument().dump(), &error), nullptr) << error;
}

// Each case names the damage, the edit that makes it, and text that must appear in the error,
// including the path of the bad field.
TEST(DocumentFileErrors, EachDamageIsNamed) {
    const struct {
        const char* what;
        std::function<void(json&)> damage;
        const char* expected;
    } cases[] = {
        {"an array", [](json& d) { d = json::array(); }, "document: expected an object"},
        {"no format", [](json& d) { d.erase("format"); }, "format: missing (not a Velmar document)"},
        {"another format", [](json& d) { d["format"] = "svg"; }, "format: not a Velmar document"},
        {"a newer version", [](json& d) { d["version"] = 2; }, "version: version 2 is not supported"},
        {"a version string", [](json& d) { d["version"] = "1"; }, "version: expected an integer"},
        {"no layers", [](json& d) { d.erase("layers"); }, "layers: missing"},
        {"layers not an array", [](json& d) { d["layers"] = json::object(); }, "layers: expected an array"},
        {"a layer not an object", [](json& d) { d["layers"][0] = 5; }, "layers[0]: expected an object"},
        {"a numeric title", [](json& d) { d["layers"][0]["title"] = 5; }, "layers[0].title: expected a string"},
        {"visible as text", [](json& d) { d["layers"][0]["visible"] = "yes"; },
         "layers[0].visible: expected true or false"},
        {"art not an array", [](json& d) { d["layers"][0]["art"] = "x"; }, "layers[0].art: expected an array"},
        {"art not an object", [](json& d) { d["layers"][0]["art"][0] = 5; }, "layers[0].art[0]: expected an object"},
        {"no art type", [](json& d) { Path0(d).erase("type"); }, "layers[0].art[0].type: missing"},
        {"an unknown art type", [](json& d) { Path0(d)["type"] = "ellipse"; },
         "layers[0].art[0].type: unknown art type \"ellipse\""},
        {"no closed flag", [](json& d) { Path0(d).erase("closed"); }, "layers[0].art[0].closed: missing"},
        {"anchors not an array", [](json& d) { Path0(d)["anchors"] = "x"; },
         "layers[0].art[0].anchors: expected an array"},
        {"a one-number point", [](json& d) { Path0(d)["anchors"][0]["point"] = {1}; },
         "layers[0].art[0].anchors[0].point: expected an array of two numbers"},
        {"a huge coordinate",
         [](json& d) {
             // 1e300 is a valid JSON number but out of the range the reader accepts for a
             // coordinate; the error names the second entry of `in`.
             Path0(d)["anchors"][0]["in"] = {0, 1e300};
         },
         "layers[0].art[0].anchors[0].in[1]: number out of range"},
        {"a text coordinate",
         [](json& d) {
             Path0(d)["anchors"][0]["out"] = {"0", 1};
         },
         "layers[0].art[0].anchors[0].out[0]: expected a number"},
        {"a text stroke width",
         [](json& d) {
             Path0(d)["style"] = {{"strokeWidth", "wide"}};
         },
         "layers[0].art[0].style.strokeWidth: expected a number"},
        {"too many colour components",
         [](json& d) {
             Path0(d)["style"] = {{"fillColor", {{"kind", 0}, {"components", {1, 2, 3, 4, 5}}}}};
         },
         "layers[0].art[0].style.fillColor.components: expected at most 4 numbers"},
        {"a negative stamp", [](json& d) { Path0(d)["stamp"] = -1; },
         "layers[0].art[0].stamp: expected an integer from 0 to 4294967295"},
        {"attributes as text", [](json& d) { Path0(d)["attributes"] = "1"; },
         "layers[0].art[0].attributes: expected an integer"},
        {"a name that is no string", [](json& d) { Path0(d)["name"] = json::array(); },
         "layers[0].art[0].name: expected a string"},
        {"a wide raster", [](json& d) { Raster(d)["width"] = 70000; },
         "layers[0].art[1].width: expected an integer from 0 to 32768"},
        {"too many pixels",
         [](json& d) {
             // Each side is at its limit of 32768, but together they make 1,073,741,824 pixels,
             // which exceeds a raster's cap; this error names the art rather than a field.
             Raster(d)["width"] = 32768;
             Raster(d)["height"] = 32768;
         },
         "layers[0].art[1]: more pixels than a raster may hold"},
        {"a short matrix",
         [](json& d) {
             // Five numbers, one short of the six a matrix needs.
             Raster(d)["matrix"] = {1, 0, 0, 1, 0};
         },
         "layers[0].art[1].matrix: expected an array of six numbers"},
        {"bad base64 pixels", [](json& d) { Raster(d)["pixels"] = "!!!!"; },
         "layers[0].art[1].pixels: not valid base64"},
        {"pixels that are no PNG", [](json& d) { Raster(d)["pixels"] = "AAAAAAAA"; },
         "layers[0].art[1].pixels: not a readable PNG"},
        {"a truncated PNG", [](json& d) { Raster(d)["pixels"] = Truncated(Raster(d)["pixels"]); },
         "layers[0].art[1].pixels: "},
        {"a PNG of another size", [](json& d) { Raster(d)["width"] = 3; },
         "layers[0].art[1].pixels: the PNG is 2 x 1 pixels, the raster 3 x 1"},
        {"a colour PNG", [](json& d) { Raster(d)["pixels"] = RgbPngBase64(); },
         "layers[0].art[1].pixels: the PNG is not gray of 1, 2, 4 or 8 bits without alpha"},
        {"pixels for an empty raster", [](json& d) { Raster(d)["width"] = 0; },
         "layers[0].art[1].pixels: expected an empty string for a raster without pixels"},
        {"no edit group", [](json& d) { Plugin(d).erase("edit"); }, "layers[0].art[2].edit: missing"},
        {"bad plug-in data", [](json& d) { Plugin(d)["data"] = "AB=C"; }, "layers[0].art[2].data: not valid base64"},
        {"a group in a compound path",
         [](json& d) {
             // The compound path is appended after the three base arts, so it sits at index 3, and
             // its group child is refused.
             d["layers"][0]["art"].push_back(
                 {{"type", "compoundPath"}, {"children", {{{"type", "group"}, {"children", json::array()}}}}});
         },
         "layers[0].art[3].children[0].type: a compound path holds paths only"},
        {"an unknown entry kind",
         [](json& d) {
             // A top-level dictionary entry, so the error path starts at `dictionary` rather than
             // at a layer.
             d["dictionary"] = {{"k", {{"kind", "float"}, {"value", 1}}}};
         },
         "dictionary.k.kind: unknown kind \"float\""},
        {"an integer entry too large",
         [](json& d) {
             // 1 << 40 is past the 32-bit range an integer entry holds.
             d["dictionary"] = {{"k", {{"kind", "integer"}, {"value", 1LL << 40}}}};
         },
         "dictionary.k.value: expected an integer from -2147483648 to 2147483647"},
        {"an entry without value",
         [](json& d) {
             Plugin(d)["dictionary"] = {{"version", {{"kind", "integer"}}}};
         },
         "layers[0].art[2].dictionary.version.value: missing"},
        {"a real given as a word",
         [](json& d) {
             // A real may be given as text only for NaN and the infinities, which JSON numbers
             // cannot express.
             d["dictionary"] = {{"StrokeInterval", {{"kind", "real"}, {"value", "big"}}}};
         },
         "dictionary.StrokeInterval.value: expected a number, \"NaN\", \"Infinity\" or \"-Infinity\""},
        {"a stamp counter out of range", [](json& d) { d["stampCounter"] = 1LL << 40; },
         "stampCounter: expected an integer from 0 to 4294967295"},
        {"art nested too deep", [](json& d) { d["layers"][0]["art"] = json::array({Nested(300)}); },
         "nested deeper than 256 levels"},
        {"a sublayer inside a group",
         [](json& d) {
             // A sublayer is valid only directly among a layer's art, so one inside a group is
             // refused.
             d["layers"][0]["art"] = json::parse(
                 R"([{"type": "group", "children": [{"type": "layer", "title": "S", "art": []}]}])");
         },
         "layers[0].art[0].children[0].type: a sublayer sits only among the art of a layer"},
        {"a sublayer without a title",
         [](json& d) { d["layers"][0]["art"].push_back(json::parse(R"({"type": "layer", "art": []})")); },
         "layers[0].art[3].title: missing"},
        {"sublayers nested too deep",
         [](json& d) {
             // 300 sublayers nested one in another also hit the 256-level limit, as groups do.
             json layer = {{"type", "layer"}, {"title", "S"}, {"art", json::array()}};
             for (int i = 0; i < 300; ++i) layer = {{"type", "layer"}, {"title", "S"}, {"art", json::array({layer})}};
             d["layers"][0]["art"] = json::array({layer});
         },
         "nested deeper than 256 levels"},
        {"a raster left out of drawing", [](json& d) { Raster(d)["excluded"] = true; },
         "layers[0].art[1].excluded: only paths and compound paths are excluded from drawing"},
    };
    // Each case damages a fresh copy of the base, so no damage carries into the next.
    for (const auto& c : cases) {
        json document = ValidDocument();
        c.damage(document);
        std::string error;
        EXPECT_EQ(host::ReadDocumentText(document.dump(), &error), nullptr) << c.what;
        // A substring search: the truncated PNG case expects only the field prefix, so whatever
        // message the PNG decoder adds still matches.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

TEST(DocumentFileErrors, TextThatIsNoJsonIsNamedSo) {
    const std::string valid = ValidDocument().dump();
    // Each text fails before any document field is checked, so every error must start with the
    // JSON prefix.
    const std::string cases[] = {
        "",
        "not json at all",
        valid.substr(0, valid.size() / 2),                                   // truncated file
        R"({"format": "velmar-document", "version": 1, "layers": [NaN]})",   // NaN is no JSON number
        R"({"format": "velmar-document", "version": 1e999, "layers": []})",  // overflows a double
        std::string("{\"format\": \"velmar-document\xff\"}"),                // not UTF-8
        valid + " trailing",
    };
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_EQ(host::ReadDocumentText(text, &error), nullptr) << text.substr(0, 40);
        // `rfind` starting at 0 only matches at the start, so this checks that the error begins
        // with the prefix.
        EXPECT_EQ(error.rfind("not a JSON document: ", 0), 0u) << error;
    }
}

// The decoder accepts only canonical base64: whole four-character groups, padding only at the end,
// and no line breaks.
TEST(DocumentFileErrors, StrictBase64) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},      {"AQID", true},  {"AQI=", true},  {"AQ==", true},      {"AQ=", false},
        {"AQ=A", false}, {"A===", false}, {"AR==", false}, {"AQ==AQID", false}, {"AQ\nD", false},
    };
    // Refused are "AQ=" (not a whole group), "AQ=A" and "AQ==AQID" (data after padding), "A==="
    // (too much padding), "AR==" (nonzero unused bits) and "AQ\nD" (a line break).
    for (const auto& c : cases) EXPECT_EQ(host::DecodeBase64(c.text).has_value(), c.valid) << c.text;
    const std::vector<uint8_t> bytes = {0, 1, 2, 253, 254, 255, 7};
    // Lengths 0 to 7 cover every remainder modulo 3, so round trips with no padding, one '=' and
    // two '=' are all checked.
    for (size_t n = 0; n <= bytes.size(); ++n) {
        const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_EQ(host::DecodeBase64(host::EncodeBase64(part)), part) << n;
    }
}

}  // namespace
}  // namespace host_tests
