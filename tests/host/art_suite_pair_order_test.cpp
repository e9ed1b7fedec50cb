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
