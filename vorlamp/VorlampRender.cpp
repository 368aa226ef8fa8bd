#include "VorlampRender.h"

#include <optional>

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QRegularExpression>

#include "BmpWriter.h"
#include "DibImage.h"
#include "FileStatus.h"
#include "ScriptCommandLine.h"
#include "VorlampApp.h"
#include "WaveformPicture.h"

namespace {

// Large enough for any screen or print, small enough to be made in memory.
constexpr int MaxSide = 16384;

std::optional<QSize> ParseSize(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,9})x(\\d{1,9})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide)
        return std::nullopt;
    return QSize(width, height);
}

std::optional<ColourTriple> ParseColour(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3)
        return std::nullopt;
    double components[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        components[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok || !(components[i] >= 0.0 && components[i] <= 1.0))
            return std::nullopt;
    }
    return ColourTriple(components[0], components[1], components[2]);
}

} // namespace

bool IsRenderCommandLine(int argc, char** argv)
{
    return IsScriptCommandLine(argc, argv);
}

int RunRender(int argc, char** argv)
{
    // Text needs fonts, and fonts a GUI application; the render opens no window, so the
    // platform without a display serves.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes about the desktop session (no runtime folder, say) are nothing to a script.
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vorlamp"));
    QCoreApplication::setApplicationVersion(VorlampVersion());

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws one line of the composite video signal of a colour.\n"
                       "Without --render it opens the program's window."));
    const QCommandLineOption renderOption("render", "Write the picture to OUT.bmp; no window.", "OUT.bmp");
    const QCommandLineOption sizeOption("size", "The picture's width and height in pixels (default 400x400).", "WxH",
                                        "400x400");
    const QCommandLineOption colourOption("colour", "Red, green and blue as fractions 0 to 1 (default 1,1,0).",
                                          "R,G,B", "1,1,0");
    const QCommandLineOption noDetailsOption("no-details", "Without the values and the swatch (Show Details off).");
    const QCommandLineOption noClipOption("no-clip", "The trace not cut at -0.2 and 1.2 (Clip Voltage off).");
    const QCommandLineOption vectorscopeOption("vectorscope", "With the chroma plane in the lower right (View, Vectorscope).");
    parser.addOptions({renderOption, sizeOption, colourOption, noDetailsOption, noClipOption, vectorscopeOption});
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();

    if (!parser.parse(QCoreApplication::arguments()))
        return ScriptUsage(parser, parser.errorText());
    if (AnswerHelpOrVersion(parser, helpOption, versionOption))
        return 0;
    if (!parser.isSet(renderOption))
        return ScriptUsage(parser, QStringLiteral("--size, --colour, --no-details, --no-clip and --vectorscope go with --render"));
    if (!parser.positionalArguments().isEmpty())
        return ScriptUsage(parser, QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().front()));
    const std::optional<QSize> size = ParseSize(parser.value(sizeOption));
    if (!size)
        return ScriptUsage(parser, QStringLiteral("the size must be WxH, each 1 to %1: '%2'").arg(MaxSide).arg(parser.value(sizeOption)));
    const std::optional<ColourTriple> colour = ParseColour(parser.value(colourOption));
    if (!colour)
        return ScriptUsage(parser, QStringLiteral("the colour must be three numbers 0 to 1, R,G,B: '%1'").arg(parser.value(colourOption)));

    const WaveformSettings settings{*colour, !parser.isSet(noDetailsOption), !parser.isSet(noClipOption),
                                    parser.isSet(vectorscopeOption)};
    const QuietReports quiet;
    DibImage picture;
    if (!MakeWaveformPicture(size->width(), size->height(), settings, picture))
        return ScriptFailure(QStringLiteral("not enough memory for a picture of %1x%2").arg(size->width()).arg(size->height()));

    const QString out = parser.value(renderOption);
    FileStatus status;
    if (!WriteBmp(picture, QFile::encodeName(out).constData(), BmpCoding::Uncompressed, &status))
        return ScriptFailure(QStringLiteral("cannot write %1: %2").arg(out, QString::fromStdString(status.Text())));
    return 0;
}
