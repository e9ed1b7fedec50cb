// The document model on its own: layers, the art index, stamps after a read,
// typed dictionary entries and raster sizes.
#include <gtest/gtest.h>

#include <limits>

#include "host/model/document.h"
#include "host/model/document_order.h"
#include "sdk/result_codes.h"

namespace host_tests {
namespace {

using host::Art;
using host::ArtType;
using host::Document;

// Adds art of the given type as the parent's last child, and counts a failed NewArt as a test
// failure.
Art& Add(Document& doc, ArtType type, Art& parent) {
    Art* made = nullptr;
    EXPECT_EQ(doc.NewArt(type, kHostPlaceInsideLast, parent, &made), kHostOK);
    return *made;
}

TEST(ModelDocument, LayersInsertAtTheirIndexTopmostFirst) {
    Document doc;
    doc.InsertLayer(0, u"b");
    doc.InsertLayer(0, u"a");
    // Indexes outside the range are clamped: 99 appends after the three layers and -3 goes to the
    // top, which gives top, a, b, d.
    doc.InsertLayer(99, u"d");
    doc.InsertLayer(-3, u"top");
    ASSERT_EQ(doc.LayerCount(), 4);
    const char16_t* expected[] = {u"top", u"a", u"b", u"d"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(doc.LayerAt(i)->title, expected[i]);
        EXPECT_EQ(doc.IndexOfLayer(*doc.LayerAt(i)), i);
        EXPECT_EQ(doc.FindLayer(doc.LayerAt(i)->Handle()), doc.LayerAt(i));
        EXPECT_EQ(doc.LayerOf(doc.LayerAt(i)->Group()), doc.LayerAt(i));
    }
    EXPECT_EQ(doc.LayerAt(4), nullptr);
    EXPECT_EQ(doc.LayerAt(-1), nullptr);
    // Layer and art handles come from one sequence: neither is taken for the other.
    EXPECT_EQ(doc.FindArt(reinterpret_cast<HostArt>(doc.LayerAt(0)->Handle())), nullptr);
    EXPECT_EQ(doc.FindLayer(reinterpret_cast<HostLayer>(doc.LayerAt(0)->Group().Handle())), nullptr);
}

TEST(ModelDocument, DisposingForgetsEveryArtOfTheSubtree) {
    Document doc;
    Art& layer = doc.InsertLayer(0, u"L").Group();
    Art& group = Add(doc, ArtType::group, layer);
    Art& plugin = Add(doc, ArtType::plugin, group);
    Add(doc, ArtType::path, *plugin.Plugin()->editGroup);
    Add(doc, ArtType::path, *plugin.Plugin()->resultGroup);
    EXPECT_EQ(doc.ArtCount(), 7u);  // layer group, group, plug-in art, its two groups, two paths
    // Disposing the group takes its plug-in art, both of that art's groups and both paths with it,
    // so of the seven only the layer's group remains.
    ASSERT_EQ(doc.DisposeArt(group), kHostOK);
    EXPECT_EQ(doc.ArtCount(), 1u);
}

TEST(ModelDocument, SettlingStampsRaisesContainersAndTheCounter) {
    Document doc;
    Art& layer = doc.InsertLayer(0, u"L").Group();
    Art& group = Add(doc, ArtType::group, layer);
    Art& path = Add(doc, ArtType::path, group);
    Art& plugin = Add(doc, ArtType::plugin, layer);
    Art& shown = Add(doc, ArtType::path, *plugin.Plugin()->resultGroup);
    for (Art* art : {&layer, &group, &path, &plugin, plugin.Plugin()->editGroup, plugin.Plugin()->resultGroup, &shown})
        art->SetStampRaw(1);
    path.SetStampRaw(70);
    shown.SetStampRaw(90);
    // Each container is raised to the highest stamp below it. group takes path's 70. plugin takes
    // shown's 90 through its result group, and the layer then takes 90. The empty edit group keeps
    // 1. The counter ends at 90, the highest stamp found, not the 50 passed in.
    doc.SettleStamps(50);
    EXPECT_EQ(group.Stamp(), 70u);
    EXPECT_EQ(plugin.Stamp(), 90u);
    EXPECT_EQ(plugin.Plugin()->editGroup->Stamp(), 1u);
    EXPECT_EQ(layer.Stamp(), 90u);
    EXPECT_EQ(doc.StampCounter(), 90u);
    // The next modification takes the settled counter plus one, which is 91.
    doc.MarkModified(path);
    EXPECT_EQ(path.Stamp(), 91u);
}

TEST(ModelDocument, WalksSkipEditGroupsButCoverThemFromTheirStart) {
    Document doc;
    Art& layer = doc.InsertLayer(0, u"L").Group();
    Art& plugin = Add(doc, ArtType::plugin, layer);
    Art& edited = Add(doc, ArtType::path, *plugin.Plugin()->editGroup);
    Art& shown = Add(doc, ArtType::path, *plugin.Plugin()->resultGroup);
    std::vector<const Art*> seen;
    // The document walk passes over the edit group and all it holds. WalkBelow started at the edit
    // group visits its children but not the group itself.
    host::WalkDocument(doc, [&](const Art& art) { seen.push_back(&art); });
    EXPECT_EQ(seen, (std::vector<const Art*>{&plugin, plugin.Plugin()->resultGroup, &shown}));
    seen.clear();
    host::WalkBelow(*plugin.Plugin()->editGroup, [&](const Art& art) { seen.push_back(&art); });
    EXPECT_EQ(seen, std::vector<const Art*>{&edited});
}

TEST(ModelDictionary, EntriesKeepTheirKind) {
    host::Dictionary dict;
    dict.Set("pathCount", int32_t{3});
    dict.Set("timeStamp", int64_t{1} << 40);
    dict.Set("StrokeInterval", 1.5);
    EXPECT_EQ(*dict.Get<int32_t>("pathCount"), 3);
    // A value is returned only under the type it was stored with: an int32 is not read back as an
    // int64 or a double.
    EXPECT_EQ(dict.Get<int64_t>("pathCount"), nullptr);
    EXPECT_EQ(dict.Get<double>("pathCount"), nullptr);
    EXPECT_EQ(*dict.Get<int64_t>("timeStamp"), int64_t{1} << 40);
    EXPECT_EQ(host::KindOf(*dict.Find("StrokeInterval")), host::DictKind::real);
    // Setting a key that already exists replaces its kind along with its value.
    dict.Set("pathCount", std::string("three"));
    EXPECT_EQ(dict.Get<int32_t>("pathCount"), nullptr);
    EXPECT_TRUE(dict.Erase("pathCount"));
    EXPECT_FALSE(dict.Erase("pathCount"));
    // timeStamp and StrokeInterval are the two entries left.
    EXPECT_EQ(dict.Size(), 2u);
}

TEST(ModelRaster, ResizeFillsWhiteAndRefusesSizesBeyondTheLimits) {
    host::RasterData raster;
    ASSERT_TRUE(raster.Resize(4, 3));
    EXPECT_EQ(raster.pixels, std::vector<uint8_t>(12, 255));
    EXPECT_FALSE(raster.Resize(-1, 3));
    EXPECT_FALSE(raster.Resize(host::RasterData::kMaxSide + 1, 1));
    // Both sides at kMaxSide are refused, although neither side alone is over the limit.
    EXPECT_FALSE(raster.Resize(host::RasterData::kMaxSide, host::RasterData::kMaxSide));
    // A refused resize leaves the earlier 4 x 3 raster as it was.
    EXPECT_EQ(raster.width, 4);
    EXPECT_EQ(raster.pixels.size(), 12u);
    EXPECT_TRUE(raster.Resize(0, 0));
    EXPECT_TRUE(raster.pixels.empty());
}

}  // namespace
}  // namespace host_tests
