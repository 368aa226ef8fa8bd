// The headless export, run as a script would run it: exit status, messages and the file.
#include <cstring>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtTest>

#include <unistd.h>

#include "ExportTestFixture.h"
#include "FileContents.h"
#include "formats/BmpWriter.h"
#include "picture/DibImage.h"
#include "formats/ImageFile.h"
#include "PatternPicture.h"

// The pictures are 5 x 3 pattern pictures: an 8-bit one's entry 0, which blanked rows show, is
// one no pixel uses.
class PlexwickExportTest : public QObject, public ExportTestFixture {
    Q_OBJECT

public:
    // Each test starts the built program as a process of its own and judges it by exit status,
    // error text and output file, so nothing carries over between runs but the files in the
    // folder.
    PlexwickExportTest() : ExportTestFixture("plexwick", PLEXWICK_EXE, QSize(5, 3)) {}

private slots:
    // Runs once before all tests and their data functions. The rows of the refusals take the
    // picture paths from the members, so the files have to be made here.
    void initTestCase() { MakeFiles(); }

    void writesThePictureAsTheViewShowsIt_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("magnification");
        // Equals the field's number: field 0 blanks the even picture rows and field 1 the odd
        // ones.
        QTest::addColumn<int>("blankedParity"); // -1: interlacing off
        QTest::newRow("8-bit, interlacing off") << 1 << QStringList() << 1 << -1;
        QTest::newRow("8-bit, field 0 at 2x") << 1 << QStringList{"--field", "0", "--magnification", "2"} << 2 << 0;
        QTest::newRow("24-bit, field 1 at 16x") << 3 << QStringList{"--field", "1", "--magnification", "16"} << 16 << 1;
        // The two options come in the other order here: neither may depend on being first.
        QTest::newRow("32-bit, field 0 at 4x") << 4 << QStringList{"--magnification", "4", "--field", "0"} << 4 << 0;
    }

    void writesThePictureAsTheViewShowsIt()
    {
        QFETCH(int, depth);
        QFETCH(QStringList, options);
        QFETCH(int, magnification);
        QFETCH(int, blankedParity);
        const QString picture = depth == 1 ? m_picture8 : depth == 3 ? m_picture24 : m_picture32;
        const QString out = m_folder.filePath("out.bmp");
        // The options vary, while the output and the picture always come last.
        const ProgramResult result = Run(options + QStringList{"--export", out, picture});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.errors.isEmpty(), qPrintable(result.errors));

        DibImage source, written;
        QVERIFY(LoadImageFile(QFile::encodeName(picture).constData(), source));
        QVERIFY(LoadImageFile(QFile::encodeName(out).constData(), written));
        const int m = magnification;
        QCOMPARE(written.BytesPerPixel(), depth);
        QCOMPARE(QSize(written.Width(), written.Height()), QSize(5 * m, 3 * m));
        // 8-bit pixels are compared below as indices, which stand for the same colours only if the
        // colour tables are equal too.
        if (depth == 1) {
            RgbQuad a[256], b[256];
            source.GetColourTable(0, 256, a);
            written.GetColourTable(0, 256, b);
            QVERIFY(std::memcmp(a, b, sizeof a) == 0);
        }
        for (int y = 0; y < 3 * m; ++y) {
            // Dividing first turns the written row into its picture row: at 16x, row 20 belongs to
            // picture row 1 and is blank for field 1. The remainder is 0 or 1, so -1 never matches
            // and no row counts as blanked.
            const bool blanked = (y / m) % 2 == blankedParity;
            for (int x = 0; x < 5 * m; ++x) {
                // Compares the raw bytes of a pixel, not its colour, so for 32-bit pictures the
                // fourth byte has to be kept as well, and has to be zero in a blanked row.
                const QByteArray shown(reinterpret_cast<const char*>(written.Row(y) + x * depth), depth);
                const QByteArray want =
                    blanked ? QByteArray(depth, '\0')
                            : QByteArray(reinterpret_cast<const char*>(source.Row(y / m) + (x / m) * depth), depth);
                QCOMPARE(shown, want);
            }
        }
    }

    // Pictures that Qt's readers decode, magnified, out as PNG: each pixel is Qt's decode of
    // the picture's pixel.
    void picturesOfOtherKindsOutAsPng_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"photo.jpg", "rgba.png", "palette.gif", "rgb.tif", "lossy.webp"})
            QTest::newRow(name) << QString(name);
    }

    void picturesOfOtherKindsOutAsPng()
    {
        QFETCH(QString, name);
        const QString picture = QString(TV_TEST_PICTURES) + "/" + name;
        const QString out = m_folder.filePath("out.png");
        const ProgramResult result = Run({"--magnification", "2", "--export", out, picture});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.errors.isEmpty(), qPrintable(result.errors));
        // One common format, so that palette, grey and true-colour files are all read the same way
        // by pixel().
        const QImage source = QImageReader(picture).read().convertToFormat(QImage::Format_ARGB32);
        const QImage written(out);
        QCOMPARE(written.size(), 2 * source.size());
        // Halving the position gives the picture pixel: columns 6 and 7 both show column 3. The
        // expected alpha is forced to opaque, so a transparent source pixel must keep its colour
        // and lose only its transparency.
        for (int y = 0; y < written.height(); ++y)
            for (int x = 0; x < written.width(); ++x)
                QCOMPARE(written.pixel(x, y), source.pixel(x / 2, y / 2) | 0xFF000000u);
    }

    void refusesWithAReasonAndMakesNoFile_data()
    {
        // Has to come first: it sets up the columns that the rows below fill, as none are added
        // here.
        AddSharedRefusals();
        const QString out = m_refused;
        // In the rows below, status 2 stands for a command line that cannot be accepted, and
        // status 1 for a sound command line whose output cannot be written.
        QTest::newRow("field 2") << QStringList{"--field", "2", "--export", out, m_picture8} << 2
                                 << "unknown field '2'";
        QTest::newRow("magnification 3") << QStringList{"--magnification", "3", "--export", out, m_picture8} << 2
                                         << "unknown magnification '3'";
        QTest::newRow("magnification not a number")
            << QStringList{"--magnification", "x2", "--export", out, m_picture8} << 2 << "unknown magnification 'x2'";
        QTest::newRow("no --export") << QStringList{"--field", "1", m_picture8} << 2 << "--export";
        // A name that merely begins with a known option must not be taken for it.
        QTest::newRow("unknown option") << QStringList{"--fields", "1"} << 2 << "plexwick: unknown option '--fields'";
        // Only the plain decimal numbers that the help shows.
        for (const char* field : {"00", "+1", " 1", "1 ", "01"})
            QTest::addRow("field '%s'", field) << QStringList{"--field", field, "--export", out, m_picture8} << 2
                                               << QString("unknown field '%1'").arg(field);
        for (const char* magnification : {"+2", "02", "2 ", "16.0"})
            QTest::addRow("magnification '%s'", magnification)
                << QStringList{"--magnification", magnification, "--export", out, m_picture8} << 2
                << QString("unknown magnification '%1'").arg(magnification);
        // The output is checked before the picture is read and magnified.
        QTest::newRow("no folder, before reading at 16x")
            << QStringList{"--magnification", "16", "--export", "/nonexistent/x.bmp", m_folder.filePath("none.bmp")}
            << 1 << "cannot write /nonexistent/x.bmp: no such file";
        QTest::newRow("folder output, before reading at 16x")
            << QStringList{"--magnification", "16", "--export", m_folder.filePath("folder-out.bmp"),
                           m_folder.filePath("none.bmp")}
            << 1 << "not a regular file";
    }

    void refusesWithAReasonAndMakesNoFile()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        VerifyRefused(arguments, status, says);
    }

    // 4096 x 4096 at 16x would be a 4 GiB file, more than BMP's sizes hold: refused before the
    // 4 GiB picture is made.
    void refusesAPictureTooLargeForBmpBeforeMakingIt()
    {
        // Plain 8-bit memory of 16 MiB. At 16x it becomes 65536 x 65536 = 4294967296 bytes, one
        // more than an unsigned 32-bit size can hold even before the headers. What the pixels are
        // does not matter, as the size alone decides.
        DibImage image;
        QVERIFY(image.Create(4096, 4096, 1));
        const QString picture = m_folder.filePath("big8.bmp");
        QVERIFY(WriteBmp(image, QFile::encodeName(picture).constData()));
        const QString out = m_folder.filePath("big-out.bmp");
        const ProgramResult result = Run({"--magnification", "16", "--export", out, picture});
        // The arguments are valid, so this is status 1 and not 2.
        QCOMPARE(result.status, 1);
        QVERIFY2(result.errors.contains("picture too large for a BMP file"), qPrintable(result.errors));
        QVERIFY(!QFile::exists(out));
    }

    // A magnified field written as PNG holds the pixels of the same export written as BMP (the
    // BMP is written band by band, the PNG made whole first), at every depth.
    void writesTheSameMagnifiedPictureAsPng()
    {
        for (const QString& picture : {m_picture8, m_picture24, m_picture32}) {
            // The same two names serve every depth, so from the second picture on the export also
            // replaces an earlier output.
            const QString bmp = m_folder.filePath("same.bmp"), png = m_folder.filePath("same.png");
            for (const QString& out : {bmp, png})
                QCOMPARE(Run({"--field", "1", "--magnification", "4", "--export", out, picture}).status, 0);
            QImageReader reader(png);
            // The suffix alone does not prove what was written; the reader has to recognise the
            // contents as PNG.
            QCOMPARE(reader.format(), QByteArray("png"));
            // Both are brought to one format because the files may decode to different ones, such
            // as a palette for 8-bit, and the images are to be compared by colour.
            const QImage fromPng = reader.read().convertToFormat(QImage::Format_RGB32);
            const QImage fromBmp = QImage(bmp).convertToFormat(QImage::Format_RGB32);
            // Two null images compare equal, so without this check two unreadable files would
            // pass.
            QVERIFY(!fromBmp.isNull());
            QCOMPARE(fromPng, fromBmp);
        }
    }

    // 16x of a 512 x 512 8-bit picture is a 64 MiB picture. It is written band by band as its
    // rows are made, so the export fits in 48 MiB of data (allocations and private mappings);
    // held whole it could not. The file is what the view shows.
    void writesAMagnifiedPictureWithoutHoldingItWhole()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("the sanitizer's own mappings count against the limit");
#endif
        DibImage image;
        QVERIFY(MakePatternPicture(image, 512, 512, 1));
        const QString picture = m_folder.filePath("band8.bmp");
        QVERIFY(WriteBmp(image, QFile::encodeName(picture).constData()));
        const QString out = m_folder.filePath("band-out.bmp");
        // 50331648 is 48 * 1024 * 1024, less than the 8192 * 8192 bytes of the result. The limit
        // is set by prlimit for the program it starts, not for this process, which can therefore
        // load the whole result below.
        const ProgramResult result = RunWithoutDisplay("prlimit", {"--data=50331648", PLEXWICK_EXE, "--field", "1",
                                                                   "--magnification", "16", "--export", out, picture});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.errors.isEmpty(), qPrintable(result.errors));
        DibImage written;
        QVERIFY(LoadImageFile(QFile::encodeName(out).constData(), written));
        QCOMPARE(QSize(written.Width(), written.Height()), QSize(8192, 8192));
        // Samples both sides of the pixel edges instead of all 64 Mi pixels. Rows 0 and 15 are
        // picture row 0 and shown, 16 and 17 are row 1 and blank, 4000 is row 250 and shown, and
        // the last one, 8191, is row 511 and blank.
        for (const int y : {0, 15, 16, 17, 4000, 8191}) {
            const bool blanked = (y / 16) % 2 == 1;
            for (const int x : {0, 15, 16, 8191})
                QCOMPARE(written.Row(y)[x], blanked ? std::uint8_t(0) : image.Row(y / 16)[x / 16]);
        }
        // Frees the 64 MiB at once instead of keeping them until the folder goes.
        QFile::remove(out);
    }

    void neverWritesThePictureItself()
    {
        const QString link = m_folder.filePath("hard-link.bmp");
        QVERIFY(QFile::link(m_picture24, m_folder.filePath("soft-link.bmp")));
        // Together with the plain path this gives three names for one file. A symbolic link can be
        // resolved to the picture's path, but a hard link has a path of its own and shows only by
        // the file's identity.
        QCOMPARE(::link(QFile::encodeName(m_picture24).constData(), QFile::encodeName(link).constData()), 0);
        const QByteArray before = FileContents(m_picture24);
        for (const QString& out : {m_picture24, m_folder.filePath("soft-link.bmp"), link}) {
            const ProgramResult result = Run({"--field", "0", "--export", out, m_picture24});
            QCOMPARE(result.status, 1);
            QVERIFY2(result.errors.contains("will not write over"), qPrintable(result.errors));
        }
        // Compared after all three attempts, so that a refusal which had already opened the file
        // for writing and emptied it would be noticed.
        QCOMPARE(FileContents(m_picture24), before);
    }

    void helpAndVersion()
    {
        VerifyHelpAndVersion({"--export", "--field", "--magnification"});
    }
};

// The guiless main sets up no GUI application, so this test runs without a display; reading
// pictures with QImage needs none.
QTEST_GUILESS_MAIN(PlexwickExportTest)
#include "PlexwickExportTest.moc"
