/*
 * Each string operation is a Unicode String Suite call on the owned handle. Constructors and
 * mutators pass the host's result to CheckError and so throw ai::Error, while CharAt and Find
 * report failure in their return value. Copying duplicates the host string; moving passes the
 * handle and leaves the source null. Release and Receive let host calls take the handle or fill it
 * directly.
 */
#include "shell/host_string.h"

#include <cstring>

#include "shell/ai_error.h"
#include "shell/host_block.h"
#include "shell/suites.h"

HostString::~HostString() {
    // The suite pointer is checked as well; with no suite, the handle is left undisposed rather
    // than called through null.
    if (handle_ && suites::UnicodeString) suites::UnicodeString->Dispose(handle_);
}

HostString::HostString(const HostString& other) : handle_(nullptr) {
    if (other.handle_) CheckError(suites::UnicodeString->Duplicate(other.handle_, &handle_));
}

HostString& HostString::operator=(const HostString& other) {
    // The duplicate is made first, so if Duplicate throws, this string keeps its old handle; the
    // move assignment then disposes the old one.
    if (this != &other) *this = Duplicate(other);
    return *this;
}

HostString& HostString::operator=(HostString&& other) noexcept {
    if (this != &other) {
        if (handle_ && suites::UnicodeString) suites::UnicodeString->Dispose(handle_);
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

HostString HostString::FromCString(const char* bytes, int32_t encoding) {
    HostString result;
    if (!bytes) return result;
    CheckError(suites::UnicodeString->FromBytes(bytes, static_cast<int32_t>(std::strlen(bytes)), encoding,
                                                &result.handle_));
    return result;
}

HostString HostString::FromStdString(const std::string& bytes, int32_t encoding) {
    HostString result;
    // Unlike FromCString, an empty std::string still makes a host call, with a length of 0.
    CheckError(suites::UnicodeString->FromBytes(bytes.data(), static_cast<int32_t>(bytes.size()), encoding,
                                                &result.handle_));
    return result;
}

HostString HostString::FromWide(const char16_t* units) {
    HostString result;
    if (!units) return result;
    CheckError(suites::UnicodeString->FromUtf16(units, -1, &result.handle_));
    return result;
}

HostString HostString::Duplicate(const HostString& other) {
    HostString result;
    CheckError(suites::UnicodeString->Duplicate(other.handle_, &result.handle_));
    return result;
}

void HostString::Append(const HostString& other) {
    // An empty string has no handle to append to, so it becomes a duplicate of other instead.
    if (!handle_) {
        *this = Duplicate(other);
        return;
    }
    CheckError(suites::UnicodeString->Append(handle_, other.handle_));
}

char16_t HostString::CharAt(int32_t index) const {
    char16_t unit = 0;
    if (suites::UnicodeString->GetUnit(handle_, index, &unit) != 0) return 0xFFFF;
    return unit;
}

int32_t HostString::Compare(const HostString& other) const {
    // Both full lengths are measured, so the two whole strings are compared from position 0.
    const int32_t length = suites::UnicodeString->Length(handle_);
    const int32_t otherLength = suites::UnicodeString->Length(other.handle_);
    return suites::UnicodeString->Compare(handle_, 0, length, other.handle_, 0, otherLength);
}

int32_t HostString::CompareSpan(int32_t pos, int32_t count, const HostString& other, int32_t otherPos,
                                int32_t otherCount) const {
    return suites::UnicodeString->CompareSpan(handle_, pos, count, other.handle_, otherPos, otherCount);
}

void HostString::Erase(int32_t pos, int32_t count) {
    CheckError(suites::UnicodeString->Erase(handle_, pos, count));
}

int32_t HostString::Find(const HostString& substring, int32_t start) const {
    int32_t index = -1;
    if (suites::UnicodeString->Find(handle_, substring.handle_, start, &index) != 0) return -1;
    return index;
}

void HostString::ToStdString(std::string& out, int32_t encoding) const {
    HostBlock block = nullptr;
    int32_t size = 0;
    // The host hands back a block it allocated; it is copied into out and then freed, and a size
    // of 0 or less leaves out empty.
    CheckError(suites::UnicodeString->ToBytes(handle_, encoding, &block, &size));
    out.assign(static_cast<const char*>(block), static_cast<size_t>(size > 0 ? size : 0));
    FreeHostBlock(block);
}

HostString HostString::Substr(int32_t pos, int32_t count) const {
    HostString result;
    CheckError(suites::UnicodeString->SubString(handle_, pos, count, &result.handle_, 1));
    return result;
}

int32_t HostString::GetUtf16(const char16_t** units) const { return suites::UnicodeString->GetUtf16(handle_, units); }

int32_t HostString::Length() const { return suites::UnicodeString->Length(handle_); }

HostUString HostString::Release() {
    HostUString handle = handle_;
    // The caller now owns the handle; this string becomes empty, and its destructor disposes
    // nothing.
    handle_ = nullptr;
    return handle;
}

HostUString* HostString::Receive() {
    // Disposing first keeps the old handle from being lost when the host writes the new one
    // through the returned address.
    if (handle_ && suites::UnicodeString) suites::UnicodeString->Dispose(handle_);
    handle_ = nullptr;
    return &handle_;
}
