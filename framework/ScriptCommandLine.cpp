/*
 * Tells from the raw arguments whether the script mode is wanted, and gives that mode its messages
 * and exit statuses. Requested help and version go to stdout, complaints to stderr, so that
 * redirected output stays free of them.
 */
#include "ScriptCommandLine.h"

#include <cstdio>
#include <cstring>

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

const char* const ShortScriptOptions[] = {"-h", "-v", "-?"};

QByteArray Name()
{
    return QCoreApplication::applicationName().toLocal8Bit();
}

} // namespace

bool IsScriptCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) == 0)
            return true;
        // Short options must match whole: "-v" counts, "-version" does not.
        for (const char* option : ShortScriptOptions) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

int ScriptFailure(const QString& reason)
{
    std::fprintf(stderr, "%s: %s\n", Name().constData(), reason.toLocal8Bit().constData());
    return 1;
}

int ScriptUsage(const QCommandLineParser& parser, const QString& problem)
{
    std::fprintf(stderr, "%s: %s\n%s", Name().constData(), problem.toLocal8Bit().constData(),
                 parser.helpText().toLocal8Bit().constData());
    return 2;
}

bool AnswerHelpOrVersion(const QCommandLineParser& parser, const QCommandLineOption& help,
                         const QCommandLineOption& version)
{
    // Help wins when both options are set. The parser must have parsed the arguments before this
    // call.
    if (parser.isSet(help)) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        return true;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", Name().constData(), QCoreApplication::applicationVersion().toLocal8Bit().constData());
        return true;
    }
    return false;
}

// SetErrorSink hands back the sink it replaces, which the destructor reinstalls; nested objects
// must therefore end in reverse order.
QuietReports::QuietReports() : m_previous(SetErrorSink([](const std::string&, const std::string&) {})) {}

QuietReports::~QuietReports()
{
    SetErrorSink(std::move(m_previous));
}
