/*
 * Reads, checks and stores the document-wide line interval, and converts it to millimetres for the
 * layers' dash and wave settings.
 */
#include "document/line_interval.h"

#include "document/art_dictionary.h"
#include "shell/suites.h"

bool IsValidStrokeInterval(double interval) {
    return interval >= kMinStrokeInterval && interval <= kMaxStrokeInterval;  // false for NaN
}

void ReadStrokeInterval(double& interval) {
    // Set first so that every early return leaves the default.
    interval = kDefaultStrokeInterval;
    HostDictionary dictionary = nullptr;
    if (suites::Document->GetDocumentDictionary(&dictionary) != 0 || !dictionary) return;
    double stored = 0;
    if (suites::Dictionary->GetReal(dictionary, DictKey(kStrokeIntervalKey), &stored) == 0 &&
        IsValidStrokeInterval(stored))
        interval = stored;
}

double LineIntervalMillimetres() {
    double interval = kDefaultStrokeInterval;
    ReadStrokeInterval(interval);
    // Example: the default of 1.0 point gives about 0.353 mm.
    return interval * kMillimetresPerPoint;
}

HostErr WriteStrokeInterval(double interval) {
    HostDictionary dictionary = nullptr;
    if (HostErr err = suites::Document->GetDocumentDictionary(&dictionary)) return err;
    // A call that succeeds but gives no dictionary still fails, with kErrNoDictionary. The value
    // itself is stored without a range check.
    if (!dictionary) return kErrNoDictionary;
    return suites::Dictionary->SetReal(dictionary, DictKey(kStrokeIntervalKey), interval);
}
