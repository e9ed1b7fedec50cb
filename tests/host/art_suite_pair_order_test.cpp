// AI Art Suite function 20: of two linked paths exactly one answers 2.
#include <gtest/gtest.h>

#include "document_fixture.h"

namespace host_tests {
namespace {

using ArtSuitePairOrder = DocumentTest;

TEST_F(ArtSuitePairOrder, ExactlyOneOfEveryPairAnswersTwo) {
    const HostArt a = MakePath(LayerGroup(0));
    const HostArt b = MakePath(LayerGroup(0));
    const HostArt c = MakePath(LayerGroup(0));
    for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{a, c}}) {
        int16_t pq = -1, qp = -1;
        ASSERT_EQ(art->GetPathPairOrder(p, q, &pq), kHostOK);
        ASSERT_EQ(art->GetPathPairOrder(q, p, &qp), kHostOK);
        EXPECT_EQ((pq == 2) + (qp == 2), 1);
        EXPECT_EQ(pq + qp, 2);
    }
}

// The answer follows where the paths lie, not the order they were made in
// (which a document does not keep when saved and opened again): of each pair
// below, the second was made first, yet the first comes first in document
// order, so the second answers 2.
TEST_F(ArtSuitePairOrder, ThePathLaterInDocumentOrderAnswersTwo) {
    const HostArt top = LayerGroup(0);
    const HostArt original = MakePath(top);
    const HostArt copy = Make(kHostArtPath, kHostPlaceAbove, original);
    const HostArt loose = MakePath(top);
    const HostArt group = Make(kHostArtGroup, kHostPlaceInsideFirst, top);
    const HostArt grouped = MakePath(group);
    const HostArt plugin = MakePluginArt(top);
    const HostArt result = MakePath(ResultGroup(plugin));
    const HostArt edit = MakePath(EditGroup(plugin));
    const HostArt below = MakePath(LayerGroup(1));
    const HostArt above = MakePath(top);
    const struct {
        const char* name;
        HostArt first, second;
    } cases[] = {
        {"a copy placed above", copy, original},
        {"in a group before a loose path", grouped, loose},
        {"the edit group before the result group", edit, result},
        {"a layer before the layer below", above, below},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int16_t first = -1, second = -1;
        ASSERT_EQ(art->GetPathPairOrder(c.first, c.second, &first), kHostOK);
        ASSERT_EQ(art->GetPathPairOrder(c.second, c.first, &second), kHostOK);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 2);
    }
}

TEST_F(ArtSuitePairOrder, AStalePartnerAnswersAnErrorAndLeavesTheOutputAlone) {
    const HostArt a = MakePath(LayerGroup(0));
    const HostArt gone = MakePath(LayerGroup(0));
    ASSERT_EQ(art->DisposeArt(gone), kHostOK);
    int16_t order = 7;
    EXPECT_EQ(art->GetPathPairOrder(a, gone, &order), kHostErrBadHandle);
    EXPECT_EQ(art->GetPathPairOrder(gone, a, &order), kHostErrBadHandle);
    EXPECT_EQ(order, 7);
    EXPECT_EQ(art->GetPathPairOrder(a, a, nullptr), kHostErrBadParam);
}

}  // namespace
}  // namespace host_tests
