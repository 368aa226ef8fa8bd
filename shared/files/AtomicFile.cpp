#include "files/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <ctime>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include "files/FileStatus.h"

namespace {

constexpr int TemporaryNameTries = 100;

constexpr int MaxLinks = 40;

std::string Folder(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file that the name stands for: the end of its chain of symbolic links, so a link stays a
// link and its target gets the new content, also when the target does not exist yet. False
// for a chain longer than the system follows: a loop, which is refused rather than replaced.
bool ResolveLinks(const char* fileName, std::string& path)
{
    path = fileName;
    for (int hop = 0;; ++hop) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return true;
        if (hop == MaxLinks)
            return false;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
        if (length <= 0)
            return true;
        const std::string next(target, std::size_t(length));
        // A relative target is relative to the link's folder.
        path = next.front() == '/' ? next : Folder(path) + next;
    }
}

// Why the file may not be replaced (an error code), or 0, from its owner and mode bits alone:
// its owner may replace it while the owner's write bit is set, and root counts as every
// file's owner. So a file that its owner made read-only stays as it is for root too. Others
// are refused, whatever the group and other bits say: the new version keeps the file's owner,
// which only the owner and root can give it.
int ReplaceRefusal(const struct stat& file)
{
    const uid_t user = ::geteuid();
    if (user != 0 && user != file.st_uid)
        return EPERM;
    return file.st_mode & S_IWUSR ? 0 : EACCES;
}

// Writes all of both blocks, going on after short writes and interruptions.
bool WriteFully(int descriptor, const void* first, std::size_t firstCount, const void* second, std::size_t secondCount)
{
    iovec parts[2] = {{const_cast<void*>(first), firstCount}, {const_cast<void*>(second), secondCount}};
    int next = 0;
    while (next < 2) {
        if (parts[next].iov_len == 0) {
            ++next;
            continue;
        }
        const ssize_t written = ::writev(descriptor, parts + next, 2 - next);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        auto done = static_cast<std::size_t>(written);
        while (next < 2 && done >= parts[next].iov_len) {
            done -= parts[next].iov_len;
            parts[next].iov_len = 0;
            ++next;
        }
        if (next < 2) {
            parts[next].iov_base = static_cast<char*>(parts[next].iov_base) + done;
            parts[next].iov_len -= done;
        }
    }
    return true;
}

} // namespace

AtomicFile::AtomicFile() = default;

AtomicFile::~AtomicFile()
{
    Discard();
}

void AtomicFile::Discard()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        ::unlink(m_temporary.c_str());
        m_descriptor = -1;
    }
    m_guard.Forget();
}

bool AtomicFile::Open(const char* fileName, FileStatus* status)
{
    Discard();
    if (!fileName || !*fileName)
        return Fail(status, FileFault::NoSuchFile);
    if (!ResolveLinks(fileName, m_target))
        return Fail(status, FileFault::SymbolicLinkLoop);
    struct stat existing {};
    const bool exists = ::stat(m_target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return FailWithError(status, errno);
    if (exists && !S_ISREG(existing.st_mode))
        return Fail(status, FileFault::NotRegularFile);
    // Renaming over a file needs only the folder's permission; the file's own mode decides.
    if (const int refusal = exists ? ReplaceRefusal(existing) : 0)
        return FailWithError(status, refusal);

    m_gathered.reset(new (std::nothrow) unsigned char[GatherSize]);
    if (!m_gathered)
        return Fail(status, FileFault::NoMemory);
    m_used = 0;

    // A short hidden name of our own in the target's folder (a long target name leaves no room
    // for a suffix), made with O_EXCL so that nothing else is opened; a new file gets the usual
    // permissions less the umask.
    static unsigned serial = 0;
    for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
        const unsigned tag = unsigned(::getpid()) * 2654435761u + (++serial) * 40503u + unsigned(::time(nullptr));
        m_temporary = Folder(m_target) + ".tv-" + std::to_string(tag % 100000000u) + ".tmp";
        m_descriptor = m_guard.Create(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_descriptor >= 0 || errno != EEXIST)
            break;
    }
    if (m_descriptor < 0)
        return FailWithError(status, errno);
    if (exists && !KeepOwnerAndMode(existing)) {
        const int error = errno;
        Discard();
        return FailWithError(status, error);
    }
    return true;
}

// The new version keeps the owner, group and permissions of the file it replaces; the owner
// first, since changing it clears the set-user and set-group bits.
bool AtomicFile::KeepOwnerAndMode(const struct stat& replaced) const
{
    struct stat made {};
    if (::fstat(m_descriptor, &made) != 0)
        return false;
    if ((made.st_uid != replaced.st_uid || made.st_gid != replaced.st_gid) &&
        ::fchown(m_descriptor, replaced.st_uid, replaced.st_gid) != 0)
        return false;
    return ::fchmod(m_descriptor, replaced.st_mode & 07777) == 0;
}

bool AtomicFile::Write(const void* data, std::size_t count, FileStatus* status)
{
    if (m_descriptor < 0)
        return Fail(status, FileFault::NoSuchFile);
    if (m_used + count <= GatherSize) {
        std::memcpy(m_gathered.get() + m_used, data, count);
        m_used += count;
        return true;
    }
    return Flush(data, count, status);
}

bool AtomicFile::Flush(const void* more, std::size_t count, FileStatus* status)
{
    if (!WriteFully(m_descriptor, m_gathered.get(), m_used, more, count)) {
        const int error = errno;
        Discard();
        return FailWithError(status, error);
    }
    m_used = 0;
    return true;
}

bool AtomicFile::Commit(FileStatus* status)
{
    if (m_descriptor < 0)
        return Fail(status, FileFault::NoSuchFile);
    if (!Flush(nullptr, 0, status))
        return false;
    // Synced before the rename, so that a crash leaves the old file or the whole new one.
    const bool synced = ::fsync(m_descriptor) == 0;
    int error = errno;
    const bool closed = ::close(m_descriptor) == 0;
    m_descriptor = -1;
    if (!synced || !closed) {
        error = synced ? errno : error;
        ::unlink(m_temporary.c_str());
        m_guard.Forget();
        return FailWithError(status, error);
    }
    const bool renamed = ::rename(m_temporary.c_str(), m_target.c_str()) == 0;
    error = errno;
    if (!renamed)
        ::unlink(m_temporary.c_str());
    m_guard.Forget();
    return renamed || FailWithError(status, error);
}
