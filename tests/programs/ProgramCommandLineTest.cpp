// What every program does with a command line it cannot run, and with --help and --version:
// answered before any display is opened, in one form for all five.
#include <QTemporaryDir>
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
        QTest::addRow("skellion two names") << QString(Programs[3].executable) << QStringList{"a.bmp", "b.bmp"}
                                            << "skellion: unexpected argument 'b.bmp'\n";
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

    // After "--" every argument is the program's, even one spelled as a window option of Qt or
    // freeglut: a picture named -display is looked for (and missing), and a value after it is a
    // second name, not the option's.
    void namesAfterDashesAreThePrograms_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("status");
        const QString out = m_folder.filePath("out.bmp");
        auto row = [](const char* executable, const QStringList& arguments, const char* line, int status) {
            QTest::addRow("%s", QByteArray(line).chopped(1).constData())
                << QString(executable) << arguments << QString(line) << status;
        };
        row(TESSALY_EXE, {"--export", out, "--", "-display"}, "tessaly: cannot read -display: no such file\n", 1);
        row(PLEXWICK_EXE, {"--export", out, "--", "-geometry"}, "plexwick: cannot read -geometry: no such file\n", 1);
        row(VORLAMP_EXE, {"--render", out, "--", "-display"}, "vorlamp: unexpected argument '-display'\n", 2);
        row(SKELLION_EXE, {"a.bmp", "--", "-style=fusion"}, "skellion: unexpected argument '-style=fusion'\n", 2);
        row(DROMALY_EXE, {"--", "-display"}, "dromaly: cannot open -display: no such file\n", 1);
        row(DROMALY_EXE, {"--", "-display", ":99"}, "dromaly: unexpected argument ':99'\n", 2);
    }

    void namesAfterDashesAreThePrograms()
    {
        QFETCH(QString, executable);
        QFETCH(QStringList, arguments);
        QFETCH(QString, line);
        QFETCH(int, status);
        const ProgramResult result = RunWithoutDisplay(executable, arguments);
        QCOMPARE(result.errors, line);
        QCOMPARE(result.status, status);
        QVERIFY(result.output.isEmpty());
        QVERIFY(QDir(m_folder.path()).isEmpty());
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

private:
    QTemporaryDir m_folder;
};

QTEST_GUILESS_MAIN(ProgramCommandLineTest)
#include "ProgramCommandLineTest.moc"
