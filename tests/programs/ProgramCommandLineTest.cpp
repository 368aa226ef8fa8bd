// What every program does with a command line it cannot run, and with --help and --version:
// answered before any display is opened, in one form for all five.
#include <QtTest>

#include "ProgramRun.h"
#include "TvVersion.h"

namespace {

struct Program {
    const char* name;
    const char* executable;
};

const Program Programs[] = {
    {"tessaly", TESSALY_EXE},   {"plexwick", PLEXWICK_EXE}, {"vorlamp", VORLAMP_EXE},
    {"skellion", SKELLION_EXE}, {"dromaly", DROMALY_EXE},
};

} // namespace

class ProgramCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // A wrong command line: exit 2 and one line "program: reason" on stderr, nothing on stdout.
    void refusedInOneLine_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("line");
        for (const Program& program : Programs) {
            const QString name = program.name;
            auto row = [&](const char* label, const QStringList& arguments, const QString& reason) {
                QTest::addRow("%s %s", program.name, label)
                    << QString(program.executable) << arguments << name + ": " + reason + "\n";
            };
            row("one-dash unknown", {"-x"}, "unknown option '-x'");
            row("two-dash unknown", {"--bogus"}, "unknown option '--bogus'");
            row("--help-all", {"--help-all"}, "unknown option '--help-all'");
            row("Qt's -help-all", {"-help-all"}, "unknown option '-help-all'");
            row("toolkit option without value", {"-geometry"}, "missing value after '-geometry'");
            row("unknown after a toolkit option", {"-display", ":99", "-q"}, "unknown option '-q'");
        }
        // Skellion takes no name and Dromaly one picture: each refuses one more.
        QTest::addRow("skellion a name") << QString(Programs[3].executable) << QStringList{"picture.bmp"}
                                         << "skellion: unexpected argument 'picture.bmp'\n";
        QTest::addRow("dromaly two names") << QString(Programs[4].executable) << QStringList{"a.bmp", "--", "-b.bmp"}
                                           << "dromaly: unexpected argument '-b.bmp'\n";
    }

    void refusedInOneLine()
    {
        QFETCH(QString, executable);
        QFETCH(QStringList, arguments);
        QFETCH(QString, line);
        const ProgramResult result = RunWithoutDisplay(executable, arguments);
        QCOMPARE(result.errors, line);
        QCOMPARE(result.status, 2);
        QVERIFY(result.output.isEmpty());
    }

    // --help and --version on stdout, status 0, with the toolkit's display options beside them
    // taken and no display needed; the help lists no option that is refused.
    void helpAndVersionWithoutADisplay_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("starts");
        for (const Program& program : Programs) {
            const QString version = QString(program.name) + " " + TvPicturesVersion + "\n";
            auto row = [&](const char* label, const QStringList& arguments, const QString& starts) {
                QTest::addRow("%s %s", program.name, label) << QString(program.executable) << arguments << starts;
            };
            row("--version", {"--version"}, version);
            row("-v", {"-v"}, version);
            row("--help", {"--help"}, "Usage: ");
            row("-h", {"-h"}, "Usage: ");
            row("-display before --version", {"-display", ":99", "--version"}, version);
            row("-geometry before -h", {"-geometry", "300x200+10+10", "-h"}, "Usage: ");
        }
    }

    void helpAndVersionWithoutADisplay()
    {
        QFETCH(QString, executable);
        QFETCH(QStringList, arguments);
        QFETCH(QString, starts);
        const ProgramResult result = RunWithoutDisplay(executable, arguments);
        QVERIFY2(result.errors.isEmpty(), qPrintable(result.errors));
        QCOMPARE(result.status, 0);
        QVERIFY2(result.output.startsWith(starts), qPrintable(result.output));
        QVERIFY(!result.output.contains("help-all"));
    }
};

QTEST_GUILESS_MAIN(ProgramCommandLineTest)
#include "ProgramCommandLineTest.moc"
