// Every slot of a suite table starts as a stub that answers kHostErrNotBuilt and
// remembers which suite and function were called, so that a plug-in reaching a
// function this host does not implement gets a clear code and never a crash.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "sdk/result_codes.h"

namespace host {

// The last function called that this host does not implement.
struct NotBuiltCall {
    std::string suite;
    int function = -1;
    int count = 0;  // how many such calls since the host started
};
NotBuiltCall& LastNotBuiltCall();

template <class Table>
inline const char* gNotBuiltSuiteName = "";

template <class Table, size_t Slot>
HostErr NotBuiltStub() {
    NotBuiltCall& call = LastNotBuiltCall();
    call.suite = gNotBuiltSuiteName<Table>;
    call.function = static_cast<int>(Slot);
    ++call.count;
    return kHostErrNotBuilt;
}

template <class Table, size_t... Slot>
void FillNotBuiltSlots(Table& table, std::index_sequence<Slot...>) {
    std::array<HostSlot, sizeof...(Slot)> stubs{&NotBuiltStub<Table, Slot>...};
    static_assert(sizeof(stubs) == sizeof(Table));
    static_assert(std::is_trivially_copyable_v<Table>);
    __builtin_memcpy(&table, stubs.data(), sizeof(Table));
}

template <class Table>
void FillNotBuilt(Table& table, const char* suiteName) {
    gNotBuiltSuiteName<Table> = suiteName;
    FillNotBuiltSlots(table, std::make_index_sequence<sizeof(Table) / sizeof(void*)>{});
}

}  // namespace host
