// The art tree through the AI Art Suite table: placement codes, moves,
// duplicates, disposal and the walks plug-ins make over it.
#include <gtest/gtest.h>

#include "document_fixture.h"

namespace host_tests {
namespace {

using ArtSuiteTree = DocumentTest;

// Each row places one new path into a fresh group of three paths. `expected` lists the group's
// children after the call: 0, 1 and 2 stand for the three members in the order they were made, and
// 3 stands for the new art.
struct PlacementCase {
    int16_t order;
    bool relativeToMiddle;      // else relative to the group
    std::vector<int> expected;  // positions of a, b, c and the new art (3)
};

TEST_F(ArtSuiteTree, NewArtLandsWhereThePlacementCodeSays) {
    // Worked case: kHostPlaceAbove relative to the middle member gives {0, 3, 1, 2}, so the new
    // path sits between the first and the middle one. "Above" lands just before the reference in
    // the children list and "below" just after it. Inside-first puts the new path at the front of
    // the group and inside-last at the end.
    const PlacementCase cases[] = {
        {kHostPlaceAbove, true, {0, 3, 1, 2}},
        {kHostPlaceBelow, true, {0, 1, 3, 2}},
        {kHostPlaceInsideFirst, false, {3, 0, 1, 2}},
        {kHostPlaceInsideLast, false, {0, 1, 2, 3}},
    };
    for (const PlacementCase& c : cases) {
        // Each case builds its own group, so art made by one case cannot shift the positions
        // another case expects.
        const HostArt group = MakeGroup(LayerGroup(0));
        const HostArt members[] = {MakePath(group), MakePath(group), MakePath(group)};
        const HostArt made = Make(kHostArtPath, c.order, c.relativeToMiddle ? members[1] : group);
        std::vector<HostArt> expected;
        // Maps each expected index to a handle: index 3 becomes the new art and the others become
        // the member at that index.
        for (int position : c.expected) expected.push_back(position == 3 ? made : members[position]);
        EXPECT_EQ(Children(group), expected) << "placement " << c.order;
    }
}

// Every row must be refused with kHostErrBadParam. The rows cover codes outside the art placements
// (0, the layer code, a negative number), parents that take no children (a path, plug-in art),
// references that cannot have siblings (a layer's group art, an edit group), a group inside a
// compound path and an unknown type.
TEST_F(ArtSuiteTree, PlacementsTheTreeCannotTakeFailAndChangeNothing) {
    const HostArt group = MakeGroup(LayerGroup(0));
    const HostArt path = MakePath(group);
    const HostArt compound = Make(kHostArtCompoundPath, kHostPlaceInsideLast, group);
    const HostArt plugin = MakePluginArt(group);
    struct Case {
        const char* what;
        int16_t type;
        int16_t order;
        HostArt reference;
    } cases[] = {
        {"unknown code 0", kHostArtPath, 0, path},
        {"layer code 5", kHostArtPath, kHostPlaceLayerTop, path},
        {"negative code", kHostArtPath, -1, path},
        {"inside a path", kHostArtPath, kHostPlaceInsideFirst, path},
        {"inside plug-in art", kHostArtPath, kHostPlaceInsideLast, plugin},
        {"beside a layer's group art", kHostArtPath, kHostPlaceAbove, LayerGroup(0)},
        {"beside an edit group", kHostArtPath, kHostPlaceBelow, EditGroup(plugin)},
        {"a group in a compound path", kHostArtGroup, kHostPlaceInsideLast, compound},
        {"unknown art type", 7, kHostPlaceInsideLast, group},
    };
    const std::vector<HostArt> before = Children(group);
    // The group's stamp and children, taken before any call, must still match afterwards, so a
    // refused call that still touched the group fails the test.
    const uintptr_t stamp = Stamp(group);
    for (const Case& c : cases) {
        // The out handle starts as ForeignArt and must still hold it after the call, which shows
        // NewArt writes nothing when it fails.
        HostArt made = ForeignArt();
        EXPECT_EQ(art->NewArt(c.type, c.order, c.reference, &made), kHostErrBadParam) << c.what;
        EXPECT_EQ(made, ForeignArt()) << c.what;
    }
    EXPECT_EQ(Children(group), before);
    EXPECT_EQ(Stamp(group), stamp);
}

// The path made beside `first` takes stroke width 7 from that path's style. The path made inside a
// new, empty group has no path to copy from and gets the default width.
TEST_F(ArtSuiteTree, NewPathIsEmptyOpenDefaultNamedAndTakesAReferencePathsStyle) {
    const HostArt first = MakePath(LayerGroup(0));
    // The width is set before `beside` is made, so only a copy of the reference's style can
    // explain a width of 7.
    Model(first).Path()->style.strokeWidth = 7;
    const HostArt beside = Make(kHostArtPath, kHostPlaceAbove, first);
    const HostArt inGroup = MakePath(MakeGroup(LayerGroup(0)));

    const host::PathData& path = *Model(beside).Path();
    EXPECT_TRUE(path.anchors.empty());
    EXPECT_FALSE(path.closed);
    int32_t isDefault = 0;
    EXPECT_EQ(Name(beside, &isDefault), u"<Path>");
    EXPECT_EQ(isDefault, 1);
    EXPECT_EQ(path.style.strokeWidth, 7);
    EXPECT_EQ(Model(inGroup).Path()->style.strokeWidth, host::DefaultPathStyle().strokeWidth);
}

// Each pass moves whatever is first in the edit group to just before the plug-in art. The first
// member goes first and each later one lands between the earlier ones and the plug-in art, so the
// layer ends as members 0, 1, 2, then plugin.
TEST_F(ArtSuiteTree, MovingEachFirstMemberAboveTheReferenceKeepsTheFirstTopmost) {
    // Releasing plug-in art: each first child of the edit group goes above the art.
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    const HostArt edit = EditGroup(plugin);
    const HostArt members[] = {MakePath(edit), MakePath(edit), MakePath(edit)};
    // The loop stops when GetArtFirstChild answers OK with null for an emptied group. Any error
    // code would also end it.
    for (HostArt first = nullptr; art->GetArtFirstChild(edit, &first) == kHostOK && first;)
        ASSERT_EQ(art->ReorderArt(first, kHostPlaceAbove, plugin), kHostOK);
    EXPECT_EQ(Children(LayerGroup(0)), (std::vector<HostArt>{members[0], members[1], members[2], plugin}));
}

TEST_F(ArtSuiteTree, MovingEachFirstChildInsideLastKeepsTheirOrder) {
    // Expanding plug-in art: each first child of the result group goes into a new group.
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    const HostArt result = ResultGroup(plugin);
    // One member is a group, so the test also shows that a group moves as a single child.
    const HostArt members[] = {MakePath(result), MakeGroup(result), MakePath(result)};
    const HostArt group = Make(kHostArtGroup, kHostPlaceAbove, plugin);
    // Inside-last appends, so taking the first child each time keeps the original order. The
    // result group is left empty but still exists.
    for (HostArt first = nullptr; art->GetArtFirstChild(result, &first) == kHostOK && first;)
        ASSERT_EQ(art->ReorderArt(first, kHostPlaceInsideLast, group), kHostOK);
    EXPECT_EQ(Children(group), (std::vector<HostArt>{members[0], members[1], members[2]}));
    EXPECT_TRUE(Children(result).empty());
}

// Refused moves, in order: a group into its own child, a group above a path it contains, art
// relative to itself, plug-in art into its own edit group, an edit group out of its plug-in art,
// and a layer's group art into other art. The two checks at the end show that none of these moves
// changed the tree.
TEST_F(ArtSuiteTree, MovesThatWouldBreakTheTreeAreRefused) {
    const HostArt outer = MakeGroup(LayerGroup(0));
    const HostArt inner = MakeGroup(outer);
    const HostArt path = MakePath(inner);
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    EXPECT_EQ(art->ReorderArt(outer, kHostPlaceInsideLast, inner), kHostErrBadParam);
    EXPECT_EQ(art->ReorderArt(outer, kHostPlaceAbove, path), kHostErrBadParam);
    EXPECT_EQ(art->ReorderArt(path, kHostPlaceAbove, path), kHostErrBadParam);
    EXPECT_EQ(art->ReorderArt(plugin, kHostPlaceInsideLast, EditGroup(plugin)), kHostErrBadParam);
    EXPECT_EQ(art->ReorderArt(EditGroup(plugin), kHostPlaceInsideLast, outer), kHostErrBadParam);
    EXPECT_EQ(art->ReorderArt(LayerGroup(1), kHostPlaceInsideLast, outer), kHostErrBadParam);
    EXPECT_EQ(Children(LayerGroup(0)), (std::vector<HostArt>{outer, plugin}));
    EXPECT_EQ(Children(inner), std::vector<HostArt>{path});
}

// b already follows a, so placing b below a succeeds and changes nothing. Placing a below b then
// swaps the two.
TEST_F(ArtSuiteTree, MovingBelowThePreviousSiblingLeavesTheArtInPlace) {
    const HostArt a = MakePath(LayerGroup(0));
    const HostArt b = MakePath(LayerGroup(0));
    EXPECT_EQ(art->ReorderArt(b, kHostPlaceBelow, a), kHostOK);
    EXPECT_EQ(Children(LayerGroup(0)), (std::vector<HostArt>{a, b}));
    EXPECT_EQ(art->ReorderArt(a, kHostPlaceBelow, b), kHostOK);
    EXPECT_EQ(Children(LayerGroup(0)), (std::vector<HostArt>{b, a}));
}

// The layer of an art is read from where it lies. Moving the path into layer 1's group art makes
// GetLayerOfArt answer layer 1.
TEST_F(ArtSuiteTree, MovingAcrossLayersChangesTheLayer) {
    const HostArt path = MakePath(LayerGroup(0));
    ASSERT_EQ(art->ReorderArt(path, kHostPlaceInsideFirst, LayerGroup(1)), kHostOK);
    HostLayer layer = nullptr;
    ASSERT_EQ(art->GetLayerOfArt(path, &layer), kHostOK);
    EXPECT_EQ(layer, doc->LayerAt(1)->Handle());
}

// The source gets anchors, closed state, a miter limit, a dictionary entry, a name and attribute
// bits 0x80807. The copy keeps all of these except the lowest bit, giving 0x80806; the test name
// calls that bit the selection.
TEST_F(ArtSuiteTree, DuplicateKeepsEverythingButTheSelection) {
    const HostArt group = MakeGroup(LayerGroup(0));
    const HostArt path = MakePath(group);
    host::Art& source = Model(path);
    source.Path()->anchors = {host::Anchor{{1, 2}, {0, 2}, {3, 2}, 1}};
    source.Path()->closed = true;
    source.Path()->style.miterLimit = 1.25;
    source.Dict().Set("spiro", host::Bytes{1, 0, 2, 0});
    SetName(path, u"line (2,3)");
    ASSERT_EQ(art->SetArtUserAttr(path, 0x80807, 0x80807), kHostOK);

    HostArt copy = nullptr;
    // With kHostPlaceBelow and the source as the reference, the copy lands right after the source
    // in the group.
    ASSERT_EQ(art->DuplicateArt(path, kHostPlaceBelow, path, &copy), kHostOK);
    EXPECT_EQ(Children(group), (std::vector<HostArt>{path, copy}));
    host::Art& duplicate = Model(copy);
    EXPECT_NE(copy, path);
    EXPECT_EQ(duplicate.Path()->anchors.size(), 1u);
    EXPECT_EQ(duplicate.Path()->anchors[0].point.y, 2);
    EXPECT_TRUE(duplicate.Path()->closed);
    EXPECT_EQ(duplicate.Path()->style.miterLimit, 1.25);
    EXPECT_TRUE(duplicate.Dict().Has("spiro"));
    EXPECT_EQ(Name(copy), u"line (2,3)");
    EXPECT_EQ(duplicate.Attributes(), 0x80806);
}

// DuplicateArt succeeds with a null out handle, so the copy is found as the only child of layer 1.
// Copying plug-in art gives new edit and result groups with their contents, the same data bytes,
// and the same plug-in group handle attached.
TEST_F(ArtSuiteTree, DuplicateAcceptsANullOutAndCopiesWholeSubtrees) {
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    MakePath(EditGroup(plugin));
    MakeGroup(ResultGroup(plugin));
    host::Art& source = Model(plugin);
    source.Plugin()->data = {1, 2, 3};
    const HostPluginGroup group = RegisterGroup("Ostrand Crop");
    ASSERT_EQ(groups->AttachPluginGroup(plugin, group), kHostOK);

    ASSERT_EQ(art->DuplicateArt(plugin, kHostPlaceInsideFirst, LayerGroup(1), nullptr), kHostOK);
    const std::vector<HostArt> copies = Children(LayerGroup(1));
    ASSERT_EQ(copies.size(), 1u);
    const HostArt copy = copies[0];
    EXPECT_EQ(Model(copy).Plugin()->data, (host::Bytes{1, 2, 3}));
    HostPluginGroup copiedGroup = nullptr;
    EXPECT_EQ(groups->GetPluginArtGroup(copy, &copiedGroup), kHostOK);
    EXPECT_EQ(copiedGroup, group);
    EXPECT_NE(EditGroup(copy), EditGroup(plugin));
    EXPECT_EQ(Children(EditGroup(copy)).size(), 1u);
    EXPECT_EQ(Children(ResultGroup(copy)).size(), 1u);
}

// Disposing the group also removes the plug-in art inside it and the path in that art's edit
// group. Each removed handle then answers kHostErrBadHandle, and GetArtType leaves its out value
// at -1.
TEST_F(ArtSuiteTree, DisposeRemovesTheWholeSubtree) {
    const HostArt group = MakeGroup(LayerGroup(0));
    const HostArt plugin = MakePluginArt(group);
    const HostArt inEdit = MakePath(EditGroup(plugin));
    const HostArt kept = MakePath(LayerGroup(0));
    ASSERT_EQ(art->DisposeArt(group), kHostOK);
    EXPECT_EQ(Children(LayerGroup(0)), std::vector<HostArt>{kept});
    for (HostArt gone : {group, plugin, inEdit}) {
        int16_t type = -1;
        EXPECT_EQ(art->GetArtType(gone, &type), kHostErrBadHandle);
        EXPECT_EQ(type, -1);
    }
}

// A layer's group art and a plug-in art's edit and result groups are refused with
// kHostErrBadParam. A null handle gets kHostErrBadHandle instead.
TEST_F(ArtSuiteTree, ArtTheDocumentHoldsInPlaceCannotBeDisposed) {
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    EXPECT_EQ(art->DisposeArt(LayerGroup(0)), kHostErrBadParam);
    EXPECT_EQ(art->DisposeArt(EditGroup(plugin)), kHostErrBadParam);
    EXPECT_EQ(art->DisposeArt(ResultGroup(plugin)), kHostErrBadParam);
    EXPECT_EQ(art->DisposeArt(nullptr), kHostErrBadHandle);
}

// The next sibling is read before the current art is disposed, because a disposed handle answers
// kHostErrBadHandle afterwards. Reading it after disposal would break the walk.
TEST_F(ArtSuiteTree, WalksMayDisposeTheArtTheyStandOn) {
    // Fetch the next sibling, then dispose the current art, as DisposeChildArt does.
    const HostArt group = MakeGroup(LayerGroup(0));
    for (int i = 0; i < 4; ++i) MakePath(group);
    HostArt child = nullptr;
    ASSERT_EQ(art->GetArtFirstChild(group, &child), kHostOK);
    int disposed = 0;
    while (child) {
        HostArt next = nullptr;
        ASSERT_EQ(art->GetArtSibling(child, &next), kHostOK);
        ASSERT_EQ(art->DisposeArt(child), kHostOK);
        ++disposed;
        child = next;
    }
    EXPECT_EQ(disposed, 4);
    EXPECT_TRUE(Children(group).empty());
}

// At the ends of a list the calls answer kHostOK with null rather than an error. `out` is reset to
// ForeignArt before most calls so that a null result proves the call wrote it.
TEST_F(ArtSuiteTree, NeighboursAnswerNullAtTheEnds) {
    const HostArt group = MakeGroup(LayerGroup(0));
    const HostArt a = MakePath(group);
    const HostArt b = MakePath(group);
    const HostArt plugin = MakePluginArt(group);
    HostArt out = ForeignArt();
    EXPECT_EQ(art->GetArtLastChild(group, &out), kHostOK);
    EXPECT_EQ(out, plugin);
    EXPECT_EQ(art->GetArtPriorSibling(b, &out), kHostOK);
    EXPECT_EQ(out, a);
    EXPECT_EQ(art->GetArtPriorSibling(a, &out), kHostOK);
    EXPECT_EQ(out, nullptr);
    out = ForeignArt();
    EXPECT_EQ(art->GetArtSibling(plugin, &out), kHostOK);
    EXPECT_EQ(out, nullptr);
    out = ForeignArt();
    EXPECT_EQ(art->GetArtFirstChild(a, &out), kHostOK);  // a path has no children
    EXPECT_EQ(out, nullptr);
    out = ForeignArt();
    EXPECT_EQ(art->GetArtFirstChild(plugin, &out), kHostOK);  // nor has plug-in art: it has its groups
    EXPECT_EQ(out, nullptr);
    out = ForeignArt();
    // The edit group has no sibling, so a walk along siblings never reaches the result group.
    EXPECT_EQ(art->GetArtSibling(EditGroup(plugin), &out), kHostOK);
    EXPECT_EQ(out, nullptr);
}

// GetFirstArtOfLayer answers the layer's group art. GetLayerOfArt reaches layer 1 from a path
// nested in an edit group, inside plug-in art, inside a group.
TEST_F(ArtSuiteTree, LayersAndTheirGroupArt) {
    const HostArt plugin = MakePluginArt(MakeGroup(LayerGroup(1)));
    const HostArt deep = MakePath(EditGroup(plugin));
    HostArt group = nullptr;
    ASSERT_EQ(art->GetFirstArtOfLayer(doc->LayerAt(1)->Handle(), &group), kHostOK);
    EXPECT_EQ(group, LayerGroup(1));
    HostLayer layer = nullptr;
    ASSERT_EQ(art->GetLayerOfArt(deep, &layer), kHostOK);
    EXPECT_EQ(layer, doc->LayerAt(1)->Handle());

    int32_t flag = -1;
    ASSERT_EQ(art->IsArtLayerGroup(LayerGroup(1), &flag), kHostOK);
    EXPECT_EQ(flag, 1);
    // IsArtLayerGroup answers 1 only for the layer's group art, and 0 for plug-in art, its edit
    // group and the path inside it.
    for (HostArt other : {plugin, EditGroup(plugin), deep}) {
        ASSERT_EQ(art->IsArtLayerGroup(other, &flag), kHostOK);
        EXPECT_EQ(flag, 0);
    }
    HostArt untouched = ForeignArt();
    // An art handle passed where a layer handle belongs is refused, and the out value keeps its
    // sentinel.
    EXPECT_EQ(art->GetFirstArtOfLayer(reinterpret_cast<HostLayer>(deep), &untouched), kHostErrBadHandle);
    EXPECT_EQ(untouched, ForeignArt());
}

// The loop nests kMaxDepth groups under layer 0's group art; for example, with a kMaxDepth of 3
// there are three nested groups. A path one level deeper than the last group is refused, and
// `made` stays untouched.
TEST_F(ArtSuiteTree, NestingIsBounded) {
    HostArt parent = LayerGroup(0);
    for (int depth = 1; depth <= host::Document::kMaxDepth; ++depth) parent = MakeGroup(parent);
    HostArt made = ForeignArt();
    EXPECT_EQ(art->NewArt(kHostArtPath, kHostPlaceInsideLast, parent, &made), kHostErrBadParam);
    EXPECT_EQ(made, ForeignArt());
}

}  // namespace
}  // namespace host_tests
