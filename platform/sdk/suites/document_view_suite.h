// AI Document View Suite: the windows onto the document. A null view is the current view.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostDocumentViewSuite = "AI Document View Suite";
constexpr int32_t kHostDocumentViewSuiteVersion = 15;

struct HostDocumentViewSuite {
    // 0: the view's bounds in document points, y up.
    HostErr (*GetViewBounds)(HostView view, HostRect* bounds);
    HostSlot reserved1_3[3];
    // 4: the view's zoom as a plain factor (1 is 100 %).
    HostErr (*GetViewZoom)(HostView view, double* zoom);
    HostSlot reserved5_6[2];
    // 7: a document point in the view's pixels, y down.
    HostErr (*DocumentToViewPoint)(HostView view, const HostPoint* point, HostPoint* pixel);
    HostSlot reserved8_9[2];
    // 10: the current view.
    HostErr (*GetCurrentView)(HostView* view);
};
HOST_SUITE_SLOT(HostDocumentViewSuite, GetViewBounds, 0);
HOST_SUITE_SLOT(HostDocumentViewSuite, GetViewZoom, 4);
HOST_SUITE_SLOT(HostDocumentViewSuite, DocumentToViewPoint, 7);
HOST_SUITE_SLOT(HostDocumentViewSuite, GetCurrentView, 10);
HOST_SUITE_SIZE(HostDocumentViewSuite, 11);
