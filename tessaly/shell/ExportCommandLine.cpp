/*
 * Runs a picture program without a window. Parse() settles the options and either gives an exit
 * status or lets the caller go on; Export() then reads the picture, hands it to the caller's
 * processing function and writes the result. Failures come back as exit statuses, so the caller
 * just returns what it is given.
 */
#include "ExportCommandLine.h"

#include <new>

#include <QFile>

#include "DibImage.h"
#include "FileIdentity.h"
#include "FileStatus.h"
#include "PictureFile.h"
#include "ScriptCommandLine.h"

namespace {

QString Reason(const FileStatus& status)
{
    return QString::fromStdString(status.Text());
}

} // namespace

ExportCommandLine::ExportCommandLine(int& argc, char** argv, const char* program, const QString& description)
    : m_application(argc, argv),
      m_export("export", "Write the picture as the window shows it to OUT.bmp or OUT.png; no window.", "OUT")
{
    QCoreApplication::setApplicationName(QString::fromLatin1(program));
    QCoreApplication::setApplicationVersion(QStringLiteral(TVPICTURES_VERSION));
    m_parser.setApplicationDescription(description + QStringLiteral("\nWithout --export it opens PICTURE in a window."));
    m_parser.addOption(m_export);
    m_parser.addPositionalArgument("PICTURE", "A BMP, PCX, PNG, JPEG, TIFF, WebP or GIF picture.");
}

bool ExportCommandLine::IsExportCommandLine(int argc, char** argv)
{
    return IsScriptCommandLine(argc, argv);
}

// An empty return means go on; a value is the status to exit with, 0 after help or version was
// answered. Callers add their own options to the parser beforehand, or parse() rejects them as
// unknown.
std::optional<int> ExportCommandLine::Parse()
{
    const QCommandLineOption help = m_parser.addHelpOption();
    const QCommandLineOption version = m_parser.addVersionOption();
    // parse() only returns false on an error, where QCommandLineParser's process() would end the
    // program itself.
    if (!m_parser.parse(QCoreApplication::arguments()))
        return Usage(m_parser.errorText());
    if (AnswerHelpOrVersion(m_parser, help, version))
        return 0;
    if (!m_parser.isSet(m_export))
        return Usage(QStringLiteral("the options go with --export OUT PICTURE"));
    if (m_parser.positionalArguments().size() != 1)
        return Usage(QStringLiteral("name one picture"));
    const QString out = m_parser.value(m_export);
    // Checked here, so that an output name of the wrong kind ends the run before time goes into
    // reading and processing.
    if (!IsPictureFileName(QFile::encodeName(out).constData()))
        return Usage(QStringLiteral("%1: %2").arg(out, Reason({FileFault::NotAPictureName, 0})));
    return std::nullopt;
}

int ExportCommandLine::Usage(const QString& problem) const
{
    return ScriptUsage(m_parser, problem);
}

int ExportCommandLine::Fail(const QString& reason) const
{
    return ScriptFailure(reason);
}

// Call it only after Parse() returned empty: front() relies on the check there for exactly one
// picture. A bad_alloc thrown while reading, processing or writing ends as an ordinary failure
// with a message.
int ExportCommandLine::Export(const Processing& process) const
{
    try {
        return ExportFiles(process);
    } catch (const std::bad_alloc&) {
        return Fail(QStringLiteral("cannot export %1: not enough memory").arg(m_parser.positionalArguments().front()));
    }
}

int ExportCommandLine::ExportFiles(const Processing& process) const
{
    const QString picturePath = m_parser.positionalArguments().front();
    const QString outPath = m_parser.value(m_export);
    const QByteArray pictureName = QFile::encodeName(picturePath);
    const QByteArray outName = QFile::encodeName(outPath);
    if (IsSameFile(outName.constData(), pictureName.constData()))
        return Fail(QStringLiteral("will not write over the picture being read: %1").arg(outPath));

    const QuietReports quiet;
    FileStatus status;
    DibImage picture;
    if (!OpenPictureFile(pictureName.constData(), picture, &status))
        return Fail(QStringLiteral("cannot read %1: %2").arg(picturePath, Reason(status)));
    DibImage result;
    // Preset, so that a process which leaves result invalid without setting why, as Tessaly's
    // does, is reported as out of memory.
    FileStatus why{FileFault::NoMemory, 0};
    process(picture, result, why);
    if (!result.IsValid())
        return Fail(QStringLiteral("cannot process %1: %2").arg(picturePath, Reason(why)));
    if (!WritePictureFile(result, outName.constData(), &status))
        return Fail(QStringLiteral("cannot write %1: %2").arg(outPath, Reason(status)));
    return 0;
}
