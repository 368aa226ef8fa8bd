/*
 * Sorts a program's arguments into a window start or a script run, and gives script runs their
 * one-line messages and exit statuses. ProgramArguments splits argv once, in its constructor, and
 * its other methods read that one split. ParseScriptCommandLine hands the program's own words to
 * Qt's parser; its problems leave through ScriptUsage, which prints by way of Say.
 */
#include "ScriptCommandLine.h"

#include <cstdio>
#include <cstring>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include "FileName.h"
#include "cli/CommandLine.h"

namespace {

void Say(const QString& text)
{
    SayProblem(FileNameBytes(QCoreApplication::applicationName()).constData(), FileNameBytes(text).toStdString());
}

// The argument that holds an option the parser does not know: a word of compacted one-letter
// options (-help-all) is named whole.
QString UnknownArgument(const QStringList& arguments, const QStringList& unknown)
{
    // The program's name is skipped, and the search ends at "--", after which words are file
    // names, whatever they start with.
    for (const QString& argument : arguments.mid(1)) {
        if (EndsOptions(argument.toLocal8Bit().constData()))
            break;
        // The value is cut off on both sides: "--size=3" is looked up as "size" and reported as
        // "--size".
        if (argument.startsWith(QLatin1String("--"))) {
            if (unknown.contains(argument.mid(2).section(QLatin1Char('='), 0, 0)))
                return argument.section(QLatin1Char('='), 0, 0);
        } else if (argument.startsWith(QLatin1Char('-'))) {
            for (const QChar letter : QStringView(argument).mid(1)) {
                if (unknown.contains(QString(letter)))
                    return argument;
            }
        }
    }
    // Reached when no word matched; the caller passes a list that is not empty, as front() needs.
    return unknown.front();
}

// Qt's words for what it could not parse, in the form of the programs' other messages.
QString ParseProblem(const QCommandLineParser& parser, const QStringList& arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("unknown option '%1'").arg(UnknownArgument(arguments, unknown));
    QString text = parser.errorText();
    // Qt's "Missing value after '--export'." becomes "missing value after '--export'", to follow
    // the program's name and a colon.
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

} // namespace

// m_split must stay declared before m_nameCount, whose initialiser reads it.
ProgramArguments::ProgramArguments(int argc, char** argv)
    : m_split(SplitCommandLine(argc, argv, QtWindowOptions())),
      m_nameCount(m_split.toolkitCount > 0 ? 1 : 0)
{}

bool ProgramArguments::IsWindowCommandLine() const
{
    if (m_split.withoutValue)
        return false;
    const std::vector<char*>& own = m_split.own;
    const std::size_t first = !own.empty() && EndsOptions(own.front()) ? 1 : 0;
    if (own.size() == first)
        return true;
    // With "--" in front any single word is a file name, so "-- -a.bmp" opens the window, while
    // "-a.bmp" alone goes to the script mode.
    return own.size() == first + 1 && (first == 1 || own.back()[0] != '-');
}

QString ProgramArguments::ToolkitProblem() const
{
    return FileNameText(::ToolkitProblem(m_split));
}

QStringList ProgramArguments::ForParser() const
{
    QStringList arguments{FileNameText(m_split.toolkit.front())};
    for (const char* argument : m_split.own)
        arguments.append(FileNameText(argument));
    return arguments;
}

QStringList ProgramArguments::ForWindow() const
{
    QStringList arguments{FileNameText(m_split.toolkit.front())};
    // Counts on IsWindowCommandLine having said true: the last own argument is then the file name,
    // or a lone "--", which names no file.
    if (!m_split.own.empty() && !EndsOptions(m_split.own.back()))
        arguments.append(FileNameText(m_split.own.back()));
    return arguments;
}

std::optional<int> ParseScriptCommandLine(QCommandLineParser& parser, const ProgramArguments& arguments)
{
    // Qt's addHelpOption would also list --help-all, whose Qt options the script mode lacks.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    // Tested before the parser runs, so a Qt option without its value is reported even when --help
    // is given too.
    if (const QString problem = arguments.ToolkitProblem(); !problem.isEmpty())
        return ScriptUsage(problem);
    const QStringList words = arguments.ForParser();
    // parse() only reports failure, where process() would print and end the program itself; here
    // the caller gets the status.
    if (!parser.parse(words))
        return ScriptUsage(ParseProblem(parser, words));
    if (parser.isSet(help)) {
        std::fputs(FileNameBytes(parser.helpText()).constData(), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }
    return std::nullopt;
}

int ScriptFailure(const QString& reason)
{
    Say(reason);
    return 1;
}

int ScriptUsage(const QString& problem)
{
    Say(problem);
    return 2;
}

std::optional<int> PlainNumber(const QString& text)
{
    // At most nine digits, so the largest value, 999999999, fits an int and toInt cannot overflow.
    // "0" passes; "007", "+7" and an empty text do not.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("0|[1-9][0-9]{0,8}")));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

// The sink that SetErrorSink returns is held until the destructor puts it back, so nested objects
// must go in the reverse order of their making.
QuietReports::QuietReports() : m_previous(SetErrorSink([](const std::string&, const std::string&) {})) {}

QuietReports::~QuietReports()
{
    SetErrorSink(std::move(m_previous));
}
