// GetModuleFileNameA: the module's file path written the Windows way, with
// backslashes, so that code which cuts the path after its last backslash finds
// the module's folder. The stand-in's file functions turn the backslashes back.
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "win32/module_resources.h"
#include "win32/windows.h"

namespace {

std::string ExecutablePath() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) return {};
    path.resize(static_cast<size_t>(length));
    return path;
}

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The longest prefix of `text` of at most `limit` bytes that does not end inside
// a UTF-8 sequence.
size_t Utf8PrefixLength(std::string_view text, size_t limit) {
    if (text.size() <= limit) return text.size();
    size_t length = limit;
    while (length > 0 && IsUtf8Continuation(text[length])) --length;
    return length;
}

}  // namespace

extern "C" {

// Answers the path's length, or, when the buffer is too small, the buffer's size
// with the path cut to fit and terminated. A null module stands for the running
// program, as on Win32; an unknown module answers 0.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    std::string path;
    if (!module) {
        path = ExecutablePath();
    } else if (const win32::ModuleResources* resources = win32::LookUpModule(module)) {
        path = resources->path;
    }
    if (path.empty()) {
        buffer[0] = '\0';
        return 0;
    }
    std::replace(path.begin(), path.end(), '/', '\\');
    const size_t copied = Utf8PrefixLength(path, size - 1);
    path.copy(buffer, copied);
    buffer[copied] = '\0';
    return copied == path.size() ? static_cast<DWORD>(copied) : size;
}

}  // extern "C"
