// The commands on selected plug-in art, and the commands the dispatcher knows
// although the flyout does not offer them (sent here as the host would send an
// item's id).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "flyout_commands_fixture.h"

namespace flyout_test {
namespace {

class PluginArtCommands : public FlyoutCommandTest {
protected:
    HostPluginGroup GroupNamed(const std::string& name) {
        HostPluginGroup found = nullptr;
        Host().pluginGroups.ForEach([&](const host::PluginGroupRecord& r) {
            if (r.name == name) found = reinterpret_cast<HostPluginGroup>(const_cast<host::PluginGroupRecord*>(&r));
        });
        return found;
    }
    // Selected plug-in art of the group (none: a group the host does not know)
    // with one path in its edit group.
    Art& AddPluginArt(const std::string& group, Art** member) {
        Art& art = Add(ArtType::plugin, LayerGroup());
        const HostPluginGroup handle = group.empty() ? nullptr : GroupNamed(group);
        EXPECT_EQ(doc->AttachPluginGroup(art, handle, group.empty() ? "Foreign" : group), kHostOK);
        *member = &Add(ArtType::path, *art.Plugin()->editGroup);
        Select(art);
        return art;
    }
    // What the host does when the user chooses an item of the panel's flyout.
    void Send(int32_t itemId) {
        const host::PanelRecord* record = Host().panels.Find(panel);
        ASSERT_NE(record, nullptr);
        record->flyoutItemProc(panel, itemId);
    }
};

TEST_F(PluginArtCommands, CropReleaseReleasesOnlyTheCropArt) {
    Art* cropMember = nullptr;
    Art* otherMember = nullptr;
    Art& crop = AddPluginArt("Ostrand Crop", &cropMember);
    const HostArt cropHandle = crop.Handle();
    // Art of another group the host leaves alone (dash art is the dash
    // settings' to keep or release).
    Art& other = AddPluginArt("Ostrand VectorField", &otherMember);
    ASSERT_TRUE(Choose(114));
    EXPECT_EQ(doc->FindArt(cropHandle), nullptr) << "the crop art is released";
    EXPECT_EQ(cropMember->Parent(), &LayerGroup()) << "its member stays in the layer";
    ASSERT_EQ(doc->FindArt(other.Handle()), &other);
    EXPECT_EQ(otherMember->Parent(), other.Plugin()->editGroup);
}

TEST_F(PluginArtCommands, ReleaseUnknownPluginArtReleasesTheFirstForeignArt) {
    Art* member = nullptr;
    Art* otherMember = nullptr;
    Art* cropMember = nullptr;
    AddPluginArt("Ostrand Crop", &cropMember);
    Art& foreign = AddPluginArt("", &member);
    const HostArt foreignHandle = foreign.Handle();
    Art& second = AddPluginArt("", &otherMember);
    Send(137);
    EXPECT_EQ(doc->FindArt(foreignHandle), nullptr);
    EXPECT_EQ(member->Parent(), &LayerGroup());
    EXPECT_EQ(doc->FindArt(second.Handle()), &second) << "only the first";
    EXPECT_EQ(cropMember->Parent()->Role(), host::ArtRole::editGroup);
}

TEST_F(PluginArtCommands, SetCornerAndSetSmoothTagSelectedLines) {
    Art& line = AddLine({{0, 0}, {10, 0}});
    Art& other = AddLine({{0, 5}, {10, 5}});
    doc->Rename(line, u"rail");
    Select(line);
    Send(110);
    EXPECT_EQ(line.Name(), u"rail[^]");
    EXPECT_FALSE(other.HasCustomName());
    Send(110);
    EXPECT_EQ(line.Name(), u"rail[^]") << "tagged once";
    Send(111);
    EXPECT_EQ(line.Name(), u"rail");
}

TEST_F(PluginArtCommands, IdsWithoutACommandDoNothing) {
    Art& line = AddLine({{0, 0}, {10, 0}}, 0.5);
    Select(line);
    const uint64_t stamp = line.Stamp();
    for (const int32_t id : {103, 105, 112, 999, -1}) Send(id);
    EXPECT_EQ(line.Stamp(), stamp);
    EXPECT_EQ(Host().contextDepth, 0);
}

}  // namespace
}  // namespace flyout_test

namespace flyout_test {
namespace {

// "Stipple" > "New" (134), sent as the host sends an item's id: the first
// selected path or compound path becomes the source of a stipple art holding
// the line interval; without one nothing changes.
class StippleCommands : public PluginArtCommands {};

TEST_F(StippleCommands, NewWrapsTheFirstSelectedPathAndKeepsTheInterval) {
    doc->Dict().Set("StrokeInterval", 1.5);
    Art& first = AddLine({{0, 0}, {10, 0}, {10, 10}});
    Art& second = AddLine({{0, 5}, {10, 5}});
    Select(first);
    Select(second);
    Send(134);
    Art* art = first.Parent()->Role() == host::ArtRole::editGroup ? first.Parent()->Parent() : nullptr;
    ASSERT_NE(art, nullptr) << "the path is in a stipple art's edit group";
    EXPECT_EQ(art->Plugin()->groupName, "Ostrand Stipple");
    EXPECT_EQ(art->Parent(), &LayerGroup());
    ASSERT_EQ(art->Plugin()->data.size(), 16u);
    double interval = 0;
    std::memcpy(&interval, art->Plugin()->data.data(), 8);
    EXPECT_EQ(interval, 1.5);
    for (size_t i = 8; i < 16; ++i) EXPECT_EQ(art->Plugin()->data[i], 0) << "reserved";
    EXPECT_EQ(second.Parent(), &LayerGroup()) << "only the first selected path";
}

TEST_F(StippleCommands, NewWithoutASelectedPathChangesNothing) {
    Art& line = AddLine({{0, 0}, {10, 0}});
    const uint64_t stamp = LayerGroup().Stamp();
    Send(134);
    EXPECT_EQ(line.Parent(), &LayerGroup());
    EXPECT_EQ(LayerGroup().Stamp(), stamp);
}

}  // namespace
}  // namespace flyout_test
