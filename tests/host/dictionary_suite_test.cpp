// The Dictionary Suite over art and document dictionaries.
#include <cstring>

#include "host/dictionary_ref.h"
#include "document_fixture.h"

namespace {

// The fixture builds on the document fixture and fetches the dictionary suite's function table in
// its constructor, so each test calls through `dict` against a fresh document.
class DictionarySuiteTest : public host_tests::DocumentTest {
protected:
    DictionarySuiteTest() {
        dict = host_tests::AcquireTable<HostDictionarySuite>(host, kHostDictionarySuite, kHostDictionarySuiteVersion);
    }
    const HostDictionarySuite* dict = nullptr;
};

TEST_F(DictionarySuiteTest, TypedEntriesRoundTripAndWrongKindsFail) {
    HostDictionary d = host::AcquireArtDictionary(LayerGroup(0));
    HostDictKey key = dict->MakeKey("strkMode");
    // Asking twice with the same text must give the same key value, so keys can be compared by
    // identity.
    EXPECT_EQ(dict->MakeKey("strkMode"), key) << "keys are interned";
    EXPECT_EQ(dict->HasEntry(d, key), 0);

    int32_t integer = 77;
    // A get on an absent entry fails with not found; the sentinel 77 is there to show the output
    // was not written.
    EXPECT_EQ(dict->GetInteger(d, key, &integer), kHostErrNotFound);
    EXPECT_EQ(integer, 77) << "a failed get leaves the output alone";
    ASSERT_EQ(dict->SetInteger(d, key, 3), kHostOK);
    EXPECT_EQ(dict->HasEntry(d, key), 1);
    EXPECT_EQ(dict->GetInteger(d, key, &integer), kHostOK);
    EXPECT_EQ(integer, 3);
    double real = -1;
    // The entry holds an integer, so reading it as a real fails with wrong type instead of
    // converting, and `real` keeps its -1.
    EXPECT_EQ(dict->GetReal(d, key, &real), kHostErrWrongType);
    EXPECT_EQ(real, -1);

    HostDictKey bw = dict->MakeKey("B||W");
    int32_t flag = 0;
    // Any nonzero value is stored as true: 5 goes in and 1 comes out.
    ASSERT_EQ(dict->SetBoolean(d, bw, 5), kHostOK);
    EXPECT_EQ(dict->GetBoolean(d, bw, &flag), kHostOK);
    EXPECT_EQ(flag, 1);

    HostDictKey stamp = dict->MakeKey("timeStamp");
    uintptr_t pointer = 0;
    // The value needs more than 32 bits, so getting it back whole shows the pointer entry keeps
    // the full `uintptr_t` width.
    ASSERT_EQ(dict->SetPointer(d, stamp, uintptr_t{0xFFFFFFFF12}), kHostOK);
    EXPECT_EQ(dict->GetPointer(d, stamp, &pointer), kHostOK);
    EXPECT_EQ(pointer, uintptr_t{0xFFFFFFFF12});

    EXPECT_EQ(dict->DeleteEntry(d, key), kHostOK);
    // The first delete removed the entry, so a second delete finds nothing.
    EXPECT_EQ(dict->DeleteEntry(d, key), kHostErrNotFound);
    EXPECT_EQ(dict->ReleaseDictionary(d), kHostOK);
}

TEST_F(DictionarySuiteTest, StringsAreCutWholeAndBinaryReportsItsSize) {
    HostDictionary d = host::AcquireArtDictionary(LayerGroup(1));
    HostDictKey name = dict->MakeKey("dvdr");
    // Each of the first characters takes three bytes in UTF-8, which sets up the cut below.
    ASSERT_EQ(dict->SetString(d, name, "分隔层 divider"), kHostOK);
    char small[5];
    // Five bytes leave four after the terminator: the first character (bytes 0 to 2) fits, the
    // second would need bytes 3 to 5, so the copy stops after byte 2.
    ASSERT_EQ(dict->GetString(d, name, small, sizeof small), kHostOK);
    EXPECT_STREQ(small, "分") << "never cut inside a UTF-8 character";
    char big[64];
    ASSERT_EQ(dict->GetString(d, name, big, sizeof big), kHostOK);
    EXPECT_STREQ(big, "分隔层 divider");

    HostDictKey dash = dict->MakeKey("dash");
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(dict->SetBinary(d, dash, bytes, 8), kHostOK);
    int32_t size = 0;
    // A null buffer only asks for the size.
    EXPECT_EQ(dict->GetBinary(d, dash, nullptr, &size), kHostOK);
    EXPECT_EQ(size, 8);
    uint8_t out[4] = {};
    size = 4;
    // Only four bytes fit; `size` still reports the stored eight, so a caller can grow its buffer.
    EXPECT_EQ(dict->GetBinary(d, dash, out, &size), kHostOK);
    EXPECT_EQ(size, 8) << "the stored size comes back";
    EXPECT_EQ(std::memcmp(out, bytes, 4), 0);
    // An empty entry has no bytes to copy.
    ASSERT_EQ(dict->SetBinary(d, dash, nullptr, 0), kHostOK);
    size = 4;
    EXPECT_EQ(dict->GetBinary(d, dash, out, &size), kHostOK);
    EXPECT_EQ(size, 0);
    // `out` still holds 1 to 4 from the earlier copy, so nothing was written for the empty entry.
    EXPECT_EQ(std::memcmp(out, bytes, 4), 0);
    EXPECT_EQ(dict->ReleaseDictionary(d), kHostOK);
}

TEST_F(DictionarySuiteTest, StaleHandlesAnswerErrors) {
    HostArt path = MakePath(LayerGroup(0));
    HostDictionary d = host::AcquireArtDictionary(path);
    HostDictKey key = dict->MakeKey("leftBlend0");
    ASSERT_EQ(dict->SetInteger(d, key, 1), kHostOK);
    ASSERT_EQ(art->DisposeArt(path), kHostOK);
    int32_t value = 9;
    // Disposing the path makes the dictionary handle stale: gets fail with bad handle and leave
    // `value` at 9.
    EXPECT_EQ(dict->GetInteger(d, key, &value), kHostErrBadHandle);
    EXPECT_EQ(value, 9);
    // HasEntry answers no rather than an error code.
    EXPECT_EQ(dict->HasEntry(d, key), 0);
    // The release still balances the acquire; afterwards the handle is gone, so a second release
    // fails.
    EXPECT_EQ(dict->ReleaseDictionary(d), kHostOK);
    EXPECT_EQ(dict->ReleaseDictionary(d), kHostErrBadHandle) << "the last reference is gone";
    // The address of a local, used as a dictionary handle and then as a key, is refused rather
    // than followed.
    EXPECT_EQ(dict->SetInteger(reinterpret_cast<HostDictionary>(&value), key, 1), kHostErrBadHandle);
    EXPECT_EQ(dict->SetInteger(host::DocumentDictionaryHandle(), reinterpret_cast<HostDictKey>(&value), 1),
              kHostErrBadHandle);
}

TEST_F(DictionarySuiteTest, TheDocumentDictionaryIsNotCounted) {
    HostDictionary d = host::DocumentDictionaryHandle();
    HostDictKey key = dict->MakeKey("StrokeInterval");
    ASSERT_EQ(dict->SetReal(d, key, 2.5), kHostOK);
    // Releasing the document dictionary succeeds but does not drop it: the entry can still be read
    // afterwards.
    EXPECT_EQ(dict->ReleaseDictionary(d), kHostOK);
    double interval = 0;
    EXPECT_EQ(dict->GetReal(d, key, &interval), kHostOK);
    EXPECT_EQ(interval, 2.5);
    // The real set through the suite is found in the document's own dictionary.
    ASSERT_NE(doc->Dict().Get<double>("StrokeInterval"), nullptr);
}

}  // namespace
