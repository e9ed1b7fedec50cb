// Plug-in groups and plug-in art through the AI Plugin Group Suite table: the
// group binding, the edit and result groups, plug-in data and the dirty flag.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>

#include "document_fixture.h"
#include "support/module_host.h"

namespace host_tests {
namespace {

using PluginGroupSuite = DocumentTest;

// Reads the model's flag directly, so the tests see the state without going through the suite.
bool Dirty(host::Art& pluginArt) { return pluginArt.Plugin()->dirty; }

TEST_F(PluginGroupSuite, RegistrationNeedsTheLoadedPlugIn) {
    const HostPluginGroupData data{1, "Crop"};
    // The preset is a recognisable non-null value so the test can see a refused call leaves it
    // alone.
    HostPluginGroup group = reinterpret_cast<HostPluginGroup>(ForeignArt());
    EXPECT_EQ(
        groups->AddPluginGroup(reinterpret_cast<HostPluginRef>(ForeignArt()), "Ostrand Crop", &data, 0x2004, &group),
        kHostErrBadParam);
    EXPECT_EQ(group, reinterpret_cast<HostPluginGroup>(ForeignArt()));
    // No group record was created by the refused call.
    EXPECT_EQ(host.pluginGroups.Count(), 0u);
}

TEST(PluginGroupRegistration, RecordsTheGroupWithACopyOfItsDescription) {
    // Supplies a loaded module whose Ref is accepted as the registering plug-in.
    testing_support::ModuleHost moduleHost;
    host::Host& host = moduleHost.Host();
    const auto* groups = AcquireTable<HostPluginGroupSuite>(host, kHostPluginGroupSuite, kHostPluginGroupSuiteVersion);
    char description[64] = "Crop with Image";
    const HostPluginGroupData data{1, description};
    HostPluginGroup group = nullptr;
    ASSERT_EQ(groups->AddPluginGroup(moduleHost.Module().Ref(), "Ostrand Image Clip", &data, 0x2000, &group), kHostOK);
    // Overwriting the caller's buffer after registration leaves the record's description
    // unchanged, so the record holds its own copy.
    std::strcpy(description, "overwritten");
    const host::PluginGroupRecord* record = host.pluginGroups.Find(group);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, "Ostrand Image Clip");
    EXPECT_EQ(record->description, "Crop with Image");
    EXPECT_EQ(record->version, 1);
    EXPECT_EQ(record->options, 0x2000);
    EXPECT_EQ(record->plugin, moduleHost.Module().Ref());

    HostPluginGroup untouched = group;
    // An empty name or a null data record is refused, the output keeps its value and the group
    // count stays 1.
    EXPECT_EQ(groups->AddPluginGroup(moduleHost.Module().Ref(), "", &data, 0, &untouched), kHostErrBadParam);
    EXPECT_EQ(groups->AddPluginGroup(moduleHost.Module().Ref(), "X", nullptr, 0, &untouched), kHostErrBadParam);
    EXPECT_EQ(untouched, group);
    EXPECT_EQ(host.pluginGroups.Count(), 1u);
}

TEST(PluginGroupRegistration, ArtOfAnOpenDocumentIsBoundWhenItsGroupRegisters) {
    testing_support::ModuleHost moduleHost;
    host::Host& host = moduleHost.Host();
    auto document = std::make_unique<host::Document>();
    document->InsertLayer(0, u"Lines");
    host::Art* art = nullptr;
    ASSERT_EQ(document->NewArt(host::ArtType::plugin, kHostPlaceInsideLast, document->LayerAt(0)->Group(), &art),
              kHostOK);
    // The art names a group that is not yet registered, so it starts with no group bound.
    art->Plugin()->groupName = "Ostrand Rich Curve";  // as a document file names it
    host.SetDocument(std::move(document));
    const auto* groups = AcquireTable<HostPluginGroupSuite>(host, kHostPluginGroupSuite, kHostPluginGroupSuiteVersion);
    const HostPluginGroupData data{1, "Dash"};
    HostPluginGroup other = nullptr, dash = nullptr;
    ASSERT_EQ(groups->AddPluginGroup(moduleHost.Module().Ref(), "Ostrand Crop", &data, 0, &other), kHostOK);
    // Registering a group of another name leaves the art unbound.
    EXPECT_EQ(art->Plugin()->group, nullptr);
    ASSERT_EQ(groups->AddPluginGroup(moduleHost.Module().Ref(), "Ostrand Rich Curve", &data, 0, &dash), kHostOK);
    HostPluginGroup bound = nullptr;
    // Registering the group named by the art binds the art in the document already set on the
    // host.
    ASSERT_EQ(groups->GetPluginArtGroup(art->Handle(), &bound), kHostOK);
    EXPECT_EQ(bound, dash);
}

TEST_F(PluginGroupSuite, NewPluginArtHasBothGroupsAtOnceAndAttachBindsTheGroup) {
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    // Both groups exist as soon as the plug-in art is created, without attaching a group first.
    const HostArt edit = EditGroup(plugin);
    const HostArt result = ResultGroup(plugin);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_NE(edit, result);
    for (HostArt part : {edit, result}) {
        int16_t type = 0;
        ASSERT_EQ(art->GetArtType(part, &type), kHostOK);
        EXPECT_EQ(type, kHostArtGroup);
        HostLayer layer = nullptr;
        ASSERT_EQ(art->GetLayerOfArt(part, &layer), kHostOK);
        // Each group is a group-type art on the same layer as the plug-in art.
        EXPECT_EQ(layer, doc->LayerAt(0)->Handle());
    }

    HostPluginGroup bound = reinterpret_cast<HostPluginGroup>(ForeignArt());
    ASSERT_EQ(groups->GetPluginArtGroup(plugin, &bound), kHostOK);
    // The non-null preset is overwritten with nullptr, so an unbound art answers nullptr rather
    // than leaving the output alone.
    EXPECT_EQ(bound, nullptr);

    const HostPluginGroup group = RegisterGroup("Ostrand VectorField");
    ASSERT_EQ(groups->AttachPluginGroup(plugin, group), kHostOK);
    ASSERT_EQ(groups->GetPluginArtGroup(plugin, &bound), kHostOK);
    EXPECT_EQ(bound, group);
    // Attaching records the group's name on the model and marks the art dirty.
    EXPECT_EQ(Model(plugin).Plugin()->groupName, "Ostrand VectorField");
    EXPECT_TRUE(Dirty(Model(plugin)));
}

TEST_F(PluginGroupSuite, AttachRefusesOtherArtUnknownGroupsAndASecondGroup) {
    const HostPluginGroup group = RegisterGroup("Ostrand Crop");
    const HostArt path = MakePath(LayerGroup(0));
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    EXPECT_EQ(groups->AttachPluginGroup(path, group), kHostErrWrongType);
    // The group handle is made from a foreign art pointer, so it is not a registered group.
    EXPECT_EQ(groups->AttachPluginGroup(plugin, reinterpret_cast<HostPluginGroup>(ForeignArt())), kHostErrBadHandle);
    EXPECT_EQ(groups->AttachPluginGroup(plugin, group), kHostOK);
    // A second attach with a different group is refused and the first binding stays in place.
    EXPECT_EQ(groups->AttachPluginGroup(plugin, RegisterGroup("Ostrand Stipple")), kHostErrBadParam);
    HostPluginGroup bound = nullptr;
    ASSERT_EQ(groups->GetPluginArtGroup(plugin, &bound), kHostOK);
    EXPECT_EQ(bound, group);
}

TEST_F(PluginGroupSuite, PluginArtFunctionsRefuseOtherArtAndStaleHandles) {
    const HostArt path = MakePath(LayerGroup(0));
    const HostArt disposed = MakePluginArt(LayerGroup(0));
    // Disposed plug-in art is reported as a bad handle, the same as art from outside the document.
    ASSERT_EQ(art->DisposeArt(disposed), kHostOK);
    const struct {
        HostArt art;
        HostErr expected;
    } cases[] = {{path, kHostErrWrongType}, {disposed, kHostErrBadHandle}, {ForeignArt(), kHostErrBadHandle}};
    for (const auto& c : cases) {
        HostArt part = ForeignArt();
        HostPluginGroup group = reinterpret_cast<HostPluginGroup>(ForeignArt());
        int32_t size = -1;
        char buffer[4] = {'a', 'b', 'c', 'd'};
        EXPECT_EQ(groups->GetPluginArtGroup(c.art, &group), c.expected);
        EXPECT_EQ(groups->GetPluginArtEditArt(c.art, &part), c.expected);
        EXPECT_EQ(groups->GetPluginArtResultArt(c.art, &part), c.expected);
        EXPECT_EQ(groups->GetPluginArtDataSize(c.art, &size), c.expected);
        EXPECT_EQ(groups->SetPluginArtDataSize(c.art, 4), c.expected);
        EXPECT_EQ(groups->GetPluginArtDataRange(c.art, buffer, 0, 4), c.expected);
        EXPECT_EQ(groups->SetPluginArtDataRange(c.art, buffer, 0, 4), c.expected);
        EXPECT_EQ(groups->MarkPluginArtDirty(c.art), c.expected);
        EXPECT_EQ(groups->MarkPluginArtClean(c.art), c.expected);
        // Every output and the buffer keep their preset values, so each function checks the art
        // before touching its arguments.
        EXPECT_EQ(part, ForeignArt());
        EXPECT_EQ(group, reinterpret_cast<HostPluginGroup>(ForeignArt()));
        EXPECT_EQ(size, -1);
        EXPECT_EQ(std::memcmp(buffer, "abcd", 4), 0);
    }
}

TEST_F(PluginGroupSuite, DataIsEmptyUntilWrittenAndGrowsWithWrites) {
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    int32_t size = -1;
    ASSERT_EQ(groups->GetPluginArtDataSize(plugin, &size), kHostOK);
    // New plug-in art starts with no data.
    EXPECT_EQ(size, 0);

    // Forty bytes written without setting the size first.
    std::array<uint8_t, 40> params{};
    // Bytes hold 1 to 40, so byte i reads i + 1 and byte 39 reads 40.
    for (size_t i = 0; i < params.size(); ++i) params[i] = static_cast<uint8_t>(i + 1);
    ASSERT_EQ(groups->SetPluginArtDataRange(plugin, params.data(), 0, 40), kHostOK);
    ASSERT_EQ(groups->GetPluginArtDataSize(plugin, &size), kHostOK);
    EXPECT_EQ(size, 40);

    // A write past the end grows the data and fills the gap with zeros.
    const uint8_t tail[2] = {0xAA, 0xBB};
    ASSERT_EQ(groups->SetPluginArtDataRange(plugin, tail, 44, 2), kHostOK);
    std::array<uint8_t, 46> read{};
    ASSERT_EQ(groups->GetPluginArtDataRange(plugin, read.data(), 0, 46), kHostOK);
    // Bytes 40 to 43 were never written and read as 0; the two written bytes land at 44 and 45,
    // making 46 in all.
    EXPECT_EQ(read[39], 40);
    EXPECT_EQ(read[40], 0);
    EXPECT_EQ(read[43], 0);
    EXPECT_EQ(read[44], 0xAA);
    EXPECT_EQ(read[45], 0xBB);

    // Setting the size cuts or zero-extends.
    ASSERT_EQ(groups->SetPluginArtDataSize(plugin, 8), kHostOK);
    ASSERT_EQ(groups->SetPluginArtDataSize(plugin, 16), kHostOK);
    std::array<uint8_t, 16> sized{};
    ASSERT_EQ(groups->GetPluginArtDataRange(plugin, sized.data(), 0, 16), kHostOK);
    EXPECT_EQ(sized[7], 8);
    EXPECT_EQ(sized[8], 0);
}

TEST_F(PluginGroupSuite, AReadBeyondTheDataCopiesWhatIsStoredAndFails) {
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    const uint8_t stored[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(groups->SetPluginArtDataRange(plugin, stored, 0, 6), kHostOK);
    const struct {
        int32_t offset;
        int32_t count;
        HostErr expected;
        std::array<uint8_t, 8> buffer;
    } cases[] = {
        {0, 8, kHostErrBadParam, {1, 2, 3, 4, 5, 6, 0xEE, 0xEE}},
        {4, 4, kHostErrBadParam, {5, 6, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        {6, 2, kHostErrBadParam, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        {100, 1, kHostErrBadParam, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        {2, 4, kHostOK, {3, 4, 5, 6, 0xEE, 0xEE, 0xEE, 0xEE}},
        {6, 0, kHostOK, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        {-1, 2, kHostErrBadParam, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        {0, -2, kHostErrBadParam, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
    };
    for (const auto& c : cases) {
        std::array<uint8_t, 8> buffer;
        // 0xEE marks bytes the call did not write.
        buffer.fill(0xEE);
        EXPECT_EQ(groups->GetPluginArtDataRange(plugin, buffer.data(), c.offset, c.count), c.expected)
            << c.offset << "+" << c.count;
        EXPECT_EQ(buffer, c.buffer) << c.offset << "+" << c.count;
    }
}

TEST_F(PluginGroupSuite, BadSizesAndRangesAreRefusedWithoutChange) {
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    const uint8_t byte = 7;
    ASSERT_EQ(groups->SetPluginArtDataRange(plugin, &byte, 0, 1), kHostOK);
    EXPECT_EQ(groups->SetPluginArtDataSize(plugin, -1), kHostErrBadParam);
    // INT32_MAX as a size is refused, as is offset INT32_MAX with count 1, whose end does not fit
    // in an int32.
    EXPECT_EQ(groups->SetPluginArtDataSize(plugin, INT32_MAX), kHostErrBadParam);
    EXPECT_EQ(groups->SetPluginArtDataRange(plugin, &byte, -1, 1), kHostErrBadParam);
    EXPECT_EQ(groups->SetPluginArtDataRange(plugin, nullptr, 0, 1), kHostErrBadParam);
    EXPECT_EQ(groups->SetPluginArtDataRange(plugin, &byte, INT32_MAX, 1), kHostErrBadParam);
    EXPECT_EQ(groups->GetPluginArtDataRange(plugin, nullptr, 0, 1), kHostErrBadParam);
    EXPECT_EQ(groups->GetPluginArtDataRange(plugin, nullptr, 0, 0), kHostOK) << "nothing asked: no buffer needed";
    // The single stored byte is still the only data, so none of the refused calls changed it.
    EXPECT_EQ(Model(plugin).Plugin()->data, host::Bytes{7});
}

TEST_F(PluginGroupSuite, TheDirtyFlagFollowsEditsOfTheEditGroupAndTheData) {
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    host::Art& model = Model(plugin);
    const HostArt inEdit = MakePath(EditGroup(plugin));
    const HostArt inResult = MakePath(ResultGroup(plugin));
    const uint8_t byte = 1;

    // Each of these changes must set the dirty flag: the explicit mark, either data call, and any
    // change to what the edit group holds, including art moved into or out of it.
    const std::pair<const char*, std::function<void()>> dirtying[] = {
        {"fn 23", [&] { groups->MarkPluginArtDirty(plugin); }},
        {"data size", [&] { groups->SetPluginArtDataSize(plugin, 4); }},
        {"data range", [&] { groups->SetPluginArtDataRange(plugin, &byte, 0, 1); }},
        {"new edit art", [&] { MakePath(EditGroup(plugin)); }},
        {"renamed edit art", [&] { SetName(inEdit, u"X"); }},
        {"hidden edit art", [&] { art->SetArtUserAttr(inEdit, kHostArtHidden, kHostArtHidden); }},
        {"reshaped edit art", [&] { doc->NoteChange(Model(inEdit)); }},
        {"art moved in", [&] { art->ReorderArt(MakePath(LayerGroup(0)), kHostPlaceInsideLast, EditGroup(plugin)); }},
        {"art moved out", [&] { art->ReorderArt(inEdit, kHostPlaceAbove, plugin); }},
    };
    for (const auto& [what, change] : dirtying) {
        // Cleaning before each change tests that change alone rather than a flag left over from
        // the one before.
        ASSERT_EQ(groups->MarkPluginArtClean(plugin), kHostOK);
        change();
        EXPECT_TRUE(Dirty(model)) << what;
    }

    // None of these changes may set the dirty flag: edits to the result group, selecting edit art,
    // a dictionary entry on the plug-in art and MarkArtModified.
    const std::pair<const char*, std::function<void()>> keeping[] = {
        {"result art", [&] { MakePath(ResultGroup(plugin)); }},
        {"renamed result art", [&] { SetName(inResult, u"[..]"); }},
        {"selected edit art", [&] { art->SetArtUserAttr(Children(EditGroup(plugin))[0], 1, 1); }},
        {"dictionary entry", [&] { model.Dict().Set("version", int32_t{1}); }},
        {"marked modified", [&] { art->MarkArtModified(plugin, 0); }},
    };
    for (const auto& [what, change] : keeping) {
        ASSERT_EQ(groups->MarkPluginArtClean(plugin), kHostOK);
        change();
        EXPECT_FALSE(Dirty(model)) << what;
    }
}

TEST_F(PluginGroupSuite, EditsInsideNestedPluginArtDirtyEveryPluginArtAbove) {
    const HostArt outer = MakePluginArt(LayerGroup(0));
    // The inner plug-in art lies inside the outer one's edit group.
    const HostArt inner = MakePluginArt(EditGroup(outer));
    groups->MarkPluginArtClean(outer);
    groups->MarkPluginArtClean(inner);
    // The new path changes the inner edit group, so the inner art is dirty; because the inner art
    // sits in the outer edit group, the outer art is dirty too.
    MakePath(EditGroup(inner));
    EXPECT_TRUE(Dirty(Model(inner)));
    EXPECT_TRUE(Dirty(Model(outer)));
}

}  // namespace
}  // namespace host_tests
