// What an art carries, through the AI Art Suite table: type, names, user
// attributes and modification stamps, and what stale handles get.
#include <gtest/gtest.h>

#include <functional>

#include "document_fixture.h"

namespace host_tests {
namespace {

using ArtSuiteFields = DocumentTest;

// Each art type reports that type and, with no name set, its own bracketed name flagged as
// default, the same text GetDefaultArtName answers.
TEST_F(ArtSuiteFields, EveryTypeHasItsOwnDefaultName) {
    const struct {
        int16_t type;
        const char16_t* name;
    } cases[] = {
        {kHostArtGroup, u"<Group>"},   {kHostArtPath, u"<Path>"},          {kHostArtCompoundPath, u"<Compound Path>"},
        {kHostArtRaster, u"<Raster>"}, {kHostArtPlugin, u"<Plug-in art>"},
    };
    for (const auto& c : cases) {
        const HostArt made = Make(c.type, kHostPlaceInsideLast, LayerGroup(0));
        int16_t type = 0;
        ASSERT_EQ(art->GetArtType(made, &type), kHostOK);
        EXPECT_EQ(type, c.type);
        int32_t isDefault = 0;
        EXPECT_EQ(Name(made, &isDefault), c.name);
        EXPECT_EQ(isDefault, 1);
        HostUString name = nullptr;
        ASSERT_EQ(art->GetDefaultArtName(made, &name), kHostOK);
        EXPECT_EQ(host::UStringText(name), c.name);
    }
}

// A custom name reads back as set with flag 0; an empty string, a null string or the default text
// itself clears it, so the default comes back flagged.
TEST_F(ArtSuiteFields, AnEmptyNameOrTheDefaultTextGivesTheDefaultNameBack) {
    const HostArt path = MakePath(LayerGroup(0));
    int32_t isDefault = -1;
    SetName(path, u"[-]");
    EXPECT_EQ(Name(path, &isDefault), u"[-]");
    EXPECT_EQ(isDefault, 0);

    SetName(path, u"");
    EXPECT_EQ(Name(path, &isDefault), u"<Path>");
    EXPECT_EQ(isDefault, 1);

    SetName(path, u"--");
    ASSERT_EQ(art->SetArtName(path, nullptr), kHostOK);  // a null string is the empty string
    EXPECT_EQ(Name(path, &isDefault), u"<Path>");
    EXPECT_EQ(isDefault, 1);

    // Function 77, then 35: the name a plug-in resets with.
    SetName(path, u"rail(4,)");
    HostUString defaultName = nullptr;
    ASSERT_EQ(art->GetDefaultArtName(path, &defaultName), kHostOK);
    // Setting the default text counts as clearing the name, not as a custom name that happens to
    // match it, as HasCustomName shows.
    ASSERT_EQ(art->SetArtName(path, defaultName), kHostOK);
    EXPECT_EQ(Name(path, &isDefault), u"<Path>");
    EXPECT_EQ(isDefault, 1);
    EXPECT_FALSE(Model(path).HasCustomName());
}

TEST_F(ArtSuiteFields, NameReadAcceptsANullDefaultFlag) {
    const HostArt path = MakePath(LayerGroup(0));
    SetName(path, u"M");
    HostUString name = nullptr;
    // The default flag may be null; only the name output is required.
    ASSERT_EQ(art->GetArtName(path, &name, nullptr), kHostOK);
    EXPECT_EQ(host::UStringText(name), u"M");
}

TEST_F(ArtSuiteFields, AttributesAreReadAndWrittenUnderTheMask) {
    const HostArt path = MakePath(LayerGroup(0));
    ASSERT_EQ(art->SetArtUserAttr(path, 0x800, 0x800), kHostOK);
    // Arguments are mask then value: only the bits in the mask change, so this sets the selected
    // bit alone and keeps the 0x800 set just before.
    ASSERT_EQ(art->SetArtUserAttr(path, kHostArtSelected, 0xFFFF), kHostOK);  // value bits outside the mask ignored
    int32_t attributes = -1;
    // Reads are masked too: 0x807 takes in the selected bit and 0x800, and hidden, never set,
    // reads 0.
    ASSERT_EQ(art->GetArtUserAttr(path, 0x807, &attributes), kHostOK);
    EXPECT_EQ(attributes, kHostArtSelected | 0x800);
    ASSERT_EQ(art->GetArtUserAttr(path, kHostArtHidden, &attributes), kHostOK);
    EXPECT_EQ(attributes, 0);
    ASSERT_EQ(art->SetArtUserAttr(path, 0x800, 0), kHostOK);
    ASSERT_EQ(art->GetArtUserAttr(path, 0x807, &attributes), kHostOK);
    EXPECT_EQ(attributes, kHostArtSelected);
    // Locked art never reads as selected; unlocked, it reads as it was.
    ASSERT_EQ(art->SetArtUserAttr(path, kHostArtLocked, kHostArtLocked), kHostOK);
    ASSERT_EQ(art->GetArtUserAttr(path, 0x7, &attributes), kHostOK);
    EXPECT_EQ(attributes, kHostArtLocked);
    ASSERT_EQ(art->SetArtUserAttr(path, kHostArtLocked, 0), kHostOK);
    ASSERT_EQ(art->GetArtUserAttr(path, 0x7, &attributes), kHostOK);
    EXPECT_EQ(attributes, kHostArtSelected);
}

TEST_F(ArtSuiteFields, ResultArtIsNeverSelected) {
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    const HostArt shown = MakePath(ResultGroup(plugin));
    const HostArt edited = MakePath(EditGroup(plugin));
    // On result art the selected bit is dropped while the locked bit is kept, so writing 0x3 reads
    // back as locked only; art in the edit group keeps its selection.
    ASSERT_EQ(art->SetArtUserAttr(shown, 0x3, 0x3), kHostOK);
    ASSERT_EQ(art->SetArtUserAttr(edited, 0x1, 0x1), kHostOK);
    int32_t attributes = -1;
    ASSERT_EQ(art->GetArtUserAttr(shown, 0x3, &attributes), kHostOK);
    EXPECT_EQ(attributes, kHostArtLocked);
    ASSERT_EQ(art->GetArtUserAttr(edited, 0x1, &attributes), kHostOK);
    EXPECT_EQ(attributes, kHostArtSelected);

    // Selected art moved into a result group loses its selection.
    const HostArt selected = MakePath(LayerGroup(0));
    ASSERT_EQ(art->SetArtUserAttr(selected, 0x1, 0x1), kHostOK);
    ASSERT_EQ(art->ReorderArt(selected, kHostPlaceInsideLast, ResultGroup(plugin)), kHostOK);
    ASSERT_EQ(art->GetArtUserAttr(selected, 0x1, &attributes), kHostOK);
    EXPECT_EQ(attributes, 0);
}

// A change gives the art and every container up to its layer group the same new stamp, while
// siblings, other layers and their art keep theirs.
TEST_F(ArtSuiteFields, AChangeRaisesTheStampOfTheArtAndEveryContainerAbove) {
    const HostArt group = MakeGroup(LayerGroup(0));
    const HostArt path = MakePath(group);
    const HostArt sibling = MakePath(group);
    const HostArt other = MakePath(LayerGroup(1));
    const uintptr_t pathBefore = Stamp(path);
    const uintptr_t siblingBefore = Stamp(sibling);
    const uintptr_t otherLayerBefore = Stamp(LayerGroup(1));
    const uintptr_t otherBefore = Stamp(other);

    SetName(path, u"X");
    EXPECT_GT(Stamp(path), pathBefore);
    EXPECT_EQ(Stamp(group), Stamp(path));
    EXPECT_EQ(Stamp(LayerGroup(0)), Stamp(path));
    EXPECT_EQ(Stamp(sibling), siblingBefore);
    EXPECT_EQ(Stamp(LayerGroup(1)), otherLayerBefore);
    EXPECT_EQ(Stamp(other), otherBefore);
}

TEST_F(ArtSuiteFields, StampsGrowWithEveryKindOfChange) {
    const HostArt group = MakeGroup(LayerGroup(0));
    const HostArt path = MakePath(group);
    // Each kind of change is run in turn, and each must raise the group's stamp even when the edit
    // touches only the path inside it.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"new child", [&] { MakePath(group); }},
        {"name", [&] { SetName(path, u"[.]"); }},
        {"attribute", [&] { art->SetArtUserAttr(path, kHostArtHidden, kHostArtHidden); }},
        {"move", [&] { art->ReorderArt(path, kHostPlaceInsideFirst, group); }},
        {"mark modified", [&] { art->MarkArtModified(path, 0); }},
        {"geometry noted", [&] { doc->NoteChange(Model(path)); }},
    };
    for (const auto& [what, change] : changes) {
        const uintptr_t before = Stamp(group);
        change();
        EXPECT_GT(Stamp(group), before) << what;
    }
    // Disposing comes last because the earlier changes reach the path through its handle.
    const uintptr_t before = Stamp(group);
    art->DisposeArt(path);
    EXPECT_GT(Stamp(group), before) << "dispose";
}

// Dictionary entries and plug-in data, written in a range or resized, do not count as changes to
// the art's stamp.
TEST_F(ArtSuiteFields, DictionaryAndPluginDataWritesLeaveStampsAlone) {
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    const uintptr_t before = Stamp(plugin);
    Model(plugin).Dict().Set("version", int32_t{1});
    const char bytes[40] = {};
    ASSERT_EQ(groups->SetPluginArtDataRange(plugin, bytes, 0, 40), kHostOK);
    ASSERT_EQ(groups->SetPluginArtDataSize(plugin, 8), kHostOK);
    EXPECT_EQ(Stamp(plugin), before);
}

TEST_F(ArtSuiteFields, EverySelectorAnswersTheSameStamp) {
    const HostArt path = MakePath(LayerGroup(0));
    // The selector has no effect: every value, 0 included, reads the art's one stamp.
    for (int32_t selector : {1, 4, 15, 0}) {
        uintptr_t stamp = 0;
        ASSERT_EQ(art->GetArtTimeStamp(path, selector, &stamp), kHostOK);
        EXPECT_EQ(stamp, Stamp(path));
    }
}

// A stale handle: an art that was disposed.
TEST_F(ArtSuiteFields, StaleAndForeignHandlesAnswerAnErrorAndLeaveOutputsAlone) {
    const HostArt group = MakeGroup(LayerGroup(0));
    const HostArt disposed = MakePath(group);
    ASSERT_EQ(art->DisposeArt(disposed), kHostOK);
    // Handles are never handed out again, however many arts are made.
    for (int i = 0; i < 64; ++i) EXPECT_NE(MakePath(group), disposed);

    for (HostArt bad :
         {disposed, ForeignArt(), HostArt{nullptr}, reinterpret_cast<HostArt>(doc->LayerAt(0)->Handle())}) {
        // Outputs start at marker values; the checks after the calls show that every failed call
        // leaves them as they were.
        HostArt outArt = ForeignArt();
        HostLayer outLayer = reinterpret_cast<HostLayer>(ForeignArt());
        int16_t outType = -1;
        int32_t outWord = -1;
        uintptr_t outStamp = 99;
        HostUString outName = nullptr;
        EXPECT_EQ(art->NewArt(kHostArtPath, kHostPlaceAbove, bad, &outArt), kHostErrBadHandle);
        EXPECT_EQ(art->DisposeArt(bad), kHostErrBadHandle);
        EXPECT_EQ(art->ReorderArt(bad, kHostPlaceAbove, group), kHostErrBadHandle);
        // The reference art is checked as well as the art being moved.
        EXPECT_EQ(art->ReorderArt(group, kHostPlaceAbove, bad), kHostErrBadHandle);
        EXPECT_EQ(art->DuplicateArt(bad, kHostPlaceAbove, group, &outArt), kHostErrBadHandle);
        EXPECT_EQ(art->GetLayerOfArt(bad, &outLayer), kHostErrBadHandle);
        EXPECT_EQ(art->GetArtType(bad, &outType), kHostErrBadHandle);
        EXPECT_EQ(art->GetArtUserAttr(bad, 7, &outWord), kHostErrBadHandle);
        EXPECT_EQ(art->SetArtUserAttr(bad, 1, 1), kHostErrBadHandle);
        EXPECT_EQ(art->GetArtFirstChild(bad, &outArt), kHostErrBadHandle);
        EXPECT_EQ(art->GetArtSibling(bad, &outArt), kHostErrBadHandle);
        EXPECT_EQ(art->GetArtPriorSibling(bad, &outArt), kHostErrBadHandle);
        EXPECT_EQ(art->GetArtLastChild(bad, &outArt), kHostErrBadHandle);
        EXPECT_EQ(art->SetArtName(bad, nullptr), kHostErrBadHandle);
        EXPECT_EQ(art->GetArtName(bad, &outName, &outWord), kHostErrBadHandle);
        EXPECT_EQ(art->IsArtLayerGroup(bad, &outWord), kHostErrBadHandle);
        EXPECT_EQ(art->GetArtTimeStamp(bad, 1, &outStamp), kHostErrBadHandle);
        EXPECT_EQ(art->MarkArtModified(bad, 0), kHostErrBadHandle);
        EXPECT_EQ(art->GetDefaultArtName(bad, &outName), kHostErrBadHandle);
        EXPECT_EQ(outArt, ForeignArt());
        EXPECT_EQ(outLayer, reinterpret_cast<HostLayer>(ForeignArt()));
        EXPECT_EQ(outType, -1);
        EXPECT_EQ(outWord, -1);
        EXPECT_EQ(outStamp, 99u);
        EXPECT_EQ(outName, nullptr);
    }
}

// With a valid art, a null pointer for a required output answers kHostErrBadParam.
TEST_F(ArtSuiteFields, NullOutputsAreRefused) {
    const HostArt path = MakePath(LayerGroup(0));
    EXPECT_EQ(art->NewArt(kHostArtPath, kHostPlaceAbove, path, nullptr), kHostErrBadParam);
    EXPECT_EQ(art->GetArtType(path, nullptr), kHostErrBadParam);
    EXPECT_EQ(art->GetArtName(path, nullptr, nullptr), kHostErrBadParam);
    EXPECT_EQ(art->GetArtTimeStamp(path, 1, nullptr), kHostErrBadParam);
    EXPECT_EQ(art->GetArtFirstChild(path, nullptr), kHostErrBadParam);
}

TEST_F(ArtSuiteFields, ArtOfADocumentThatIsNoLongerOpenIsUnknown) {
    const HostArt path = MakePath(LayerGroup(0));
    // With the document taken out of the host, its art handles are unknown: reads answer bad
    // handle, while making art answers kHostErrNoDocument and leaves the output alone.
    auto closed = host.TakeDocument();
    int16_t type = -1;
    EXPECT_EQ(art->GetArtType(path, &type), kHostErrBadHandle);
    HostArt made = ForeignArt();
    EXPECT_EQ(art->NewArt(kHostArtPath, kHostPlaceAbove, path, &made), kHostErrNoDocument);
    EXPECT_EQ(made, ForeignArt());

    // A new document does not revive the old handles, and the type output stays at -1.
    host.SetDocument(std::make_unique<host::Document>());
    EXPECT_EQ(art->GetArtType(path, &type), kHostErrBadHandle);
    EXPECT_EQ(type, -1);
}

}  // namespace
}  // namespace host_tests
