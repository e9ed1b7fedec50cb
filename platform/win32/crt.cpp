// The C runtime stand-ins: string appending with a bound, and file opening with
// Windows paths.
#include "win32/crt.h"

#include <cerrno>
#include <cstring>
#include <string>

extern "C" {

// Example: with size 8 and "abc" in the buffer, appending "defg" gives "abcdefg" with its
// terminator in the last slot.
errno_t strcat_s(char* destination, size_t size, const char* source) {
    if (!destination || size == 0) return EINVAL;
    // strnlen never reads past size, so a buffer with no terminator gives length == size and is
    // rejected.
    const size_t length = strnlen(destination, size);
    if (!source || length == size) {
        destination[0] = '\0';
        return EINVAL;
    }
    const size_t added = std::strlen(source);
    // Needs room for the added text plus its terminator: here 5 free slots, so a 5-character
    // source gives ERANGE.
    if (added >= size - length) {
        destination[0] = '\0';
        return ERANGE;
    }
    std::memcpy(destination + length, source, added + 1);
    return 0;
}

errno_t fopen_s(FILE** file, const char* path, const char* mode) {
    if (!file) return EINVAL;
    *file = nullptr;
    if (!path || !mode) return EINVAL;
    std::string linuxPath(path);
    for (char& c : linuxPath)
        if (c == '\\') c = '/';
    // Cleared so that a failure which sets no errno reports ENOENT instead of an earlier error.
    errno = 0;
    *file = std::fopen(linuxPath.c_str(), mode);
    if (*file) return 0;
    return errno != 0 ? errno : ENOENT;
}

}  // extern "C"
