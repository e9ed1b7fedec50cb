// AI Layer Suite: enumeration of the top-level layers and their titles.
#include <gtest/gtest.h>

#include "geometry_suites_fixture.h"

namespace host_tests {
namespace {

using LayerSuiteTest = GeometrySuitesTest;

// The fixture document has two top-level layers: index 0 is the topmost, GetNextLayer walks
// downward, and running off the end still returns kHostOK with a null handle.
TEST_F(LayerSuiteTest, CountsAndEnumeratesTopFirst) {
    int32_t count = 0;
    ASSERT_EQ(layers->CountLayers(&count), kHostOK);
    EXPECT_EQ(count, 2);
    HostLayer layer = nullptr;
    ASSERT_EQ(layers->GetNthLayer(0, &layer), kHostOK);
    EXPECT_EQ(layer, doc->LayerAt(0)->Handle());
    HostLayer next = nullptr;
    ASSERT_EQ(layers->GetNextLayer(layer, &next), kHostOK);
    EXPECT_EQ(next, doc->LayerAt(1)->Handle());
    ASSERT_EQ(layers->GetNextLayer(next, &next), kHostOK);
    EXPECT_EQ(next, nullptr);
}

TEST_F(LayerSuiteTest, IndexOutsideTheLayersFailsAndLeavesTheOutput) {
    const HostLayer untouched = reinterpret_cast<HostLayer>(uintptr_t{0x17});
    // With two layers, both -1 and 2 (one past the last) are out of range, and 1000 checks a far
    // value; each fails as a bad parameter without writing the output.
    for (int32_t index : {-1, 2, 1000}) {
        HostLayer layer = untouched;
        EXPECT_EQ(layers->GetNthLayer(index, &layer), kHostErrBadParam) << index;
        EXPECT_EQ(layer, untouched);
    }
    HostLayer next = untouched;
    // An unknown handle fails as a bad handle and also leaves the output as it was.
    EXPECT_EQ(layers->GetNextLayer(untouched, &next), kHostErrBadHandle);
    EXPECT_EQ(next, untouched);
}

TEST_F(LayerSuiteTest, WithoutADocumentThereAreNoLayers) {
    // The document is taken out so the suite sees none, then put back at the end; count keeps -1
    // because the failing call does not write it.
    auto taken = host.TakeDocument();
    int32_t count = -1;
    HostLayer layer = nullptr;
    EXPECT_EQ(layers->CountLayers(&count), kHostErrNoDocument);
    EXPECT_EQ(layers->GetNthLayer(0, &layer), kHostErrNoDocument);
    EXPECT_EQ(count, -1);
    host.SetDocument(std::move(taken));
}

TEST_F(LayerSuiteTest, TitlesAreReadWrittenAndFound) {
    const HostLayer bottom = doc->LayerAt(1)->Handle();
    HostUString title = nullptr;
    ASSERT_EQ(layers->GetLayerTitle(bottom, &title), kHostOK);
    EXPECT_EQ(host::UStringText(title), u"Bottom");
    ASSERT_EQ(layers->SetLayerTitle(bottom, host::NewUString(u"[*]")), kHostOK);
    EXPECT_EQ(doc->LayerAt(1)->title, u"[*]");

    HostLayer found = nullptr;
    ASSERT_EQ(layers->FindLayerByTitle(&found, host::NewUString(u"[*]")), kHostOK);
    EXPECT_EQ(found, bottom);
    // An unmatched title is not an error: the call succeeds and sets the output to null.
    ASSERT_EQ(layers->FindLayerByTitle(&found, host::NewUString(u"[$]")), kHostOK);
    EXPECT_EQ(found, nullptr) << "no such layer";
    // Giving layer 0 the same title makes two matches, so the search must return the first one met
    // from the top.
    doc->LayerAt(0)->title = u"[*]";
    ASSERT_EQ(layers->FindLayerByTitle(&found, host::NewUString(u"[*]")), kHostOK);
    EXPECT_EQ(found, doc->LayerAt(0)->Handle()) << "the topmost of two";
}

}  // namespace
}  // namespace host_tests
