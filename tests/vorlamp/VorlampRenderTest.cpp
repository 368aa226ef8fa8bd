// The headless render, run as a script would run it: exit status, messages and the picture.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include "CommaLocale.h"
#include "picture/DibImage.h"
#include "formats/ImageFile.h"
#include "ProgramRun.h"
#include "TvVersion.h"
#include "formats/PictureFile.h"
#include "WaveformPicture.h"

// Qt Test keeps each column value in a QVariant, so the type must be a known metatype before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(ColourTriple)

class VorlampRenderTest : public QObject {
    Q_OBJECT

private:
    // Shared by all the tests and deleted with its contents when the test object goes. Several
    // rows write the same out.bmp here, so a render has to replace the file of the row before.
    QTemporaryDir m_folder;

    using Result = ProgramResult;

    // The settings are NAME=value strings for the program's environment, as the German test passes
    // them.
    Result Run(const QStringList& arguments, const QStringList& settings = {})
    {
        return RunWithoutDisplay(VORLAMP_EXE, arguments, settings);
    }

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    // Qt Test calls this first and then runs the test of the same name once per row. The values
    // streamed into a row must follow the order of the addColumn calls.
    void writesWhatTheViewPaints_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<ColourTriple>("colour");
        QTest::addColumn<bool>("details");
        QTest::addColumn<bool>("clip");
        QTest::addColumn<bool>("vectorscope");
        QTest::addColumn<QString>("name");
        // No options at all, so this row pins the program's own defaults: 400 × 400, yellow,
        // details and clipping on, no vectorscope.
        QTest::newRow("defaults") << QStringList{} << QSize(400, 400) << ColourTriple(1, 1, 0) << true << true << false
                                  << "out.bmp";
        QTest::newRow("as PNG") << QStringList{"--size", "641x97"} << QSize(641, 97) << ColourTriple(1, 1, 0) << true
                                << true << false << "out.PNG";
        QTest::newRow("red unclipped without details")
            << QStringList{"--colour", "1,0,0", "--no-details", "--no-clip"} << QSize(400, 400) << ColourTriple(1, 0, 0)
            << false << false << false << "out.bmp";
        // An odd width tests the row padding: 641 × 3 = 1923 bytes of pixels, which a BMP file
        // fills up to 1924.
        QTest::newRow("wide and low") << QStringList{"--size", "641x97", "--colour", "0.2,0.4,0.6"} << QSize(641, 97)
                                      << ColourTriple(0.2, 0.4, 0.6) << true << true << false << "out.bmp";
        QTest::newRow("one pixel") << QStringList{"--size", "1x1"} << QSize(1, 1) << ColourTriple(1, 1, 0) << true
                                   << true << false << "out.bmp";
        QTest::newRow("red with the vectorscope")
            << QStringList{"--colour", "1,0,0", "--size", "640x480", "--vectorscope"} << QSize(640, 480)
            << ColourTriple(1, 0, 0) << true << true << true << "out.bmp";
        QTest::newRow("one pixel with the vectorscope") << QStringList{"--size", "1x1", "--vectorscope"} << QSize(1, 1)
                                                        << ColourTriple(1, 1, 0) << true << true << true << "out.bmp";
    }

    // Renders in a separate process, reads the file back and compares it pixel by pixel with the
    // picture that MakeWaveformPicture makes in this process from the same settings.
    void writesWhatTheViewPaints()
    {
        QFETCH(QStringList, options);
        QFETCH(QSize, size);
        QFETCH(ColourTriple, colour);
        QFETCH(bool, details);
        QFETCH(bool, clip);
        QFETCH(bool, vectorscope);
        QFETCH(QString, name);
        const QString out = m_folder.filePath(name);
        const Result result = Run(QStringList{"--render", out} + options);
        QCOMPARE(result.status, 0);
        // A successful render must be silent, so that a script can take any error output as a sign
        // of trouble.
        QCOMPARE(result.errors, QString());

        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The kind follows the extension, in any case.
        QCOMPARE(file.read(2), name.endsWith(".bmp") ? QByteArray("BM") : QByteArray("\x89P"));
        DibImage written, expected;
        QVERIFY(OpenPictureFile(QFile::encodeName(out).constData(), written));
        QVERIFY(MakeWaveformPicture(size.width(), size.height(), {colour, details, clip, vectorscope}, expected));
        QCOMPARE(QSize(written.Width(), written.Height()), size);
        // The file may load with more bytes per pixel than the three of the expected picture, so
        // each side steps by its own depth and only the first three bytes are compared. At depth
        // 4, pixel 2 starts at byte 8 of the written row and at byte 6 of the expected one.
        const int depth = written.BytesPerPixel();
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                QCOMPARE(QByteArray(reinterpret_cast<const char*>(written.Row(y) + depth * x), 3),
                         QByteArray(reinterpret_cast<const char*>(expected.Row(y) + 3 * x), 3));
    }

    // The details' numbers are the C locale's whatever the user's is: the same picture as in C.
    void germanUsersSeeTheSamePicture()
    {
        // Without a locale that writes a decimal comma the test would prove nothing, so it is
        // skipped with the reason.
        QString why;
        if (!CommaLocale::Available(&why))
            QSKIP(qPrintable(why));
        // LC_ALL overrides LANG and the other LC_ variables, whatever the machine running the test
        // has set.
        QStringList settings = {QStringLiteral("LC_ALL=") + CommaLocale::Name};
        if (!CommaLocale::Path().isEmpty())
            settings << "LOCPATH=" + CommaLocale::Path();
        const QString out = m_folder.filePath("german.bmp");
        const Result result = Run({"--render", out}, settings);
        QCOMPARE(result.status, 0);
        DibImage written, expected;
        QVERIFY(LoadImageFile(QFile::encodeName(out).constData(), written));
        QVERIFY(MakeWaveformPicture(400, 400, {ColourTriple(1, 1, 0), true, true}, expected));
        // Whole rows of 3 × 400 = 1200 bytes are compared at once; any padding after them is left
        // out.
        for (int y = 0; y < 400; ++y)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(written.Row(y)), 3 * 400),
                     QByteArray(reinterpret_cast<const char*>(expected.Row(y)), 3 * 400));
    }

    // Status 2 stands for arguments that are wrong in themselves, status 1 for well-formed ones
    // whose output cannot be written.
    void refusesWithAReasonAndMakesNoFile_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        const QString out = m_folder.filePath("refused.bmp");
        // This is width 0 and height 10, not a hexadecimal number.
        QTest::newRow("size zero") << QStringList{"--render", out, "--size", "0x10"} << 2 << "the size must be WxH";
        QTest::newRow("size negative") << QStringList{"--render", out, "--size", "-4x10"} << 2
                                       << "the size must be WxH";
        QTest::newRow("size not WxH") << QStringList{"--render", out, "--size", "400"} << 2 << "the size must be WxH";
        QTest::newRow("size too large") << QStringList{"--render", out, "--size", "100000x2"} << 2
                                        << "the size must be WxH";
        QTest::newRow("two numbers") << QStringList{"--render", out, "--colour", "1,0"} << 2 << "three numbers 0 to 1";
        QTest::newRow("above one") << QStringList{"--render", out, "--colour", "1,1.5,0"} << 2
                                   << "three numbers 0 to 1";
        // Every ordered comparison with NaN is false, so a check written only as "below 0 or above
        // 1" would let this through.
        QTest::newRow("not a number") << QStringList{"--render", out, "--colour", "1,nan,0"} << 2
                                      << "three numbers 0 to 1";
        QTest::newRow("words") << QStringList{"--render", out, "--colour", "red"} << 2 << "three numbers 0 to 1";
        QTest::newRow("unknown option") << QStringList{"--render", out, "--colours", "1,1,1"} << 2
                                        << "vorlamp: unknown option '--colours'";
        QTest::newRow("unknown one-dash option") << QStringList{"-x"} << 2 << "vorlamp: unknown option '-x'";
        QTest::newRow("help with Qt's options") << QStringList{"--help-all"} << 2 << "unknown option '--help-all'";
        QTest::newRow("two files") << QStringList{"a.vlp", "b.vlp"} << 2 << "name one file";
        // Only the plain decimal forms that the help shows.
        for (const char* size : {"0400x400", "+4x4", " 4x4", "4x4 ", "4X4", "4x+4"})
            QTest::addRow("size '%s'", size)
                << QStringList{"--render", out, "--size", size} << 2 << "the size must be WxH";
        // Several of these are numbers to the C library, such as 1e0 and 0x1, which both read as
        // 1; they are refused for their form, not their value.
        for (const char* colour : {"+1,0,0", " 1,0,0", "1,0 ,0", "1e0,0,0", "0x1,0,0", "1,.5,0", "01,0,0"})
            QTest::addRow("colour '%s'", colour)
                << QStringList{"--render", out, "--colour", colour} << 2 << "three numbers 0 to 1";
        QTest::newRow("no --render") << QStringList{"--size", "10x10"} << 2 << "go with --render";
        QTest::newRow("stray argument") << QStringList{"--render", out, "extra.bmp"} << 2 << "unexpected argument";
        // The arguments are well formed and only the folder is absent, hence status 1.
        QTest::newRow("no folder") << QStringList{"--render", m_folder.filePath("none/x.bmp")} << 1 << "cannot write";
        // The kind is judged from the name alone, so this counts as a wrong argument, with status
        // 2.
        QTest::newRow("another kind") << QStringList{"--render", m_folder.filePath("refused.jpg")} << 2
                                      << "refused.jpg: pictures are written as .bmp or .png files";
        // Made while the rows are being built, so that a folder already holds the output's name
        // when the next row runs.
        QVERIFY(QDir(m_folder.path()).mkpath("folder.bmp"));
        QTest::newRow("a folder") << QStringList{"--render", m_folder.filePath("folder.bmp")} << 1 << "cannot write";
    }

    void refusesWithAReasonAndMakesNoFile()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        const Result result = Run(arguments);
        QCOMPARE(result.status, status);
        QVERIFY2(result.errors.startsWith("vorlamp: "), qPrintable(result.errors));
        QVERIFY2(result.errors.contains(says), qPrintable(result.errors));
        // Exactly one line feed: the reason is a single line, with no usage text after it.
        QCOMPARE(result.errors.count('\n'), 1);
        // The rows share these two names, so a file left behind by one row would fail the later
        // ones as well.
        QVERIFY(!QFileInfo::exists(m_folder.filePath("refused.bmp")));
        QVERIFY(!QFileInfo::exists(m_folder.filePath("refused.jpg")));
    }

    // The output is checked before the picture is drawn: a render of 16384 x 16384 (768 MiB)
    // under a limit that leaves room for far less says why the output cannot be written.
    void outputCheckedBeforeThePictureIsMade()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer reserves more address space than the limit allows");
#endif
        // QProcess is driven directly here so that the memory limit can be set in the child.
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        process.setProcessEnvironment(environment);
        // Runs in the child before the program is started; the limit carries over to the program
        // and leaves this test process alone. 400u << 20 is 400 MiB of address space, while the
        // pixels alone need 16384 × 16384 × 3 bytes = 768 MiB.
        process.setChildProcessModifier([] {
            const rlimit limit{400u << 20, 400u << 20};
            ::setrlimit(RLIMIT_AS, &limit);
        });
        process.start(VORLAMP_EXE, {"--render", m_folder.filePath("none/x.bmp"), "--size", "16384x16384"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 1);
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        // The status alone would not tell this failure from another that also ends in 1, so the
        // message must name the missing path.
        QVERIFY2(errors.contains("none/x.bmp: no such file"), qPrintable(errors));
    }

    // The output's name goes to the system calls as the bytes argv holds.
    void outputNameIsItsBytes()
    {
        // The byte 0xff never occurs in valid UTF-8, so a name decoded to a QString and encoded
        // again would come out different. The escape ends at the dot, which is no hexadecimal
        // digit.
        const QByteArray out = QFile::encodeName(m_folder.path()) + "/o-\xff.bmp";
        const RemovedAtEnd removal({out});
        const ProgramResult result = RunWithoutDisplay(VORLAMP_EXE, QByteArrayList{"--render", out, "--size", "8x8"});
        QCOMPARE(result.status, 0);
        struct stat written {};
        // The file is looked up by the raw bytes, since a QFile would take the name through a
        // QString first.
        QCOMPARE(::stat(out.constData(), &written), 0);
        // U+FFFD is what a UTF-8 decoder puts in place of a bad byte; a file of this name would
        // show that the output's name had been decoded on the way.
        QVERIFY(!QFile::exists(m_folder.filePath("o-\uFFFD.bmp")));
    }

    // Both options must answer on standard output with status 0, and the version must be that one
    // line and nothing else.
    void helpAndVersion()
    {
        const Result help = Run({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.output.contains("--no-clip"));
        const Result version = Run({"--version"});
        QCOMPARE(version.status, 0);
        QCOMPARE(version.output, QString("vorlamp ") + TvPicturesVersion + "\n");
    }
};

// The Q_OBJECT class is declared in a .cpp file, so moc's output has to be included here, after
// the class.
QTEST_MAIN(VorlampRenderTest)
#include "VorlampRenderTest.moc"
