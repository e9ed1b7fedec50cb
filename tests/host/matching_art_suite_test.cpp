// Collecting art through the AI Matching Art Suite: document order, reach,
// specs, the match handles and deselection.
#include <gtest/gtest.h>

#include "document_fixture.h"
#include "host/suites/mem_handles.h"

namespace host_tests {
namespace {

// Collect hides both query entry points behind one call, so each case compares plain vectors of
// art. Select sets the selected bit of an art's user attributes and leaves its other bits as they
// are.
class MatchingArtSuite : public DocumentTest {
protected:
    // Runs fn 1 (or fn 6 when `under` is given) and answers the matched art,
    // disposing the handle.
    std::vector<HostArt> Collect(std::vector<HostMatchSpec> specs, HostArt under = nullptr) {
        // count starts at -1, so a call that never writes it gives an empty result and lands in
        // the branch that expects no handle.
        HostMemHandle matches = nullptr;
        int32_t count = -1;
        const auto n = static_cast<int16_t>(specs.size());
        // A null `under` searches the whole document; otherwise the search starts below that art.
        const HostErr err = under ? matching->GetMatchingArtUnder(under, specs.data(), n, &matches, &count)
                                  : matching->GetMatchingArt(specs.data(), n, &matches, &count);
        EXPECT_EQ(err, kHostOK);
        std::vector<HostArt> found;
        // A positive count means a handle was handed back and must be disposed here. With no
        // matches the suite must hand back no handle at all, so there is nothing to dispose.
        if (count > 0) {
            EXPECT_NE(matches, nullptr);
            // The matched art is copied out first because the handle is gone after DisposeHandle.
            found.assign(HostMatchedArt(matches), HostMatchedArt(matches) + count);
            EXPECT_EQ(memory->DisposeHandle(matches), kHostOK);
        } else {
            EXPECT_EQ(matches, nullptr);
        }
        return found;
    }

    void Select(HostArt a) { ASSERT_EQ(art->SetArtUserAttr(a, kHostArtSelected, kHostArtSelected), kHostOK); }
};

TEST_F(MatchingArtSuite, MatchesComeInDocumentOrder) {
    // Top layer: a, group{b, compound{c}}, plug-in art{edit: hidden, result: d}; bottom layer: e.
    const HostArt a = MakePath(LayerGroup(0));
    const HostArt group = MakeGroup(LayerGroup(0));
    const HostArt b = MakePath(group);
    const HostArt compound = Make(kHostArtCompoundPath, kHostPlaceInsideLast, group);
    const HostArt c = MakePath(compound);
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    const HostArt hidden = MakePath(EditGroup(plugin));
    const HostArt d = MakePath(ResultGroup(plugin));
    const HostArt e = MakePath(LayerGroup(1));

    // Traced in document order: a, then b inside group, then c inside compound, then d in the
    // plug-in's result group, then e on the lower layer. hidden is missing because it lies in an
    // edit group.
    EXPECT_EQ(Collect({{kHostArtPath, 0, 0}}), (std::vector<HostArt>{a, b, c, d, e}));
    // A search rooted at the edit group itself reaches the art that the whole-document walk skips.
    EXPECT_EQ(Collect({{kHostArtPath, 0, 0}}, EditGroup(plugin)), std::vector<HostArt>{hidden});
    // Below the plug-in art only its result group is searched, so hidden stays out.
    EXPECT_EQ(Collect({{kHostArtPath, 0, 0}}, plugin), std::vector<HostArt>{d});
    EXPECT_EQ(Collect({{kHostArtPath, 0, 0}}, group), (std::vector<HostArt>{b, c}));
    // Groups: the user's groups and the result group, never a layer's group art or an edit group.
    EXPECT_EQ(Collect({{kHostArtGroup, 0, 0}}), (std::vector<HostArt>{group, ResultGroup(plugin)}));
    // Union of specs, still in document order.
    EXPECT_EQ(Collect({{kHostArtPlugin, 0, 0}, {kHostArtCompoundPath, 0, 0}}),
              (std::vector<HostArt>{compound, plugin}));
}

TEST_F(MatchingArtSuite, SpecsTestTheAttributesUnderTheirMask) {
    const HostArt plain = MakePath(LayerGroup(0));
    const HostArt selected = MakePath(LayerGroup(0));
    const HostArt selectedLocked = MakePath(LayerGroup(0));
    const HostArt selected800 = MakePath(LayerGroup(0));
    const HostArt selected80000 = MakePath(LayerGroup(0));
    const HostArt compoundSelected = Make(kHostArtCompoundPath, kHostPlaceInsideLast, LayerGroup(0));
    for (HostArt s : {selected, selectedLocked, selected800, selected80000, compoundSelected}) Select(s);
    art->SetArtUserAttr(selectedLocked, kHostArtLocked, kHostArtLocked);
    art->SetArtUserAttr(selected800, 0x800, 0x800);
    art->SetArtUserAttr(selected80000, 0x80000, 0x80000);

    // A spec keeps art of its type whose attributes, masked, equal its value. For {path, 0x801, 1}
    // the bit 0x800 must be clear and the selected bit set: selected800 masks to 0x801 and fails,
    // selectedLocked does not read as selected, and plain masks to 0, leaving selected and
    // selected80000.
    const struct {
        const char* what;
        std::vector<HostMatchSpec> specs;
        std::vector<HostArt> expected;
    } cases[] = {
        // Locked art never reads as selected, though it was selected before it was locked.
        {"selected paths, 0x800 clear", {{kHostArtPath, 0x801, 1}}, {selected, selected80000}},
        {"selected, 0x800 and 0x80000 clear",
         {{kHostArtPath, 0x80801, 1}, {kHostArtCompoundPath, 0x80001, 1}},
         {selected, compoundSelected}},
        {"neither selected nor locked", {{kHostArtPath, 0x803, 0}}, {plain}},
        {"locked", {{kHostArtPath, 0x3, 0x2}}, {selectedLocked}},
        {"any selected path", {{kHostArtPath, 0x1, 1}}, {selected, selected800, selected80000}},
        {"value outside the mask matches nothing", {{kHostArtPath, 0x1, 3}}, {}},
        {"no specs", {}, {}},
    };
    // Each case's name goes into the failure message, so a mismatch shows which spec set broke.
    for (const auto& c : cases) EXPECT_EQ(Collect(c.specs), c.expected) << c.what;
}

// The user's selection is found wherever it lies: in groups, sublayers and a
// plug-in art's edit group (where direct selection lands); art holding
// selected art matches as selected. Unselected art of an edit group stays the
// plug-in's own: no other spec reaches it.
TEST_F(MatchingArtSuite, SelectedArtIsFoundInEditGroupsAndArtHoldingItMatchesAsSelected) {
    // Top layer: group{a}, plug-in art{edit: r0, r1, nested plug-in art{edit: deep}; result: shown},
    // sublayer{s}; bottom layer: e.
    const HostArt group = MakeGroup(LayerGroup(0));
    const HostArt a = MakePath(group);
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    const HostArt r0 = MakePath(EditGroup(plugin));
    const HostArt r1 = MakePath(EditGroup(plugin));
    const HostArt nested = MakePluginArt(EditGroup(plugin));
    const HostArt deep = MakePath(EditGroup(nested));
    const HostArt shown = MakePath(ResultGroup(plugin));
    // The sublayer's group art is taken as a parent like any other container.
    const HostArt sub = doc->InsertSublayer(*doc->LayerAt(0), nullptr, u"Sub")->Group().Handle();
    const HostArt s = MakePath(sub);
    const HostArt e = MakePath(LayerGroup(1));
    // deep lies two edit groups down, and its selection is what makes both nested and plugin match
    // in the selected plug-in case.
    for (HostArt x : {a, r0, deep, s}) Select(x);

    const struct {
        const char* what;
        std::vector<HostMatchSpec> specs;
        HostArt under;
        std::vector<HostArt> expected;
    } cases[] = {
        {"selected paths, edit groups included", {{kHostArtPath, 0x801, 1}}, nullptr, {a, r0, deep, s}},
        {"selected plug-in art: selected art in its edit group", {{kHostArtPlugin, 0x1, 1}}, nullptr, {plugin, nested}},
        {"selected groups: the user's group holding a", {{kHostArtGroup, 0x1, 1}}, nullptr, {group}},
        {"every path leaves edit groups out", {{kHostArtPath, 0, 0}}, nullptr, {a, shown, s, e}},
        {"unselected paths leave edit groups out", {{kHostArtPath, 0x803, 0}}, nullptr, {shown, e}},
        {"under a layer's group art", {{kHostArtPath, 0x1, 1}}, LayerGroup(0), {a, r0, deep, s}},
        {"under the plug-in art", {{kHostArtPath, 0x1, 1}}, plugin, {r0, deep}},
        {"from an edit group, all of it, nested edit groups by selection",
         {{kHostArtPath, 0x800, 0}},
         EditGroup(plugin),
         {r0, r1}},
    };
    for (const auto& c : cases) EXPECT_EQ(Collect(c.specs, c.under), c.expected) << c.what;
}

// LiveMemHandles counts outstanding handles, so the query must add exactly one and a single
// disposal must remove it. Null and a pointer the suite never issued are refused with different
// errors.
TEST_F(MatchingArtSuite, MatchHandlesAreDisposedOnce) {
    MakePath(LayerGroup(0));
    const HostMatchSpec spec{kHostArtPath, 0, 0};
    HostMemHandle matches = nullptr;
    int32_t count = 0;
    const size_t before = host::LiveMemHandles();
    ASSERT_EQ(matching->GetMatchingArt(&spec, 1, &matches, &count), kHostOK);
    EXPECT_EQ(host::LiveMemHandles(), before + 1);
    EXPECT_EQ(memory->DisposeHandle(matches), kHostOK);
    EXPECT_EQ(host::LiveMemHandles(), before);
    EXPECT_EQ(memory->DisposeHandle(nullptr), kHostErrBadParam);
    // A pointer to a local variable has the shape of a handle but was never issued by the suite.
    void* notAHandle = nullptr;
    EXPECT_EQ(memory->DisposeHandle(&notAHandle), kHostErrBadHandle);
}

// Each failing call must return its error before it writes either output. The sentinel handle and
// the count of -5 check this once every call has run.
TEST_F(MatchingArtSuite, FailuresLeaveTheOutputsAlone) {
    const HostMatchSpec spec{kHostArtPath, 0, 0};
    void* sentinel = nullptr;
    HostMemHandle matches = &sentinel;
    int32_t count = -5;
    EXPECT_EQ(matching->GetMatchingArtUnder(ForeignArt(), &spec, 1, &matches, &count), kHostErrBadHandle);
    EXPECT_EQ(matching->GetMatchingArt(nullptr, 1, &matches, &count), kHostErrBadParam);
    EXPECT_EQ(matching->GetMatchingArt(&spec, -1, &matches, &count), kHostErrBadParam);
    EXPECT_EQ(matching->GetMatchingArt(&spec, 1, nullptr, &count), kHostErrBadParam);
    // Taking the document leaves the host with none open, so the queries and DeselectAll all
    // report kHostErrNoDocument.
    auto closed = host.TakeDocument();
    EXPECT_EQ(matching->GetMatchingArt(&spec, 1, &matches, &count), kHostErrNoDocument);
    EXPECT_EQ(matching->DeselectAll(), kHostErrNoDocument);
    EXPECT_EQ(matches, &sentinel);
    EXPECT_EQ(count, -5);
}

TEST_F(MatchingArtSuite, DeselectAllClearsEverySelectionIncludingEditGroups) {
    const HostArt path = MakePath(LayerGroup(0));
    const HostArt plugin = MakePluginArt(LayerGroup(1));
    const HostArt inEdit = MakePath(EditGroup(plugin));
    for (HostArt s : {path, plugin, inEdit}) Select(s);
    // The plug-in art is marked clean first, so the last check can tell whether deselecting made
    // it dirty.
    groups->MarkPluginArtClean(plugin);
    // The lower layer's stamp is kept, to show that deselecting art inside that layer raises it.
    const uintptr_t before = Stamp(LayerGroup(1));
    ASSERT_EQ(matching->DeselectAll(), kHostOK);
    for (HostArt s : {path, plugin, inEdit}) {
        int32_t attributes = -1;
        ASSERT_EQ(art->GetArtUserAttr(s, kHostArtSelected, &attributes), kHostOK);
        EXPECT_EQ(attributes, 0);
    }
    EXPECT_GT(Stamp(LayerGroup(1)), before);
    EXPECT_FALSE(Model(plugin).Plugin()->dirty);  // selection is no edit
}

}  // namespace
}  // namespace host_tests
