// AI User Suite.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostUserSuite = "AI User Suite";
constexpr int32_t kHostUserSuiteVersion = 21;

// Unit codes of the typed-value record.
enum HostUnitCode : int32_t {
    kHostUnitNumber = 0,
    kHostUnitPoints = 1,
    kHostUnitInches = 2,
    kHostUnitMillimeters = 3,
    kHostUnitCentimeters = 4,
    kHostUnitPercent = 6,
    kHostUnitDegrees = 7,
};

// What a typed value is read as (function 49).
struct HostUnitRecord {
    int32_t unit;
    double minimum;
    double maximum;
    double value;
    int32_t precision;
};

struct HostUserSuite {
    HostSlot reserved0_6[7];
    // 7: formats a value as text with the given precision.
    HostErr (*FormatValue)(double value, int32_t precision, HostUString* text);
    HostSlot reserved8_45[38];
    // 46: shows an alert with the text.
    HostErr (*ShowAlert)(HostUString text);
    HostSlot reserved47_48[2];
    // 49: reads typed text in the record's unit: canonical text, a flag word and the value.
    HostErr (*ParseValue)(HostUString text, const HostUnitRecord* unit, HostUString* canonical,
                          int32_t* word, double* value);
    HostSlot reserved50_51[2];
    // 52: a cursor resource manager for the plug-in.
    HostErr (*CreateCursorManager)(HostPluginRef plugin, HostCursorManager* manager);
    // 53: sets the current cursor from the plug-in's cursor resources.
    HostErr (*SetCursor)(int32_t cursorId, HostCursorManager manager);
    HostSlot reserved54;
    // 55: disposes a cursor resource manager.
    HostErr (*DisposeCursorManager)(HostCursorManager manager);
    // 56: the host's interface language, as a new string the caller releases.
    HostErr (*GetInterfaceLanguage)(HostUString* language);
};
HOST_SUITE_SLOT(HostUserSuite, FormatValue, 7);
HOST_SUITE_SLOT(HostUserSuite, ShowAlert, 46);
HOST_SUITE_SLOT(HostUserSuite, ParseValue, 49);
HOST_SUITE_SLOT(HostUserSuite, CreateCursorManager, 52);
HOST_SUITE_SLOT(HostUserSuite, SetCursor, 53);
HOST_SUITE_SLOT(HostUserSuite, DisposeCursorManager, 55);
HOST_SUITE_SLOT(HostUserSuite, GetInterfaceLanguage, 56);
HOST_SUITE_SIZE(HostUserSuite, 57);
