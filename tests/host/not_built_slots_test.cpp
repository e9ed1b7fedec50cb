// A slot the host does not implement answers through the function type its
// suite declares, so a plug-in calling it is type-correct (a build with
// function-type checks finds no mismatch) and gets the not-built code.
#include <gtest/gtest.h>

#include "host/suites/not_built.h"
#include "sdk/result_codes.h"

struct NotBuiltProbeSuite {
    HostSlot reserved0;
    HostErr (*Named)(int32_t count, double* out);
    double (*Value)(double x);
    HostSlot reserved3_4[2];
};
HOST_SUITE_SLOT(NotBuiltProbeSuite, Named, 1);
HOST_SUITE_SLOT(NotBuiltProbeSuite, Value, 2);
HOST_SUITE_SIZE(NotBuiltProbeSuite, 5);

namespace host_tests {
namespace {

TEST(NotBuiltSlots, EachNamedSlotAnswersThroughItsOwnType) {
    NotBuiltProbeSuite table{};
    host::FillNotBuilt(table, "Probe Suite");
    // Named slots hold functions of their own type, not the reserved slots' stub.
    EXPECT_NE(reinterpret_cast<void*>(table.Named),
              reinterpret_cast<void*>(&host::NotBuiltStub<NotBuiltProbeSuite, 1>));
    EXPECT_NE(reinterpret_cast<void*>(table.Value),
              reinterpret_cast<void*>(&host::NotBuiltStub<NotBuiltProbeSuite, 2>));
    double out = 7;
    EXPECT_EQ(table.Named(3, &out), kHostErrNotBuilt);
    EXPECT_EQ(out, 7);
    EXPECT_EQ(host::LastNotBuiltCall().suite, "Probe Suite");
    EXPECT_EQ(host::LastNotBuiltCall().function, 1);
    EXPECT_EQ(table.Value(2.5), 0.0);
    EXPECT_EQ(host::LastNotBuiltCall().function, 2);
    EXPECT_EQ(table.reserved3_4[1](), kHostErrNotBuilt);
    EXPECT_EQ(host::LastNotBuiltCall().function, 4);
}

}  // namespace
}  // namespace host_tests
