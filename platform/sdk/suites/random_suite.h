// AI Random Suite: the host's one deterministic random sequence.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostRandomSuite = "AI Random Suite";
constexpr int32_t kHostRandomSuiteVersion = 5;

struct HostRandomSuite {
    // 0: the next value of the sequence, in [0, 1), answered directly.
    double (*NextRandom)(void);
    // 1: restarts the sequence from a seed; a seed always gives the same sequence.
    HostErr (*SeedRandom)(int32_t seed);
};
HOST_SUITE_SLOT(HostRandomSuite, NextRandom, 0);
HOST_SUITE_SLOT(HostRandomSuite, SeedRandom, 1);
HOST_SUITE_SIZE(HostRandomSuite, 2);
