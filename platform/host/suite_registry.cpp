/*
 * Keeps the offered suite tables and a count of outstanding acquisitions, both keyed by name and
 * version. Acquire hands out a table and raises its count; Release lowers it and forgets the key
 * at zero, so HeldSuites counts only suites still held. Withdraw removes only the table and leaves
 * its counts.
 */
#include "host/suite_registry.h"

#include "sdk/result_codes.h"

namespace host {

void SuiteRegistry::Offer(const std::string& name, int32_t version, const void* table) {
    tables_[{name, version}] = table;
}

void SuiteRegistry::Withdraw(const std::string& name, int32_t version) {
    tables_.erase({name, version});
}

HostErr SuiteRegistry::Acquire(const char* name, int32_t version, const void** table) {
    if (!name || !table) return kHostErrBadParam;
    auto it = tables_.find({name, version});
    if (it == tables_.end()) return kHostErrNoSuite;
    *table = it->second;
    // Counted under the stored key, which a later Release with the same name and version finds.
    ++held_[it->first];
    return kHostOK;
}

HostErr SuiteRegistry::Release(const char* name, int32_t version) {
    if (!name) return kHostErrBadParam;
    auto it = held_.find({name, version});
    if (it == held_.end() || it->second == 0) return kHostErrNoSuite;
    if (--it->second == 0) held_.erase(it);
    return kHostOK;
}

int SuiteRegistry::HeldCount(const std::string& name, int32_t version) const {
    auto it = held_.find({name, version});
    return it == held_.end() ? 0 : it->second;
}

int SuiteRegistry::HeldSuites() const { return static_cast<int>(held_.size()); }

}  // namespace host
