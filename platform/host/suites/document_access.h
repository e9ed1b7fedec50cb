// What the suites that work on the document share: finding the open document
// and its art by handle, and keeping C++ exceptions from reaching the plug-in.
#pragma once

#include <new>

#include "host/host.h"
#include "host/model/document.h"
#include "sdk/result_codes.h"

namespace host {

inline Document* OpenDocumentOrNull() { return Host::Current().CurrentDocument(); }

// The art of the open document behind a handle; null when no document is open
// or the handle is unknown or disposed.
inline Art* FindOpenArt(HostArt handle) {
    Document* document = OpenDocumentOrNull();
    return document ? document->FindArt(handle) : nullptr;
}

// Guarded<&Fn>::Call runs Fn and answers kHostErrNoMemory instead of letting an
// allocation failure unwind into the plug-in.
template <auto Fn>
struct Guarded;

template <class... Args, HostErr (*Fn)(Args...)>
struct Guarded<Fn> {
    static HostErr Call(Args... args) noexcept {
        try {
            return Fn(args...);
        } catch (const std::bad_alloc&) {
            return kHostErrNoMemory;
        } catch (...) {
            return kHostErrBadParam;
        }
    }
};

}  // namespace host
