// Name tags: setting and testing them, and finding the original image, the
// preview raster and their layers.
#include "document/name_tags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conventions_fixture.h"

namespace document_tests {
namespace {

using NameTags = ConventionsTest;

// A path kind needs exactly two anchors and a name that matches the tag in full. Three anchors, a
// trailing space or an unknown tag all give kPathTagNone.
TEST_F(NameTags, PathKindsNeedTwoAnchorsAndTheWholeName) {
    struct Case {
        int anchors;
        const char* name;  // null: the default name
        int32_t kind;
    };
    const std::vector<Case> cases = {
        {2, "[-]", kPathTagDashPiece}, {2, "[.]", kPathTagStippleDot}, {2, "[-.]", kPathTagDashGroup},
        {3, "[-]", kPathTagNone},      {1, "[.]", kPathTagNone},       {2, "[-] ", kPathTagNone},
        {2, "[..]", kPathTagNone},     {2, nullptr, kPathTagNone},
    };
    for (const Case& c : cases) {
        // A null name leaves the path with its default name.
        const HostArt path = MakePath(LayerGroup(0), c.anchors, c.name);
        const std::string label = std::to_string(c.anchors) + " " + (c.name ? c.name : "default");
        EXPECT_EQ(PathTagKind(path), c.kind) << label;
        // IsDashPiece must agree with PathTagKind, and it is true only for the dash-piece kind.
        EXPECT_EQ(IsDashPiece(path), c.kind == kPathTagDashPiece) << label;
    }
    // A group named "[-]" still has no path kind, because only paths are classified.
    const HostArt group = Make(host::ArtType::group, LayerGroup(0));
    Rename(group, "[-]");
    EXPECT_EQ(PathTagKind(group), kPathTagNone) << "not a path";
}

// The dash-group test checks only the exact name, so a group and a five-anchor path both qualify,
// while an extra character does not.
TEST_F(NameTags, ADashGroupIsAnyArtNamedSo) {
    const HostArt group = Make(host::ArtType::group, LayerGroup(0));
    Rename(group, "[-.]");
    EXPECT_TRUE(IsDashGroup(group));
    EXPECT_TRUE(IsDashGroup(MakePath(LayerGroup(0), 5, "[-.]")));
    EXPECT_FALSE(IsDashGroup(MakePath(LayerGroup(0), 2, "[-.]x")));
    EXPECT_FALSE(IsDashGroup(Make(host::ArtType::group, LayerGroup(0))));
}

// Each setter overwrites the whole name, so a later tag replaces an earlier one on the same art.
TEST_F(NameTags, SettersNameTheArtAndTheLayer) {
    const HostArt path = MakePath(LayerGroup(0), 2);
    const HostArt group = Make(host::ArtType::group, LayerGroup(0));
    const HostArt raster = MakeRaster(LayerGroup(0), nullptr);
    EXPECT_EQ(TagDashPiece(path), kHostOK);
    EXPECT_EQ(NameOf(path), "[-]");
    EXPECT_EQ(TagStippleDot(path), kHostOK);
    EXPECT_EQ(PathTagKind(path), kPathTagStippleDot);
    EXPECT_EQ(TagDashGroup(group), kHostOK);
    EXPECT_TRUE(IsDashGroup(group));
    // "[..]" is a group tag only: the same name on a two-anchor path reads as kPathTagNone in the
    // first test.
    EXPECT_EQ(TagStippleGroup(group), kHostOK);
    EXPECT_EQ(NameOf(group), "[..]");
    TagPreviewImage(raster);
    EXPECT_EQ(NameOf(raster), "[$]");
    TagOriginalImage(raster);
    EXPECT_EQ(NameOf(raster), "[*]");
    // Tagging a layer sets its title, not the name of any art in it.
    TagOriginalLayer(Layer(1));
    EXPECT_EQ(LayerModel(1).title, u"[*]");

    // After the reset the raster carries no custom name.
    EXPECT_EQ(ResetArtName(raster), kHostOK);
    EXPECT_FALSE(HasCustomName(raster));
    // A handle the document does not know makes the setter answer an error.
    EXPECT_NE(TagDashPiece(reinterpret_cast<HostArt>(uintptr_t{0x17})), kHostOK);
}

// A raster made with the extra argument 1 is not a gray raster, nor is a path; once art is
// disposed, it no longer counts either.
TEST_F(NameTags, OnlyRasterArtInGrayIsAGrayRaster) {
    EXPECT_TRUE(IsGrayRaster(MakeRaster(LayerGroup(0), nullptr)));
    EXPECT_FALSE(IsGrayRaster(MakeRaster(LayerGroup(0), nullptr, 1)));
    EXPECT_FALSE(IsGrayRaster(MakePath(LayerGroup(0), 2)));
    const HostArt gone = MakeRaster(LayerGroup(0), nullptr);
    ASSERT_EQ(suites::Art->DisposeArt(gone), kHostOK);
    EXPECT_FALSE(IsGrayRaster(gone));
}

// Titles must match exactly. "[*]" is both special and original, "[$]" is special only, and a
// trailing space makes a title neither.
TEST_F(NameTags, SpecialLayersAreTitledExactly) {
    struct Case {
        const char16_t* title;
        bool special, original;
    };
    const std::vector<Case> cases = {
        {u"[$]", true, false}, {u"[*]", true, true}, {u"[*] ", false, false}, {u"Lines", false, false}};
    for (const Case& c : cases) {
        LayerModel(0).title = c.title;
        EXPECT_EQ(IsSpecialLayer(Layer(0)), c.special);
        EXPECT_EQ(IsOriginalLayer(Layer(0)), c.original);
    }
    // A handle that is not a layer of the document answers false to both questions.
    const HostLayer unknown = reinterpret_cast<HostLayer>(uintptr_t{0x17});
    EXPECT_FALSE(IsSpecialLayer(unknown));
    EXPECT_FALSE(IsOriginalLayer(unknown));
}

// The original image is looked for only in the layer titled "[*]". Inside it, the search skips a
// path and a non-gray raster of the same name and takes the first gray raster so named, ignoring
// the later one.
TEST_F(NameTags, TheOriginalImageIsTheFirstGrayRasterSoNamedInItsLayer) {
    EXPECT_EQ(FindOriginalLayer(), nullptr);
    EXPECT_EQ(FindOriginalImage(), nullptr);
    LayerModel(1).title = u"[*]";
    EXPECT_EQ(FindOriginalLayer(), Layer(1));
    EXPECT_EQ(FindOriginalImage(), nullptr) << "the layer holds no image";

    const HostArt group = LayerGroup(1);
    MakePath(group, 2, "[*]");
    MakeRaster(group, "[*]", 1);
    MakeRaster(group, "x");
    const HostArt image = MakeRaster(group, "[*]");
    MakeRaster(group, "[*]");
    EXPECT_EQ(FindOriginalImage(), image);
    EXPECT_EQ(FindOriginalImageUnder(group), image);
    // The gray raster named "x" is the art just before the image, which shows that the lookup
    // matches the whole name.
    EXPECT_EQ(FindGrayRasterNamed(group, "x"), Doc().FindArt(image)->Prev()->Handle());
    EXPECT_EQ(FindOriginalImageUnder(LayerGroup(0)), nullptr);
    // A null parent answers null instead of searching the document.
    EXPECT_EQ(FindGrayRasterNamed(nullptr, "[*]"), nullptr);
}

// With no preview layer the call still succeeds, and both outputs are reset from their preset
// values to null and 0.
TEST_F(NameTags, ThePreviewIsShownWhenItsLayerIsVisibleAndItIsNotHidden) {
    HostArt art = reinterpret_cast<HostArt>(uintptr_t{0x17});
    int32_t shown = 7;
    EXPECT_EQ(FindPreviewImage(art, shown), kHostOK);
    EXPECT_EQ(art, nullptr);
    EXPECT_EQ(shown, 0);

    LayerModel(0).title = u"[$]";
    MakeRaster(LayerGroup(0), "[$]", 1);
    EXPECT_EQ(FindPreviewImage(art, shown), kHostOK);
    // A preview-named raster that is not gray is passed over.
    EXPECT_EQ(art, nullptr) << "only a gray raster is the preview";

    const HostArt preview = MakeRaster(LayerGroup(0), "[$]");
    EXPECT_EQ(FindPreviewImage(art, shown), kHostOK);
    EXPECT_EQ(art, preview);
    EXPECT_EQ(shown, 1);

    // A hidden preview is still found, but it is reported as not shown.
    Doc().SetAttributes(Model(preview), kHostArtHidden, kHostArtHidden);
    EXPECT_EQ(FindPreviewImage(art, shown), kHostOK);
    EXPECT_EQ(art, preview);
    EXPECT_EQ(shown, 0);

    Doc().SetAttributes(Model(preview), kHostArtHidden, 0);
    // Making the layer invisible also reports the preview as not shown.
    LayerModel(0).visible = false;
    EXPECT_EQ(FindPreviewImage(art, shown), kHostOK);
    EXPECT_EQ(shown, 0);
}

// The first call inserts a layer titled "[$]" at index 0, raising the layer count from 2 to 3, and
// answers no raster because the layer is still empty.
TEST_F(NameTags, ThePreviewLayerIsMadeOnTopOnce) {
    HostLayer layer = nullptr;
    HostArt group = nullptr, raster = nullptr;
    ASSERT_EQ(EnsurePreviewLayer(layer, group, raster), kHostOK);
    ASSERT_EQ(Doc().LayerCount(), 3);
    EXPECT_EQ(layer, Layer(0));
    EXPECT_EQ(LayerModel(0).title, u"[$]");
    EXPECT_EQ(group, LayerGroup(0));
    EXPECT_EQ(raster, nullptr);

    MakePath(group, 2, "[$]");
    const HostArt preview = MakeRaster(group, "[$]", 1);
    HostLayer again = nullptr;
    ASSERT_EQ(EnsurePreviewLayer(again, group, raster), kHostOK);
    EXPECT_EQ(Doc().LayerCount(), 3) << "the layer is found, not made again";
    EXPECT_EQ(again, layer);
    // Unlike FindPreviewImage, this call answers any raster named "[$]", even a non-gray one, and
    // skips a path of the same name.
    EXPECT_EQ(raster, preview) << "any raster so named";
}

// Setting the flag appends "[^]" only when the tag is absent. Clearing it removes one occurrence,
// the first, so "a[^]b[^]" becomes "ab[^]".
TEST_F(NameTags, TheCornerTagIsAddedOnceAndRemovedOnce) {
    struct Case {
        const char* name;
        int32_t flag;
        const char* after;
    };
    const std::vector<Case> cases = {
        {"rail", 1, "rail[^]"},   {"a[^]b", 1, "a[^]b"},       {"a[^]b[^]", 0, "ab[^]"},
        {"rail", 0, "rail"},      {"线[^]", 0, "线"},           {"线", 1, "线[^]"},
    };
    for (const Case& c : cases) {
        const HostArt path = MakePath(LayerGroup(0), 3, c.name);
        EXPECT_EQ(SetCornerTag(path, c.flag), kHostOK) << c.name;
        EXPECT_EQ(NameOf(path), c.after) << c.name;
        EXPECT_EQ(HasCornerTag(path), std::string(c.after).find("[^]") != std::string::npos) << c.name;
    }
    // When removing the tag leaves nothing, the name is reset to the default instead of becoming
    // empty.
    const HostArt lone = MakePath(LayerGroup(0), 3, "[^]");
    ASSERT_EQ(SetCornerTag(lone, 0), kHostOK);
    EXPECT_FALSE(HasCustomName(lone)) << "nothing left: the default name";
    EXPECT_FALSE(HasCornerTag(lone));
}

// Inserting the preview layer at index 0 shifts the original layer to index 2, so after reopening
// the dash piece belongs to the layer now at index 1.
TEST_F(NameTags, TagsSurviveSavingAndOpening) {
    TagOriginalLayer(Layer(1));
    TagOriginalImage(MakeRaster(LayerGroup(1), nullptr));
    HostLayer layer = nullptr;
    HostArt group = nullptr, raster = nullptr;
    ASSERT_EQ(EnsurePreviewLayer(layer, group, raster), kHostOK);
    TagPreviewImage(MakeRaster(group, nullptr));
    TagDashPiece(MakePath(LayerGroup(1), 2));

    SaveAndReopen();
    ASSERT_EQ(Doc().LayerCount(), 3);
    EXPECT_TRUE(IsSpecialLayer(Layer(0)));
    EXPECT_TRUE(IsOriginalLayer(Layer(2)));
    const HostArt image = FindOriginalImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(NameOf(image), "[*]");
    HostArt preview = nullptr;
    int32_t shown = 0;
    ASSERT_EQ(FindPreviewImage(preview, shown), kHostOK);
    EXPECT_NE(preview, nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(IsDashPiece(LayerModel(1).Group().LastChild()->Handle()));
}

}  // namespace
}  // namespace document_tests
