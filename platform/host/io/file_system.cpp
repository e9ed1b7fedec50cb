/*
 * Reads and replaces document files with POSIX calls, turning errno values into short reasons
 * through SystemReason. ReadRegularFile opens without blocking, checks through the open descriptor
 * that it is a regular file within a size limit, and reads it whole. ReplaceFile resolves symbolic
 * links to the real target, writes the bytes to a fresh temporary file beside it with the target's
 * permission bits, syncs it and renames it over the target. A failed write therefore leaves the
 * old content in place. FileDescriptor closes each descriptor on every path out of both functions.
 */
#include "host/io/file_system.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

namespace {

// Closes a descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; the close's own failure (a delayed write error) is answered.
    int Close() {
        // fd_ becomes -1 whatever close returns, so the destructor never closes the descriptor a
        // second time.
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Callers reach here through stat or fstat, which follow links, so a symbolic link is never the
// mode described.
std::string KindOfSpecialFile(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    return "not a regular file";
}

// Examples: "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at (the path itself when it is no
// link); the final file need not exist.
bool FollowLinks(const std::string& path, std::string* target, std::string* reason) {
    std::string current = path;
    // At most 40 links are followed; past that the result is ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        // Any lstat failure, a missing file included, ends the chain at the current path.
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            *target = current;
            return true;
        }
        char link[PATH_MAX];
        // readlink does not add a terminator, so the returned length n alone bounds the name.
        const ssize_t n = readlink(current.c_str(), link, sizeof link - 1);
        if (n < 0) {
            *reason = SystemReason(errno);
            return false;
        }
        const std::string next(link, static_cast<size_t>(n));
        // A relative link is resolved against the link's own folder, so "/d/x" pointing to "y"
        // continues at "/d/y".
        current = next[0] == '/' ? next : FolderOf(current) + "/" + next;
    }
    *reason = SystemReason(ELOOP);
    return false;
}

// Loops because write may take only part of the bytes. EINTR retries, and any other failure hands
// back errno.
bool WriteAll(int fd, std::string_view bytes, int* error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            *error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

mode_t CurrentUmask() {
    // The umask can only be read by setting it, so it is set to 0 and restored at once.
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

// Common errno values get short wording, and any other falls back to strerror's text.
std::string SystemReason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EACCES:
        case EPERM:
            return "permission denied";
        case EROFS:
            return "the file system is read-only";
        case ENAMETOOLONG:
            return "the name is too long";
        case ENOENT:
            return "no such file or folder";
        case ENOTDIR:
            return "a part of the path is not a folder";
        case EISDIR:
            return "it is a folder";
        case ELOOP:
            return "too many symbolic links";
        case EIO:
            return "an input/output error of the disk";
        default:
            return std::strerror(error);
    }
}

bool ReadRegularFile(const std::string& path, uint64_t limit, std::string* bytes, std::string* reason) {
    // Not blocking: opening a FIFO for reading would wait for a writer.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        *reason = "cannot open the file: " + SystemReason(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd.get(), &info) != 0) {
        *reason = "cannot open the file: " + SystemReason(errno);
        return false;
    }
    // The check uses the descriptor already opened, so it judges the same file that is then read.
    if (!S_ISREG(info.st_mode)) {
        *reason = KindOfSpecialFile(info.st_mode);
        return false;
    }
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > limit) {
        *reason = "the file is " + std::to_string(info.st_size) + " bytes, more than the " + std::to_string(limit) +
                  " a document may have";
        return false;
    }
    // The buffer is sized from fstat. A file that grows meanwhile is cut at that size, and one
    // that shrinks is cut where reading ended.
    std::string text(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::read(fd.get(), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *reason = "cannot read the file: " + SystemReason(errno);
            return false;
        }
        if (n == 0) break;  // the file shrank while it was read
        done += static_cast<size_t>(n);
    }
    text.resize(done);
    *bytes = std::move(text);
    return true;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* reason) {
    std::string target;
    // Links are followed so that the link itself survives and the file it names is replaced.
    if (!FollowLinks(path, &target, reason)) return false;

    struct stat info {};
    const bool exists = stat(target.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) {
        *reason = SystemReason(errno);
        return false;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        *reason = KindOfSpecialFile(info.st_mode);
        return false;
    }
    // An existing file must pass access and also have some write bit, so mode 0444 is refused even
    // for a user whom access lets write.
    if (exists && (access(target.c_str(), W_OK) != 0 || (info.st_mode & 0222) == 0)) {
        *reason = "the file is read-only";
        return false;
    }
    // An existing file keeps its permission bits, setuid, setgid and sticky included. A new one
    // gets 0666 less the umask, so umask 022 gives 0644.
    const mode_t mode = exists ? (info.st_mode & 07777) : (0666 & ~CurrentUmask());

    // A short name of our own beside the target: the target's name may be as
    // long as a name can be. mkstemp creates it exclusively, never following
    // a link planted in its place.
    std::string temporary = FolderOf(target) + "/.velmar-save-XXXXXX";
    FileDescriptor fd(mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        *reason = SystemReason(errno);
        return false;
    }
    int error = 0;
    // Each step runs only if the previous one succeeded, and the comma expressions keep the
    // failing step's errno. The data is synced before the rename, so it is on disk before the
    // rename shows it under the target's name.
    bool ok = fchmod(fd.get(), mode) == 0 || (error = errno, false);
    ok = ok && WriteAll(fd.get(), bytes, &error);
    ok = ok && (fsync(fd.get()) == 0 || (error = errno, false));
    ok = ok && (fd.Close() == 0 || (error = errno, false));
    ok = ok && (rename(temporary.c_str(), target.c_str()) == 0 || (error = errno, false));
    if (!ok) {
        // On any failure the temporary file is removed and the target is left as it was.
        unlink(temporary.c_str());
        *reason = SystemReason(error);
        return false;
    }
    // The rename itself is on disk once the folder is.
    FileDescriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A failure to open or sync the folder is ignored, because the replace has already taken
    // place.
    if (folder.get() >= 0) fsync(folder.get());
    return true;
}

}  // namespace host
