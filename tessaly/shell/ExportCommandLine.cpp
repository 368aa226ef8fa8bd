#include "ExportCommandLine.h"

#include <cstdio>
#include <cstring>

#include <QFileInfo>

#include "BmpWriter.h"
#include "DibImage.h"
#include "ImageFile.h"

namespace {

const char* const ShortExportOptions[] = {"-h", "-v", "-?"};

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

QString ExportCommandLine::PicturePath() const
{
    return m_parser.positionalArguments().value(0);
}

QString ExportCommandLine::OutPath() const
{
    return m_parser.value(m_export);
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

int ExportCommandLine::ReadPicture(DibImage& picture) const
{
    const QString picturePath = PicturePath();
    const QString outPath = OutPath();
    if (QFileInfo::exists(outPath) && QFileInfo(outPath).canonicalFilePath() == QFileInfo(picturePath).canonicalFilePath())
        return Fail(QStringLiteral("will not write over the picture being read: %1").arg(outPath));
    if (!LoadImageFile(QFile::encodeName(picturePath).constData(), picture)) {
        return Fail(QFileInfo::exists(picturePath)
                        ? QStringLiteral("cannot read %1: not a BMP or PCX picture that can be read").arg(picturePath)
                        : QStringLiteral("cannot read %1: no such file").arg(picturePath));
    }
    return 0;
}

int ExportCommandLine::WritePicture(const DibImage& image) const
{
    if (!image.IsValid())
        return Fail(QStringLiteral("the picture to write from %1 is too large for memory").arg(PicturePath()));
    if (!WriteBmp(image, QFile::encodeName(OutPath()).constData()))
        return Fail(QStringLiteral("cannot write %1").arg(OutPath()));
    return 0;
}
