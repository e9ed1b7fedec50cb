// AI Layer Suite: whether a layer is editable (functions 16 and 17).
#include <gtest/gtest.h>

#include "geometry_suites_fixture.h"

namespace host_tests {
namespace {

using LayerSuiteEditable = GeometrySuitesTest;

// A new layer reads as editable; clearing the flag on layer 1 leaves layer 0 editable, and setting
// 7 reads back as exactly 1, so the getter reports a normalised 0 or 1 rather than the stored
// value.
TEST_F(LayerSuiteEditable, ALayerIsEditableUntilMadeOtherwise) {
    const HostLayer layer = doc->LayerAt(1)->Handle();
    int32_t editable = -1;
    ASSERT_EQ(layers->GetLayerEditable(layer, &editable), kHostOK);
    EXPECT_EQ(editable, 1);
    ASSERT_EQ(layers->SetLayerEditable(layer, 0), kHostOK);
    ASSERT_EQ(layers->GetLayerEditable(layer, &editable), kHostOK);
    EXPECT_EQ(editable, 0);
    EXPECT_TRUE(doc->LayerAt(0)->editable) << "only that layer";
    ASSERT_EQ(layers->SetLayerEditable(layer, 7), kHostOK);
    ASSERT_EQ(layers->GetLayerEditable(layer, &editable), kHostOK);
    EXPECT_EQ(editable, 1) << "any non-zero flag makes it editable";
}

TEST_F(LayerSuiteEditable, UnknownLayersAndMissingOutputsFail) {
    // No layer in the fixture document has this handle, so it tests the bad-handle path.
    const HostLayer unknown = reinterpret_cast<HostLayer>(uintptr_t{0x17});
    int32_t editable = -1;
    EXPECT_EQ(layers->GetLayerEditable(unknown, &editable), kHostErrBadHandle);
    // The failed get must not write its output, so the sentinel -1 survives.
    EXPECT_EQ(editable, -1);
    EXPECT_EQ(layers->SetLayerEditable(unknown, 0), kHostErrBadHandle);
    // A valid layer with a null output pointer fails as a bad parameter, not a bad handle.
    EXPECT_EQ(layers->GetLayerEditable(doc->LayerAt(0)->Handle(), nullptr), kHostErrBadParam);
}

}  // namespace
}  // namespace host_tests
