// Every slot of a suite table starts as a stub that answers kHostErrNotBuilt and
// remembers which suite and function were called, so that a plug-in reaching a
// function this host does not implement gets a clear code and never a crash.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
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

inline void RecordNotBuilt(const char* suite, size_t slot) {
    NotBuiltCall& call = LastNotBuiltCall();
    call.suite = suite;
    call.function = static_cast<int>(slot);
    ++call.count;
}

// The stub of an unnamed (reserved) slot, of the slots' own type HostSlot.
template <class Table, size_t Slot>
HostErr NotBuiltStub() {
    RecordNotBuilt(gNotBuiltSuiteName<Table>, Slot);
    return kHostErrNotBuilt;
}

// The stub of a named slot has the member's own function type, so that the
// plug-in calls it through the type it was declared with. Functions that
// answer a result code answer kHostErrNotBuilt; those that answer their value
// directly (the arithmetic of the Real Math suite) answer a zero value.
template <class Table, size_t Slot, class Function>
struct TypedNotBuiltStub;

template <class Table, size_t Slot, class R, class... A>
struct TypedNotBuiltStub<Table, Slot, R (*)(A...)> {
    static R Call(A...) {
        RecordNotBuilt(gNotBuiltSuiteName<Table>, Slot);
        if constexpr (std::is_same_v<R, HostErr>)
            return kHostErrNotBuilt;
        else if constexpr (!std::is_void_v<R>)
            return R{};
    }
};

template <class Table, size_t Slot>
void FillNamedSlot(Table& table) {
    if constexpr (HostSuiteSlotMember<Table, Slot>::named) {
        constexpr auto member = HostSuiteSlotMember<Table, Slot>::pointer;
        using Function = std::remove_reference_t<decltype(table.*member)>;
        table.*member = &TypedNotBuiltStub<Table, Slot, Function>::Call;
    }
}

template <class Table, size_t... Slot>
void FillNotBuiltSlots(Table& table, std::index_sequence<Slot...>) {
    std::array<HostSlot, sizeof...(Slot)> stubs{&NotBuiltStub<Table, Slot>...};
    static_assert(sizeof(stubs) == sizeof(Table));
    static_assert(std::is_trivially_copyable_v<Table>);
    __builtin_memcpy(&table, stubs.data(), sizeof(Table));
    (FillNamedSlot<Table, Slot>(table), ...);
}

template <class Table>
void FillNotBuilt(Table& table, const char* suiteName) {
    gNotBuiltSuiteName<Table> = suiteName;
    FillNotBuiltSlots(table, std::make_index_sequence<sizeof(Table) / sizeof(void*)>{});
}

}  // namespace host
