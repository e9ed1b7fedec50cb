// AI Art Suite function 32: an art's dictionary as a counted reference.
#include <gtest/gtest.h>

#include "document_fixture.h"
#include "host/model/dictionary.h"

namespace host_tests {
namespace {

class ArtSuiteDictionary : public DocumentTest {
protected:
    ArtSuiteDictionary() { dict = AcquireTable<HostDictionarySuite>(host, kHostDictionarySuite, kHostDictionarySuiteVersion); }
    // Dictionary suite used to write, read and release the dictionaries the art suite hands out.
    const HostDictionarySuite* dict = nullptr;
};

TEST_F(ArtSuiteDictionary, GivesTheArtsOwnDictionaryUntilReleased) {
    const HostArt path = MakePath(LayerGroup(0));
    HostDictionary first = nullptr, second = nullptr;
    ASSERT_EQ(art->GetDictionary(LayerGroup(0), &first), kHostOK);
    ASSERT_EQ(art->GetDictionary(path, &second), kHostOK);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, second);
    // The write lands in the layer group's own model dictionary, and the path's dictionary stays
    // empty.
    ASSERT_EQ(dict->SetInteger(first, dict->MakeKey("strkMode"), 2), kHostOK);
    EXPECT_EQ(*doc->LayerAt(0)->Group().Dict().Get<int32_t>("strkMode"), 2);
    EXPECT_TRUE(Model(path).Dict().Empty());

    HostDictionary again = nullptr;
    ASSERT_EQ(art->GetDictionary(LayerGroup(0), &again), kHostOK);
    // Each fetch of the same art gives the same handle and adds one hold: the first release leaves
    // it usable, the second frees it, and a third answers bad handle.
    EXPECT_EQ(again, first) << "one counted reference per art";
    EXPECT_EQ(dict->ReleaseDictionary(again), kHostOK);
    EXPECT_EQ(dict->HasEntry(first, dict->MakeKey("strkMode")), 1) << "still held once";
    EXPECT_EQ(dict->ReleaseDictionary(first), kHostOK);
    EXPECT_EQ(dict->ReleaseDictionary(first), kHostErrBadHandle) << "released";
    EXPECT_EQ(dict->ReleaseDictionary(second), kHostOK);
}

TEST_F(ArtSuiteDictionary, UnknownOrDisposedArtHasNone) {
    const HostArt path = MakePath(LayerGroup(0));
    ASSERT_EQ(art->DisposeArt(path), kHostOK);
    // The output starts at a marker value, so the checks below can see that failed calls leave it
    // unchanged.
    HostDictionary d = reinterpret_cast<HostDictionary>(uintptr_t{0x17});
    EXPECT_EQ(art->GetDictionary(path, &d), kHostErrBadHandle);
    EXPECT_EQ(art->GetDictionary(ForeignArt(), &d), kHostErrBadHandle);
    EXPECT_EQ(d, reinterpret_cast<HostDictionary>(uintptr_t{0x17}));
    EXPECT_EQ(art->GetDictionary(LayerGroup(0), nullptr), kHostErrBadParam);
}

}  // namespace
}  // namespace host_tests
