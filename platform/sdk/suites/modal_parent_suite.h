// AI Modal Parent Suite.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostModalParentSuite = "AI Modal Parent Suite";
constexpr int32_t kHostModalParentSuiteVersion = 2;

struct HostModalParentSuite {
    // 0: the window that owns a modal dialog.
    HostErr (*GetModalParent)(HostWindow* window);
    // 1: tells the host that the modal dialog ended.
    HostErr (*ModalDialogEnded)(void);
};
HOST_SUITE_SLOT(HostModalParentSuite, GetModalParent, 0);
HOST_SUITE_SLOT(HostModalParentSuite, ModalDialogEnded, 1);
HOST_SUITE_SIZE(HostModalParentSuite, 2);
