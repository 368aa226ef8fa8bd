// The headless export, run as a script would run it: exit status, messages and the file.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "BmpWriter.h"
#include "DecimationEngine.h"
#include "DibImage.h"
#include "ImageFile.h"
#include "ProgramRun.h"

class TessalyExportTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_picture8;
    QString m_picture32;

    ProgramResult Run(const QStringList& arguments) { return RunWithoutDisplay(TESSALY_EXE, arguments); }

    QString WritePicture(const QString& name, int depth)
    {
        DibImage image;
        image.Create(9, 7, depth);
        for (int y = 0; y < 7; ++y)
            for (int i = 0; i < 9 * depth; ++i)
                image.Row(y)[i] = std::uint8_t(i * 29 + y * 7);
        RgbQuad table[256];
        for (int i = 0; i < 256; ++i)
            table[i] = RgbQuad{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 3), 0};
        image.SetColourTable(0, 256, table);
        const QString path = m_folder.filePath(name);
        WriteBmp(image, QFile::encodeName(path).constData());
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_picture8 = WritePicture("eight.bmp", 1);
        m_picture32 = WritePicture("wide.bmp", 4);
    }

    void writesWhatTheEngineMakes_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("factor");
        QTest::addColumn<bool>("eightBit");
        QTest::addColumn<int>("depth");
        QTest::newRow("None keeps 8 bits") << "None" << 3 << true << 1;
        QTest::newRow("None keeps 32 bits") << "None" << 1 << false << 4;
        QTest::newRow("UV is 24 bits") << "UV" << 2 << true << 3;
        QTest::newRow("lower-case q") << "q" << 1024 << false << 3;
    }

    void writesWhatTheEngineMakes()
    {
        QFETCH(QString, channel);
        QFETCH(int, factor);
        QFETCH(bool, eightBit);
        QFETCH(int, depth);
        const QString picture = eightBit ? m_picture8 : m_picture32;
        const QString out = m_folder.filePath("out.bmp");
        const ProgramResult result = Run({"--channel", channel, "--factor", QString::number(factor), "--export", out, picture});
        QCOMPARE(result.status, 0);
        QVERIFY(result.errors.isEmpty());

        DibImage source, expected, written;
        QVERIFY(LoadImageFile(QFile::encodeName(picture).constData(), source));
        int number = -1;
        for (int i = 0; i < ChannelCount; ++i)
            if (channel.compare(Channels[i].name, Qt::CaseInsensitive) == 0)
                number = i;
        DecimateImage(source, number, factor, expected);
        QVERIFY(LoadImageFile(QFile::encodeName(out).constData(), written));
        QCOMPARE(written.BytesPerPixel(), depth);
        for (int y = 0; y < 7; ++y)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(written.Row(y)), 9 * depth),
                     QByteArray(reinterpret_cast<const char*>(expected.Row(y)), 9 * depth));
    }

    void refusesWithAReason_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        const QString out = m_folder.filePath("x.bmp");
        QTest::newRow("unknown channel") << QStringList{"--channel", "W", "--export", out, m_picture8} << 2 << "unknown channel 'W'";
        QTest::newRow("factor off the table") << QStringList{"--factor", "5", "--export", out, m_picture8} << 2 << "unknown factor '5'";
        QTest::newRow("no picture") << QStringList{"--export", out} << 2 << "name one picture";
        QTest::newRow("unknown option") << QStringList{"--colour", "Y"} << 2 << "Unknown option";
        QTest::newRow("missing picture") << QStringList{"--export", out, m_folder.filePath("none.bmp")} << 1 << "no such file";
        QTest::newRow("not a picture") << QStringList{"--export", out, QString(TESSALY_EXE)} << 1 << "not a BMP or PCX";
        QTest::newRow("unwritable") << QStringList{"--export", "/nonexistent/x.bmp", m_picture8} << 1 << "cannot write";
        QTest::newRow("over its own picture") << QStringList{"--export", m_picture8, m_picture8} << 1 << "will not write over";
    }

    void refusesWithAReason()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        QFile picture(m_picture8);
        QVERIFY(picture.open(QIODevice::ReadOnly));
        const QByteArray before = picture.readAll();
        picture.close();

        const ProgramResult result = Run(arguments);
        QCOMPARE(result.status, status);
        QVERIFY2(result.errors.contains(says), qPrintable(result.errors));
        if (status == 1)
            QCOMPARE(result.errors.count('\n'), 1);  // one line

        QVERIFY(picture.open(QIODevice::ReadOnly));
        QCOMPARE(picture.readAll(), before);
    }

    void helpAndVersion()
    {
        const ProgramResult version = Run({"--version"});
        QCOMPARE(version.status, 0);
        QCOMPARE(version.output.trimmed(), QString("tessaly 1.0.0.1"));
        const ProgramResult help = Run({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.output.contains("--export"));
    }
};

QTEST_GUILESS_MAIN(TessalyExportTest)
#include "TessalyExportTest.moc"
