/*
 * Runs a program's export without a window: checks the command line, reads the picture, lets the
 * caller's callback process it and writes the result. Parse comes first, since the export methods
 * take the picture's name from the parser without checking that there is one. Export and
 * ExportRows differ only in what the callback produces; both go through Run and ExportFiles, which
 * turn each outcome into an exit status. Mistakes in the command line end in Usage, failures of
 * the work in Fail.
 */
#include "ExportCommandLine.h"

#include <new>

#include "formats/PictureRowSource.h"
#include "picture/DibImage.h"
#include "files/FileIdentity.h"
#include "FileName.h"
#include "files/FileStatus.h"
#include "formats/PictureFile.h"
#include "formats/PictureWriter.h"
#include "ScriptCommandLine.h"
#include "TvVersion.h"

namespace {

QString Reason(const FileStatus& status)
{
    return QString::fromStdString(status.Text());
}

} // namespace

ExportCommandLine::ExportCommandLine(ProgramArguments& arguments, const char* program, const QString& description)
    : m_arguments(arguments),
      m_application(arguments.NameCount(), arguments.Toolkit()),
      m_export("export", "Write the picture as the window shows it to OUT.bmp or OUT.png; no window.", "OUT")
{
    QCoreApplication::setApplicationName(QString::fromLatin1(program));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(TvPicturesVersion));
    m_parser.setApplicationDescription(
        description + QStringLiteral("\nWithout --export it opens PICTURE in a window; Qt's window options"
                                     "\n(-display, -geometry, ...) apply to the window."));
    m_parser.addOption(m_export);
    m_parser.addPositionalArgument("PICTURE", "A BMP, PCX, PNG, JPEG, TIFF, WebP or GIF picture; after -- when its "
                                              "name starts with -.");
}

// A value is the exit status to end with; nullopt means that --export was given with an accepted
// output name and exactly one picture.
std::optional<int> ExportCommandLine::Parse()
{
    if (const std::optional<int> done = ParseScriptCommandLine(m_parser, m_arguments))
        return done;
    const qsizetype pictures = m_parser.positionalArguments().size();
    // Two or more pictures without --export fall through to the count check below, so nothing gets
    // past both checks without the option.
    if (!m_parser.isSet(m_export) && pictures <= 1)
        return Usage(QStringLiteral("the options go with --export OUT PICTURE"));
    if (pictures != 1)
        return Usage(QStringLiteral("name one picture"));
    const QString out = m_parser.value(m_export);
    // Looks at the output name alone, before any picture is read; the status is built by hand to
    // get the wording for that fault.
    if (!IsPictureFileName(FileNameBytes(out).constData()))
        return Usage(QStringLiteral("%1: %2").arg(out, Reason({FileFault::NotAPictureName, 0})));
    return std::nullopt;
}

int ExportCommandLine::Usage(const QString& problem) const
{
    return ScriptUsage(problem);
}

int ExportCommandLine::UnknownValue(const QCommandLineOption& option) const
{
    // Shows the option's first name, whichever of its names the user typed.
    return Usage(QStringLiteral("unknown %1 '%2'").arg(option.names().front(), m_parser.value(option)));
}

// No words give an empty string, one word stands alone, two give "a or b", three give "a, b or c".
QString ExportCommandLine::JoinAsList(const QStringList& words)
{
    if (words.size() < 2)
        return words.join(QString());
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + words.back();
}

int ExportCommandLine::Fail(const QString& reason) const
{
    return ScriptFailure(reason);
}

// The callback reports failure by leaving the result image invalid, and may put the reason in the
// status it is handed.
int ExportCommandLine::Export(const Processing& process) const
{
    return Run([&](const DibImage& picture, const char* outName, FileStatus& why) {
        DibImage result;
        process(picture, result, why);
        if (!result.IsValid())
            return Outcome::NotMade;
        return WritePictureFile(result, outName, &why) ? Outcome::Written : Outcome::NotWritten;
    });
}

// Here an unset makeRow is the sign of failure. The source picture belongs to ExportFiles and
// outlives the write, so the rows may still refer to it while they are being written.
int ExportCommandLine::ExportRows(const RowProcessing& process) const
{
    return Run([&](const DibImage& picture, const char* outName, FileStatus& why) {
        PictureRowSource rows;
        process(picture, outName, rows, why);
        if (!rows.makeRow)
            return Outcome::NotMade;
        return WritePictureFile(rows, outName, &why) ? Outcome::Written : Outcome::NotWritten;
    });
}

// Reading, processing and writing all happen inside this try, so running out of memory in any of
// them ends as an ordinary failure message. Other exceptions pass through.
int ExportCommandLine::Run(const MakeAndWrite& makeAndWrite) const
{
    try {
        return ExportFiles(makeAndWrite);
    } catch (const std::bad_alloc&) {
        return Fail(QStringLiteral("cannot export %1: not enough memory").arg(m_parser.positionalArguments().front()));
    }
}

int ExportCommandLine::ExportFiles(const MakeAndWrite& makeAndWrite) const
{
    const QString picturePath = m_parser.positionalArguments().front();
    const QString outPath = m_parser.value(m_export);
    const QByteArray pictureName = FileNameBytes(picturePath);
    const QByteArray outName = FileNameBytes(outPath);
    // Must come before anything is written, or the export could replace its own source.
    if (IsSameFile(outName.constData(), pictureName.constData()))
        return Fail(QStringLiteral("will not write over the picture being read: %1").arg(outPath));

    // Lives until the function returns, so it spans the name check, the reading, the callback and
    // the write.
    const QuietReports quiet;
    FileStatus status;
    // A name the writer would refuse is refused before the work, which can take long.
    if (!CanWritePictureFile(outName.constData(), &status))
        return Fail(QStringLiteral("cannot write %1: %2").arg(outPath, Reason(status)));
    DibImage picture;
    if (!OpenPictureFile(pictureName.constData(), picture, &status))
        return Fail(QStringLiteral("cannot read %1: %2").arg(picturePath, Reason(status)));
    // Starts as a memory failure, so a callback that makes nothing and leaves the status alone is
    // reported as out of memory rather than without a cause.
    FileStatus why{FileFault::NoMemory, 0};
    // A picture that could not be made is reported under the input's name, a failed write under
    // the output's; only a finished write reaches the 0 below.
    switch (makeAndWrite(picture, outName.constData(), why)) {
    case Outcome::NotMade:
        return Fail(QStringLiteral("cannot process %1: %2").arg(picturePath, Reason(why)));
    case Outcome::NotWritten:
        return Fail(QStringLiteral("cannot write %1: %2").arg(outPath, Reason(why)));
    case Outcome::Written:
        break;
    }
    return 0;
}
