#include "ExportCommandLine.h"

#include <cstdio>
#include <cstring>
#include <new>

#include <QFile>

#include "BmpWriter.h"
#include "DibImage.h"
#include "ErrorReport.h"
#include "FileIdentity.h"
#include "FileStatus.h"
#include "ImageFile.h"

namespace {

// Qt's own options of the window program start with one dash (-platform, -display); every
// double-dash option belongs to this command line, which also says what is wrong.
const char* const ShortExportOptions[] = {"-h", "-v", "-?"};

// The library's reports of failed platform calls become the one line that the export prints.
class QuietReports {
public:
    QuietReports() : m_previous(SetErrorSink([](const std::string&, const std::string&) {})) {}
    ~QuietReports() { SetErrorSink(std::move(m_previous)); }
    QuietReports(const QuietReports&) = delete;
    QuietReports& operator=(const QuietReports&) = delete;

private:
    ErrorSink m_previous;
};

QString Reason(const FileStatus& status)
{
    return QString::fromStdString(status.Text());
}

} // namespace

ExportCommandLine::ExportCommandLine(int& argc, char** argv, const char* program, const QString& description)
    : m_application(argc, argv), m_program(program),
      m_export("export", "Write the picture as the window shows it to OUT.bmp; no window.", "OUT.bmp")
{
    QCoreApplication::setApplicationName(QString::fromLatin1(program));
    QCoreApplication::setApplicationVersion(QStringLiteral(TVPICTURES_VERSION));
    m_parser.setApplicationDescription(description + QStringLiteral("\nWithout --export it opens PICTURE in a window."));
    m_parser.addOption(m_export);
    m_parser.addPositionalArgument("PICTURE", "A BMP or PCX picture.");
}

bool ExportCommandLine::IsExportCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) == 0)
            return true;
        for (const char* option : ShortExportOptions) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

std::optional<int> ExportCommandLine::Parse()
{
    const QCommandLineOption help = m_parser.addHelpOption();
    const QCommandLineOption version = m_parser.addVersionOption();
    if (!m_parser.parse(QCoreApplication::arguments()))
        return Usage(m_parser.errorText());
    if (m_parser.isSet(help)) {
        std::fputs(m_parser.helpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (m_parser.isSet(version)) {
        std::printf("%s %s\n", m_program, TVPICTURES_VERSION);
        return 0;
    }
    if (!m_parser.isSet(m_export))
        return Usage(QStringLiteral("the options go with --export OUT.bmp PICTURE"));
    if (m_parser.positionalArguments().size() != 1)
        return Usage(QStringLiteral("name one picture"));
    return std::nullopt;
}

int ExportCommandLine::Usage(const QString& problem) const
{
    std::fprintf(stderr, "%s: %s\n%s", m_program, problem.toLocal8Bit().constData(),
                 m_parser.helpText().toLocal8Bit().constData());
    return 2;
}

int ExportCommandLine::Fail(const QString& reason) const
{
    std::fprintf(stderr, "%s: %s\n", m_program, reason.toLocal8Bit().constData());
    return 1;
}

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
    if (!LoadImageFile(pictureName.constData(), picture, &status))
        return Fail(QStringLiteral("cannot read %1: %2").arg(picturePath, Reason(status)));
    DibImage result;
    process(picture, result);
    if (!result.IsValid())
        return Fail(QStringLiteral("cannot process %1: not enough memory").arg(picturePath));
    if (!WriteBmp(result, outName.constData(), BmpCoding::Uncompressed, &status))
        return Fail(QStringLiteral("cannot write %1: %2").arg(outPath, Reason(status)));
    return 0;
}
