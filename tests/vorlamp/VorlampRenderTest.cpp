// The headless render, run as a script would run it: exit status, messages and the picture.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "DibImage.h"
#include "ImageFile.h"
#include "WaveformPicture.h"

Q_DECLARE_METATYPE(ColourTriple)

class VorlampRenderTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    struct Result {
        int status;
        QString errors;
        QString output;
    };

    Result Run(const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");  // needs no display
        environment.remove("QT_QPA_PLATFORM");
        process.setProcessEnvironment(environment);
        process.start(VORLAMP_EXE, arguments);
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError()),
                QString::fromLocal8Bit(process.readAllStandardOutput())};
    }

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void writesWhatTheViewPaints_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<ColourTriple>("colour");
        QTest::addColumn<bool>("details");
        QTest::addColumn<bool>("clip");
        QTest::addColumn<bool>("vectorscope");
        QTest::newRow("defaults") << QStringList{} << QSize(400, 400) << ColourTriple(1, 1, 0) << true << true << false;
        QTest::newRow("red unclipped without details")
            << QStringList{"--colour", "1,0,0", "--no-details", "--no-clip"} << QSize(400, 400) << ColourTriple(1, 0, 0)
            << false << false << false;
        QTest::newRow("wide and low") << QStringList{"--size", "641x97", "--colour", "0.2,0.4,0.6"} << QSize(641, 97)
                                      << ColourTriple(0.2, 0.4, 0.6) << true << true << false;
        QTest::newRow("one pixel") << QStringList{"--size", "1x1"} << QSize(1, 1) << ColourTriple(1, 1, 0) << true << true << false;
        QTest::newRow("red with the vectorscope")
            << QStringList{"--colour", "1,0,0", "--size", "640x480", "--vectorscope"} << QSize(640, 480)
            << ColourTriple(1, 0, 0) << true << true << true;
        QTest::newRow("one pixel with the vectorscope") << QStringList{"--size", "1x1", "--vectorscope"} << QSize(1, 1)
                                                        << ColourTriple(1, 1, 0) << true << true << true;
    }

    void writesWhatTheViewPaints()
    {
        QFETCH(QStringList, options);
        QFETCH(QSize, size);
        QFETCH(ColourTriple, colour);
        QFETCH(bool, details);
        QFETCH(bool, clip);
        QFETCH(bool, vectorscope);
        const QString out = m_folder.filePath("out.bmp");
        const Result result = Run(QStringList{"--render", out} + options);
        QCOMPARE(result.status, 0);
        QCOMPARE(result.errors, QString());

        DibImage written, expected;
        QVERIFY(LoadImageFile(QFile::encodeName(out).constData(), written));
        QVERIFY(MakeWaveformPicture(size.width(), size.height(), {colour, details, clip, vectorscope}, expected));
        QCOMPARE(written.BytesPerPixel(), 3);
        QCOMPARE(QSize(written.Width(), written.Height()), size);
        for (int y = 0; y < size.height(); ++y)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(written.Row(y)), 3 * size.width()),
                     QByteArray(reinterpret_cast<const char*>(expected.Row(y)), 3 * size.width()));
    }

    void refusesWithAReasonAndMakesNoFile_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        const QString out = m_folder.filePath("refused.bmp");
        QTest::newRow("size zero") << QStringList{"--render", out, "--size", "0x10"} << 2 << "the size must be WxH";
        QTest::newRow("size negative") << QStringList{"--render", out, "--size", "-4x10"} << 2 << "the size must be WxH";
        QTest::newRow("size not WxH") << QStringList{"--render", out, "--size", "400"} << 2 << "the size must be WxH";
        QTest::newRow("size too large") << QStringList{"--render", out, "--size", "100000x2"} << 2 << "the size must be WxH";
        QTest::newRow("two numbers") << QStringList{"--render", out, "--colour", "1,0"} << 2 << "three numbers 0 to 1";
        QTest::newRow("above one") << QStringList{"--render", out, "--colour", "1,1.5,0"} << 2 << "three numbers 0 to 1";
        QTest::newRow("not a number") << QStringList{"--render", out, "--colour", "1,nan,0"} << 2 << "three numbers 0 to 1";
        QTest::newRow("words") << QStringList{"--render", out, "--colour", "red"} << 2 << "three numbers 0 to 1";
        QTest::newRow("unknown option") << QStringList{"--render", out, "--colours", "1,1,1"} << 2 << "Unknown option";
        QTest::newRow("no --render") << QStringList{"--size", "10x10"} << 2 << "go with --render";
        QTest::newRow("stray argument") << QStringList{"--render", out, "extra.bmp"} << 2 << "unexpected argument";
        QTest::newRow("no folder") << QStringList{"--render", m_folder.filePath("none/x.bmp")} << 1 << "cannot write";
        QTest::newRow("a folder") << QStringList{"--render", m_folder.path()} << 1 << "cannot write";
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
        if (status == 1)
            QCOMPARE(result.errors.count('\n'), 1);
        else
            QVERIFY(result.errors.contains("--render <OUT.bmp>"));
        QVERIFY(!QFileInfo::exists(m_folder.filePath("refused.bmp")));
    }

    void helpAndVersion()
    {
        const Result help = Run({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.output.contains("--no-clip"));
        const Result version = Run({"--version"});
        QCOMPARE(version.status, 0);
        QCOMPARE(version.output, QString("vorlamp 1.0.0.1\n"));
    }
};

QTEST_MAIN(VorlampRenderTest)
#include "VorlampRenderTest.moc"
