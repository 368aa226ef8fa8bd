/*
 * Starts a program, waits for it within a time limit and hands back its exit status and what it
 * wrote. Both output streams go to temporary files rather than pipes, so a program that writes
 * much never blocks on a reader, and the files are read once it has ended. String arguments are
 * turned into file name bytes and passed on to the overload that does the work.
 */
#include "ProgramRun.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#include <QFile>
#include <QTemporaryFile>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr auto Patience = std::chrono::seconds(60);

// Whether the entry "NAME=value" sets one of the names.
bool Sets(const char* entry, const QByteArrayList& names)
{
    for (const QByteArray& name : names) {
        // The '=' keeps DISPLAY from matching an entry such as DISPLAYS=1. Equal prefixes mean
        // that the entry is long enough to be read at that place.
        if (std::strncmp(entry, name.constData(), size_t(name.size())) == 0 && entry[name.size()] == '=')
            return true;
    }
    return false;
}

// The environment less the display, which the programs' script modes need none of, with the
// settings in place of what it had for their names.
std::vector<char*> EnvironmentWithoutDisplay(QByteArrayList& settings)
{
    QByteArrayList replaced{"DISPLAY", "QT_QPA_PLATFORM"};
    for (const QByteArray& setting : settings)
        replaced << setting.left(setting.indexOf('='));
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry) {
        if (!Sets(*entry, replaced))
            environment.push_back(*entry);
    }
    // The result points into settings and environ and copies neither, so the caller must keep its
    // list alive and unchanged until the program is started.
    for (QByteArray& setting : settings)
        environment.push_back(setting.data());
    environment.push_back(nullptr);
    return environment;
}

// waitpid gives 0 while the child still runs. One that outlives Patience is killed and then waited
// for, so no zombie stays behind, and its result is 128 + 9 = 137.
int WaitAtMost(pid_t child)
{
    const auto end = std::chrono::steady_clock::now() + Patience;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

ProgramResult RunWithoutDisplay(const QString& program, const QStringList& arguments, const QStringList& settings)
{
    QByteArrayList bytes;
    for (const QString& argument : arguments)
        bytes << QFile::encodeName(argument);
    return RunWithoutDisplay(program, bytes, settings);
}

ProgramResult RunWithoutDisplay(const QString& program, const QByteArrayList& arguments, const QStringList& settings)
{
    QTemporaryFile output, errors;
    if (!output.open() || !errors.open())
        return {-1, QStringLiteral("no temporary files"), QString(), QByteArray()};
    const QByteArray path = QFile::encodeName(program);
    std::vector<char*> argv{const_cast<char*>(path.constData())};
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, int(output.handle()), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, int(errors.handle()), STDERR_FILENO);
    QByteArrayList settingBytes;
    for (const QString& setting : settings)
        settingBytes << setting.toUtf8();
    std::vector<char*> environment = EnvironmentWithoutDisplay(settingBytes);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, path.constData(), &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {-1, QStringLiteral("cannot start %1").arg(program), QString(), QByteArray()};
    const int status = WaitAtMost(child);
    // The child wrote through the same open files, which left their shared position at the end of
    // its output.
    output.seek(0);
    errors.seek(0);
    const QByteArray errorBytes = errors.readAll();
    return {status, QString::fromLocal8Bit(errorBytes), QString::fromLocal8Bit(output.readAll()), errorBytes};
}

RemovedAtEnd::~RemovedAtEnd()
{
    // A name that does not exist is passed over, as the result of unlink is not looked at.
    for (const QByteArray& name : m_names)
        ::unlink(name.constData());
}
