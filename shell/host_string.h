// A value class over a host Unicode string; owns its handle. A null handle is the
// empty string. Failed host calls throw ai::Error, except where noted.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/host_types.h"

class HostString {
public:
    HostString() = default;
    // Takes ownership of a handle the host gave out.
    explicit HostString(HostUString handle) : handle_(handle) {}
    ~HostString();
    HostString(const HostString& other);
    HostString& operator=(const HostString& other);
    HostString(HostString&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    HostString& operator=(HostString&& other) noexcept;

    // A null pointer gives the empty string without a host call.
    static HostString FromCString(const char* bytes, int32_t encoding = 0);
    static HostString FromStdString(const std::string& bytes, int32_t encoding = 0);
    static HostString FromWide(const char16_t* units);
    static HostString Duplicate(const HostString& other);

    void Append(const HostString& other);
    // 0xFFFF when the host call fails.
    char16_t CharAt(int32_t index) const;
    // 0 when equal.
    int32_t Compare(const HostString& other) const;
    int32_t CompareSpan(int32_t pos, int32_t count, const HostString& other, int32_t otherPos,
                        int32_t otherCount) const;
    void Erase(int32_t pos, int32_t count);
    // -1 when absent or when the host call fails.
    int32_t Find(const HostString& substring, int32_t start = 0) const;
    void ToStdString(std::string& out, int32_t encoding = 0) const;
    HostString Substr(int32_t pos, int32_t count) const;
    // Points at the string's units and answers their count.
    int32_t GetUtf16(const char16_t** units) const;
    int32_t Length() const;

    HostUString Handle() const { return handle_; }
    // Gives up ownership.
    HostUString Release();
    // The address to receive a new handle from a host call; frees the current one.
    HostUString* Receive();

private:
    HostUString handle_ = nullptr;
};
