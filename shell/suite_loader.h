// Acquires every suite the plug-in uses from two fixed tables, and releases them.
// A process-wide count makes only the first loader acquire and only the last
// release.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

// One suite to acquire: the host's name, the version, and where the pointer goes
// (an address of a process-wide suite pointer). A table ends with a null name; a
// terminating entry whose version is 'OPTS' is followed by optional entries, ended
// by the next null name.
struct SuiteEntry {
    const char* name;
    int32_t version;
    void* pointer;
};

constexpr int32_t kOptionalSuitesMark = HostFourCC('O', 'P', 'T', 'S');

// The seven basic suites, acquired first, and the main table.
extern const SuiteEntry kBasicSuiteTable[];
extern const SuiteEntry kMainSuiteTable[];

// How many loaders hold the suites.
extern uint16_t gSuiteAcquireCount;

class SuiteLoader {
public:
    // Acquires; never throws. The outcome is FirstError().
    SuiteLoader();
    SuiteLoader(const SuiteEntry* basicTable, const SuiteEntry* mainTable);
    ~SuiteLoader();
    SuiteLoader(const SuiteLoader&) = delete;
    SuiteLoader& operator=(const SuiteLoader&) = delete;

    // The host code of the first failed acquisition, 0 when all succeeded.
    HostErr FirstError() const { return firstError_; }
    // Releases what this loader's table holds when it is the last loader; answers
    // the first failed release.
    HostErr Release();
    // Acquires the optional suites whose pointer is still null.
    void AcquireOptional();

    int16_t OptionalCount() const { return optionalCount_; }
    int16_t OptionalAcquired() const { return optionalAcquired_; }

private:
    void AcquireOptionalEntries();

    HostErr firstError_ = 0;
    int16_t optionalCount_ = 0;
    int16_t firstOptional_ = 0;
    int16_t optionalAcquired_ = 0;
    const SuiteEntry* basicTable_;
    const SuiteEntry* mainTable_;
};
