// AI Art Style Suite: every art is drawn as itself.
#include <gtest/gtest.h>

#include "document_fixture.h"

namespace host_tests {
namespace {

class ArtStyleSuiteTest : public DocumentTest {
protected:
    const HostArtStyleSuite* styles =
        AcquireTable<HostArtStyleSuite>(host, kHostArtStyleSuite, kHostArtStyleSuiteVersion);
};

TEST_F(ArtStyleSuiteTest, EveryArtIsItsOwnStyledArt) {
    // Layer groups, groups, paths and plug-in art alike answer themselves as their styled art.
    for (HostArt a : {LayerGroup(0), MakeGroup(LayerGroup(0)), MakePath(LayerGroup(1)), MakePluginArt(LayerGroup(1))}) {
        HostArt styled = nullptr;
        ASSERT_EQ(styles->GetStyledArt(a, &styled), kHostOK);
        EXPECT_EQ(styled, a);
        // Starting at -1 shows that HasStyledArt writes the flag rather than leaving it.
        int32_t has = -1;
        ASSERT_EQ(styles->HasStyledArt(a, &has), kHostOK);
        EXPECT_EQ(has, 0);
    }
}

TEST_F(ArtStyleSuiteTest, UnknownArtAndMissingOutputsAnswerCodes) {
    HostArt styled = nullptr;
    int32_t has = 0;
    // An art the document does not know answers kHostErrBadHandle, while a null output pointer
    // with a known art answers kHostErrBadParam.
    EXPECT_EQ(styles->GetStyledArt(ForeignArt(), &styled), kHostErrBadHandle);
    EXPECT_EQ(styles->HasStyledArt(ForeignArt(), &has), kHostErrBadHandle);
    EXPECT_EQ(styles->GetStyledArt(LayerGroup(0), nullptr), kHostErrBadParam);
    EXPECT_EQ(styles->HasStyledArt(LayerGroup(0), nullptr), kHostErrBadParam);
}

}  // namespace
}  // namespace host_tests
