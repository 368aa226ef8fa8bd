#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/AtomicFile.h"
#include "files/FileStatus.h"
#include "Fixtures.h"

namespace {

namespace fs = std::filesystem;

// An empty folder of its own in the test's temporary folder.
std::string FreshFolder(const std::string& name)
{
    const fs::path folder = fs::path(WriteTempFile(".placeholder", {})).parent_path() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

bool WriteBytes(const std::string& path, const Bytes& bytes, FileStatus* status = nullptr)
{
    AtomicFile file;
    return file.Open(path.c_str(), status) && file.Write(bytes.data(), bytes.size(), status) && file.Commit(status);
}

// Half-way through a write (more than the gathered bytes already in the file), the signal
// ends the program as it always would, and the temporary file is gone; the earlier file stays.
class InterruptedWrite : public ::testing::TestWithParam<int> {};

TEST_P(InterruptedWrite, LeavesNoTemporaryFile)
{
    const int signal = GetParam();
    const std::string folder = FreshFolder("interrupted-" + std::to_string(signal));
    const std::string path = folder + "/out.bmp";
    const Bytes earlier{1, 2, 3};
    ASSERT_TRUE(WriteBytes(path, earlier));
    EXPECT_EXIT(
        {
            AtomicFile file;
            const std::vector<char> block(1 << 20, 'x');
            if (!file.Open(path.c_str(), nullptr) || !file.Write(block.data(), block.size(), nullptr))
                std::_Exit(3);
            std::raise(signal);
            std::_Exit(4);
        },
        ::testing::KilledBySignal(signal), "");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"out.bmp"});
    EXPECT_EQ(ReadFile(path), earlier);
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedWrite, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// A signal that the program ignores stays ignored: the write goes on and is put in place.
TEST(AtomicFile, IgnoredSignalDoesNotEndTheWrite)
{
    const std::string folder = FreshFolder("ignored");
    const std::string path = folder + "/out.bmp";
    const auto writeThroughSignal = [&] {
        std::signal(SIGHUP, SIG_IGN);
        AtomicFile file;
        const Bytes bytes{4, 5, 6};
        if (!file.Open(path.c_str(), nullptr) || !file.Write(bytes.data(), bytes.size(), nullptr))
            std::_Exit(3);
        std::raise(SIGHUP);
        std::_Exit(file.Commit(nullptr) ? 0 : 4);
    };
    EXPECT_EXIT(writeThroughSignal(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"out.bmp"});
    EXPECT_EQ(ReadFile(path), (Bytes{4, 5, 6}));
}

// A loop of symbolic links (two links naming each other, a link naming itself) is refused, and
// the links stay links.
TEST(AtomicFile, SymbolicLinkLoopIsRefused)
{
    const std::string folder = FreshFolder("loops");
    ASSERT_EQ(::symlink("b.bmp", (folder + "/a.bmp").c_str()), 0);
    ASSERT_EQ(::symlink("a.bmp", (folder + "/b.bmp").c_str()), 0);
    ASSERT_EQ(::symlink("self.bmp", (folder + "/self.bmp").c_str()), 0);
    for (const char* name : {"a.bmp", "b.bmp", "self.bmp"}) {
        FileStatus status;
        EXPECT_FALSE(WriteBytes(folder + "/" + name, {1}, &status)) << name;
        EXPECT_EQ(status.Text(), "too many levels of symbolic links") << name;
    }
    for (const char* name : {"a.bmp", "b.bmp", "self.bmp"})
        EXPECT_TRUE(fs::is_symlink(folder + "/" + name)) << name;
    EXPECT_EQ(Names(folder).size(), 3u);
}

// A file with several names: the name written gets the new content in a file of its own, the
// other names keep the earlier content (a hard link is often a snapshot kept on purpose).
TEST(AtomicFile, OtherHardLinksKeepTheEarlierContent)
{
    const std::string folder = FreshFolder("hard-links");
    const std::string first = folder + "/first.bmp", second = folder + "/second.bmp";
    ASSERT_TRUE(WriteBytes(first, {1, 2}));
    ASSERT_EQ(::chmod(first.c_str(), 0640), 0);
    ASSERT_EQ(::link(first.c_str(), second.c_str()), 0);
    ASSERT_TRUE(WriteBytes(second, {3, 4, 5}));
    EXPECT_EQ(ReadFile(first), (Bytes{1, 2}));
    EXPECT_EQ(ReadFile(second), (Bytes{3, 4, 5}));
    struct stat a {
    }, b{};
    ASSERT_EQ(::stat(first.c_str(), &a), 0);
    ASSERT_EQ(::stat(second.c_str(), &b), 0);
    EXPECT_NE(a.st_ino, b.st_ino);
    EXPECT_EQ(a.st_nlink, 1u);
    EXPECT_EQ(b.st_nlink, 1u);
    EXPECT_EQ(b.st_mode & 07777, 0640u);
}

// Who may replace a file, and what the new version keeps: the owner (and root, as every file's
// owner) while the owner's write bit is set, with owner, group and mode kept; nobody else,
// whatever the group and other bits say. Each write runs in a child process as the writer.
struct ReplaceCase {
    const char* name;
    uid_t writer;
    gid_t writerGroup;
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool replaced;
};

constexpr uid_t Root = 0;
constexpr uid_t Nobody = 65534;
constexpr uid_t Someone = 4321;
constexpr gid_t Team = 4322;

class ReplacingAFile : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplacingAFile, FollowsTheOwnerAndModeBits)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "writing as other users needs root";
    const ReplaceCase c = GetParam();
    const std::string folder = FreshFolder(std::string("replace-") + c.name);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const std::string path = folder + "/out.bmp";
    ASSERT_TRUE(WriteBytes(path, {1, 2, 3}));
    ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    EXPECT_EXIT(
        {
            if (::setgroups(0, nullptr) != 0 || ::setgid(c.writerGroup) != 0 || ::setuid(c.writer) != 0)
                std::_Exit(3);
            std::_Exit(WriteBytes(path, {9}) ? 0 : 1);
        },
        ::testing::ExitedWithCode(c.replaced ? 0 : 1), "");
    EXPECT_EQ(ReadFile(path), (c.replaced ? Bytes{9} : Bytes{1, 2, 3}));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(after.st_gid, c.group);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"out.bmp"});
}

INSTANTIATE_TEST_SUITE_P(
    Users, ReplacingAFile,
    ::testing::Values(ReplaceCase{"RootOwnReadOnly", Root, Root, Root, Root, 0444, false},
                      ReplaceCase{"RootOthersReadOnly", Root, Root, Someone, Team, 0444, false},
                      ReplaceCase{"RootOthersPrivate", Root, Root, Someone, Team, 0600, true},
                      ReplaceCase{"RootOthersGroupBits", Root, Root, Someone, Team, 02664, true},
                      ReplaceCase{"OwnerOwn", Nobody, Nobody, Nobody, Nobody, 0640, true},
                      ReplaceCase{"OwnerOwnReadOnly", Nobody, Nobody, Nobody, Nobody, 0464, false},
                      ReplaceCase{"OtherWritableForAll", Nobody, Nobody, Someone, Team, 0666, false},
                      ReplaceCase{"GroupMemberGroupWritable", Nobody, Team, Someone, Team, 0664, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
