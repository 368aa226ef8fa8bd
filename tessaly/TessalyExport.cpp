#include "TessalyExport.h"

#include <new>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include "BmpWriter.h"
#include "DecimationEngine.h"
#include "DibImage.h"
#include "FileIdentity.h"
#include "FileStatus.h"
#include "ImageFile.h"
#include "ScriptCommandLine.h"

namespace {

int ChannelByName(const QString& name)
{
    for (int i = 0; i < ChannelCount; ++i) {
        if (name.compare(QLatin1String(Channels[i].name), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int FactorByText(const QString& text)
{
    bool ok = false;
    const int factor = text.toInt(&ok);
    for (int entry : FactorTable) {
        if (ok && entry == factor)
            return factor;
    }
    return -1;
}

QString Reason(const FileStatus& status)
{
    return QString::fromStdString(status.Text());
}

int Export(const QString& picturePath, int channel, int factor, const QString& outPath)
{
    const QByteArray pictureName = QFile::encodeName(picturePath);
    const QByteArray outName = QFile::encodeName(outPath);
    if (IsSameFile(outName.constData(), pictureName.constData()))
        return ScriptFailure(QStringLiteral("will not write over the picture being read: %1").arg(outPath));

    const QuietReports quiet;
    FileStatus status;
    DibImage picture;
    if (!LoadImageFile(pictureName.constData(), picture, &status))
        return ScriptFailure(QStringLiteral("cannot read %1: %2").arg(picturePath, Reason(status)));
    DibImage processed;
    DecimateImage(picture, channel, factor, processed);
    if (!processed.IsValid())
        return ScriptFailure(QStringLiteral("cannot process %1: not enough memory").arg(picturePath));
    if (!WriteBmp(processed, outName.constData(), BmpCoding::Uncompressed, &status))
        return ScriptFailure(QStringLiteral("cannot write %1: %2").arg(outPath, Reason(status)));
    return 0;
}

} // namespace

bool IsExportCommandLine(int argc, char** argv)
{
    return IsScriptCommandLine(argc, argv);
}

int RunExport(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessaly"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0.1"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows a picture with one colour channel at a lower resolution.\n"
                       "Without --export it opens PICTURE in a window."));
    const QCommandLineOption channelOption(
        "channel", "The channel: Y, U, V, UV, I, Q, IQ, R, G, B or None.", "NAME", "None");
    const QCommandLineOption factorOption(
        "factor", "The decimation factor: 1, 2, 3, 4, 8, 16, 32, 64, 128, 256, 512 or 1024.", "N", "3");
    const QCommandLineOption exportOption("export", "Write the processed picture to OUT.bmp; no window.", "OUT.bmp");
    parser.addOption(channelOption);
    parser.addOption(factorOption);
    parser.addOption(exportOption);
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.addPositionalArgument("PICTURE", "A BMP or PCX picture.");

    if (!parser.parse(QCoreApplication::arguments()))
        return ScriptUsage(parser, parser.errorText());
    if (AnswerHelpOrVersion(parser, helpOption, versionOption))
        return 0;
    const int channel = ChannelByName(parser.value(channelOption));
    const int factor = FactorByText(parser.value(factorOption));
    if (!parser.isSet(exportOption))
        return ScriptUsage(parser, QStringLiteral("--channel and --factor go with --export"));
    if (channel < 0)
        return ScriptUsage(parser, QStringLiteral("unknown channel '%1'").arg(parser.value(channelOption)));
    if (factor < 0)
        return ScriptUsage(parser, QStringLiteral("unknown factor '%1'").arg(parser.value(factorOption)));
    if (parser.positionalArguments().size() != 1)
        return ScriptUsage(parser, QStringLiteral("name one picture"));

    const QString picturePath = parser.positionalArguments().front();
    const QString outPath = parser.value(exportOption);
    try {
        return Export(picturePath, channel, factor, outPath);
    } catch (const std::bad_alloc&) {
        return ScriptFailure(QStringLiteral("cannot export %1: not enough memory").arg(picturePath));
    }
}
