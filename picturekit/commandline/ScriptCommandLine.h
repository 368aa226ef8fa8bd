#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "cli/CommandLine.h"
#include "text/ErrorReport.h"

class QCommandLineOption;
class QCommandLineParser;

// The command line of a program on the framework, split once at the start: Qt's window options
// (-display, -geometry, ...) go to the window program's QApplication; the program's own
// arguments decide between the window and the mode for scripts (an export, a render). Names
// are kept as argv's bytes (see FileName.h).
class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);

    // True when the program's own arguments are at most one file name, after "--" when the
    // name starts with a dash: the window opens. Anything else is for the script mode, whose
    // parser answers --help and --version and refuses what it does not know.
    bool IsWindowCommandLine() const;
    // What is wrong with Qt's options (one given last without its value); empty when nothing.
    QString ToolkitProblem() const;
    // The program's name and its own arguments, for QCommandLineParser.
    QStringList ForParser() const;
    // The program's name and the file to open, if one is named, for CWinApp::SetCommandLine.
    QStringList ForWindow() const;
    // The program's name and Qt's options, for the window program's QApplication, which keeps
    // both for its lifetime.
    int& ToolkitCount() { return m_split.toolkitCount; }
    char** Toolkit() { return m_split.toolkit.data(); }
    // Only the program's name, for the application of a script mode: Qt's options (-platform)
    // must not choose its platform.
    int& NameCount() { return m_nameCount; }

private:
    SplitArguments m_split;
    int m_nameCount;
};

// The script mode's options parsed from the arguments: an exit status when the command is done
// already (0 for --help and --version, which print to stdout; 2 for an unknown option or a
// missing value, with one line on stderr), nothing when it is to run. The parser gets -h/--help
// and -v/--version here.
std::optional<int> ParseScriptCommandLine(QCommandLineParser& parser, const ProgramArguments& arguments);

// "name: reason" on stderr, names in their own bytes; returns the exit status 1.
int ScriptFailure(const QString& reason);
// "name: problem" on stderr, one line; returns the exit status 2.
int ScriptUsage(const QString& problem);

// A number as the help shows them: decimal digits, no sign, space or leading zero.
std::optional<int> PlainNumber(const QString& text);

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
