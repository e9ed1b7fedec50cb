// Width profiles in document files: they survive a save and a reopen, files
// without them read as before, and damaged ones are refused with the place
// named.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "document_file_fixture.h"
#include "host/io/document_reader.h"
#include "host/io/document_writer.h"
#include "host/model/document_compare.h"
#include "sdk/result_codes.h"

namespace host_tests {
namespace {

using nlohmann::json;

// A document whose one layer holds a path with the profile.
std::unique_ptr<host::Document> PathDocument(std::vector<host::WidthPoint> points) {
    // Two anchors give the path something to stroke. The profile is the only part the tests vary.
    auto doc = std::make_unique<host::Document>();
    host::Layer& layer = doc->InsertLayer(0, u"Lines");
    host::Art* path = nullptr;
    EXPECT_EQ(doc->NewArt(host::ArtType::path, kHostPlaceInsideLast, layer.Group(), &path), kHostOK);
    path->Path()->anchors = {{{0, 0}, {0, 0}, {0, 0}, 1}, {{50, 10}, {50, 10}, {50, 10}, 1}};
    path->Path()->widthProfile.points = std::move(points);
    return doc;
}

// The profile of the first art in the first layer, which PathDocument makes.
const host::WidthProfile& ProfileOf(const host::Document& doc) {
    return doc.LayerAt(0)->Group().FirstChild()->Path()->widthProfile;
}

// Failure is an EXPECT, not an ASSERT, so a failed save still returns the text and the test goes
// on.
std::string Save(const host::Document& doc) {
    std::string text, error;
    EXPECT_TRUE(host::WriteDocumentText(doc, &text, &error)) << error;
    return text;
}

// The file's JSON without the handle mark, which grows with every run.
json WithoutHandleMark(const std::string& text) {
    json value = json::parse(text);
    value.erase("lastHandle");
    return value;
}

// Each point is [t, left, right]. 1/3 has no exact decimal form, so equality after reading shows
// the text keeps the double's bits. Saving the loaded document again must give the same JSON.
TEST(DocumentFileWidthProfile, AProfileSurvivesSaveAndReopenBitForBit) {
    const auto original = PathDocument({{0, 0.5, 0.5}, {1 / 3.0, 0.1, 1.75}, {0.8, 0, 2e-9}, {1, 0.5, 0.5}});
    std::string error;
    const std::string first = Save(*original);
    const auto loaded = host::ReadDocumentText(first, &error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(host::FirstDifference(*original, *loaded), "");
    EXPECT_EQ(ProfileOf(*loaded).points[1].t, 1 / 3.0);
    EXPECT_EQ(WithoutHandleMark(Save(*loaded)), WithoutHandleMark(first));
}

// Only the last point's right width differs (1 against 0.75). The comparison reports it at the
// profile, not at the point.
TEST(DocumentFileWidthProfile, TheComparisonSeesAProfileChange) {
    const auto a = PathDocument({{0, 0.5, 0.5}, {1, 1, 1}});
    const auto b = PathDocument({{0, 0.5, 0.5}, {1, 1, 0.75}});
    EXPECT_EQ(host::FirstDifference(*a, *b), "layers[0].art[0].widthProfile");
}

// An empty profile writes no widthProfile key, and reading a path without the key gives an empty
// profile.
TEST(DocumentFileWidthProfile, APathWithoutProfileWritesNoneAndFilesWithoutOneReadAsUniform) {
    const std::string text = Save(*PathDocument({}));
    EXPECT_FALSE(json::parse(text)["layers"][0]["art"][0].contains("widthProfile"));
    std::string error;
    const auto loaded = host::ReadDocumentText(text, &error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_TRUE(ProfileOf(*loaded).Empty());
    // The fixture file predates width profiles.
    const auto fixture = host::ReadDocumentText(ReadText(TestDataDir() / "document_two_layers.json"), &error);
    ASSERT_NE(fixture, nullptr) << error;
    EXPECT_TRUE(fixture->LayerAt(0)->Group().FirstChild()->Path()->widthProfile.Empty());
}

// Starts from JSON the writer produced, so each case damages only the profile.
TEST(DocumentFileWidthProfile, DamagedProfilesAreRefusedWithThePlaceNamed) {
    const json good = json::parse(Save(*PathDocument({{0, 0.5, 0.5}, {1, 1, 1}})));
    const struct {
        json profile;
        const char* message;
    } cases[] = {
        {json::object(), "layers[0].art[0].widthProfile: expected an array"},
        {json::array({json::array({0, 1})}),
         "layers[0].art[0].widthProfile[0]: expected an array of three numbers [t, left, right]"},
        {json::array({json::array({0, "wide", 1})}), "layers[0].art[0].widthProfile[0][1]: expected a number"},
        {json::array({json::array({1.5, 1, 1})}),
         "layers[0].art[0].widthProfile[0][0]: expected a position from 0 to 1"},
        {json::array({json::array({0.6, 1, 1}), json::array({0.5, 1, 1})}),
         "layers[0].art[0].widthProfile[1][0]: width points must be in ascending order of position"},
        {json::array({json::array({0.5, -1, 1})}),
         "layers[0].art[0].widthProfile[0]: expected widths that are not negative"},
        {json::array({json::array({0.5, 1, 1e300})}), "layers[0].art[0].widthProfile[0][2]: number out of range"},
    };
    // Each case replaces the profile in a fresh copy. The error must match exactly, place
    // included.
    for (const auto& c : cases) {
        json damaged = good;
        damaged["layers"][0]["art"][0]["widthProfile"] = c.profile;
        std::string error;
        EXPECT_EQ(host::ReadDocumentText(damaged.dump(), &error), nullptr) << c.message;
        EXPECT_EQ(error, c.message);
    }
}

// The writer refuses a NaN width, a negative width and a position past 1, and names the profile in
// the error.
TEST(DocumentFileWidthProfile, AProfileAFileCannotKeepIsNotSaved) {
    for (const host::WidthPoint bad :
         {host::WidthPoint{0.5, std::nan(""), 1}, host::WidthPoint{0.5, 1, -1}, host::WidthPoint{2, 1, 1}}) {
        // The text starts non-empty, but the test checks only the result and the error.
        std::string text = "unchanged", error;
        EXPECT_FALSE(host::WriteDocumentText(*PathDocument({{0, 1, 1}, bad}), &text, &error));
        EXPECT_NE(error.find("layers[0].art[0].widthProfile"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace host_tests
