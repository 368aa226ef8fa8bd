// IsSameFile never takes two files for one because their inode numbers agree.
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "files/FileIdentity.h"

namespace {

// Two existing paths whose inode numbers are equal on different devices: the roots of two
// mounts, as those of proc, sysfs, devtmpfs and tmpfs all tend to be inode 1.
std::optional<std::pair<std::string, std::string>> OneInodeOnTwoDevices()
{
    std::vector<std::string> paths{"/", "/proc", "/sys", "/dev", "/dev/shm", "/dev/pts", "/run", "/tmp"};
    std::ifstream mounts("/proc/self/mountinfo");
    for (std::string line; std::getline(mounts, line);) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        // A mount point with a space or the like in its name is escaped there; it is left out.
        if (fields >> id >> parent >> device >> root >> point && point.find('\\') == std::string::npos)
            paths.push_back(point);
    }
    std::map<ino_t, std::pair<dev_t, std::string>> seen;
    for (const std::string& path : paths) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0)
            continue;
        const auto [at, added] = seen.try_emplace(info.st_ino, info.st_dev, path);
        if (!added && at->second.first != info.st_dev)
            return std::pair{at->second.second, path};
    }
    return std::nullopt;
}

TEST(IsSameFile, NotForOneInodeNumberOnTwoDevices)
{
    const auto paths = OneInodeOnTwoDevices();
    if (!paths)
        GTEST_SKIP() << "no two mounts here whose roots share an inode number";
    const auto& [first, second] = *paths;
    EXPECT_FALSE(IsSameFile(first.c_str(), second.c_str())) << first << " and " << second;
    EXPECT_TRUE(IsSameFile(first.c_str(), first.c_str())) << first;
}

} // namespace
