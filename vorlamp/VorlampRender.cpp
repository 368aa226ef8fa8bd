#include "VorlampRender.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QRegularExpression>

#include "BmpWriter.h"
#include "DibImage.h"
#include "ErrorReport.h"
#include "FileStatus.h"
#include "VorlampApp.h"
#include "WaveformPicture.h"

namespace {

// Qt's own options of the window program have one dash (-platform, -display); every
// double-dash option belongs to the render's command line, which also says what is wrong.
const char* const ShortRenderOptions[] = {"-h", "-v", "-?"};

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

int Fail(const QString& reason)
{
    std::fprintf(stderr, "vorlamp: %s\n", reason.toLocal8Bit().constData());
    return 1;
}

int Usage(const QCommandLineParser& parser, const QString& problem)
{
    std::fprintf(stderr, "vorlamp: %s\n%s", problem.toLocal8Bit().constData(),
                 parser.helpText().toLocal8Bit().constData());
    return 2;
}

} // namespace

bool IsRenderCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) == 0)
            return true;
        for (const char* option : ShortRenderOptions) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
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
    parser.addOptions({renderOption, sizeOption, colourOption, noDetailsOption, noClipOption});
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();

    if (!parser.parse(QCoreApplication::arguments()))
        return Usage(parser, parser.errorText());
    if (parser.isSet(helpOption)) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (parser.isSet(versionOption)) {
        std::printf("vorlamp %s\n", VorlampVersion().toLocal8Bit().constData());
        return 0;
    }
    if (!parser.isSet(renderOption))
        return Usage(parser, QStringLiteral("--size, --colour, --no-details and --no-clip go with --render"));
    if (!parser.positionalArguments().isEmpty())
        return Usage(parser, QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().front()));
    const std::optional<QSize> size = ParseSize(parser.value(sizeOption));
    if (!size)
        return Usage(parser, QStringLiteral("the size must be WxH, each 1 to %1: '%2'").arg(MaxSide).arg(parser.value(sizeOption)));
    const std::optional<ColourTriple> colour = ParseColour(parser.value(colourOption));
    if (!colour)
        return Usage(parser, QStringLiteral("the colour must be three numbers 0 to 1, R,G,B: '%1'").arg(parser.value(colourOption)));

    const WaveformSettings settings{*colour, !parser.isSet(noDetailsOption), !parser.isSet(noClipOption)};
    // A failure to make the picture is said in the one line below, not in a report of its own.
    const ErrorSink previous = SetErrorSink([](const std::string&, const std::string&) {});
    DibImage picture;
    const bool made = MakeWaveformPicture(size->width(), size->height(), settings, picture);
    SetErrorSink(previous);
    if (!made)
        return Fail(QStringLiteral("not enough memory for a picture of %1x%2").arg(size->width()).arg(size->height()));

    const QString out = parser.value(renderOption);
    FileStatus status;
    if (!WriteBmp(picture, QFile::encodeName(out).constData(), BmpCoding::Uncompressed, &status))
        return Fail(QStringLiteral("cannot write %1: %2").arg(out, QString::fromStdString(status.Text())));
    return 0;
}
