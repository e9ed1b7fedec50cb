// AI Document Suite: the current document.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostDocumentSuite = "AI Document Suite";
constexpr int32_t kHostDocumentSuiteVersion = 21;

struct HostDocumentSuite {
    HostSlot reserved0_4[5];
    // 5: the current document's ruler unit code.
    HostErr (*GetRulerUnits)(int16_t* units);
    HostSlot reserved6_18[13];
    // 19: brings the document up to date (pending plug-in art updates first) and redraws it.
    HostErr (*RedrawDocument)(void);
    // 20: the current document; null when none is open.
    HostErr (*GetCurrentDocument)(HostDocument* document);
    HostSlot reserved21_28[8];
    // 29: the current document's dictionary; the document keeps it, callers do not release it.
    HostErr (*GetDocumentDictionary)(HostDictionary* dictionary);
};
HOST_SUITE_SLOT(HostDocumentSuite, GetRulerUnits, 5);
HOST_SUITE_SLOT(HostDocumentSuite, RedrawDocument, 19);
HOST_SUITE_SLOT(HostDocumentSuite, GetCurrentDocument, 20);
HOST_SUITE_SLOT(HostDocumentSuite, GetDocumentDictionary, 29);
HOST_SUITE_SIZE(HostDocumentSuite, 30);
