// AI UUID Suite: art by identity.
#include <gtest/gtest.h>

#include <cstring>

#include "document_fixture.h"
#include "host/model/art_uuid.h"

namespace {

using host_tests::AcquireTable;
using host_tests::DocumentTest;

// Checks FindArtByUUID against identities that the fixture derives itself with host::UUIDOfArt
// from an art handle's value, after acquiring the suite's table from the host. Lookup gives back
// the art while it lives, a disposed art's identity still succeeds but yields null, distinct art
// get distinct 16 bytes, and a foreign identity or a null argument is refused with
// kHostErrBadParam.
class UUIDSuiteTest : public DocumentTest {
protected:
    const HostUUIDSuite* uuid = AcquireTable<HostUUIDSuite>(host, kHostUUIDSuite, kHostUUIDSuiteVersion);
    static HostUUID Of(HostArt art) { return host::UUIDOfArt(reinterpret_cast<uintptr_t>(art)); }
};

TEST_F(UUIDSuiteTest, AnIdentityGivesItsArtUntilTheArtIsDisposed) {
    const HostArt path = MakePath(LayerGroup(0));
    const HostUUID id = Of(path);
    HostArt found = nullptr;
    ASSERT_EQ(uuid->FindArtByUUID(&id, &found), kHostOK);
    EXPECT_EQ(found, path);
    ASSERT_EQ(art->DisposeArt(path), kHostOK);
    // Disposal does not make the lookup fail: it still returns kHostOK and clears the out value to
    // null.
    ASSERT_EQ(uuid->FindArtByUUID(&id, &found), kHostOK);
    EXPECT_EQ(found, nullptr);
}

TEST_F(UUIDSuiteTest, TwoArtsHaveTwoIdentities) {
    const HostArt a = MakePath(LayerGroup(0)), b = MakePath(LayerGroup(0));
    EXPECT_NE(std::memcmp(Of(a).bytes, Of(b).bytes, 16), 0);
}

TEST_F(UUIDSuiteTest, AForeignOrMissingIdentityIsRefusedAndLeavesTheOut) {
    HostUUID foreign{};
    foreign.bytes[0] = 1;
    // The out value starts as a recognisable sentinel, so the check below shows that a refused
    // lookup leaves it unwritten.
    HostArt found = host_tests::ForeignArt();
    EXPECT_EQ(uuid->FindArtByUUID(&foreign, &found), kHostErrBadParam);
    EXPECT_EQ(found, host_tests::ForeignArt());
    EXPECT_EQ(uuid->FindArtByUUID(nullptr, &found), kHostErrBadParam);
    const HostUUID id = Of(LayerGroup(0));
    EXPECT_EQ(uuid->FindArtByUUID(&id, nullptr), kHostErrBadParam);
}

}  // namespace
