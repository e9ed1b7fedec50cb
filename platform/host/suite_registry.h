// The suites a host offers, by name and version, and who holds them.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "sdk/host_types.h"

namespace host {

class SuiteRegistry {
public:
    // Offers a table under a name and version.
    void Offer(const std::string& name, int32_t version, const void* table);
    // Takes a suite away, as a host would that lacks it.
    void Withdraw(const std::string& name, int32_t version);

    HostErr Acquire(const char* name, int32_t version, const void** table);
    HostErr Release(const char* name, int32_t version);

    // How many acquisitions of a suite are outstanding.
    int HeldCount(const std::string& name, int32_t version) const;
    // The number of suites with outstanding acquisitions.
    int HeldSuites() const;
    int OfferedCount() const { return static_cast<int>(tables_.size()); }

private:
    using Key = std::pair<std::string, int32_t>;
    std::map<Key, const void*> tables_;
    std::map<Key, int> held_;
};

}  // namespace host
