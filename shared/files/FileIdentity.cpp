/*
 * Compares two names by what the system finds behind them, and falls back to resolved paths when
 * either cannot be looked up.
 */
#include "files/FileIdentity.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <sys/stat.h>

namespace {

std::string Absolute(const char* name)
{
    // realpath needs the file; for a new name the folder's real path and the last part do.
    const std::string path(name);
    if (const std::unique_ptr<char, decltype(&std::free)> real(::realpath(name, nullptr), &std::free); real)
        return real.get();
    const auto slash = path.rfind('/');
    // "new.bmp" gives ".", "/new.bmp" gives "/" and "out/new.bmp" gives "out".
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    if (const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr), &std::free); real)
        return std::string(real.get()) + "/" + last;
    // When the folder cannot be resolved either, the name is compared as it was given.
    return path;
}

} // namespace

bool IsSameFile(const char* first, const char* second)
{
    if (!first || !second || !*first || !*second)
        return false;
    struct stat a {
    }, b{};
    // Inode numbers repeat across devices, so both must match.
    if (::stat(first, &a) == 0 && ::stat(second, &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    return Absolute(first) == Absolute(second);
}
