// Functions of the Windows C runtime that the plug-in calls and the Linux C
// library lacks, as the headless stand-in offers them. Only what the plug-in uses
// is here.
#pragma once

#include <cstddef>
#include <cstdio>

typedef int errno_t;

extern "C" {

// Appends `source` to the terminated string in `destination`, a buffer of `size`
// characters. 0 on success. EINVAL when a pointer is null, `size` is 0 or the
// buffer holds no terminator; ERANGE when the result does not fit. On either
// error the destination, when there is one, is left empty. (The Windows runtime
// calls its invalid-parameter handler first; the stand-in only answers.)
errno_t strcat_s(char* destination, size_t size, const char* source);

// Opens a file as fopen does, after turning the path's backslashes into slashes,
// so that a path made from GetModuleFileNameA reaches the file. 0 and the stream
// in *file, or the error number and null in *file. EINVAL when a pointer is null.
errno_t fopen_s(FILE** file, const char* path, const char* mode);

}
