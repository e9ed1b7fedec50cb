// The depth-first walkers over art trees and their visitor flags.
#include "document/art_walk.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "art_tree_fixture.h"

namespace document_tests {
namespace {

// top (group): a (path), g (group: g1, g2), c (compound path: c1), p (plug-in art:
// edit e1, e2 (group: e21); result r1).
class ArtWalkTest : public ArtTreeTest {
protected:
    // Each child goes last inside its parent, so every first-to-last order below is the order of
    // these calls.
    ArtWalkTest() {
        top = Add("top", host::ArtType::group, LayerGroup());
        Add("a", host::ArtType::path, top);
        const HostArt g = Add("g", host::ArtType::group, top);
        Add("g1", host::ArtType::path, g);
        Add("g2", host::ArtType::path, g);
        const HostArt c = Add("c", host::ArtType::compoundPath, top);
        Add("c1", host::ArtType::path, c);
        const HostArt p = Add("p", host::ArtType::plugin, top);
        // Naming the plug-in art's edit and result groups lets a visit to either show in the
        // records.
        names[EditGroup(p)] = "edit";
        names[ResultGroup(p)] = "result";
        Add("e1", host::ArtType::path, EditGroup(p));
        const HostArt e2 = Add("e2", host::ArtType::group, EditGroup(p));
        Add("e21", host::ArtType::path, e2);
        Add("r1", host::ArtType::path, ResultGroup(p));
    }

    HostArt Add(const std::string& name, host::ArtType type, HostArt parent) {
        const HostArt art = Make(type, parent);
        names[art] = name;
        return art;
    }

    // A visitor that records "<prefix><name>" and answers `flags`, or stopFlags
    // for the art named stopAt.
    ArtWalkVisitor Recorder(std::string prefix, ArtWalkFlags flags, const std::string& stopAt = "",
                            ArtWalkFlags stopFlags = 0) {
        return [this, prefix, flags, stopAt, stopFlags](HostArt& art) {
            const std::string& name = names[art];
            seen.push_back(prefix + name);
            art = nullptr;  // has no effect on the walk
            return name == stopAt ? stopFlags : flags;
        };
    }

    // Answers `container` for groups, compound paths and plug-in art, else `leaf`.
    ArtWalkVisitor ByType(std::string prefix, ArtWalkFlags container, ArtWalkFlags leaf) {
        return [this, prefix, container, leaf](HostArt& art) {
            seen.push_back(prefix + names[art]);
            int16_t type = 0;
            suites::Art->GetArtType(art, &type);
            // Only paths count as leaves; groups, compound paths and plug-in art all answer
            // `container`.
            return type == kHostArtPath ? leaf : container;
        };
    }

    HostArt top = nullptr;
    std::map<HostArt, std::string> names;
    std::vector<std::string> seen;
};

using Seen = std::vector<std::string>;

TEST_F(ArtWalkTest, GoOnAloneVisitsTheStartArtOnly) {
    // kArtWalkGoOn lets the walk continue but enters nothing, so only top is visited.
    EXPECT_EQ(WalkArtTree(1, top, Recorder("", kArtWalkGoOn)), kArtWalkGoOn);
    EXPECT_EQ(seen, Seen({"top"}));
}

// From the cases, 0x01 enters groups, 0x02 compound paths, 0x04 a plug-in art's edit art and 0x08
// its result art, while 0x100 lets the walk go on. With 0x108, top is a group that is not entered,
// so p is never reached.
TEST_F(ArtWalkTest, WalkArtTreeEntersWhatTheFlagsName) {
    struct Case {
        const char* what;
        int32_t order;
        ArtWalkFlags flags;
        Seen expected;
    } cases[] = {
        {"groups, first to last", 1, 0x101, {"top", "a", "g", "g1", "g2", "c", "p"}},
        {"groups, last to first", 0, 0x101, {"top", "p", "c", "g", "g2", "g1", "a"}},
        {"groups and compound paths", 1, 0x103, {"top", "a", "g", "g1", "g2", "c", "c1", "p"}},
        {"edit art", 1, 0x105, {"top", "a", "g", "g1", "g2", "c", "p", "e1", "e2", "e21"}},
        {"result art", 1, 0x109, {"top", "a", "g", "g1", "g2", "c", "p", "r1"}},
        {"result art wins over edit art", 1, 0x10D, {"top", "a", "g", "g1", "g2", "c", "p", "r1"}},
        {"plug-in art without groups", 1, 0x108, {"top"}},
    };
    for (const Case& c : cases) {
        seen.clear();
        EXPECT_EQ(WalkArtTree(c.order, top, Recorder("", c.flags)), kArtWalkGoOn) << c.what;
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

TEST_F(ArtWalkTest, AnswerWithoutGoOnStopsTheWalk) {
    EXPECT_EQ(WalkArtTree(1, top, Recorder("", 0)), 0);
    EXPECT_EQ(seen, Seen({"top"}));
    seen.clear();
    // g1 answers 0x01 without 0x100, so g2, c and p are never visited and the walk answers 0.
    EXPECT_EQ(WalkArtTree(1, top, Recorder("", 0x101, "g1", 0x01)), 0);
    EXPECT_EQ(seen, Seen({"top", "a", "g", "g1"}));
}

TEST_F(ArtWalkTest, NullStartVisitsNothing) {
    EXPECT_EQ(WalkArtTree(1, nullptr, Recorder("", 0x101)), kArtWalkGoOn);
    EXPECT_EQ(WalkArtTreePrePost(1, nullptr, Recorder("+", 0x101), Recorder("-", 0x100)), kArtWalkGoOn);
    EXPECT_TRUE(seen.empty());
}

TEST_F(ArtWalkTest, DeepTreesNeedNoRecursion) {
    HostArt parent = top;
    // Nests 200 groups under top. The walk visits 7 arts of the fixture tree (top, a, g, g1, g2,
    // c, p) and one for each nested group.
    for (int i = 0; i < 200; ++i) parent = Make(host::ArtType::group, parent);
    int visits = 0;
    EXPECT_EQ(WalkArtTree(1, top,
                          [&](HostArt&) {
                              ++visits;
                              return ArtWalkFlags{0x101};
                          }),
              kArtWalkGoOn);
    EXPECT_EQ(visits, 7 + 200);
}

TEST_F(ArtWalkTest, PrePostKeepsForExitWithoutEntering) {
    // 0x10 keeps top for its exit visit without entering it, so the sequence is +top then -top.
    EXPECT_EQ(WalkArtTreePrePost(1, top, Recorder("+", 0x110), Recorder("-", 0x100)), kArtWalkGoOn);
    EXPECT_EQ(seen, Seen({"+top", "-top"}));
}

TEST_F(ArtWalkTest, PrePostEntersEveryArtsChildrenBetweenItsVisits) {
    EXPECT_EQ(WalkArtTreePrePost(1, top, Recorder("+", 0x101), Recorder("-", 0x100)), kArtWalkGoOn);
    // Answering 0x101 everywhere gives leaves as well as containers an exit visit, and enters c
    // and p; p is entered through its edit art.
    EXPECT_EQ(seen, Seen({"+top", "+a", "-a", "+g",  "+g1", "-g1", "+g2",  "-g2",  "-g",  "+c", "+c1",
                          "-c1",  "-c", "+p", "+e1", "-e1", "+e2", "+e21", "-e21", "-e2", "-p", "-top"}));
}

TEST_F(ArtWalkTest, PrePostLastToFirstAndLeavesWithoutExitVisits) {
    // Order 0 reverses siblings at every level, inside p's edit art too (e2 before e1). Paths
    // answer 0x100 and so get no exit visit.
    EXPECT_EQ(WalkArtTreePrePost(0, top, ByType("+", 0x101, 0x100), Recorder("-", 0x100)), kArtWalkGoOn);
    EXPECT_EQ(seen, Seen({"+top", "+p", "+e2", "+e21", "-e2", "+e1", "-p", "+c", "+c1", "-c", "+g", "+g2", "+g1", "-g",
                          "+a", "-top"}));
}

TEST_F(ArtWalkTest, PrePostVisitsTheEditArtsChildrenBeforeTheResultArt) {
    EXPECT_EQ(WalkArtTreePrePost(1, top, ByType("+", 0x109, 0x100), Recorder("-", 0x100)), kArtWalkGoOn);
    // With 0x109, p's edit children come first. The result group is then visited as art in its own
    // right, with its own exit visit around r1, all before -p.
    EXPECT_EQ(seen, Seen({"+top", "+a", "+g", "+g1", "+g2", "-g", "+c", "+c1", "-c", "+p", "+e1", "+e2", "+e21", "-e2",
                          "+result", "+r1", "-result", "-p", "-top"}));
}

TEST_F(ArtWalkTest, PrePostCompoundFlagKeepsForExitOnly) {
    EXPECT_EQ(WalkArtTreePrePost(1, top, ByType("+", 0x102, 0x100), Recorder("-", 0x100)), kArtWalkGoOn);
    // Answering 0x102 gives top its exit visit but enters nothing, not even a group.
    EXPECT_EQ(seen, Seen({"+top", "-top"}));
}

TEST_F(ArtWalkTest, PrePostStopsOnEitherVisit) {
    EXPECT_EQ(WalkArtTreePrePost(1, top, Recorder("+", 0x101, "g1", 0x01), Recorder("-", 0x100)), 0);
    // Stopping in g1's enter visit ends the walk at once: g1, g and top get no exit visits.
    EXPECT_EQ(seen, Seen({"+top", "+a", "-a", "+g", "+g1"}));
    seen.clear();
    // The exit visitor answers 0 at g, so the walk ends after -g: c, p and top's exit visit never
    // come.
    EXPECT_EQ(WalkArtTreePrePost(1, top, Recorder("+", 0x101), Recorder("-", 0x100, "g", 0)), 0);
    EXPECT_EQ(seen, Seen({"+top", "+a", "-a", "+g", "+g1", "-g1", "+g2", "-g2", "-g"}));
}

}  // namespace
}  // namespace document_tests
