// Reading and replacing whole files the careful way: special files refused,
// a replacement written beside the target and renamed over it only once it
// is on disk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// Reads a regular file of at most `limit` bytes. False with a reason ("it is a
// folder", "permission denied", ...) otherwise; a FIFO or device is refused
// without being waited on.
bool ReadRegularFile(const std::string& path, uint64_t limit, std::string* bytes, std::string* reason);

// Replaces the file's contents with the bytes. The bytes go to a temporary
// file created exclusively in the target's folder (never through a link
// planted there), are flushed to disk and renamed over the target; the folder
// is flushed after. A target that is a symbolic link is written through to the
// file it names; an existing target keeps its permission bits. A read-only
// target, a folder or a special file is refused. False with a reason ("the
// disk is full", "permission denied", "the name is too long", ...) otherwise;
// the target is then as it was and no temporary file is left.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* reason);

// What an errno value means for a user, in a few words.
std::string SystemReason(int error);

}  // namespace host
