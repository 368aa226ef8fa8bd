// The headless export, run as a script would run it: exit status, messages and the file.
#include <array>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "formats/BmpHeader.h"
#include "DecimationEngine.h"
#include "picture/DibImage.h"
#include "ExportTestFixture.h"
#include "formats/ImageFile.h"
#include "PictureLoss.h"
#include "PixelColour.h"

// The pictures are 9 x 7 pattern pictures.
class TessalyExportTest : public QObject, public ExportTestFixture {
    Q_OBJECT

public:
    // The size handed over here returns as the literals 7 and 9 in the pixel loops of the first
    // two tests, so the two have to change together.
    TessalyExportTest() : ExportTestFixture("tessaly", TESSALY_EXE, QSize(9, 7)) {}

private slots:
    // Qt Test calls this once before the first test, so the _data functions that put m_picture8
    // and its siblings into their rows run after it.
    void initTestCase() { MakeFiles(); }

    // One run per row. The depth column is the bytes per pixel expected in the written file:
    // "None" keeps the depth of its picture, while a named channel gives 3 even from an 8-bit or a
    // 32-bit picture. The last row also shows that the channel name is matched without regard to
    // case.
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

    // Compares the program with the engine called in this process on the same picture. It
    // therefore covers the way from the arguments to the file, and holds no pixel values of its
    // own.
    void writesWhatTheEngineMakes()
    {
        QFETCH(QString, channel);
        QFETCH(int, factor);
        QFETCH(bool, eightBit);
        QFETCH(int, depth);
        const QString picture = eightBit ? m_picture8 : m_picture32;
        const QString out = m_folder.filePath("out.bmp");
        const ProgramResult result =
            Run({"--channel", channel, "--factor", QString::number(factor), "--export", out, picture});
        QCOMPARE(result.status, 0);
        QVERIFY(result.errors.isEmpty());

        DibImage source, expected, written;
        QVERIFY(LoadImageFile(QFile::encodeName(picture).constData(), source));
        // The engine takes the channel as an index into Channels, the program as a name, so the
        // name is looked up here. The comparison ignores case, or "q" would find no entry and
        // leave -1.
        int number = -1;
        for (int i = 0; i < ChannelCount; ++i)
            if (channel.compare(Channels[i].name, Qt::CaseInsensitive) == 0)
                number = i;
        DecimateImage(source, number, factor, expected);
        QVERIFY(LoadImageFile(QFile::encodeName(out).constData(), written));
        // This has to come before the rows are compared: a failing QCOMPARE leaves the function,
        // so the 9 * depth bytes read below fit the rows of the written picture. At 3 bytes a
        // pixel that is 27 bytes, which leaves out the padding that brings a BMP row to 28.
        QCOMPARE(written.BytesPerPixel(), depth);
        for (int y = 0; y < 7; ++y)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(written.Row(y)), 9 * depth),
                     QByteArray(reinterpret_cast<const char*>(expected.Row(y)), 9 * depth));
    }

    // --difference writes |processed - picture| x GAIN clipped, 24 bits, whatever the depth.
    void writesTheDifference_data()
    {
        // Here depth is the bytes per pixel of the input and chooses the picture; the output has 3
        // whatever the row says.
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("factor");
        QTest::addColumn<int>("gain");
        QTest::addColumn<int>("depth");
        QTest::newRow("U x2, gain 1, 8 bits") << "U" << 2 << 1 << 1;
        QTest::newRow("IQ x3, gain 4, 24 bits") << "IQ" << 3 << 4 << 3;
        QTest::newRow("G x4, gain 16, 32 bits") << "G" << 4 << 16 << 4;
        QTest::newRow("None, gain 16: black") << "None" << 3 << 16 << 3;
    }

    void writesTheDifference()
    {
        QFETCH(QString, channel);
        QFETCH(int, factor);
        QFETCH(int, gain);
        QFETCH(int, depth);
        const QString picture = depth == 1 ? m_picture8 : depth == 3 ? m_picture24 : m_picture32;
        const QString out = m_folder.filePath("difference.bmp");
        const ProgramResult result = Run({"--channel", channel, "--factor", QString::number(factor), "--difference",
                                          QString::number(gain), "--export", out, picture});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.errors.isEmpty(), qPrintable(result.errors));

        DibImage source, processed, written;
        QVERIFY(LoadImageFile(QFile::encodeName(picture).constData(), source));
        int number = -1;
        for (int i = 0; i < ChannelCount; ++i)
            if (channel == Channels[i].name)
                number = i;
        // The processed picture is made here again because the program writes only the difference,
        // so the expected values have to come from the source and the engine.
        DecimateImage(source, number, factor, processed);
        QVERIFY(LoadImageFile(QFile::encodeName(out).constData(), written));
        QCOMPARE(written.BytesPerPixel(), 3);
        // Going through PixelColour lets one loop compare three pictures whose depths may differ,
        // which reading raw row bytes would not.
        const auto colour = [](const DibImage& image, int x, int y) {
            const QRgb pixel = PixelColour(image, {x, y});
            return std::array<int, 3>{qBlue(pixel), qGreen(pixel), qRed(pixel)};
        };
        // Counts the samples above zero, so that an export that is black by mistake cannot pass
        // just because the differences happen to be small.
        int bright = 0;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) {
                const std::array<int, 3> a = colour(source, x, y), b = colour(processed, x, y),
                                         seen = colour(written, x, y);
                for (int k = 0; k < 3; ++k) {
                    // The gain is applied before the clip: with gain 16 a difference of 10 gives
                    // 160, and one of 20 gives 320, which is stored as 255. The sign is lost, so
                    // darker and lighter look the same.
                    QCOMPARE(seen[k], std::min(255, std::abs(a[k] - b[k]) * gain));
                    bright += seen[k] > 0;
                }
            }
        // "None" changes nothing, so even at gain 16 each sample has to be 0; every other row must
        // show at least one sample that differs.
        QCOMPARE(bright > 0, channel != "None");
    }

    // Every kind that Qt's readers are asked for opens with the pixels of Qt's own decode.
    void exportsEveryKindAsQtDecodesIt_data()
    {
        QTest::addColumn<QString>("name");
        // BMPs are read by our own readers, whose kinds have tests of their own: Qt's decode of
        // odd bit fields is not the reference.
        for (const QString& name :
             QDir(TV_TEST_PICTURES).entryList({"*.png", "*.jpg", "*.tif", "*.webp", "*.gif"}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << name;
    }

    void exportsEveryKindAsQtDecodesIt()
    {
        QFETCH(QString, name);
        const QString picture = QString(TV_TEST_PICTURES) + "/" + name;
        const QString out = m_folder.filePath("kind.bmp");
        const ProgramResult result = Run({"--channel", "None", "--export", out, picture});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.errors.isEmpty(), qPrintable(result.errors));

        QImageReader reader(picture);
        // Without this the reader ignores an orientation stored in the file, and a rotated
        // photograph would differ from the export in its size or its pixels.
        reader.setAutoTransform(true);
        const QImage expected = reader.read().convertToFormat(QImage::Format_ARGB32);
        DibImage written;
        QVERIFY(LoadImageFile(QFile::encodeName(out).constData(), written));
        QCOMPARE(QSize(written.Width(), written.Height()), expected.size());
        for (int y = 0; y < written.Height(); ++y)
            for (int x = 0; x < written.Width(); ++x) {
                const std::uint8_t* p = written.Row(y) + x * written.BytesPerPixel();
                // The stored bytes run blue, green, red, and qRgb sets alpha to 255, so the
                // expected pixel gets the same alpha. A half-transparent red 0x80FF0000 is
                // compared as 0xFFFF0000: its colour has to arrive as it is, not blended with a
                // background.
                QCOMPARE(qRgb(p[2], p[1], p[0]), expected.pixel(x, y) | 0xFF000000u);
            }
    }

    // A PNG out reads back through Qt's reader as the picture: 8 bits indexed with its colour
    // table, 24 and 32 bits as RGB.
    void writesPngOfEveryDepth_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::newRow("8 bits") << m_picture8;
        QTest::newRow("24 bits") << m_picture24;
        QTest::newRow("32 bits") << m_picture32;
    }

    void writesPngOfEveryDepth()
    {
        QFETCH(QString, picture);
        const QString out = m_folder.filePath("out.png");
        const ProgramResult result = Run({"--channel", "None", "--export", out, picture});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.errors.isEmpty(), qPrintable(result.errors));

        DibImage source;
        QVERIFY(LoadImageFile(QFile::encodeName(picture).constData(), source));
        // A file that Qt cannot read leaves a null image of size 0 x 0, which the size comparison
        // below then reports.
        const QImage back(out);
        QCOMPARE(back.size(), QSize(source.Width(), source.Height()));
        QVERIFY(!back.hasAlphaChannel());
        // Holds in both directions: an 8-bit picture has to stay indexed, and a deeper one must
        // not be turned into an indexed one.
        QCOMPARE(back.format() == QImage::Format_Indexed8, source.BytesPerPixel() == 1);
        RgbQuad table[256];
        source.GetColourTable(0, 256, table);
        if (source.BytesPerPixel() == 1) {
            // The whole table has to survive, including entries that no pixel uses; a writer that
            // trimmed it would fail here.
            QCOMPARE(back.colorCount(), 256);
            for (int i = 0; i < 256; ++i)
                QCOMPARE(back.color(i), qRgb(table[i].red, table[i].green, table[i].blue));
        }
        for (int y = 0; y < source.Height(); ++y)
            for (int x = 0; x < source.Width(); ++x) {
                const std::uint8_t* p = source.Row(y) + x * source.BytesPerPixel();
                // For 8 bits the index is compared and not the colour, since two entries may hold
                // the same colour and a swap between them would otherwise go unseen.
                if (source.BytesPerPixel() == 1)
                    QCOMPARE(back.pixelIndex(x, y), int(p[0]));
                else
                    QCOMPARE(back.pixel(x, y), qRgb(p[2], p[1], p[0]));
            }
    }

    void refusesWithAReason_data()
    {
        // Has to come first: this function declares no columns itself, and the rows below need the
        // three for arguments, status and message text to exist.
        AddSharedRefusals();
        const QString out = m_refused;
        // Status 2 stands for a command line that is refused, as in all the rows added here; the
        // tests further down expect 1 when the arguments are fine but the work fails.
        QTest::newRow("unknown channel") << QStringList{"--channel", "W", "--export", out, m_picture8} << 2
                                         << "unknown channel 'W'";
        QTest::newRow("factor off the table")
            << QStringList{"--factor", "5", "--export", out, m_picture8} << 2 << "unknown factor '5'";
        // "04" and "+4" have the value 4, which is an accepted gain, and are still refused: the
        // spelling counts, not the number. "2" and "8" are well-formed numbers that are not
        // offered, and the empty argument is refused like the others.
        for (const char* gain : {"2", "8", "04", "+4", "x4", ""})
            QTest::addRow("gain '%s'", gain) << QStringList{"--difference", gain, "--export", out, m_picture8} << 2
                                             << QString("unknown gain '%1'").arg(gain);
        QTest::newRow("unknown option") << QStringList{"--colour", "Y"} << 2 << "tessaly: unknown option '--colour'";
        // Only the plain decimal numbers that the help shows.
        for (const char* factor : {" 8", "+8", "08", "3 ", "0x8", "8.0", "\u0668"})
            QTest::addRow("factor '%s'", factor) << QStringList{"--factor", factor, "--export", out, m_picture8} << 2
                                                 << QString("unknown factor '%1'").arg(factor);
    }

    void refusesWithAReason()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        VerifyRefused(arguments, status, says);
    }

    // A FIFO or a device given as the output is refused and stays what it was: nothing renames
    // a regular file over it.
    void outputThatIsNotARegularFileStaysAsItIs_data()
    {
        QTest::addColumn<bool>("device");
        QTest::newRow("FIFO") << false;
        QTest::newRow("character device") << true;
    }

    void outputThatIsNotARegularFileStaysAsItIs()
    {
        QFETCH(bool, device);
        const QByteArray name = QFile::encodeName(m_folder.filePath(device ? "full.bmp" : "out-fifo.png"));
        ::unlink(name.constData());
        if (device) {
            // A copy of /dev/full: writes to it fail, so a write that got through would show.
            if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
                QSKIP("making device nodes needs root");
        } else {
            // Opening a FIFO for writing normally waits until somebody reads from it. Nobody does
            // here, so the program has to look at the kind of file before it opens it that way.
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        }
        const ProgramResult result = Run({"--channel", "Y", "--export", QString::fromLocal8Bit(name), m_picture8});
        QCOMPARE(result.status, 1);
        QVERIFY2(result.errors.contains("not a regular file"), qPrintable(result.errors));
        struct stat info {};
        // lstat does not follow links, so a symbolic link put in place of the FIFO or the device
        // would be noticed as well.
        QCOMPARE(::lstat(name.constData(), &info), 0);
        QVERIFY(device ? S_ISCHR(info.st_mode) : S_ISFIFO(info.st_mode));
    }

    // A small run-length coded file that unpacks into 133 MB, and 400 MB once processed, under a
    // limit that leaves too little room: the export ends with a reason, not an abort.
    void runLengthBombUnderAMemoryLimit()
    {
#if defined(__SANITIZE_ADDRESS__)
        // The skip comes before any file is made, as the program could not even start properly
        // under the limit set below.
        QSKIP("the address sanitizer reserves more address space than the limit allows");
#endif
        // 65025 is 255 x 255, so a row is exactly 255 runs of the greatest length with nothing
        // left over. Each row costs 255 * 2 + 2 = 512 bytes, and the 2048 rows together 1 MB,
        // against 65025 * 2048 = 133,171,200 bytes unpacked.
        constexpr int Width = 65025, Height = 2048;
        QByteArray codes;
        for (int row = 0; row < Height; ++row) {
            // Each pair is a count and a colour index: 255 pixels of the value row, which wraps
            // round after 255.
            for (int run = 0; run < Width / 255; ++run)
                codes.append(char(255)).append(char(row));
            // A zero count starts an escape: 0 0 ends a row, and 0 1 ends the picture, which is
            // due after the last row only.
            codes.append(char(0)).append(char(row == Height - 1 ? 1 : 0));
        }
        BmpHeader header;
        header.width = Width;
        header.height = Height;
        header.bitsPerPixel = 8;
        header.compression = BmpHeader::RunLength8;
        header.imageSize = std::uint32_t(codes.size());
        // The pixels begin after the header and a colour table of 256 entries of 4 bytes. The file
        // below has to be written in just that order and size, or the offset points into the wrong
        // place.
        header.pixelOffset = BmpHeader::Size + 1024;
        header.fileSize = header.pixelOffset + header.imageSize;
        std::uint8_t bytes[BmpHeader::Size];
        header.Store(bytes);
        QFile bomb(m_folder.filePath("bomb.bmp"));
        QVERIFY(bomb.open(QIODevice::WriteOnly));
        bomb.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
        bomb.write(QByteArray(1024, 0));
        bomb.write(codes);
        // Closing writes out what is still buffered; the program, a separate process, could
        // otherwise find a shortened file.
        bomb.close();

        QProcess process;
        // The modifier runs in the child between fork and exec, so the limit binds the program and
        // leaves the test process alone.
        process.setChildProcessModifier([] {
            // 400 << 20 is 419,430,400 bytes. The unpacked picture fits by itself, but with the
            // processed one of 3 bytes a pixel, 399,513,600 bytes, the sum is over 532 million.
            const rlimit limit{400u << 20, 400u << 20};
            ::setrlimit(RLIMIT_AS, &limit);
        });
        process.start(TESSALY_EXE, {"--channel", "Y", "--export", m_folder.filePath("bomb-out.bmp"), bomb.fileName()});
        QVERIFY(process.waitForFinished(60000));
        // Tells an orderly exit from death by a signal, which is how an allocation failure that
        // nobody catches would end.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(errors.contains("not enough memory"), qPrintable(errors));
        // One newline means one message: the reason is neither repeated nor followed by further
        // errors.
        QCOMPARE(errors.count('\n'), 1);
        QVERIFY(!QFile::exists(m_folder.filePath("bomb-out.bmp")));
    }

    // --psnr prints the loss of the written picture against the picture, on one line.
    void psnrLineOnStandardOutput()
    {
        const QString out = m_folder.filePath("psnr.bmp");
        const ProgramResult result = Run({"--channel", "IQ", "--factor", "2", "--psnr", "--export", out, m_picture32});
        QCOMPARE(result.status, 0);
        DibImage source, written;
        QVERIFY(LoadImageFile(QFile::encodeName(m_picture32).constData(), source));
        QVERIFY(LoadImageFile(QFile::encodeName(out).constData(), written));
        // The loss is measured on the file read back from disk, so the printed line has to
        // describe what was really written.
        const PictureLoss loss = MeasureLoss(source, written);
        QCOMPARE(result.output, QString::fromStdString(loss.LineText()) + "\n");
        QVERIFY(result.output.startsWith("PSNR R "));
        // The same export without --psnr has to leave standard output empty, so a script can rely
        // on finding nothing there.
        const ProgramResult quiet = Run({"--channel", "IQ", "--export", out, m_picture32});
        QVERIFY(quiet.output.isEmpty());
    }

    // Names go from argv to the system calls as bytes: a picture and an output whose names are
    // not UTF-8, and a picture whose name starts with a dash, after "--".
    void namesAreTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<bool>("separator");
        QTest::newRow("not UTF-8") << QByteArray("bad-\xff\xfe.bmp") << QByteArray("o-\xff.bmp") << false;
        QTest::newRow("a lone surrogate's UTF-8")
            << QByteArray("s-\xed\xb2\x80.bmp") << QByteArray("o-\xc0\xaf.bmp") << false;
        QTest::newRow("a dash first") << QByteArray("-dash.bmp") << QByteArray("-out.bmp") << true;
    }

    void namesAreTheirBytes()
    {
        QFETCH(QByteArray, picture);
        QFETCH(QByteArray, out);
        QFETCH(bool, separator);
        // The names are joined as bytes. A detour through QString would replace the bytes that are
        // not valid UTF-8 and so test another name.
        const QByteArray folder = QFile::encodeName(m_folder.path()) + '/';
        // This is the name that "o-\xff.bmp" turns into when it is decoded with a replacement
        // character. It is removed beforehand so that finding it at the end can only be the work
        // of this run.
        QFile::remove(m_folder.filePath("o-\uFFFD.bmp"));
        // A hard link gives the picture a second name without copying it.
        QVERIFY(::link(QFile::encodeName(m_picture8).constData(), (folder + picture).constData()) == 0);
        const RemovedAtEnd removal({folder + picture, folder + out});
        QByteArrayList arguments{"--channel", "U", "--export", folder + out};
        if (separator)
            arguments << "--";
        // After "--" the picture is given by its bare name, since with the folder in front it
        // would no longer start with a dash. That is why the program has to run inside the folder.
        arguments << (separator ? picture : folder + picture);
        const QString here = QDir::currentPath();
        QDir::setCurrent(m_folder.path());
        const ProgramResult result = RunWithoutDisplay(TESSALY_EXE, arguments);
        // Restored before the first check, because a failing check returns at once and would leave
        // the later tests in the wrong folder.
        QDir::setCurrent(here);
        QCOMPARE(result.status, 0);
        QVERIFY2(result.errors.isEmpty(), qPrintable(result.errors));
        // Plain stat takes the bytes as they are, so the output is looked for under exactly the
        // name that was passed.
        struct stat written {};
        QCOMPARE(::stat((folder + out).constData(), &written), 0);
        QVERIFY(written.st_size > 0);
        QVERIFY(!QFile::exists(m_folder.filePath("o-\uFFFD.bmp")));
    }

    // A name that is not UTF-8 comes back in the message as its bytes.
    void messagesGiveNamesAsTheirBytes()
    {
        // The folder is expected not to exist, so the write fails and the name has to appear in
        // the message.
        const ProgramResult result =
            RunWithoutDisplay(TESSALY_EXE, QByteArrayList{"--export", "/nonexistent/o-\xff.bmp", m_picture8.toUtf8()});
        QCOMPARE(result.status, 1);
        // Compares the raw bytes of the message; in decoded text the \xff would already have been
        // replaced, and a program that garbled the name could pass.
        QCOMPARE(result.errorBytes, QByteArray("tessaly: cannot write /nonexistent/o-\xff.bmp: no such file\n"));
    }

    void helpAndVersion()
    {
        VerifyHelpAndVersion({"--export"});
    }
};

// This main creates a QCoreApplication, so the test itself needs no display. The moc file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TessalyExportTest)
#include "TessalyExportTest.moc"
