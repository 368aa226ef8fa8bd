#pragma once

#include <QString>

#include "ErrorReport.h"

class QCommandLineOption;
class QCommandLineParser;

// The command line of a program's mode for scripts (an export, a render) beside its window.
// Qt's own options of the window program have one dash (-platform, -display); every
// double-dash option, and -h, -v, -?, belongs to the script mode, which also says what is
// wrong with a mistyped one. Messages start with the application's name.

bool IsScriptCommandLine(int argc, char** argv);

// "name: reason" on stderr; returns the exit status 1.
int ScriptFailure(const QString& reason);
// "name: problem" and the usage on stderr; returns the exit status 2.
int ScriptUsage(const QCommandLineParser& parser, const QString& problem);
// Prints the help or "name version" when asked for and returns true.
bool AnswerHelpOrVersion(const QCommandLineParser& parser, const QCommandLineOption& help,
                         const QCommandLineOption& version);

// While it lives the library's reports of failed platform calls are dropped: the script mode
// says what failed in its one line instead.
class QuietReports {
public:
    QuietReports();
    ~QuietReports();
    QuietReports(const QuietReports&) = delete;
    QuietReports& operator=(const QuietReports&) = delete;

private:
    ErrorSink m_previous;
};
