// AI Undo Suite.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostUndoSuite = "AI Undo Suite";
constexpr int32_t kHostUndoSuiteVersion = 12;

struct HostUndoSuite {
    HostSlot reserved0_3[4];
    // 4: undoes every change since the current command or interaction began; the step stays open.
    HostErr (*UndoToStepStart)(void);
    HostSlot reserved5_8[4];
    // 9: opens (1) or closes (0) a bracket whose changes join the current undo step; brackets nest.
    HostErr (*SetUndoBracket)(int32_t open);
    HostSlot reserved10_11[2];
    // 12: non-zero while a bracket is open.
    HostErr (*GetUndoBracket)(int32_t* open);
};
HOST_SUITE_SLOT(HostUndoSuite, UndoToStepStart, 4);
HOST_SUITE_SLOT(HostUndoSuite, SetUndoBracket, 9);
HOST_SUITE_SLOT(HostUndoSuite, GetUndoBracket, 12);
HOST_SUITE_SIZE(HostUndoSuite, 13);
