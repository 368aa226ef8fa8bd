/*
 * Runs a picture program's --export on prepared files and checks exit status, messages and the
 * state of the folder. MakeFiles must come first, since the paths used by the rows and checks are
 * set there. AddSharedRefusals fills a test's data table, and VerifyRefused takes one such row,
 * comparing descriptions of the folder from before and after the run.
 */
#include "ExportTestFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>

#include "FileContents.h"
#include "formats/PictureWriter.h"
#include "PatternPicture.h"
#include "TvVersion.h"

ExportTestFixture::ExportTestFixture(QString program, QString executable, QSize pictures)
    : m_program(std::move(program)),
      m_executable(std::move(executable)),
      m_pictures(pictures)
{}

// A failed QVERIFY only returns from this function, which leaves the later files unmade.
void ExportTestFixture::MakeFiles()
{
    QVERIFY(m_folder.isValid());
    m_picture8 = m_folder.filePath("eight.bmp");
    m_picture24 = m_folder.filePath("true.bmp");
    m_picture32 = m_folder.filePath("wide.bmp");
    const std::pair<const QString*, int> depths[] = {{&m_picture8, 1}, {&m_picture24, 3}, {&m_picture32, 4}};
    for (const auto& [path, depth] : depths)
        QVERIFY(WritePatternPicture(*path, m_pictures.width(), m_pictures.height(), depth));

    m_png = m_folder.filePath("picture.png");
    DibImage picture;
    QVERIFY(MakePatternPicture(picture, m_pictures.width(), m_pictures.height()));
    QVERIFY(WritePictureFile(picture, QFile::encodeName(m_png).constData()));
    m_link = m_folder.filePath("link.bmp");
    QVERIFY(QFile::link(m_picture8, m_link));
    m_fifo = m_folder.filePath("picture.fifo");
    // Opening a FIFO for reading normally blocks until a writer comes, so a program that just
    // opened it would hang instead of refusing.
    QCOMPARE(::mkfifo(QFile::encodeName(m_fifo).constData(), 0600), 0);
    m_cut = m_folder.filePath("cut.bmp");
    // Five bytes off the end leave the header whole, so the fault shows only when the pixels are
    // read.
    QVERIFY(WriteFileContents(m_cut, FileContents(m_picture32).chopped(5)));
    // Only the path is set; nothing creates the file.
    m_refused = m_folder.filePath("refused.bmp");

    // Outputs named as pictures are, so that the name's kind is not what refuses them.
    QCOMPARE(::mkfifo(QFile::encodeName(m_folder.filePath("fifo-out.bmp")).constData(), 0600), 0);
    QVERIFY(QDir(m_folder.path()).mkpath("folder-out.bmp"));
    QVERIFY(QDir(m_folder.path()).mkpath("folder.png"));
}

ProgramResult ExportTestFixture::Run(const QStringList& arguments) const
{
    return RunWithoutDisplay(m_executable, arguments);
}

// Status 2 goes with faults visible in the command line itself, such as a missing value or an
// output extension that is not supported; status 1 goes with what the files turn out to be.
void ExportTestFixture::AddSharedRefusals() const
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    const auto row = [](const char* name, const QStringList& arguments, int status, const QString& says) {
        QTest::newRow(name) << arguments << status << says;
    };
    const QString out = m_refused;
    const QString missing = m_folder.filePath("none.bmp");
    row("no picture", {"--export", out}, 2, "name one picture");
    row("two pictures", {"--export", out, m_picture8, m_picture24}, 2, "name one picture");
    row("--export without its value", {m_picture8, "--export"}, 2, m_program + ": missing value after '--export'");
    row("unknown one-dash option", {"-x", m_picture8}, 2, m_program + ": unknown option '-x'");
    row("help with Qt's options", {"--help-all"}, 2, "unknown option '--help-all'");
    row("Qt option without its value", {m_picture8, "-display"}, 2, m_program + ": missing value after '-display'");
    // After "--" the word counts as a picture's name, so the complaint is about reading it and the
    // status is 1, not 2.
    row("option after --", {"--export", out, "--", "--channel"}, 1, "cannot read --channel");
    row("missing picture", {"--export", out, missing}, 1, "no such file");
    // The program's own executable serves as a file that exists and is no picture.
    row("not a picture", {"--export", out, m_executable}, 1,
        "cannot read " + m_executable + ": not a picture this program reads");
    // addRow formats the row's name, which the helper above cannot do, so these rows are added
    // directly.
    for (const char* name : {"x.jpg", "out.gif"})
        QTest::addRow("another kind: %s", name) << QStringList{"--export", m_folder.filePath(name), m_picture8} << 2
                                                << QString(name) + ": pictures are written as .bmp or .png files";
    row("no extension", {"--export", m_folder.filePath("x"), m_picture8}, 2,
        "pictures are written as .bmp or .png files");
    row("unwritable", {"--export", "/nonexistent/x.bmp", m_picture8}, 1, "cannot write");
    // The output is checked before the picture is read.
    row("no folder, before reading", {"--export", "/nonexistent/x.bmp", missing}, 1,
        "cannot write /nonexistent/x.bmp: no such file");
    // The cut picture would be refused as well, so a message about the output shows which check
    // came first.
    row("FIFO output, before reading", {"--export", m_folder.filePath("fifo-out.bmp"), m_cut}, 1,
        "fifo-out.bmp: not a regular file");
    row("folder output, before reading", {"--export", m_folder.filePath("folder-out.bmp"), m_cut}, 1, "cannot write");
    // The next rows name the same file as input and output, once through a symbolic link, so
    // comparing the path texts alone would not catch them all.
    row("over its own picture", {"--export", m_picture8, m_picture8}, 1, "will not write over");
    row("over its own PNG picture", {"--export", m_png, m_png}, 1, "will not write over");
    row("over a link to its picture", {"--export", m_link, m_picture8}, 1, "will not write over");
    row("FIFO as picture", {"--export", out, m_fifo}, 1, "not a regular file");
    row("a folder", {"--export", out, m_folder.path()}, 1, "not a regular file");
    row("folder as output", {"--export", m_folder.filePath("folder.png"), m_picture8}, 1, "not a regular file");
    row("cut picture", {"--export", out, m_cut}, 1, "cut.bmp: file ends inside the pixel data");
}

// The folder is described before the run, so an output left behind or an input overwritten shows
// up as a difference even when the message is right.
void ExportTestFixture::VerifyRefused(const QStringList& arguments, int status, const QString& says) const
{
    const QStringList before = DescribeFolder();
    const ProgramResult result = Run(arguments);
    QCOMPARE(result.status, status);
    QVERIFY2(result.errors.contains(says), qPrintable(result.errors));
    QVERIFY(result.errors.startsWith(m_program + ": "));
    QCOMPARE(result.errors.count('\n'), 1); // one line
    // Nothing written, not even a temporary file left by the early check of the output.
    QCOMPARE(DescribeFolder(), before);
}

void ExportTestFixture::VerifyHelpAndVersion(const QStringList& options) const
{
    const ProgramResult version = Run({"--version"});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.output.trimmed(), m_program + " " + TvPicturesVersion);
    const ProgramResult help = Run({"--help"});
    QCOMPARE(help.status, 0);
    for (const QString& option : options)
        QVERIFY2(help.output.contains(option), qPrintable(option));
    // Qt wraps each description at 79 columns, filling every line: a line break written into a
    // description leaves a short line in the middle of it, the rest pushed to the next.
    const QStringList lines = help.output.split(QLatin1Char('\n'));
    // Stops one short of the end, as each line is judged together with the one after it.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString& next = lines[i + 1];
        const qsizetype indent = next.size() - next.trimmed().size();
        // Only a line indented by ten or more continues a description; option lines and blank ones
        // are passed over.
        if (indent < 10 || next.trimmed().isEmpty())
            continue;
        const QString nextWord = next.trimmed().section(QLatin1Char(' '), 0, 0);
        // The next line's first word must not have fitted here. A line of 70 characters before a
        // word of 8 makes 79 and fails; a word of 9 makes 80 and passes.
        QVERIFY2(lines[i].size() + 1 + nextWord.size() > 79, qPrintable(lines[i] + "\n" + next));
    }
}

QStringList ExportTestFixture::DescribeFolder() const
{
    QStringList entries;
    const QDir folder(m_folder.path());
    // System brings in FIFOs and broken links, Hidden the dot files; a temporary file could
    // otherwise go unseen.
    for (const QString& name :
         folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString path = folder.filePath(name);
        struct stat status {};
        // lstat describes a link itself, not its target, so replacing the link with a file would
        // show.
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            continue;
        // Only regular files are read; reading a FIFO here would block the test.
        const QByteArray digest = S_ISREG(status.st_mode)
                                      ? QCryptographicHash::hash(FileContents(path), QCryptographicHash::Sha1).toHex()
                                      : "";
        // The inode tells a file that was replaced by one with the same contents, which size and
        // digest would miss.
        entries << QStringLiteral("%1: %2 %3 %4 %5 %6")
                       .arg(name)
                       .arg(status.st_mode & S_IFMT, 0, 8)
                       .arg(status.st_ino)
                       .arg(QFileInfo(path).symLinkTarget())
                       .arg(status.st_size)
                       .arg(QString::fromLatin1(digest));
    }
    return entries;
}
