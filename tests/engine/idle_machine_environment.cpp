// The engine's tests choose their teams themselves (omp_set_num_threads): what
// other programs run on the machine beside them must not shrink those teams.
#include <gtest/gtest.h>

#include "engine/processor_load.h"
#include "work_threads_override.h"

namespace {

class IdleMachineEnvironment : public ::testing::Environment {
public:
    void SetUp() override { OverrideThreadsBesideOtherPrograms(engine_test::kIdleMachineThreads); }
    void TearDown() override { OverrideThreadsBesideOtherPrograms(0); }
};

::testing::Environment* const g_idleMachine = ::testing::AddGlobalTestEnvironment(new IdleMachineEnvironment);

}  // namespace
