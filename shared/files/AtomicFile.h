#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "files/TemporaryFileGuard.h"

struct FileStatus;
struct stat;

// A new version of a file, written to a temporary file beside it and put in its place only
// when every byte is written and synced, so that a failed write leaves any earlier file as it
// was; SIGINT, SIGTERM and SIGHUP remove the temporary file before they end the program. An
// existing name that is not a regular file (a device, FIFO, socket or folder), a loop of
// symbolic links, or a file whose mode or owner does not let the user replace it is refused
// and left alone; a symbolic link is followed, so the link stays and its target gets the new
// content with the owner, group and permissions of the file it replaces. Other hard links to
// the replaced file keep the earlier content. Small writes are gathered; a large one goes to
// the file in one call with what was gathered before it.
class AtomicFile {
public:
    AtomicFile();
    // Removes the temporary file unless Commit put it in place.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool Open(const char* fileName, FileStatus* status);
    bool Write(const void* data, std::size_t count, FileStatus* status);
    bool Commit(FileStatus* status);

private:
    bool Flush(const void* more, std::size_t count, FileStatus* status);
    bool KeepOwnerAndMode(const struct stat& replaced) const;
    void Discard();

    static constexpr std::size_t GatherSize = 64 * 1024;

    int m_descriptor = -1;
    std::string m_target;
    std::string m_temporary;
    std::unique_ptr<unsigned char[]> m_gathered;
    std::size_t m_used = 0;
    TemporaryFileGuard m_guard;
};
